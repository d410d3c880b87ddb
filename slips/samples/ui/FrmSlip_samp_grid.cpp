// The dispatch grid: its columns, the listing and the entry row.
#include <QAbstractButton>

#include "business/lookups.h"
#include "common/ui/DateRange.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/cell_commit.h"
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

struct Column {
  const char* caption;
  double width;
  bool code;  // hidden and locked: the pickers fill it
};

const Column kColumns[kSampCols] = {
    {"출고일자", 9.5, false},   {"창고코드", 9, true},    {"창고명", 9.75, false},
    {"구분코드", 9, true},      {"구분", 10.08, false},   {"거래처코드", 9.25, true},
    {"거래처명", 19.62, false}, {"상품코드", 8.25, true}, {"상품명", 23.5, false},
    {"규격", 17.87, false},     {"수량", 6.87, false},    {"단가", 9, false},
    {"비고", 16.25, false},     {"전표번호", 9, true}};

}  // namespace

void FrmSlip_samp::InitSheet() {
  Sheet& s = spList()->sheet();
  s.setCols(kSampCols);
  for (int c = 1; c <= kSampCols; ++c) {
    const Column& col = kColumns[c - 1];
    s.setHeaderText(c, QString::fromUtf8(col.caption));
    s.setColumnWidth(c, col.width);
  }
  CommonSpreadDesign(*spList(), false, true, true, true, true);
  for (int c = 1; c <= kSampCols; ++c) {
    if (!kColumns[c - 1].code) continue;
    s.setColumnHidden(c, true);
    SetColLock(*spList(), c, false, true);
  }
  SetNumberCellType(*spList(), kSampQnt, g_nQntDec);
  SetNumberCellType(*spList(), kSampPrice, g_nPriDec);
  s.setMerge(kSampDate, Merge::Always);
  for (int c = kSampSCode; c <= kSampPName; ++c) s.setMerge(c, Merge::Restricted);
  // A header click sorts the stored dispatches; the entry row stays last, so
  // that a product typed there always makes a new dispatch.
  s.setPinnedBottomRows(1);

  m_commit = new CellCommit(
      *spList(), [this](int row, int col) { return commitCell(row, col); }, this);
  connect(spList(), &SpreadGrid::editStarted, this, [this](int, int) { m_enterPressed = false; });
  connect(spList(), &SpreadGrid::editEnded, this, &FrmSlip_samp::editEnded);
  connect(spList(), &SpreadGrid::leavingCell, this, &FrmSlip_samp::leavingCell);
  connect(spList(), &SpreadGrid::keyDown, this, &FrmSlip_samp::keyDown);
  connect(spList(), &SpreadGrid::keyPressed, this, [this](QChar ch) {
    if (ch.unicode() == 13) m_enterPressed = true;
  });
}

void FrmSlip_samp::Refresh_Sheet() {
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  Sheet& s = spList()->sheet();
  QList<SampleRow> dispatches;
  try {
    dispatches = ListSamples(filter());
  } catch (const DbException& e) {
    s.setRows(0);
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    return;
  }
  const bool none = dispatches.isEmpty();
  {
    Sheet::UpdateBlocker blocker(s);
    s.setRows(0);
    s.setRows(int(dispatches.size()));
    for (qsizetype i = 0; i < dispatches.size(); ++i) fillRow(int(i) + 1, dispatches.at(i));
    AddNewRow();
  }
  if (none && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  spList()->setActiveCell(entryRow(), kSampCName);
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

int FrmSlip_samp::entryRow() const { return spList()->sheet().rows(); }

void FrmSlip_samp::AddNewRow() {
  Sheet& s = spList()->sheet();
  const int r = s.rows() + 1;
  s.setRows(r);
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
