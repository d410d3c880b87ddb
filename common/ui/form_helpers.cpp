#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cmath>

#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "core/messages.h"

namespace {

// The text a field holds, whatever kind of input control it is; the
// program's own input controls expose it as their "text" property.
QString fieldText(QWidget* control) {
  if (auto* e = qobject_cast<QLineEdit*>(control)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(control)) return c->currentText();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(control)) return s->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(control)) return t->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(control)) return t->toPlainText();
  // The program's own fields (DateField) name their text "Text", as designed.
  const QVariant text = control->property("text");
  return text.isValid() ? text.toString() : control->property("Text").toString();
}

}  // namespace

void PositionFormAt(QWidget* form, QWidget* anchor, int horizontal, int vertical, int xOffset,
                    int yOffset) {
  if (!form || !anchor) return;
  const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
  const double L = PxToTwips(topLeft.x());
  const double T = PxToTwips(topLeft.y());
  const double W = PxToTwips(anchor->width());
  const double H = PxToTwips(anchor->height());
  const QRect frame = form->frameGeometry();
  const double FW = PxToTwips(frame.width());
  const double FH = PxToTwips(frame.height());

  double x = 0;
  switch (horizontal) {
    case 0:
      x = L;
      break;
    case 1:
      x = L + W - FW;
      break;
    case 2:
      x = L - (FW - W) / 2;
      break;
    default:
      x = 0;
      break;
  }
  double y = 0;
  switch (vertical) {
    case 3:
      y = T + H;
      break;
    case 4:
      y = T - FH;
      break;
    case 5:
      y = T - (FH - H) / 2;
      break;
    case 6:
      y = T;
      break;
    default:
      y = 0;
      break;
  }
  // Nothing keeps the window on the screen: the callers place dialogs where
  // the anchor is, even near the screen's edge.
  form->move(int(std::lround((x + xOffset) / kTwipsPerPixel)),
             int(std::lround((y + yOffset) / kTwipsPerPixel)));
}

bool KeyNavUpDown(QKeyEvent* event) {
  return sendTabForKey(event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, {Qt::Key_Up});
}

void SelectAllText() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->lineEdit()) c->lineEdit()->selectAll();
    return;
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // A masked field selects its mask characters as well.
    e->selectAll();
    return;
  }
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
    s->selectAll();
    return;
  }
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->selectAll();
    return;
  }
  if (auto* t = qobject_cast<QTextEdit*>(w)) t->selectAll();
}

bool CheckRequired(QWidget* control, const QString& label, bool zeroIsEmpty) {
  if (!control) return false;
  const QString text = fieldText(control);
  const bool empty = text.isEmpty() || (zeroIsEmpty && text == QLatin1String("0"));
  if (!empty) return false;
  MsgInfo(RequiredFieldText(label), RequiredTitle());
  if (control->isEnabled() && control->isVisible()) control->setFocus(Qt::OtherFocusReason);
  return true;
}
