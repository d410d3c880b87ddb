#include "common/ui/TextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <cmath>
#include <optional>

#include "common/numbers.h"
#include "common/ui/forms.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/sheet_number.h"

namespace {

// The whole digits of the largest number the books keep (db::kLargestNumber).
constexpr int kMaxIntegerDigits = 12;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isTelChar(QChar c) {
  return isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')') ||
         c == QLatin1Char(' ');
}

qsizetype cp949Width(const QString& text) { return ToCp949(text).size(); }

}  // namespace

void ApplyImeMode(QWidget* control, int mode) {
  if (!control) return;
  Qt::InputMethodHints hints =
      control->inputMethodHints() & ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
  switch (mode) {
    case ImeDisable:
      control->setAttribute(Qt::WA_InputMethodEnabled, false);
      return;
    case ImeOn:
    case ImeHangul:
    case ImeHangulFull:
      break;
    case ImeOff:
    case ImeAlpha:
    case ImeAlphaFull:
      hints |= Qt::ImhPreferLatin;
      break;
    default:
      return;
  }
  control->setAttribute(Qt::WA_InputMethodEnabled, true);
  control->setInputMethodHints(hints);
}

// Every rule of the field applied to each edit, typed, pasted, composed by
// the input method or set by the program. Refused input leaves the text as
// it was; a text beyond the byte limit loses what was inserted last.
class TextField::Rules : public QValidator {
 public:
  explicit Rules(TextField& field) : QValidator(&field), m_field(field) {}

  // The bound the last refused edit of the user went past; none when it was
  // refused for anything else.
  std::optional<double> passed() const { return m_passed; }

  State validate(QString& input, int& pos) const override {
    m_passed.reset();
    if (m_field.m_upper) input = input.toUpper();
    if (m_field.m_accept == AcceptNumber) {
      if (!number(input, pos)) return Invalid;
    } else if (m_field.m_accept == AcceptTel) {
      for (const QChar c : input)
        if (!isTelChar(c)) return Invalid;
    }
    if (m_field.m_maxBytes > 0) fitBytes(input, pos);
    // Only an edit of the user counts as typed: a text the program sets
    // leaves the edit history unmodified.
    if (m_field.m_typedMax > 0 && m_field.isModified()) fitTyped(input, pos);
    return Acceptable;
  }

 private:
  bool number(QString& input, int& pos) const {
    // Where the caret stands, counted in characters other than separators.
    int before = 0;
    for (int i = 0; i < pos && i < input.size(); ++i)
      if (input.at(i) != QLatin1Char(',')) ++before;
    QString body = input;
    body.remove(QLatin1Char(','));

    QString sign;
    if (body.startsWith(QLatin1Char('-'))) {
      if (!m_field.m_negative) return false;
      sign = QStringLiteral("-");
      body.remove(0, 1);
    }
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    const QString fraction = point < 0 ? QString() : body.mid(point + 1);
    if (point >= 0 && m_field.m_decimals <= 0) return false;
    for (const QChar c : whole)
      if (!isDigit(c)) return false;
    for (const QChar c : fraction)
      if (!isDigit(c)) return false;
    if (fraction.size() > m_field.m_decimals) return false;
    const double value = (sign + whole + QLatin1Char('.') + fraction).toDouble();
    if (whole.size() > kMaxIntegerDigits || std::fabs(value) > db::kLargestNumber) {
      // Only the user's digit is told: a value the program shows is its own.
      if (m_field.isModified())
        m_passed = sign.isEmpty() ? db::kLargestNumber : -db::kLargestNumber;
      return false;
    }

    input = sign + (m_field.m_thousandSep ? GroupThousands(whole) : whole);
    if (point >= 0) input += QLatin1Char('.') + fraction;
    int newPos = 0;
    for (int counted = 0; newPos < input.size() && counted < before; ++newPos)
      if (input.at(newPos) != QLatin1Char(',')) ++counted;
    pos = newPos;
    return true;
  }

  void fitBytes(QString& input, int& pos) const {
    const int limit = m_field.m_maxBytes;
    while (cp949Width(input) > limit) {
      int at = pos > 0 ? pos : int(input.size());
      if (at <= 0) break;
      const int units =
          at >= 2 && input.at(at - 1).isLowSurrogate() && input.at(at - 2).isHighSurrogate() ? 2
                                                                                             : 1;
      input.remove(at - units, units);
      if (pos > 0) pos -= units;
    }
  }

  // An edit may not lengthen the text beyond the typed limit; a longer
  // text the program set stays as it is, and so does what the user typed
  // before the insertion point.
  void fitTyped(QString& input, int& pos) const {
    const int allowed = qMax(m_field.m_typedMax, m_field.m_lengthBefore);
    while (input.size() > allowed && pos > 0) {
      input.remove(pos - 1, 1);
      --pos;
    }
  }

  TextField& m_field;
  mutable std::optional<double> m_passed;
};

TextField::TextField(QWidget* parent) : QLineEdit(parent), m_rules(new Rules(*this)) {
  setValidator(m_rules);
  connect(this, &QLineEdit::textChanged, this, [this] {
    m_lengthBefore = int(text().size());
    emit Change(m_index);
  });
  // Only the user edits; a user edits the field that has the focus.
  connect(this, &QLineEdit::textEdited, this, [this] { m_changed = true; });
  // A digit that would make a number past what the books keep is refused,
  // and said so, never swallowed.
  connect(this, &QLineEdit::inputRejected, this, [this] {
    if (const auto bound = m_rules->passed()) sheet::tellNumberCap(*bound, m_decimals);
  });
}

TextField::TextField(const QString& name, QWidget* parent) : TextField(parent) {
  setObjectName(name);
}

void TextField::updateRules() {
  // Re-applies the rules to the text already there (a number regrouped).
  const QString current = text();
  QString copy = current;
  int pos = int(copy.size());
  if (m_rules->validate(copy, pos) != QValidator::Invalid && copy != current) setText(copy);
}

void TextField::setAcceptType(int type) {
  m_accept = type;
  updateRules();
}

void TextField::setDecimals(int decimals) {
  m_decimals = qMax(0, decimals);
  updateRules();
}

void TextField::setThousandSep(bool on) {
  m_thousandSep = on;
  updateRules();
}

void TextField::setAllowNegative(bool on) { m_negative = on; }

void TextField::setMaxBytes(int bytes) {
  m_maxBytes = qMax(0, bytes);
  updateRules();
}

void TextField::setUpperCase(bool on) {
  m_upper = on;
  updateRules();
}

void TextField::setImeMode(int mode) {
  m_ime = mode;
  ApplyImeMode(this, mode);
}

double TextField::value() const {
  QString plain = text();
  plain.remove(QLatin1Char(','));
  return LeadingNumber(plain);
}

void TextField::setValue(double value) {
  setText(FormatNum(value, m_decimals, m_thousandSep, true));
}

void TextField::clearField() {
  setText(m_accept == AcceptNumber ? QStringLiteral("0") : QString());
}

void TextField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool plain =
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && m_keyNav && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    KeyNavUpDown(event);
    event->accept();
    return;
  }

  int ascii = 0;
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    ascii = 13;
  else if (key == Qt::Key_Backspace)
    ascii = 8;
  else if (key == Qt::Key_Escape)
    ascii = 27;
  else if (plain && !event->text().isEmpty() && event->text().at(0).unicode() >= 0x20)
    ascii = event->text().at(0).unicode();
  if (ascii == 0) {
    QLineEdit::keyPressEvent(event);
    return;
  }

  int typed = ascii;
  emit KeyPress(m_index, typed);
  if (typed == 0) {
    event->accept();
    return;
  }
  if (ascii == 13 && m_keyNav) {
    KeyNavUpDown(event);
    event->accept();
    return;
  }
  if (typed != ascii && typed >= 0x20) {
    insert(QString(QChar(typed)));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  m_changed = false;
  // After the click that brought the focus has placed the caret.
  if (m_selectOnFocus)
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) selectAll();
    });
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  // Another window or a pop-up menu taking the focus is no leaving.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (m_accept == AcceptNumber && text().isEmpty()) setText(QStringLiteral("0"));
  bool cancel = false;
  emit Validate(m_index, cancel);
  if (cancel) QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
