/*
 * Builds, reuses and reads the in-cell editors of a sheet: a combo box for Combo cells, a one-line
 * QLineEdit for numbers, percents and single-line text, and a QPlainTextEdit for text that holds a
 * line break. shapeLineEditor sets every line-editor rule for a cell, so a reused editor carries
 * nothing over from the previous cell. NumberValidator checks sign, decimal places and range while
 * the user types, and remembers a bound that a refused entry went past; the inputRejected handler
 * reports that bound. The text helpers convert between the sheet's CR LF line breaks and the
 * plain-text editor's LF.
 */
#include "platform/ui/SpreadEditors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "platform/sheet_number.h"

namespace sheet {

NumberValidator::NumberValidator(const NumberFormat& format, QObject* parent)
    : QValidator(parent), m_format(format) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
  // Cleared on every call, so passedBound describes only the latest input.
  m_passed.reset();
  QString t = input;
  // Grouping commas and surrounding spaces are ignored: " 1,234.5" is checked as "1234.5".
  t.remove(QLatin1Char(','));
  t = t.trimmed();
  static const QRegularExpression shape(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?$"));
  if (!shape.match(t).hasMatch()) return Invalid;
  // A minus sign is refused outright when the format allows no negative value.
  if (t.startsWith(QLatin1Char('-')) && m_format.min >= 0) return Invalid;
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  // Example: with 2 decimals "1.234" has 3 places after the point and is refused; with 0 decimals
  // any point is refused.
  if (point >= 0 && (m_format.decimals <= 0 || t.size() - point - 1 > m_format.decimals))
    return Invalid;
  const auto v = parseNumber(t);
  if (!v) return Intermediate;  // "", "-", "."
  // Further digits only move a value away from zero.
  if ((*v > m_format.max && *v >= 0) || (*v < m_format.min && *v <= 0)) {
    // Example: with max 100, "150" is refused and 100 is kept as the bound to report; with min
    // -50, "-60" keeps -50.
    m_passed = *v > m_format.max ? m_format.max : m_format.min;
    return Invalid;
  }
  // Example: with min 10 and max 99, "5" is below the range but may still become 50, so it stays
  // Intermediate.
  if (*v > m_format.max || *v < m_format.min) return Intermediate;
  return Acceptable;
}

QValidator::State CaseValidator::validate(QString& input, int&) const {
  // The input is rewritten in place, so typed letters change case as they are entered and are
  // never refused.
  if (m_case == TextCase::Upper) input = input.toUpper();
  if (m_case == TextCase::Lower) input = input.toLower();
  return Acceptable;
}

namespace {

// Number, percent and text cells without a line break edit in one line.
bool editsInOneLine(const CellStyle& style, const QString& text) {
  // Number and percent cells edit in one line even when their text holds a line break.
  return style.kind == CellKind::Number || style.kind == CellKind::Percent ||
         (style.kind == CellKind::Text && !text.contains(QLatin1Char('\n')));
}

// A one-line editor's rules for a cell, every one set, so that an editor
// used for another cell before keeps none of that cell's.
void shapeLineEditor(QLineEdit* edit, const CellStyle& style) {
  // The old validator is deleted only after its replacement is installed, so the edit never points
  // at a freed validator.
  const QValidator* old = edit->validator();
  if (style.kind == CellKind::Number || style.kind == CellKind::Percent) {
    NumberFormat f = style.number;
    // A percent cell holds the ratio: two more places than it shows.
    if (style.kind == CellKind::Percent) f.decimals += 2;
    edit->setValidator(new NumberValidator(f, edit));
    // 32767 is QLineEdit's default limit, so a length rule left by a text cell is undone.
    edit->setMaxLength(32767);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  } else {
    edit->setMaxLength(style.maxLength > 0 ? style.maxLength : 32767);
    edit->setValidator(style.textCase != TextCase::Any ? new CaseValidator(style.textCase, edit)
                                                       : nullptr);
    edit->setAlignment((style.hAlign ? style.hAlign : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  delete old;
  edit->setFrame(false);
}

}  // namespace

bool reuseCellEditor(QWidget* editor, const CellStyle& style, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  // False tells the caller to build a new editor: the widget is not a line edit, or the cell needs
  // several lines.
  if (!edit || !editsInOneLine(style, text)) return false;
  // Cleared before the new rules are set, so the previous cell's text is never checked against
  // this cell's validator.
  edit->setText(QString());  // also forgets the undo steps
  shapeLineEditor(edit, style);
  return true;
}

QWidget* createCellEditor(QWidget* parent, const CellStyle& style, const QStringList& items,
                          const QString& text) {
  switch (style.kind) {
    case CellKind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->addItems(items);
      // A text that is not one of the items gives index -1, which leaves the combo with no
      // selection.
      combo->setCurrentIndex(int(items.indexOf(text)));
      return combo;
    }
    case CellKind::Number:
    case CellKind::Percent:
    case CellKind::Text: {
      if (!editsInOneLine(style, text)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setFrameShape(QFrame::NoFrame);
        return edit;
      }
      auto* edit = new QLineEdit(parent);
      shapeLineEditor(edit, style);
      // A digit refused for the number it would make is told; the text the
      // program puts in (the cell's own) is not the user's.
      QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // dynamic_cast, because the validator may be a CaseValidator or absent.
        const auto* number = dynamic_cast<const NumberValidator*>(edit->validator());
        if (number && number->passedBound() && edit->isModified())
          tellNumberCap(*number->passedBound(), number->decimals());
      });
      return edit;
    }
    default:
      return nullptr;
  }
}

QString editorText(const QWidget* editor) {
  if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(editor))
    return plain->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return QString();
}

void setEditorText(QWidget* editor, const QString& text, bool selectAll) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
    if (selectAll)
      line->selectAll();
    else
      line->end(false);
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // A text that is not an item leaves the combo with no selection.
    combo->setCurrentIndex(combo->findText(text));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
    QString t = text;
    // CR is dropped for display; editorText puts it back before each LF.
    plain->setPlainText(t.remove(QLatin1Char('\r')));
    if (selectAll)
      plain->selectAll();
    else
      plain->moveCursor(QTextCursor::End);
  }
}

// A line edit takes the typed text, a combo keeps the cell's current value, and a plain-text
// editor is replaced by the typed text.
void typeIntoEditor(QWidget* editor, const QString& typed, const QString& current) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->clear();
    // insert, unlike setText, passes through the validator just as typing does.
    line->insert(typed);
  } else if (qobject_cast<QComboBox*>(editor)) {
    setEditorText(editor, current, false);
  } else {
    setEditorText(editor, typed, false);
  }
}

bool editorWantsHorizontalKey(const QWidget* editor, int key) {
  const auto* line = qobject_cast<const QLineEdit*>(editor);
  // A plain-text editor keeps every horizontal key; a combo or other widget keeps none.
  if (!line) return qobject_cast<const QPlainTextEdit*>(editor) != nullptr;
  if (line->hasSelectedText()) return false;
  // At the edge the key goes back to the grid: Left at position 0, any other key at the end of the
  // text, and any key while text is selected.
  if (key == Qt::Key_Left) return line->cursorPosition() > 0;
  return line->cursorPosition() < line->text().size();
}

}  // namespace sheet
