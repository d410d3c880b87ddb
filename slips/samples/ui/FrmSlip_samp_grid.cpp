// The dispatch grid: its columns, the listing and the entry row.
#include <QAbstractButton>

#include "business/lookups.h"
#include "common/ui/DateRange.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/samples/ui/FrmSlip_samp.h"

using namespace sheet;

namespace {

// A code column: the pickers fill it together with the name beside it.
LineColumn code(int col, const char* header, double width, Merge merge = Merge::None) {
  return KeptColumn(col, header, width, merge, true);
}

// A name column: what is typed is looked up in its picker, and Enter on
// the empty cell offers every record.
LineColumn name(int col, const char* header, double width) {
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .merge = Merge::Restricted,
          .commit = CommitRule::Search};
}

// The date once per run of equal dates, the warehouse to the product only
// within the run of the column to their left.
QList<LineColumn> sampleColumns() {
  // clang-format off
  return {
      {.col = kSampDate, .header = QStringLiteral("출고일자"), .width = 9.5,
       .merge = Merge::Always},
      code(kSampSCode, "창고코드", 9, Merge::Restricted),
      name(kSampSName, "창고명", 9.75),
      code(kSampTCode, "구분코드", 9, Merge::Restricted),
      name(kSampTName, "구분", 10.08),
      code(kSampCCode, "거래처코드", 9.25, Merge::Restricted),
      name(kSampCName, "거래처명", 19.62),
      code(kSampPCode, "상품코드", 8.25, Merge::Restricted),
      name(kSampPName, "상품명", 23.5),
      // The size comes with the product picked, never typed.
      {.col = kSampNorm, .header = QStringLiteral("규격"), .width = 17.87,
       .refusal = QStringLiteral("규격은 수정할 수 없습니다.")},
      // Up from the entry row: the quantity of the dispatch just stored.
      {.col = kSampQnt, .header = QStringLiteral("수량"), .width = 6.87,
       .kind = CellKind::Number, .decimals = g_nQntDec, .upFromEntry = kAnyColumn},
      {.col = kSampPrice, .header = QStringLiteral("단가"), .width = 9,
       .kind = CellKind::Number, .decimals = g_nPriDec},
      {.col = kSampRemark, .header = QStringLiteral("비고"), .width = 16.25},
      code(kSampCode, "전표번호", 9),
  };
  // clang-format on
}

}  // namespace

void FrmSlip_samp::InitSheet() {
  // A header click sorts the stored dispatches; the entry row stays last, so
  // that a product typed there always makes a new dispatch. A move onto the
  // empty entry row starts at its product.
  m_lines = new LineGrid(*spList(),
                         {.columns = sampleColumns(),
                          .entryRow = true,
                          .keyCol = kSampCode,
                          .entryCol = kSampPName,
                          .commit = [this](const LineEdit& edit) { return commitCell(edit); },
                          .reload = [this] { Refresh_Sheet(); },
                          .newEntry = [this](int row) { fillNewEntry(row); },
                          .enterMove = [this](int row, int col) { return enterMove(row, col); }},
                         this);
}

void FrmSlip_samp::Refresh_Sheet() {
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  QList<SampleRow> dispatches;
  try {
    dispatches = ListSamples(filter());
  } catch (const DbException& e) {
    m_lines->clear();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    return;
  }
  m_lines->load(int(dispatches.size()),
                [&](int row, int index) { fillRow(row, dispatches.at(index)); });
  if (dispatches.isEmpty() && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  spList()->setActiveCell(m_lines->entryRow(), kSampCName);
  if (isVisible()) focusGrid();
}

void FrmSlip_samp::fillRow(int row, const SampleRow& dispatch) {
  Sheet& s = spList()->sheet();
  s.setText(row, kSampDate, dispatch.dealdate);
  s.setText(row, kSampSCode, QString::number(dispatch.scode));
  s.setText(row, kSampSName, dispatch.sname);
  s.setText(row, kSampTCode, QString::number(dispatch.tcode));
  s.setText(row, kSampTName, dispatch.tname);
  s.setText(row, kSampCCode, dispatch.ccode);
  s.setText(row, kSampCName, dispatch.compname);
  s.setText(row, kSampPCode, dispatch.pcode);
  s.setText(row, kSampPName, dispatch.pname);
  s.setText(row, kSampNorm, dispatch.pnorm);
  s.setValue(row, kSampQnt, dispatch.qnt);
  s.setValue(row, kSampPrice, dispatch.price);
  s.setText(row, kSampRemark, dispatch.prnbigo);
  s.setText(row, kSampCode, dispatch.code);
}

void FrmSlip_samp::fillNewEntry(int r) {
  Sheet& s = spList()->sheet();
  s.setText(r, kSampDate, m_rememberedDate);
  if (r > 1) {
    for (int c = kSampSCode; c <= kSampTName; ++c) s.setText(r, c, s.text(r - 1, c));
    return;
  }
  // The first row starts in warehouse 1 with dispatch type 2, each only when it
  // is there: a new database has no dispatch type but the ordinary sale, and a
  // row without a type is refused when its product is given.
  RunUserAction(
      QStringLiteral("AddNewRow"), objectName(),
      [&] {
        const QString house = GetName_SHouse(1);
        if (!house.isEmpty()) {
          s.setText(r, kSampSCode, QStringLiteral("1"));
          s.setText(r, kSampSName, house);
        }
        const QString type = GetName_SaleType(2);
        if (!type.isEmpty()) {
          s.setText(r, kSampTCode, QStringLiteral("2"));
          s.setText(r, kSampTName, type);
        }
      },
      ActionHolder::Form);
}

SampleRow FrmSlip_samp::rowDispatch(int row) const {
  const Sheet& s = spList()->sheet();
  SampleRow dispatch;
  dispatch.code = s.text(row, kSampCode);
  dispatch.dealdate = s.text(row, kSampDate);
  dispatch.scode = int(s.text(row, kSampSCode).toLongLong());
  dispatch.tcode = int(s.text(row, kSampTCode).toLongLong());
  dispatch.ccode = s.text(row, kSampCCode);
  dispatch.pcode = s.text(row, kSampPCode);
  dispatch.pname = s.text(row, kSampPName);
  dispatch.pnorm = s.text(row, kSampNorm);
  dispatch.qnt = s.value(row, kSampQnt);
  dispatch.price = s.value(row, kSampPrice);
  dispatch.prnbigo = s.text(row, kSampRemark);
  return dispatch;
}
