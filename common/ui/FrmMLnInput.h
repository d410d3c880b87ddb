#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QPlainTextEdit;

// The remarks input box: a short remark of one or a few lines, limited in
// width (bytes of code page 949) so that it fits the remarks field of a
// printed form. The caller creates one per use, sets it up, shows it with
// ShowModal and reads Value() afterwards: OK hands back the text, Cancel
// leaves the value it was given.
class FrmMLnInput : public DialogBase {
  Q_OBJECT
  Q_PROPERTY(QString Value READ Value WRITE setValue)

 public:
  explicit FrmMLnInput(QWidget* parent = nullptr);

  QString Value() const { return m_value; }
  void setValue(const QString& sValue);
  void setCaption(const QString& sCaption) { setWindowTitle(sCaption); }
  // The number of visible lines; 0 or less keeps the design's two.
  void setMaxLine(short iMaxLine);
  short maxLine() const { return m_maxLine; }
  // The greatest width in bytes; 0 or less for none.
  void setMaxChar(short iMaxChar) { m_maxChar = iMaxChar; }
  short maxChar() const { return m_maxChar; }

  QPlainTextEdit* textBox() const { return m_text1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onTextChanged();
  void onOK();

  QPlainTextEdit* m_text1;
  CommandButton* m_btnOK;
  CommandButton* m_btnCancel;
  QString m_value;
  short m_maxLine = 2;
  short m_maxChar = 0;
  bool m_cutting = false;
};
