// The issues grid: its columns, the listing and the entry row.
#include <QAbstractButton>

#include "business/lookups.h"
#include "common/ui/DateRange.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/cell_commit.h"
#include "common/ui/form_ini.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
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
  Sheet& s = m_spList->sheet();
  s.setCols(kSampCols);
  for (int c = 1; c <= kSampCols; ++c) {
    const Column& col = kColumns[c - 1];
    s.setHeaderText(c, QString::fromUtf8(col.caption));
    s.setColumnWidth(c, col.width);
  }
  CommonSpreadDesign(*m_spList, false, true, true, true, true);
  for (int c = 1; c <= kSampCols; ++c) {
    if (!kColumns[c - 1].code) continue;
    s.setColumnHidden(c, true);
    SetColLock(*m_spList, c, false, true);
  }
  SetNumberCellType(*m_spList, kSampQnt, g_nQntDec);
  SetNumberCellType(*m_spList, kSampPrice, g_nPriDec);
  s.setMerge(kSampDate, Merge::Always);
  for (int c = kSampSCode; c <= kSampPName; ++c) s.setMerge(c, Merge::Restricted);
  // A header click sorts the stored issues; the entry row stays last, so
  // that a product typed there always makes a new issue.
  s.setPinnedBottomRows(1);

  m_commit = new CellCommit(
      *m_spList, [this](int row, int col) { return commitCell(row, col); }, this);
  connect(m_spList, &SpreadGrid::editStarted, this, [this](int, int) { m_enterPressed = false; });
  connect(m_spList, &SpreadGrid::editEnded, this, &FrmSlip_samp::editEnded);
  connect(m_spList, &SpreadGrid::leavingCell, this, &FrmSlip_samp::leavingCell);
  connect(m_spList, &SpreadGrid::keyDown, this, &FrmSlip_samp::keyDown);
  connect(m_spList, &SpreadGrid::keyPressed, this, [this](QChar ch) {
    if (ch.unicode() == 13) m_enterPressed = true;
  });
  connect(m_spList, &SpreadGrid::columnWidthChanged, this, [this](int col1, int col2) {
    for (int c = col1; c <= col2; ++c) SaveSpreadIni(this, *m_spList, c);
  });
  connect(m_spList, &SpreadGrid::contextMenuRequested, this,
          [this](int, int, QPoint) { ShowGridMenu(this, *m_spList); });
}

void FrmSlip_samp::Refresh_Sheet() {
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  Sheet& s = m_spList->sheet();
  bool none = false;
  {
    Sheet::UpdateBlocker blocker(s);
    s.setRows(0);
    const QList<SampleRow> issues = ListSamples(filter());
    none = issues.isEmpty();
    s.setRows(int(issues.size()));
    for (qsizetype i = 0; i < issues.size(); ++i) fillRow(int(i) + 1, issues.at(i));
    AddNewRow();
  }
  if (none && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  m_spList->setActiveCell(entryRow(), kSampCName);
  if (isVisible()) focusGrid();
}

void FrmSlip_samp::fillRow(int row, const SampleRow& issue) {
  Sheet& s = m_spList->sheet();
  s.setText(row, kSampDate, issue.dealdate);
  s.setText(row, kSampSCode, QString::number(issue.scode));
  s.setText(row, kSampSName, issue.sname);
  s.setText(row, kSampTCode, QString::number(issue.tcode));
  s.setText(row, kSampTName, issue.tname);
  s.setText(row, kSampCCode, issue.ccode);
  s.setText(row, kSampCName, issue.compname);
  s.setText(row, kSampPCode, issue.pcode);
  s.setText(row, kSampPName, issue.pname);
  s.setText(row, kSampNorm, issue.pnorm);
  s.setValue(row, kSampQnt, issue.qnt);
  s.setValue(row, kSampPrice, issue.price);
  s.setText(row, kSampRemark, issue.prnbigo);
  s.setText(row, kSampCode, issue.code);
}

int FrmSlip_samp::entryRow() const { return m_spList->sheet().rows(); }

void FrmSlip_samp::AddNewRow() {
  Sheet& s = m_spList->sheet();
  const int r = s.rows() + 1;
  s.setRows(r);
  s.setText(r, kSampDate, m_rememberedDate);
  if (r > 1) {
    for (int c = kSampSCode; c <= kSampTName; ++c) s.setText(r, c, s.text(r - 1, c));
    return;
  }
  // The first row starts in warehouse 1 with issue type 2, each only when it
  // is there: a new database has no issue type but the ordinary sale, and a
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

SampleRow FrmSlip_samp::rowIssue(int row) const {
  const Sheet& s = m_spList->sheet();
  SampleRow issue;
  issue.code = s.text(row, kSampCode);
  issue.dealdate = s.text(row, kSampDate);
  issue.scode = int(s.text(row, kSampSCode).toLongLong());
  issue.tcode = int(s.text(row, kSampTCode).toLongLong());
  issue.ccode = s.text(row, kSampCCode);
  issue.pcode = s.text(row, kSampPCode);
  issue.pname = s.text(row, kSampPName);
  issue.pnorm = s.text(row, kSampNorm);
  issue.qnt = s.value(row, kSampQnt);
  issue.price = s.value(row, kSampPrice);
  issue.prnbigo = s.text(row, kSampRemark);
  return issue;
}
