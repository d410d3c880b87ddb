#pragma once

#include <QList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "common/ui/forms.h"
#include "core/settings_table.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The settings dialog "환경설정": the shared settings of the `options`
// table and this workstation's settings, each named by its entry of the
// settings table. What it stores takes effect in the session at once, and
// the change is announced, so that an open slip editor follows the settings
// it keeps (ConnectEditorSettings). Opened modally by the main menu after the
// right check.
class frmOptions : public DialogBase {
  Q_OBJECT
 public:
  explicit frmOptions(QWidget* parent = nullptr);

  // Fills every control from the stores (the shared settings read afresh).
  void DispOptions();
  // Stores every changed group in the fixed order; stops, with a message,
  // at a trade side left without any product kind.
  void ApplyOptions();
  // Marks a group (its frame, or a single box) as changed.
  void MarkChanged(QWidget* holder);

 protected:
  bool queryUnload() override;

 private:
  struct OptionGroup {
    QGroupBox* frame = nullptr;
    QList<QRadioButton*> buttons;
    QButtonGroup* group = nullptr;
  };
  // One setting as the dialog shows and stores it: `show` fills the controls
  // from the setting's text, `value` gives the text to store (none leaves the
  // stored value as it is).
  struct Binding {
    Setting setting;
    std::function<void(const QString&)> show;
    std::function<std::optional<QString>()> value;
  };

  QWidget* buildGeneralPage();
  QWidget* buildSlipPage();
  QWidget* buildHardwarePage();
  OptionGroup makeOptionGroup(const QString& frameName, const QString& title, const QString& note,
                              const QString& arrayName, const QStringList& captions, int columns);
  QCheckBox* makeCheck(const QString& name, const QString& caption, QWidget* markHolder = nullptr);
  void selectOption(OptionGroup& group, int index);
  void pageChanged(int index);
  void bindSettings();
  const Binding& binding(Setting setting) const;

  bool takeMark(QWidget* holder);
  // Stores a group's settings when one of its marks is set, clearing them
  // all whatever the stores did; `stored` follows each setting stored.
  void storeGroup(std::initializer_list<QWidget*> marks, std::initializer_list<Setting> settings,
                  const std::function<void()>& stored = {});

  QTabWidget* m_tabs = nullptr;
  QWidget* m_pages[3] = {};
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnApply = nullptr;

  // General page.
  QGroupBox* m_fraDecNum = nullptr;
  QComboBox* m_cmbDecNum[2] = {};
  OptionGroup m_optTaxCalcType;
  OptionGroup m_optSpecPri;
  OptionGroup m_optSpecDC;
  OptionGroup m_optMPriCalcType;
  OptionGroup m_optStartForm;
  QCheckBox* m_chkAdminAllow[2] = {};
  QCheckBox* m_chkBoxUse = nullptr;
  QCheckBox* m_chkBoxInput = nullptr;
  QCheckBox* m_chkEditLog = nullptr;
  QCheckBox* m_chkPreProduct = nullptr;
  QCheckBox* m_chkPreBPrice = nullptr;
  QCheckBox* m_chkPreSPrice = nullptr;

  // Slip page.
  QCheckBox* m_chkSlipNoLock = nullptr;
  QCheckBox* m_chkShowJego = nullptr;
  QCheckBox* m_chkSkipQnt = nullptr;
  QCheckBox* m_chkOnlyViewMine = nullptr;
  QCheckBox* m_chkCngBasicUnit[2] = {};
  QCheckBox* m_chkStockAlert[2] = {};
  QCheckBox* m_chkDelCarUse = nullptr;
  OptionGroup m_optAutoMvCol;
  OptionGroup m_optPriceType;
  OptionGroup m_optDCType;
  OptionGroup m_optDCBatch;
  QGroupBox* m_fraFilterPType[2] = {};
  QList<QCheckBox*> m_chkFilterPType[2];

  // Hardware page.
  QLineEdit* m_txtCIDPortNo[2] = {};

  QList<Binding> m_bindings;
};
