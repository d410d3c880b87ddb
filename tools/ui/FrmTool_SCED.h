#pragma once

#include <QDate>

#include "common/ui/GridWindow.h"
#include "tools/schedules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class TextField;
class UpDownButtons;

// The schedule calendar ("스케줄"): a month of the session's business place
// as six weeks of a number row and a content row each, Sunday first, every
// day listing the entries that fall on it (one-off, monthly, yearly;
// closed ones hidden while "종결숨김" is ticked), today marked, and a clock.
// Enter, Space or a double click opens the day in the day window, which
// adds to it; "목록(&L)" opens it for browsing. Delete, "삭제 F4" or F4
// deletes the day's one-off entries after a question that counts them;
// repeating entries are deleted in the day window, where the user sees that
// they repeat: the box names the day whose window lists one that the day's
// own cannot (the 31st shown on the 30th).
//
// The year box takes a year as typed; the month shown changes only when
// the month list or the up-down buttons apply it, and every command works
// on the month drawn last.
class FrmTool_SCED : public GridWindow {
  Q_OBJECT
 public:
  explicit FrmTool_SCED(QWidget* parent = nullptr);

  int shownYear() const { return m_month.year; }
  int shownMonth() const { return m_month.month; }
  const MonthLayout& shownLayout() const { return m_month; }
  // The date a cell of the month grid stands for (a number row: the day
  // below it).
  QDate CellDate(int col, int row) const;

 private:
  void buildTop();
  void designGrid();
  void ShowMonth(int year, int month);
  void RefreshSheet();
  void MoveToToday();
  void OpenDay(const QDate& date, bool newEntry);
  // "목록(&L)": the active day, for browsing.
  void openActiveDay();
  void deleteDay();
  void moveMonth(int step);
  void goToday();
  // The year box and the month list, as the user set them.
  void showChosenMonth();
  void stepYear(int step);
  void yearLeft();
  void showClock();

  TextField* m_txtYear = nullptr;
  UpDownButtons* m_udYear = nullptr;
  QComboBox* m_cmbMonth = nullptr;
  QCheckBox* m_chkhide = nullptr;
  QLabel* m_lblToday = nullptr;
  QTimer* m_timer = nullptr;

  MonthLayout m_month;
  bool m_upPressed = false;  // the last key in the grid was the Up arrow
};
