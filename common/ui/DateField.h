#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

// One date typed as text (the design's `hd` fields): "YYYY-MM-DD", or the
// empty text when none. The short forms users type ("15", "0315",
// "250315", "20250315") are read against today when the field is left or
// Enter is pressed (CheckDateInput); a text that is no date gets the
// message of the accepted forms, the field keeps its last date and the
// focus. The button beside it (and Alt+Down or F4) opens a calendar.
class DateField : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Text READ text WRITE setText NOTIFY Change)
  Q_PROPERTY(bool KeyNav READ keyNav WRITE setKeyNav)

 public:
  explicit DateField(QWidget* parent = nullptr);
  DateField(const QString& name, QWidget* parent);

  // The date taken, "YYYY-MM-DD" or empty.
  QString text() const { return m_text; }
  // Takes a date written "YYYY-MM-DD" or "YYYYMMDD", or the empty text;
  // false (nothing changed, nothing said) for anything else.
  bool setText(const QString& text);
  QDate date() const;
  void setDate(const QDate& date);
  // Today's date (the design's reset of the field).
  void setToday();

  // Enter and Down move to the next control and Up to the previous one.
  bool keyNav() const { return m_keyNav; }
  void setKeyNav(bool on) { m_keyNav = on; }

  // Reads what was typed, as leaving the field does. False after the
  // message when it is no date.
  bool commit();

  void showCalendar();
  void hideCalendar();
  bool calendarShown() const;
  QCalendarWidget* calendar() const { return m_calendar; }
  QLineEdit* editor() const { return m_edit; }

 signals:
  // The date taken changed.
  void Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void take(const QString& date);
  void layoutChildren();

  QLineEdit* m_edit;
  QToolButton* m_button;
  QFrame* m_popup;
  QCalendarWidget* m_calendar;
  QString m_text;
  bool m_keyNav = true;
  bool m_committing = false;
};
