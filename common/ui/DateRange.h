#pragma once

#include <QWidget>

#include "common/ui/DateField.h"

class QLabel;

// A period of two dates (the design's `hm` fields): a start and an end
// date, each "YYYY-MM-DD", typed like a DateField. Windows give it a preset
// period when they load; a new range starts on the current month.
class DateRange : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString StartDate READ startDate WRITE setStartDate NOTIFY Change)
  Q_PROPERTY(QString EndDate READ endDate WRITE setEndDate NOTIFY Change)

 public:
  // The periods a window may ask for at load, counted from today.
  enum Preset {
    PresetCurrentMonth,  // the first to the last day of this month
    PresetToday,         // today alone
    PresetMonthToDate,   // the first day of this month to today (balances as they stand)
    PresetCurrentYear,   // 1 January to 31 December of this year
    PresetYearToDate,    // 1 January of this year to today
  };

  explicit DateRange(QWidget* parent = nullptr);
  DateRange(const QString& name, QWidget* parent);

  QString startDate() const { return m_start->text(); }
  QString endDate() const { return m_end->text(); }
  // Each takes "YYYY-MM-DD" (or "YYYYMMDD", or empty); false for anything else.
  bool setStartDate(const QString& date) { return m_start->setText(date); }
  bool setEndDate(const QString& date) { return m_end->setText(date); }
  void setPeriod(const QDate& start, const QDate& end);

  void applyPreset(Preset preset = PresetCurrentMonth);

  // Reads what was typed into both dates, as leaving them does.
  bool commit() { return m_start->commit() && m_end->commit(); }

  DateField* startField() const { return m_start; }
  DateField* endField() const { return m_end; }

 signals:
  // Either date changed.
  void Change();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutChildren();

  DateField* m_start;
  QLabel* m_tilde;
  DateField* m_end;
};
