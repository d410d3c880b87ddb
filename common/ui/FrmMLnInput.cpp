/*
 * A modal box for a short remark of one or more lines. m_value holds the CR LF form, while the box
 * shows plain line breaks, converted by toRemark and toShown. setMaxLine sizes the box and moves
 * the buttons and the dialog below it. Each edit is cut to m_maxChar by ApplyRemarkLimit. OK
 * stores the box's text and accepts; Cancel rejects and leaves m_value as it was set.
 */
#include "common/ui/FrmMLnInput.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "common/remark_limit.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"

namespace {

// Designed sizes in twips: one line of the box, the box's top, the button height and the margin
// under the buttons.
constexpr int kLineTwips = 250;
constexpr int kTextTop = 30;
constexpr int kInputButtonHeight = 375;
constexpr int kBottomMargin = 75;

// The remark keeps the line breaks of the program's texts (CR LF), and its
// width is measured with them; the box shows plain line breaks.
QString toRemark(const QString& shown) {
  // "a\nb" becomes "a\r\nb".
  QString text = shown;
  return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString toShown(const QString& remark) {
  QString text = remark;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // After the pairs collapse, any lone CR left over is dropped too.
  return text.remove(QLatin1Char('\r'));
}

}  // namespace

FrmMLnInput::FrmMLnInput(QWidget* parent)
    : DialogBase(QStringLiteral("FrmMLnInput"), parent),
      m_text1(new QPlainTextEdit(this)),
      m_btnOK(
          new CommandButton(QStringLiteral("btnOK"), QStringLiteral("확인 &O   "), this, 45, 585)),
      m_btnCancel(new CommandButton(QStringLiteral("btnCancel"), QStringLiteral("취소 &C   "), this,
                                    1260, 585)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  SetFormLook(this, false);
  m_text1->setObjectName(QStringLiteral("Text1"));
  // Tab leaves the box instead of inserting a tab character.
  m_text1->setTabChangesFocus(true);
  m_text1->document()->setDocumentMargin(2);
  // Needed for the one-line Enter handling in eventFilter.
  m_text1->installEventFilter(this);
  m_btnOK->setDefault(true);
  connect(m_text1, &QPlainTextEdit::textChanged, this, &FrmMLnInput::onTextChanged);
  connect(m_btnOK, &QPushButton::clicked, this, &FrmMLnInput::onOK);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Sizes the designed two lines before the caller may choose another count.
  setMaxLine(2);
}

void FrmMLnInput::setValue(const QString& sValue) {
  m_value = sValue;
  m_text1->setPlainText(toShown(sValue));
  m_text1->moveCursor(QTextCursor::End);
}

void FrmMLnInput::setMaxLine(short iMaxLine) {
  // Zero or less keeps the current count and layout.
  if (iMaxLine <= 0) return;
  m_maxLine = iMaxLine;
  // The designed 250 twips a line, unless the font needs more.
  // A laid-out line takes a little more than the font's line spacing.
  const int frame = 2 * m_text1->frameWidth() + 2 * int(m_text1->document()->documentMargin()) + 2;
  // Example: a line spacing of 16 px, a frame of 8 and two lines give at least 2×18+8 = 44 px,
  // whichever is larger than the designed height.
  const int textHeight = qMax(TwipsToPx(iMaxLine * kLineTwips),
                              iMaxLine * (m_text1->fontMetrics().lineSpacing() + 2) + frame);
  m_text1->setGeometry(TwipsToPx(38), TwipsToPx(kTextTop), TwipsToPx(2370), textHeight);
  // bottom() is the last pixel row, hence +1; the buttons sit 100 twips below the box.
  const int buttonTop = m_text1->geometry().bottom() + 1 + TwipsToPx(100);
  m_btnOK->move(m_btnOK->x(), buttonTop);
  m_btnCancel->move(m_btnCancel->x(), buttonTop);
  setFixedSize(TwipsToPx(2460), buttonTop + TwipsToPx(kInputButtonHeight + kBottomMargin));
}

void FrmMLnInput::onTextChanged() {
  // setPlainText below fires textChanged again; m_cutting stops that from recursing.
  if (m_cutting || m_maxChar <= 0) return;
  QString remark = toRemark(m_text1->toPlainText());
  // The box is rewritten only when ApplyRemarkLimit returns true.
  if (!ApplyRemarkLimit(remark, m_maxChar)) return;
  m_cutting = true;
  m_text1->setPlainText(toShown(remark));
  // setPlainText puts the cursor at the start, so it is moved back to the end for further typing.
  m_text1->moveCursor(QTextCursor::End);
  m_cutting = false;
  m_text1->setFocus(Qt::OtherFocusReason);
}

void FrmMLnInput::onOK() {
  m_value = toRemark(m_text1->toPlainText());
  accept();
}

bool FrmMLnInput::eventFilter(QObject* watched, QEvent* event) {
  // Only a one-line box turns Enter into a move to OK; with more lines Enter inserts a line break.
  if (watched == m_text1 && event->type() == QEvent::KeyPress && m_maxLine == 1) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      m_btnOK->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return DialogBase::eventFilter(watched, event);
}
