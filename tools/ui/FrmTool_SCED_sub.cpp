/*
 * Edits the schedule entries of one day for the session's business place. The entries of the
 * picker's date are read into a five-column list, and the active row is copied into the editing
 * controls below it: the time boxes, the cycle options and the memo. m_key links the list and the
 * controls: 0 means the controls hold a new entry, and any other value is the seq of the loaded
 * row, so Save inserts or updates and Delete refuses. m_filling is set while the code itself
 * writes the list, so the active-cell moves that this causes do not reload the controls. The
 * caller runs SetDate after construction; every write to the schedule table sets m_changed.
 */
#include "tools/ui/FrmTool_SCED_sub.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/ui/CommandButton.h"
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
#include "tools/ui/UpDownButtons.h"

using sheet::Range;

namespace {

// Column numbers start at 1, as the sheet counts them, and must follow the order of kDayColumns.
// kColCount is the last column, seq, which holds the stored key that ShowRecord and rowOfKey read
// back.
enum : int { kColClosed = 1, kColTime, kColCycle, kColNote, kColSeq, kColCount = kColSeq };

// clang-format off
const ListColumn kDayColumns[] = {
    {"종결",  4.75,  false},
    {"Time",  8.12,  false},
    {"반복",  4.87,  false},
    {"내용",  45.35, false},
    {"seq",   5,     true},
};
// clang-format on

constexpr int kTimeMax[] = {23, 59};  // hour, minute

// The memo box holds lines as the screen does; the table keeps CR LF.
QString storedNote(const QString& typed) {
  // CR LF is first folded to LF so that a CR LF already present is not turned into CR CR LF; then
  // every LF becomes CR LF. For example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
  QString note = typed;
  note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  note.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return note;
}

// The reverse of storedNote: only CR LF pairs become LF, and a lone CR stays as it is.
QString shownNote(const QString& stored) {
  QString note = stored;
  return note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The width is a minimum, so 7 gives "07" and 123 stays "123".
QString twoDigitText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

FrmTool_SCED_sub::FrmTool_SCED_sub(QWidget* parent)
    : DialogBase(QStringLiteral("FrmTool_SCED_sub"), parent) {
  setWindowTitle(QStringLiteral("스케줄 추가 및 수정"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The size is given in twips and converted to pixels.
  setFixedSize(TwipsToPx(9300), TwipsToPx(7050));
  buildControls();
  designList();
  SetFormLook(this, true);

  // Load: a new entry, the clock's hour and minute, an empty list.
  const QTime now = Seam().now().time();
  // The time boxes start at the current hour and minute. timeChecked(false) keeps them disabled
  // until "Time(&T)" is ticked, and the memo stays disabled until startNewEntry enables it.
  m_TxtTime[0]->setText(twoDigitText(now.hour()));
  m_TxtTime[1]->setText(twoDigitText(now.minute()));
  timeChecked(false);
  m_txtMemo->setEnabled(false);

  // F2 and F4 run the same slots as the Save and Delete buttons.
  const std::pair<int, void (FrmTool_SCED_sub::*)()> keys[] = {
      {Qt::Key_F2, &FrmTool_SCED_sub::SaveRecord}, {Qt::Key_F4, &FrmTool_SCED_sub::DeleteRecord}};
  for (const auto& [key, action] : keys)
    connect(FormKey(this, QKeySequence(key)), &QShortcut::activated, this, action);
}

void FrmTool_SCED_sub::buildControls() {
  auto* pickerRow = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("검색일:"), this);
  label->setObjectName(QStringLiteral("Label1(3)"));
  m_DTPicker1 = new QDateEdit(this);
  m_DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
  m_DTPicker1->setLocale(QLocale(QLocale::Korean));
  m_DTPicker1->setDisplayFormat(QStringLiteral("yyyy.MM.dd (ddd)"));
  m_DTPicker1->setCalendarPopup(true);
  // A date typed digit by digit is taken once, not at every digit.
  m_DTPicker1->setKeyboardTracking(false);
  m_DTPicker1->setMinimumWidth(TwipsToPx(2100));
  pickerRow->addWidget(label);
  pickerRow->addWidget(m_DTPicker1);
  pickerRow->addStretch(1);

  m_spList = new sheet::SpreadGrid(this);
  m_spList->setObjectName(QStringLiteral("spList"));

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* cycles = new QHBoxLayout(frame);
  cycles->setContentsMargins(6, 2, 6, 2);
  auto* cycleLabel = new QLabel(QStringLiteral("반복주기:"), frame);
  cycleLabel->setObjectName(QStringLiteral("Label2"));
  cycles->addWidget(cycleLabel);
  // An option's index is the cycle code that GetCycleName names and that SaveRecord stores through
  // GetSelOptionIdx. Codes above 2 have no option here.
  for (int i = 0; i <= 2; ++i) {
    auto* option = new QRadioButton(GetCycleName(i), frame);
    option->setObjectName(QStringLiteral("optCycle(%1)").arg(i));
    cycles->addWidget(option);
    m_optCycle << option;
  }
  m_optCycle[0]->setChecked(true);

  m_chkDate = new QCheckBox(QStringLiteral("Time(&T)"), this);
  m_chkDate->setObjectName(QStringLiteral("chkDate"));
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(frame);
  timeRow->addSpacing(12);
  timeRow->addWidget(m_chkDate);
  const char* const units[] = {"시", "분"};
  for (int i = 0; i <= 1; ++i) {
    auto* box = new TextField(QStringLiteral("TxtTime(%1)").arg(i), this);
    box->setAcceptType(TextField::AcceptNumber);
    box->setMaxLength(2);
    box->setFixedWidth(TwipsToPx(450));
    box->setAlignment(Qt::AlignCenter);
    box->setFixedHeight(StripFieldHeight());
    // On validation the box is padded to two digits; the signal's arguments are ignored.
    connect(box, &TextField::Validate, this, [this, i](int, bool&) { formatTimeBox(i); });
    auto* steps = new UpDownButtons(QStringLiteral("UpDown1(%1)").arg(i), this);
    steps->setFixedHeight(StripFieldHeight());
    // The up and down arrows step the value with wraparound in stepTime.
    connect(steps, &UpDownButtons::up, this, [this, i] { stepTime(i, 1); });
    connect(steps, &UpDownButtons::down, this, [this, i] { stepTime(i, -1); });
    auto* unit = new QLabel(QString::fromUtf8(units[i]), this);
    unit->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    timeRow->addWidget(box);
    timeRow->addWidget(steps);
    timeRow->addWidget(unit);
    m_TxtTime << box;
    m_UpDown1 << steps;
  }
  timeRow->addStretch(1);
  connect(m_chkDate, &QCheckBox::toggled, this, &FrmTool_SCED_sub::timeChecked);

  m_txtMemo = new QPlainTextEdit(this);
  m_txtMemo->setObjectName(QStringLiteral("txtMemo"));
  // Tab moves the focus out of the memo instead of typing a tab character.
  m_txtMemo->setTabChangesFocus(true);
  m_txtMemo->setFixedHeight(TwipsToPx(1200));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnNew = StripButton(QStringLiteral("btnNew"), QStringLiteral("신규(&N)  "), this);
  m_btnSave = StripButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2  "), this);
  m_btnRecDel = StripButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), this);
  m_btnClose = StripButton(QStringLiteral("btnClose"), CloseCaption(), this);
  for (CommandButton* b : {m_btnNew, m_btnSave, m_btnRecDel, m_btnClose}) buttons->addWidget(b);
  connect(m_btnNew, &QPushButton::clicked, this, &FrmTool_SCED_sub::NewRecord);
  connect(m_btnSave, &QPushButton::clicked, this, &FrmTool_SCED_sub::SaveRecord);
  connect(m_btnRecDel, &QPushButton::clicked, this, &FrmTool_SCED_sub::DeleteRecord);
  connect(m_btnClose, &QPushButton::clicked, this, &FrmTool_SCED_sub::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(pickerRow);
  layout->addWidget(m_spList, 1);
  layout->addLayout(timeRow);
  layout->addWidget(m_txtMemo);
  layout->addLayout(buttons);

  // This is connected last, and SetDate blocks it while it sets the date, so only a date the user
  // picks resets the key.
  connect(m_DTPicker1, &QDateEdit::dateChanged, this, &FrmTool_SCED_sub::dateChanged);
}

void FrmTool_SCED_sub::designList() {
  sheet::SpreadGrid& grid = *m_spList;
  CommonSpreadDesign(grid, true, true, false, true, false);
  SetListColumns(grid, kDayColumns);
  sheet::Sheet& s = grid.sheet();
  // Column 1 becomes a check cell. Its clicks arrive through buttonClicked and go to
  // closedClicked, which writes the change at once.
  s.setKind(Range::column(kColClosed), sheet::CellKind::Check);
  SetColLock(grid, kColClosed, false, false);
  s.setSelectionColor(sheet::rgb(253, 226, 142));
  // Only the row matters; moving between columns of the same row is filtered out in
  // activeRowChanged.
  connect(&s, &sheet::Sheet::activeCellChanged, this,
          [this](int row, int) { activeRowChanged(row); });
  // Clicking the row that is already active raises no activeCellChanged, so this reload covers row
  // 1 after New, when the memo is empty.
  connect(&grid, &sheet::SpreadGrid::clicked, this, [this](int row, int) {
    // After New the first row is still the active one: a click on it takes
    // it up again.
    if (row == 1 && m_spList->activeRow() == 1 && m_txtMemo->toPlainText().isEmpty()) ShowRecord(1);
  });
  connect(&grid, &sheet::SpreadGrid::buttonClicked, this, [this](int row, int col) {
    if (col == kColClosed) closedClicked(row);
  });
}

// The date and its weekday name are appended to the current title.
void FrmTool_SCED_sub::SetDate(const QDate& wDate, bool bAutoNewRec) {
  setWindowTitle(windowTitle() + QStringLiteral(" ( ") + wDate.toString(Qt::ISODate) +
                 QLatin1Char(' ') + GetWeekdayName(wDate, true) + QStringLiteral(" )"));
  {
    // Blocking the signal keeps dateChanged from running; RefreshSheet is called below exactly
    // once.
    const QSignalBlocker quiet(m_DTPicker1);
    m_DTPicker1->setDate(wDate);
  }
  RefreshSheet();
  // The new entry is started after the refresh, so it replaces the first row that RefreshSheet
  // loaded.
  if (bAutoNewRec) NewRecord();
}

void FrmTool_SCED_sub::dateChanged() {
  // Another day: whatever was loaded belongs to the day left.
  m_key = 0;
  RefreshSheet();
}

void FrmTool_SCED_sub::RefreshSheet() {
  const QDate day = m_DTPicker1->date();
  sheet::Sheet& s = m_spList->sheet();
  // The flag stays set while the rows are written and the active cell is set, so ShowRecord runs
  // only once, explicitly, at the end.
  m_filling = true;
  ShowListRead(
      this, QStringLiteral("RefreshSheet"), [&] { return ReadDaySchedules(g_iOCode, day); },
      [&](const QList<ScheduleRow>& rows) {
        const sheet::Sheet::UpdateBlocker blocker(s);
        s.setRows(int(rows.size()));
        int r = 0;
        for (const ScheduleRow& row : rows) {
          // Sheet rows start at 1, so r is incremented before it is used.
          ++r;
          // A closed entry is shown as the text "1" in the check cell, and an open one as empty
          // text.
          s.setText(r, kColClosed, row.hidden != 0 ? QStringLiteral("1") : QString());
          s.setText(r, kColTime, row.stime);
          s.setText(r, kColCycle, GetCycleName(row.cyclic));
          s.setText(r, kColNote, row.note);
          s.setText(r, kColSeq, QString::number(row.seq));
        }
      });
  // If no rows were read, the window goes straight to a new entry, so an empty day is ready for
  // typing.
  if (s.rows() == 0) {
    m_filling = false;
    startNewEntry();
    return;
  }
  m_spList->setActiveCell(1, kColClosed);
  m_filling = false;
  ShowRecord(1);
}

void FrmTool_SCED_sub::activeRowChanged(int row) {
  // m_activeRow is updated even while filling, so a later real move to another row is still
  // detected.
  if (row == m_activeRow) return;
  m_activeRow = row;
  if (!m_filling && row >= 1) ShowRecord(row);
}

// Only the memo is cleared. If the row's seq reads as 0, the time and cycle controls keep their
// previous values and m_key stays 0.
void FrmTool_SCED_sub::ShowRecord(int row) {
  const sheet::Sheet& s = m_spList->sheet();
  ClearInput();
  m_key = s.text(row, kColSeq).toInt();
  if (m_key == 0) return;
  const QString time = s.text(row, kColTime);
  m_chkDate->setChecked(!time.isEmpty());
  if (!time.isEmpty()) {
    // The time is stored as "HH:MM": "09:30" gives "09" and "30". With no time, the boxes keep
    // their text and only the check is cleared.
    m_TxtTime[0]->setText(time.left(2));
    m_TxtTime[1]->setText(time.right(2));
  }
  // "매주" has no button: such an entry is one-off here, as it is listed.
  const int cyclic = GetCycleCode(s.text(row, kColCycle));
  // Any code above 2 selects option 0.
  m_optCycle[cyclic <= 2 ? cyclic : 0]->setChecked(true);
  m_txtMemo->setPlainText(shownNote(s.text(row, kColNote)));
  for (CommandButton* b : {m_btnNew, m_btnSave, m_btnRecDel}) b->setEnabled(true);
}

void FrmTool_SCED_sub::ClearInput() { m_txtMemo->clear(); }

void FrmTool_SCED_sub::startNewEntry() {
  m_key = 0;
  // New is disabled because a new entry is already open, and Delete because there is no key to
  // delete.
  m_btnNew->setEnabled(false);
  m_btnSave->setEnabled(true);
  m_btnRecDel->setEnabled(false);
  m_txtMemo->setEnabled(true);
  m_txtMemo->clear();
}

void FrmTool_SCED_sub::NewRecord() {
  startNewEntry();
  // Before the window is shown the focus is not set here; showEvent sets it on the first show
  // instead.
  if (m_txtMemo->isVisible()) m_txtMemo->setFocus(Qt::OtherFocusReason);
}

bool FrmTool_SCED_sub::readTime(QString& time) {
  time.clear();
  // An empty time means the entry has no time.
  if (!m_chkDate->isChecked()) return true;
  QStringList parts;
  for (int i = 0; i <= 1; ++i) {
    // Each box is padded first, so "7" becomes "07" and an empty box becomes "00". Values above 23
    // hours or 59 minutes stop the save with a message, and the result looks like "07:05".
    formatTimeBox(i);
    const int n = m_TxtTime[i]->text().toInt();
    if (n > kTimeMax[i]) {
      MsgInfo(ScheduleTimeText());
      m_TxtTime[i]->setFocus(Qt::OtherFocusReason);
      return false;
    }
    parts << m_TxtTime[i]->text();
  }
  time = parts.join(QLatin1Char(':'));
  return true;
}

void FrmTool_SCED_sub::SaveRecord() {
  // A memo that is only whitespace counts as missing.
  if (m_txtMemo->toPlainText().trimmed().isEmpty()) {
    MsgInfo(ScheduleNoteMissingText());
    if (m_txtMemo->isEnabled()) m_txtMemo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // sdate comes from the picker, so saving a loaded entry gives it the date now shown. cyclic is
  // the index of the checked option.
  ScheduleEntry entry{.seq = m_key,
                      .ocode = g_iOCode,
                      .sdate = m_DTPicker1->date().toString(Qt::ISODate),
                      .stime = QString(),
                      .note = storedNote(m_txtMemo->toPlainText()),
                      .cyclic = GetSelOptionIdx(m_optCycle)};
  if (!readTime(entry.stime)) return;
  const bool isNew = entry.seq == 0;
  // entry.seq after SaveSchedule is taken as the key of the saved row: it goes into the seq column
  // and into m_key.
  if (!SaveSchedule(entry)) return;

  sheet::Sheet& s = m_spList->sheet();
  m_filling = true;
  // A new entry, or a changed one whose seq is no longer listed, is appended as a new last row.
  // The closed column of an appended row stays empty.
  int row = isNew ? 0 : rowOfKey(entry.seq);
  if (row == 0) {
    row = s.rows() + 1;
    s.setRows(row);
  }
  s.setText(row, kColTime, entry.stime);
  s.setText(row, kColNote, entry.note);
  s.setText(row, kColCycle, GetCycleName(entry.cyclic));
  s.setText(row, kColSeq, QString::number(entry.seq));
  m_spList->setActiveCell(row, kColClosed);
  m_filling = false;
  m_key = entry.seq;
  m_btnNew->setEnabled(true);
  m_btnRecDel->setEnabled(true);
  MyFloatMsg(SavedText());
  m_changed = true;
  // After an insert, the window opens the next new entry, so several entries can be added in a
  // row; after a change, the focus moves to New.
  if (isNew)
    NewRecord();
  else
    m_btnNew->setFocus(Qt::OtherFocusReason);
}

void FrmTool_SCED_sub::DeleteRecord() {
  // The question comes before the key check, so a new entry is refused only after the user
  // confirms.
  if (MsgYesNo(ReallyDeleteText(), QString(), false) != vbYes) return;
  // A new entry is nothing stored: there is nothing to delete.
  if (m_key == 0) {
    MsgInfo(CannotDeleteText());
    return;
  }
  if (!DeleteSchedule(m_key)) return;
  m_changed = true;
  // The filling flag stops the row removal from loading a row. The active row left afterwards is
  // loaded explicitly, or a new entry starts when no row remains.
  m_filling = true;
  DeleteGridRow(*m_spList, rowOfKey(m_key), true, true);
  m_filling = false;
  const int row = m_spList->activeRow();
  if (row >= 1 && row <= m_spList->sheet().rows()) {
    ShowRecord(row);
  } else {
    startNewEntry();
  }
}

void FrmTool_SCED_sub::closedClicked(int row) {
  sheet::Sheet& s = m_spList->sheet();
  // The check state read here is the one after the click. If the write fails, the text is set
  // back: a new tick that fails to save is cleared again.
  const bool closed = s.isChecked(row, kColClosed);
  if (SetScheduleClosed(s.text(row, kColSeq).toInt(), closed)) {
    m_changed = true;
    return;
  }
  // The tick shows what the table holds.
  s.setText(row, kColClosed, closed ? QString() : QStringLiteral("1"));
}

int FrmTool_SCED_sub::rowOfKey(int key) const {
  const sheet::Sheet& s = m_spList->sheet();
  // This is a linear search by seq. It returns 0 when the seq is absent, and 0 is never a sheet
  // row.
  for (int r = 1; r <= s.rows(); ++r)
    if (s.text(r, kColSeq).toInt() == key) return r;
  return 0;
}

void FrmTool_SCED_sub::timeChecked(bool on) {
  for (int i = 0; i <= 1; ++i) {
    m_TxtTime[i]->setEnabled(on);
    m_UpDown1[i]->setEnabled(on);
  }
}

void FrmTool_SCED_sub::formatTimeBox(int index) {
  TextField* box = m_TxtTime[index];
  const QString text = box->text().trimmed();
  box->setText(twoDigitText(text.isEmpty() ? 0 : text.toInt()));
}

void FrmTool_SCED_sub::stepTime(int index, int step) {
  TextField* box = m_TxtTime[index];
  const int n = box->text().trimmed().toInt();
  const int max = kTimeMax[index];
  int next = 0;
  // Steps wrap around: 23 up gives 00 and 00 down gives 23 for hours, and 59 up gives 00 for
  // minutes. A typed value above the maximum, such as 75, goes to 00 on up.
  if (step > 0)
    next = n >= max ? 0 : n + 1;
  else
    next = n > 0 ? n - 1 : max;
  box->setText(twoDigitText(next));
}

void FrmTool_SCED_sub::reject() {
  // The Close button and the window's close path both end here. If queryUnload returns false, the
  // window stays open.
  if (!queryUnload()) return;
  done(m_changed ? QDialog::Accepted : QDialog::Rejected);
}

void FrmTool_SCED_sub::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Only on the first show, the memo gets the focus if a new entry has enabled it.
  if (!m_firstShow) return;
  m_firstShow = false;
  if (m_txtMemo->isEnabled()) m_txtMemo->setFocus(Qt::OtherFocusReason);
}
