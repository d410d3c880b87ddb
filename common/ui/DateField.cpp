/*
 * Holds one date as "yyyy-MM-dd" text, or empty, in a line edit with a button that opens a
 * calendar popup. The taken date lives in m_text and changes only through take, which emits Change
 * only when the text really differs. Leaving the editor or pressing Enter runs commit, which hands
 * the typed text to CheckDateInput; on failure it restores the last date and selects it, and a
 * failed focus-out pulls the focus back. The popup is a Qt::Popup frame placed under the field;
 * picking a day hides it, takes the date and returns the focus to the editor.
 */
#include "common/ui/DateField.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/ui/forms.h"
#include "platform/interaction.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Tries the dashed form first, then eight plain digits: "20250315" fails the first parse and gives
// 2025-03-15 from the second. It returns an invalid QDate when neither parse works.
QDate readFullDate(const QString& text) {
  QDate d = QDate::fromString(text, kDateFormat);
  if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
  return d;
}

}  // namespace

DateField::DateField(QWidget* parent)
    : QWidget(parent),
      m_edit(new QLineEdit(this)),
      m_button(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)),
      m_calendar(new QCalendarWidget(m_popup)) {
  m_edit->setObjectName(QStringLiteral("txtDate"));
  // Ten characters is exactly "yyyy-MM-dd".
  m_edit->setMaxLength(10);
  // Only digits, '.', '/' and '-' can be typed; whether they form a date is left to commit.
  m_edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9./-]{0,10}")), m_edit));
  m_edit->setInputMethodHints(Qt::ImhPreferNumbers);
  // Routes the editor's focus and key events through eventFilter below.
  m_edit->installEventFilter(this);
  setFocusProxy(m_edit);
  setFocusPolicy(Qt::StrongFocus);

  m_button->setObjectName(QStringLiteral("btnCalendar"));
  m_button->setArrowType(Qt::DownArrow);
  // The editor keeps the focus when the button is clicked, so a click does not fire the FocusOut
  // commit.
  m_button->setFocusPolicy(Qt::NoFocus);
  m_button->setToolTip(QStringLiteral("달력(Alt+↓)"));
  connect(m_button, &QToolButton::clicked, this, &DateField::showCalendar);

  m_popup->setObjectName(QStringLiteral("fraCalendar"));
  m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* box = new QVBoxLayout(m_popup);
  box->setContentsMargins(1, 1, 1, 1);
  box->addWidget(m_calendar);
  m_calendar->setGridVisible(true);
  m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  m_calendar->setLocale(QLocale(QLocale::Korean));
  // Both a single click and activation (double click or Enter in the calendar) end up here.
  auto choose = [this](const QDate& d) {
    hideCalendar();
    setDate(d);
    m_edit->setFocus(Qt::OtherFocusReason);
  };
  connect(m_calendar, &QCalendarWidget::clicked, this, choose);
  connect(m_calendar, &QCalendarWidget::activated, this, choose);

  // Keeps layouts from squeezing the field below what the editor needs.
  setMinimumHeight(m_edit->minimumSizeHint().height());
  layoutChildren();
}

DateField::DateField(const QString& name, QWidget* parent) : DateField(parent) {
  setObjectName(name);
}

// Only the full forms are accepted here; the short typed forms go through commit. On false,
// neither m_text nor the editor is touched. Example: " 2025-03-15 " is trimmed and taken as
// "2025-03-15".
bool DateField::setText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    take(QString());
    return true;
  }
  const QDate d = readFullDate(t);
  if (!d.isValid()) return false;
  take(d.toString(kDateFormat));
  return true;
}

// Reads the taken date, not whatever is in the editor; an empty m_text gives an invalid QDate.
QDate DateField::date() const { return QDate::fromString(m_text, kDateFormat); }

void DateField::setDate(const QDate& date) {
  take(date.isValid() ? date.toString(kDateFormat) : QString());
}

void DateField::setToday() { setDate(Seam().today()); }

// The editor is always rewritten, so unaccepted typing is replaced even when the date is
// unchanged. Change fires only on a real difference, so setting the same date twice emits once.
void DateField::take(const QString& date) {
  m_edit->setText(date);
  if (date == m_text) return;
  m_text = date;
  emit Change();
}

bool DateField::commit() {
  // A call made while CheckDateInput is still running (for example from a FocusOut it causes)
  // returns at once and does not check twice.
  if (m_committing) return true;
  const QString typed = m_edit->text().trimmed();
  if (typed == m_text) return true;
  if (typed.isEmpty()) {
    take(QString());
    return true;
  }
  m_committing = true;
  // CheckDateInput gets a copy it may rewrite into the taken form, such as a short form read
  // against today.
  QString date = typed;
  const bool ok = CheckDateInput(date);
  m_committing = false;
  if (ok) {
    take(date);
    return true;
  }
  // On failure m_text and Change are untouched; the text is selected so that retyping replaces it.
  m_edit->setText(m_text);
  m_edit->selectAll();
  return false;
}

void DateField::showCalendar() {
  // An empty or invalid date opens the calendar on today. setCurrentPage is needed so that the
  // shown month contains that date.
  const QDate shown = date().isValid() ? date() : Seam().today();
  m_calendar->setSelectedDate(shown);
  m_calendar->setCurrentPage(shown.year(), shown.month());
  m_popup->adjustSize();
  // The popup's top-left goes to the field's bottom-left, in screen coordinates.
  m_popup->move(mapToGlobal(QPoint(0, height())));
  m_popup->show();
  // The editor loses the focus with PopupFocusReason, which eventFilter ignores, so opening the
  // calendar does not commit.
  m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::hideCalendar() { m_popup->hide(); }

bool DateField::calendarShown() const { return m_popup->isVisible(); }

bool DateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_edit) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // Deferred so that the select-all runs after the editor's own focus and click handling. It
      // checks the focus again because it may have moved on by then.
      QTimer::singleShot(0, m_edit, [this] {
        if (m_edit->hasFocus()) m_edit->selectAll();
      });
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Switching windows or opening a popup is not leaving the field, so nothing is committed.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (!commit())
        QTimer::singleShot(0, m_edit, [this] { m_edit->setFocus(Qt::OtherFocusReason); });
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool alt = key->modifiers() & Qt::AltModifier;
      if (key->key() == Qt::Key_F4 || (alt && key->key() == Qt::Key_Down)) {
        showCalendar();
        return true;
      }
      // Other Ctrl or Alt combinations go on to the editor untouched.
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // An Enter on a text that is no date is swallowed. With keyNav off, a valid Enter falls
        // through to normal handling.
        if (!commit()) return true;
        if (!m_keyNav) break;
        KeyNavUpDown(key);
        return true;
      }
      if (m_keyNav && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        KeyNavUpDown(key);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void DateField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void DateField::layoutChildren() {
  // The button is no wider than 18 px and no wider than the field is tall; the editor takes the
  // rest, never below 0.
  const int buttonWidth = qMin(height(), 18);
  m_edit->setGeometry(0, 0, qMax(0, width() - buttonWidth), height());
  m_button->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
}
