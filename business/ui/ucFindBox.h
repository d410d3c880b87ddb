#pragma once

#include <QFont>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "business/pickers.h"

class CaptionPanel;
class QLineEdit;

// The kinds of find box (its FindType).
enum FindKind { FindCustomer = 0, FindProduct = 1, FindStaff = 2, FindDelCar = 5 };

// The picker of a kind, created for one search and placed by itself below
// `anchor` with the horizontal alignment of PositionFormAt.
using FindPickerFactory =
    std::function<std::unique_ptr<PickerWindow>(QWidget* anchor, int alignment)>;
// The editor that registers a record of the kind in new mode with the typed
// text; `argument` is what the picker was given (a customer's trade side, a
// product's options).
using FindEditorFactory = std::function<std::unique_ptr<RegisterEditor>(
    const QString& word, const QString& argument, QWidget* anchor, int alignment)>;
// The windows of each kind come from the areas that own them; the program
// registers them at start, tests register fakes.
void RegisterFindPicker(int kind, FindPickerFactory picker, FindEditorFactory editor = {});
void UnregisterFindPicker(int kind);
bool HasFindPicker(int kind);

// The find box: the chosen record's code in a panel on the left, its name
// (or the text being searched for) in a text box on the right. Enter in a
// box without a code resolves the text through the picker of its kind; any
// change of the text forgets the code.
class ucFindBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Text READ text WRITE setText)
  Q_PROPERTY(QString code READ code WRITE setCode)
  Q_PROPERTY(QString FilterVal READ filterVal WRITE setFilterVal)
  Q_PROPERTY(int FindType READ findType WRITE setFindType)
  Q_PROPERTY(bool Enabled READ isNameEnabled WRITE setNameEnabled)
  Q_PROPERTY(bool bAddNew READ addNew WRITE setAddNew)
  Q_PROPERTY(bool AutoTab READ autoTab WRITE setAutoTab)
  Q_PROPERTY(QFont Font READ nameFont WRITE setNameFont)
  Q_PROPERTY(int IMEMode READ imeMode WRITE setImeMode)
  Q_PROPERTY(bool CodeShow READ codeShow WRITE setCodeShow)

 public:
  explicit ucFindBox(QWidget* parent = nullptr);
  ucFindBox(const QString& name, QWidget* parent);

  QString text() const;
  // Counts as a change of the text: a different text forgets the code.
  void setText(const QString& text);
  QString code() const;
  // Shows the code; looks nothing up.
  void setCode(const QString& code);
  QString filterVal() const { return m_filterVal; }
  void setFilterVal(const QString& value);
  int findType() const { return m_findType; }
  void setFindType(int type);
  // The name box only; the code panel is not affected.
  bool isNameEnabled() const;
  void setNameEnabled(bool enabled);
  bool addNew() const { return m_addNew; }
  void setAddNew(bool on);
  bool autoTab() const { return m_autoTab; }
  void setAutoTab(bool on);
  QFont nameFont() const;
  void setNameFont(const QFont& font);
  int imeMode() const { return m_imeMode; }
  void setImeMode(int mode);
  bool codeShow() const { return m_codeShow; }
  void setCodeShow(bool show);

  // Shows the record of a code without searching and without a
  // FindComplete; an empty code empties the box. A database failure of the
  // lookup reaches the caller.
  void FindName(const QString& CCode);
  // Resolves the typed text into a record (Enter does this). A database
  // failure inside the picker or editor reaches the caller.
  void ProcFind();

  // The settings a host window keeps for its find box, under their saved
  // names ("Text", "CODE", "FilterVal", …). Values equal to their default
  // are not written; missing ones read as the default, in the order that
  // keeps a saved code (the text first).
  void readProperties(const QVariantMap& saved);
  QVariantMap writeProperties() const;

  QLineEdit* nameBox() const { return m_txtName; }
  CaptionPanel* codePanel() const { return m_pnlCCode; }

  QSize sizeHint() const override;

 signals:
  // A character typed into the name box (Enter 13, after the search it
  // runs). A handler may change it, or set it to 0 to cancel it.
  void KeyPress(int& keyAscii);
  // False when the text changed (and the code was forgotten) or a search
  // took nothing; true after a search took a record.
  void FindComplete(bool Succ);
  // A setting changed, under its saved name.
  void propertyChanged(const QString& savedName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void onTextChanged();
  // Runs the search of the kind; false when the kind has none.
  void search(const QString& word, QString& code, QString& name);
  void layoutChildren();
  QFont hostFont() const;

  CaptionPanel* m_pnlCCode;
  QLineEdit* m_txtName;
  QString m_filterVal = QStringLiteral("0");
  int m_findType = FindCustomer;
  bool m_addNew = false;
  bool m_autoTab = true;
  bool m_codeShow = true;
  int m_imeMode = 0;
  bool m_showingName = false;  // FindName is writing the name
};
