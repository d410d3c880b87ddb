#pragma once

#include <QList>

#include "common/ui/forms.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The settings dialog "환경설정": the shared settings of the `options`
// table and this workstation's settings. What it stores takes effect in the
// session at once, and an open sales/purchase slip editor is told the settings it keeps.
// Opened modally by the main menu after the right check.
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

  QWidget* buildGeneralPage();
  QWidget* buildSlipPage();
  QWidget* buildHardwarePage();
  OptionGroup makeOptionGroup(const QString& frameName, const QString& title, const QString& note,
                              const QString& arrayName, const QStringList& captions, int columns);
  QCheckBox* makeCheck(const QString& name, const QString& caption, QWidget* markHolder = nullptr);
  void selectOption(OptionGroup& group, int index);
  void pageChanged(int index);

  // One group's store, run only when its mark is set; the mark is cleared
  // whatever the store did.
  bool takeMark(QWidget* holder);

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
};
