/*
 * Sets up the sales-slip edit-log report, adds whole-listing deletion and keeps a live row count.
 * editLogSetup lists the log for a business place without a date period, merges most columns,
 * shows no total row, and empties the listing when the place combo changes. The constructor adds a
 * delete button and the F4 key, inserts a notice and the count labels into the top panel's command
 * row, and refreshes the count after each sheet batch, reset or row removal. DeleteListed asks
 * DeleteEditLog to remove entries up to the bottom row's log number for the place of the listing
 * on screen.
 */
#include "reports/analysis/ui/FrmRPT_sale_editlog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "business/lookups.h"
#include "common/ui/forms.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"

ReportForm::Setup FrmRPT_sale_editlog::editLogSetup() {
  using namespace Analysis;
  using Type = ColumnType;
  using sheet::Merge;
  const QString caption = QStringLiteral("매출전표 수정/삭제 내역");
  // Helper for the columns that use restricted merge; the type defaults to text.
  const auto merged = [](const char* header, double width, Type type = Type::Text) {
    return Column{QString::fromUtf8(header), width, type, false, Merge::Restricted};
  };
  // With period set to false the window has no dates, so the subtitle's period slot shows the
  // chosen place's text after "( 사업장: ".
  return {
      .name = QStringLiteral("FrmRPT_sale_editlog"),
      .caption = caption,
      .period = false,
      .combos = {{.name = kPlaceCombo,
                  .caption = QStringLiteral("사업장:"),
                  .fill = [] { return FillOfficeCombo(true); },
                  .onChange = OnChange::Empty}},
      .f3 = kPlaceCombo,
      .columns = {{QStringLiteral("구분"), 4.12},
                  {QStringLiteral("로그번호"), 8, Type::Text, true, Merge::Always},
                  merged("수정일시", 15),
                  merged("전표번호", 12.5),
                  merged("전표일자", 9.62),
                  merged("거래처", 9.25),
                  merged("상  품  명", 10.25),
                  merged("규  격", 9.5),
                  merged("수량", 4.12, Type::Quantity),
                  merged("단가", 7.37, Type::Price),
                  merged("공급가액", 10, Type::Amount),
                  merged("부가세", 9, Type::Amount),
                  merged("할  인", 8.5, Type::Amount),
                  merged("합계액", 10, Type::Amount),
                  {QStringLiteral("처리자"), 5.75}},
      .cursorCol = kLogCust,
      .totals = {.row = TotalRow::None},
      .print = {.title = caption, .orientation = 2, .margins = {0.4, 0.3, 0.5, 0.5}},
      .subtitle = {.opening = QStringLiteral("( 사업장: "),
                   .period = [](const ReportFilter& f) { return f.choice(kPlaceCombo).text; }},
      .rows = EditLogRows,
  };
}

FrmRPT_sale_editlog::FrmRPT_sale_editlog(QWidget* parent) : ReportForm(editLogSetup(), parent) {
  // The button and the F4 key call the same routine, so both go through the same confirmation.
  addButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), [this] { DeleteListed(); });
  addReportKey(Qt::Key_F4, [this] { DeleteListed(); });
  // The notice of where the log comes from and the count of the rows
  // listed, in the row of the buttons, before them.
  auto* notice = new QLabel(QStringLiteral("※환경설정에서 [매출전표] 수정 및 삭제시 기록 남기기에 "
                                           "체크한 경우만 내역이 기록됩니다."),
                            pnlTop());
  notice->setObjectName(QStringLiteral("Label1_1"));
  auto* count = new QLabel(QStringLiteral("전체건수:"), pnlTop());
  count->setObjectName(QStringLiteral("Label1_0"));
  m_lblCnt = new QLabel(QStringLiteral("0"), pnlTop());
  m_lblCnt->setObjectName(QStringLiteral("lblCnt"));
  // TwipsToPx(800) keeps room for a few digits so the row does not shift as the count grows.
  m_lblCnt->setMinimumWidth(TwipsToPx(800));
  // If the top panel's layout is not a grid, or its cell (1,1) holds no box layout, the labels
  // remain children of the panel but are not placed in any layout.
  if (auto* grid = qobject_cast<QGridLayout*>(pnlTop()->layout())) {
    if (QLayoutItem* item = grid->itemAtPosition(1, 1)) {
      if (auto* commands = qobject_cast<QBoxLayout*>(item->layout())) {
        // Indices 0 to 3 put the notice, a gap, the caption and the count ahead of the buttons
        // already in the row.
        commands->insertWidget(0, notice);
        commands->insertSpacing(1, TwipsToPx(400));
        commands->insertWidget(2, count);
        commands->insertWidget(3, m_lblCnt);
      }
    }
  }
  sheet::Sheet& s = spList()->sheet();
  // These three signals cover a filled batch, a reset and a removal of rows, so the label follows
  // every way the listing changes.
  connect(&s, &sheet::Sheet::batchEnded, this, [this] { showCount(); });
  connect(&s, &QAbstractItemModel::modelReset, this, [this] { showCount(); });
  connect(&s, &QAbstractItemModel::rowsRemoved, this, [this] { showCount(); });
}

void FrmRPT_sale_editlog::showCount() {
  // Counts only detail rows, so any rows of other kinds do not raise the number.
  m_lblCnt->setText(QString::number(rowsOf(RowKind::Detail).size()));
}

void FrmRPT_sale_editlog::DeleteListed() {
  sheet::SpreadGrid& grid = *spList();
  const int rows = grid.sheet().rows();
  // With no rows there is nothing to delete and no last log number to read.
  if (rows < 1) {
    MsgInfo(QStringLiteral("삭제할 내용이 없습니다."));
    return;
  }
  if (MsgYesNo(QStringLiteral("정말로 삭제하시겠습니까? 삭제시 전체가 한꺼번에 삭제됩니다."),
               QString(), false) != vbYes)
    return;
  // The listing shown names the place: a change of the combo empties it.
  const int place = shownFilter().choice(Analysis::kPlaceCombo).code.toInt();
  // The log number in the bottom grid row (index rows, so these cells are 1-based) is the bound
  // given to DeleteEditLog; text that is not a number becomes 0.
  const qint64 last = GetCellText(grid, Analysis::kLogNo, rows).toLongLong();
  // Starts as NoneLeft, so any outcome other than Deleted leads to the cannot-delete message.
  Analysis::LogDelete outcome = Analysis::LogDelete::NoneLeft;
  // If the action reports failure, the method returns with the grid untouched and shows neither
  // message.
  if (!RunUserAction(
          QStringLiteral("btnRecDel_Click"), objectName(),
          [&] { outcome = Analysis::DeleteEditLog(last, place); }, ActionHolder::Form))
    return;
  if (outcome == Analysis::LogDelete::Deleted) {
    MyFloatMsg(QStringLiteral("자료가 삭제되었습니다."), 500, 1);
    // Only after a successful delete is the grid cleared to zero rows.
    grid.sheet().setRows(0);
  } else {
    MsgInfo(
        QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                       "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
  }
}
