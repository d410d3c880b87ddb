/*
 * Shows a month of schedule entries as a seven-column grid of six weeks, each week taking a row of
 * day numbers over a row of entry text. ShowMonth lays the month out into m_month, draws the
 * numbers and colours, and then calls RefreshSheet, which reads the entries for the shown dates
 * and writes them into the content rows. CellDate maps a grid cell back to its date through the
 * same m_month. The top strip's year field, month list and arrows all end in ShowMonth, and
 * OpenDay and deleteDay redraw the month after a change. A one-second timer keeps the clock label
 * current.
 */
#include "tools/ui/FrmTool_SCED.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "common/dates.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "common/ui/strip_builder.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/schedule_store.h"
#include "tools/ui/FrmTool_SCED_sub.h"
#include "tools/ui/UpDownButtons.h"

using sheet::Range;
using sheet::rgb;

namespace {

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;
// The grid always has room for six weeks, and a five-week month hides the sixth.
constexpr int kWeeks = 6;
constexpr double kContentHeight = 55;
// Five weeks of 12 plus 68.55 take 402.75, about the 402 that six weeks of 12 plus 55 take.
constexpr double kFiveWeekContentHeight = 68.55;  // five weeks fill the six weeks' room

constexpr sheet::Rgb kSundayColor = rgb(255, 0, 0);
constexpr sheet::Rgb kSaturdayColor = rgb(0, 0, 255);
constexpr sheet::Rgb kOtherMonthColor = rgb(128, 128, 128);
constexpr sheet::Rgb kNumberRowBack = rgb(192, 255, 192);
constexpr sheet::Rgb kTodayBack = rgb(255, 210, 76);
constexpr sheet::Rgb kEntriesBack = rgb(255, 255, 192);
constexpr sheet::Rgb kBlack = rgb(0, 0, 0);

// Grid rows start at 1, with week w's numbers on odd row 2w+1 and its entries on even row 2w+2;
// week 0 uses rows 1 and 2, week 5 rows 11 and 12.
int numberRow(int week) { return 2 * week + 1; }
int contentRow(int week) { return 2 * week + 2; }

QString dayText(const QDate& date) { return date.toString(QStringLiteral("yyyy년 MM월 dd일")); }

// Where the repeating entries of a day are deleted: the day's own 목록 when
// it lists them; an entry of the 29th to the 31st shown on the last day of
// a shorter month only on a day that has its date, which the line names.
QStringList whereRepeatingGo(const QList<ScheduleMark>& entries, const QDate& day) {
  bool listedHere = false;
  QStringList elsewhere;
  for (const ScheduleMark& mark : entries) {
    if (!IsRepeating(mark.cyclic)) continue;
    ScheduleRow row;
    row.seq = mark.seq;
    row.sdate = mark.sdate;
    row.cyclic = mark.cyclic;
    const QDate listed = NextListedDay(row, day);
    if (!listed.isValid() || listed == day) {
      listedHere = true;
      continue;
    }
    const QString entry =
        mark.cyclic == 1 ? QStringLiteral("매월 ") + listed.toString(QStringLiteral("dd일"))
                         : QStringLiteral("매년 ") + listed.toString(QStringLiteral("MM월 dd일"));
    elsewhere << entry + QStringLiteral(" 스케줄은 ") + dayText(listed) +
                     QStringLiteral("의 목록(&L)에서 삭제하세요.");
  }
  elsewhere.removeDuplicates();
  QStringList lines;
  if (listedHere) lines << QStringLiteral("반복 스케줄(매월, 매년)은 목록(&L)에서 삭제하세요.");
  return lines + elsewhere;
}

}  // namespace

FrmTool_SCED::FrmTool_SCED(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmTool_SCED"),
                  .caption = QStringLiteral("스케줄"),
                  .widthTwips = 13200,
                  .heightTwips = 9195,
                  .layout = Layout::None,
                  .gridMenu = false},
                 parent) {
  buildTop();
  addListGrid();
  designGrid();
  SetFormLook(this, true);
  restoreLayout();

  // F4 does what the delete button does.
  addKey(QKeySequence(Qt::Key_F4), [this] { deleteDay(); });
  m_timer = new QTimer(this);
  m_timer->setInterval(1000);
  connect(m_timer, &QTimer::timeout, this, &FrmTool_SCED::showClock);
  m_timer->start();
  showClock();

  // The year and month inputs are set before ShowMonth so they match the month drawn, and
  // MoveToToday needs m_month already laid out.
  const QDate today = Seam().today();
  m_txtYear->setText(QString::number(today.year()));
  m_cmbMonth->setCurrentIndex(today.month() - 1);
  ShowMonth(today.year(), today.month());
  MoveToToday();
}

void FrmTool_SCED::buildTop() {
  QWidget* strip = pnlTop();
  strip->setObjectName(QStringLiteral("Picture1"));
  m_txtYear = new TextField(QStringLiteral("txtYear"), strip);
  m_txtYear->setAcceptType(TextField::AcceptNumber);
  m_txtYear->setMaxLength(4);
  m_txtYear->setFixedSize(TwipsToPx(600), StripFieldHeight());
  // Leaving the year field only normalises its text; it does not redraw.
  connect(m_txtYear, &TextField::Validate, this, [this](int, bool&) { yearLeft(); });
  m_udYear = new UpDownButtons(QStringLiteral("udYear"), strip);
  m_udYear->setFixedHeight(StripFieldHeight());
  connect(m_udYear, &UpDownButtons::up, this, [this] { stepYear(1); });
  connect(m_udYear, &UpDownButtons::down, this, [this] { stepYear(-1); });

  m_cmbMonth = new QComboBox(strip);
  m_cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
  for (int m = 1; m <= 12; ++m)
    m_cmbMonth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
  m_cmbMonth->setFixedSize(TwipsToPx(660), StripFieldHeight());
  CmbSetSize(m_cmbMonth, TwipsToPx(660) * kTwipsPerPixel, 2800);
  connect(m_cmbMonth, &QComboBox::activated, this, &FrmTool_SCED::showChosenMonth);

  QToolButton* move[2];
  for (int i = 0; i <= 1; ++i) {
    move[i] = new QToolButton(strip);
    move[i]->setObjectName(QStringLiteral("btnMoveMonth(%1)").arg(i));
    move[i]->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
    move[i]->setFixedSize(TwipsToPx(420), TwipsToPx(375));
    connect(move[i], &QToolButton::clicked, this, [this, i] { moveMonth(i == 0 ? -1 : 1); });
  }

  m_chkhide = new QCheckBox(QStringLiteral("종결숨김"), strip);
  m_chkhide->setObjectName(QStringLiteral("chkhide"));
  m_chkhide->setChecked(true);
  // Ticking it shows the same month again, without or with closed entries.
  connect(m_chkhide, &QCheckBox::clicked, this, [this] {
    // Redraws only while the window is shown; the checkbox takes effect when RefreshSheet reads
    // the entries.
    if (isVisible()) ShowMonth(m_month.year, m_month.month);
  });
  m_lblToday = new QLabel(QStringLiteral("오늘날짜"), strip);
  m_lblToday->setObjectName(QStringLiteral("lblToday"));
  m_lblToday->setAlignment(Qt::AlignCenter);
  m_lblToday->setMinimumWidth(TwipsToPx(3000));

  StripBuilder top(strip, StripBuilder::Across);
  top.add(m_txtYear).add(m_udYear).caption(QStringLiteral("년"));
  top.add(m_cmbMonth).caption(QStringLiteral("월")).gap();
  top.add(move[0]).add(move[1]).gap();
  top.buttons(this, {{"btnToday", "오늘(&T)  ", &FrmTool_SCED::goToday}});
  top.gap().add(m_chkhide).stretch().add(m_lblToday).stretch();
  top.buttons(this, {{"btnList", "목록(&L)  ", &FrmTool_SCED::openActiveDay},
                     {"btnRecDel", "삭제 F4  ", &FrmTool_SCED::deleteDay},
                     {"btnClose", "닫기 &C   ", &FrmTool_SCED::closeWindow}});
}

void FrmTool_SCED::designGrid() {
  sheet::SpreadGrid& grid = *spList();
  CommonSpreadDesign(grid, true, false, false, false, false);
  sheet::Sheet& s = grid.sheet();
  s.setCols(7);
  s.setRows(2 * kWeeks);
  s.setRowHeaderVisible(false);
  const char* const days[] = {"일요일(日)", "월요일(月)", "화요일(火)", "수요일(水)",
                              "목요일(木)", "금요일(金)", "토요일(土)"};
  sheet::HeaderStyle header = s.headerStyle(1);
  header.fontSize = 10;
  header.bold = true;
  for (int c = 1; c <= 7; ++c) {
    s.setHeaderText(c, QString::fromUtf8(days[c - 1]));
    s.setColumnWidth(c, 16);
    header.fore = c == 1 ? kSundayColor : c == 7 ? kSaturdayColor : kBlack;
    s.setHeaderStyle(c, header);
  }
  s.setRowHeight(0, 13.64);
  for (int w = 0; w < kWeeks; ++w) {
    s.setRowHeight(numberRow(w), 12);
    s.setFontSize(Range::row(numberRow(w)), 10);
    s.setBold(Range::row(numberRow(w)), true);
    s.setRowHeight(contentRow(w), kContentHeight);
    s.setAlignment(Range::row(contentRow(w)), Qt::AlignLeft | Qt::AlignTop);
  }

  connect(&grid, &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    // Recorded on every key, with or without modifiers, for the leavingCell handler below.
    m_upPressed = e.key == Qt::Key_Up;
    if (e.mods != Qt::NoModifier) return;
    // Enter, Return and Space open the active day for a new entry, and Delete acts as F4; keys
    // with a modifier pass through untouched.
    if (e.key == Qt::Key_Return || e.key == Qt::Key_Enter || e.key == Qt::Key_Space) {
      e.consumed = true;
      OpenDay(CellDate(spList()->activeCol(), spList()->activeRow()), true);
    } else if (e.key == Qt::Key_Delete) {
      e.consumed = true;
      deleteDay();
    }
  });
  // The cursor stays on content rows: a move onto a number row goes on to
  // the day's content row, or back to the week above after the Up arrow.
  connect(&grid, &sheet::SpreadGrid::leavingCell, this, [this](sheet::CellMove& move) {
    // For example, Down from row 2 lands on row 3 and is sent on to row 4, Up from row 4 to row 3
    // goes on to row 2, and Up from row 2 to row 1 is only cancelled, so the cursor stays put.
    if (move.newRow % 2 == 0) return;
    move.cancel = true;
    if (!m_upPressed)
      spList()->setActiveCell(move.newRow + 1, move.newCol);
    else if (move.newRow > 1)
      spList()->setActiveCell(move.newRow - 1, move.newCol);
  });
  connect(&grid, &sheet::SpreadGrid::doubleClicked, this, [this](int row, int col) {
    // Header cells are ignored, and a double-click on a number row opens the same day as its
    // content row.
    if (row >= 1 && col >= 1) OpenDay(CellDate(col, row), true);
  });
}

QDate FrmTool_SCED::CellDate(int col, int row) const {
  // A number row is mapped to its content row, then to a position in m_month.cells: row 3 or 4 in
  // column 4 gives (4/2 − 1) × 7 + 3 = 10. A position outside the cells gives an invalid date,
  // which OpenDay ignores.
  const int content = row % 2 == 0 ? row : row + 1;
  const int p = (content / 2 - 1) * 7 + col - 1;
  if (p < 0 || p >= int(m_month.cells.size())) return QDate();
  return m_month.cells[size_t(p)].date;
}

void FrmTool_SCED::ShowMonth(int year, int month) {
  // m_month is replaced before drawing, and CellDate, RefreshSheet and the handlers all read the
  // new one.
  m_month = LayOutMonth(year, month, Seam().today());
  sheet::Sheet& s = spList()->sheet();
  {
    const sheet::Sheet::UpdateBlocker blocker(s);
    // Only text is cleared; the loops below reset the colours, so a cell that held entries or
    // today's mark loses them.
    s.clear(Range::all(), sheet::Clear::Text);
    for (int w = 0; w < kWeeks; ++w) {
      s.setBackColor(Range::row(numberRow(w)), kNumberRowBack);
      s.setForeColor(Range::row(numberRow(w)), kBlack);
      s.setBackColor(Range::row(contentRow(w)), rgb(255, 255, 255));
    }
    const bool hideSixth = !m_month.sixWeeks;
    // The sixth week's number and content rows are hidden together.
    for (int r : {numberRow(kWeeks - 1), contentRow(kWeeks - 1)}) s.setRowHidden(r, hideSixth);
    for (int w = 0; w < kWeeks - 1; ++w)
      s.setRowHeight(contentRow(w), hideSixth ? kFiveWeekContentHeight : kContentHeight);
    for (int p = 0; p < int(m_month.cells.size()); ++p) {
      const MonthDay& day = m_month.cells[size_t(p)];
      const int col = p % 7 + 1;
      const int row = numberRow(p / 7);
      QString number = QString::number(day.date.day());
      // Today's cell gets a marker and its own background; days outside the month are grey, and
      // weekend colours apply only to days inside it.
      if (day.today) {
        number += QStringLiteral("   [오늘]");
        s.setBackColor(Range::cell(row, col), kTodayBack);
      }
      s.setText(row, col, number);
      if (!day.inMonth)
        s.setForeColor(Range::cell(row, col), kOtherMonthColor);
      else if (col == 1 || col == 7)
        s.setForeColor(Range::cell(row, col), col == 1 ? kSundayColor : kSaturdayColor);
    }
  }
  RefreshSheet();
}

void FrmTool_SCED::RefreshSheet() {
  QList<ScheduleRow> rows;
  // The range covers all shown cells, including the adjacent months' days, in ISO form.
  const QString first = m_month.first().toString(Qt::ISODate);
  const QString last = m_month.last().toString(Qt::ISODate);
  // A failed read has its box, and the month shows no entries.
  if (!ReadOrShowError(
          [&] { rows = ReadMonthSchedules(g_iOCode, first, last, m_chkhide->isChecked()); },
          QStringLiteral("RefreshSheet"), this))
    return;
  // PlaceSchedules fills each cell's entries in m_month, which deleteDay later reads; a day with
  // entries gets one line per entry and a highlighted background.
  PlaceSchedules(m_month, rows);
  sheet::Sheet& s = spList()->sheet();
  const sheet::Sheet::UpdateBlocker blocker(s);
  for (int p = 0; p < int(m_month.cells.size()); ++p) {
    const QList<ScheduleMark>& entries = m_month.cells[size_t(p)].entries;
    if (entries.isEmpty()) continue;
    QStringList lines;
    for (const ScheduleMark& mark : entries) lines << mark.line;
    const int col = p % 7 + 1;
    const int row = contentRow(p / 7);
    s.setBackColor(Range::cell(row, col), kEntriesBack);
    s.setText(row, col, lines.join(QLatin1Char('\n')));
  }
}

void FrmTool_SCED::MoveToToday() {
  // Does nothing when today is not among the shown cells.
  const int p = m_month.position(Seam().today());
  if (p < 0) return;
  spList()->setActiveCell(contentRow(p / 7), p % 7 + 1);
}

void FrmTool_SCED::OpenDay(const QDate& date, bool newEntry) {
  if (!date.isValid()) return;
  // The dialog is deleted as soon as the modal call returns; through QPointer the delete becomes a
  // no-op if the dialog was already destroyed while shown.
  QPointer<FrmTool_SCED_sub> day = new FrmTool_SCED_sub(this);
  day->SetDate(date, newEntry);
  const int result = ShowModal(day);
  delete day.data();
  // Only an accepted dialog redraws the month.
  if (result == QDialog::Accepted) ShowMonth(m_month.year, m_month.month);
  spList()->setFocus(Qt::OtherFocusReason);
}

void FrmTool_SCED::openActiveDay() {
  OpenDay(CellDate(spList()->activeCol(), spList()->activeRow()), false);
}

void FrmTool_SCED::deleteDay() {
  const QDate date = CellDate(spList()->activeCol(), spList()->activeRow());
  const int p = m_month.position(date);
  if (p < 0) return;
  const QList<ScheduleMark>& entries = m_month.cells[size_t(p)].entries;
  // Only non-repeating entries can be deleted here, and their seq values go to DeleteDayEntries.
  QList<int> oneOff;
  for (const ScheduleMark& mark : entries)
    if (!IsRepeating(mark.cyclic)) oneOff << mark.seq;
  const QStringList kept = whereRepeatingGo(entries, date);
  // An empty day only says so, a day with only repeating entries says where to delete them, and
  // otherwise the user is asked about the one-off entries with the same guidance appended.
  if (entries.isEmpty()) {
    MsgInfo(dayText(date) + QStringLiteral("에 등록된 스케줄이 없습니다."), QStringLiteral("삭제"));
  } else if (oneOff.isEmpty()) {
    MsgInfo(JoinLines(QStringList{dayText(date) + QStringLiteral("에는 반복 스케줄만 있습니다.")} +
                      kept),
            QStringLiteral("삭제"));
  } else {
    const QStringList question =
        QStringList{dayText(date) + QStringLiteral("의 반복 없는 스케줄 ") +
                    QString::number(oneOff.size()) + QStringLiteral("건을 삭제하시겠습니까?")} +
        kept;
    // The month is redrawn only when the user answers yes and the delete succeeds.
    if (MsgYesNo(JoinLines(question), QString(), false) == vbYes &&
        DeleteDayEntries(g_iOCode, date.toString(Qt::ISODate), oneOff))
      ShowMonth(m_month.year, m_month.month);
  }
  spList()->setFocus(Qt::OtherFocusReason);
}

void FrmTool_SCED::moveMonth(int step) {
  // Stepping from the first of the month lets QDate carry the year, so month 12 plus one gives
  // month 1 of the next year.
  const QDate d = QDate(m_month.year, m_month.month, 1).addMonths(step);
  m_txtYear->setText(QString::number(d.year()));
  m_cmbMonth->setCurrentIndex(d.month() - 1);
  ShowMonth(d.year(), d.month());
}

void FrmTool_SCED::goToday() {
  const QDate today = Seam().today();
  m_txtYear->setText(QString::number(today.year()));
  m_cmbMonth->setCurrentIndex(today.month() - 1);
  ShowMonth(today.year(), today.month());
  MoveToToday();
  spList()->setFocus(Qt::OtherFocusReason);
}

void FrmTool_SCED::showChosenMonth() {
  // The year text is normalised first; outside 1990 to 2100 the shown month's year is put back and
  // nothing redraws.
  yearLeft();
  const int year = m_txtYear->text().toInt();
  if (year < kFirstYear || year > kLastYear) {
    MsgInfo(
        QStringLiteral("연도는 %1년부터 %2년 사이로 입력하세요.").arg(kFirstYear).arg(kLastYear));
    m_txtYear->setText(QString::number(m_month.year));
    m_txtYear->setFocus(Qt::OtherFocusReason);
    return;
  }
  ShowMonth(year, m_cmbMonth->currentIndex() + 1);
}

void FrmTool_SCED::stepYear(int step) {
  yearLeft();
  // Both the typed year and the stepped one are clamped, so stepping up from 2100 stays at 2100
  // and a typed 99 becomes 1990 before the step.
  const int year = std::clamp(m_txtYear->text().toInt(), kFirstYear, kLastYear);
  const int next = std::clamp(year + step, kFirstYear, kLastYear);
  m_txtYear->setText(QString::number(next));
  ShowMonth(next, m_cmbMonth->currentIndex() + 1);
}

void FrmTool_SCED::yearLeft() {
  const QString typed = m_txtYear->text().trimmed();
  // An empty year becomes the current year, and any other is padded to four digits, 99 to 0099.
  m_txtYear->setText(typed.isEmpty()
                         ? QString::number(Seam().today().year())
                         : QStringLiteral("%1").arg(typed.toInt(), 4, 10, QLatin1Char('0')));
}

void FrmTool_SCED::showClock() {
  // Runs each second from the timer, with the time shown using the locale's AM/PM marker.
  const QDateTime now = Seam().now();
  m_lblToday->setText(now.date().toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('(') +
                      GetWeekdayName(now.date(), true) + QStringLiteral(") ") +
                      QLocale().toString(now.time(), QStringLiteral("AP hh:mm:ss")));
}
