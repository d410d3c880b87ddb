/*
 * Lists stored receipts or payments of the session's place in a grid and lets the user pick one
 * row or delete one. FindRecords sets the side, period and partner and fills the grid through
 * Refresh_Sheet, which reads ListRecv and writes one grid row per result in the column order of
 * Col. choose() and RecDelete() later read the code and date back from that grid by column number.
 * The chosen code stays in m_result for Result(); -1 means nothing was chosen.
 */
#include "slips/receipts/ui/FrmRecv_sel.h"

#include <QLabel>
#include <QShortcut>

#include "business/closed_month.h"
#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/MasterGrid.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/receipts/receipt_store.h"

namespace {

const QString kForm = QStringLiteral("FrmRecv_sel");

// The grid's columns.
enum Col {
  // Numbers are 1-based grid columns in the order of columns() and of each row Refresh_Sheet
  // writes; choose() and RecDelete() find the code and date by them, so all three must change
  // together.
  kColDate = 1,
  kColCCode = 2,
  kColCName = 3,
  kColAmount = 4,
  kColDc = 5,
  kColType = 6,
  kColTypeName = 7,
  kColInfo = 8,
  kColCode = 9,
  kColSubCode = 10,
};

const QList<MasterColumn>& columns() {
  // Built once on the first call and shared by every dialog; each entry's position is its Col
  // number minus one.
  static const QList<MasterColumn> list = {
      {QStringLiteral("일자"), 11},
      {QStringLiteral("거래처코드"), 8, ColumnKind::Text, 0, true},
      {QStringLiteral("거래처명"), 26.87},
      {QStringLiteral("금액"), 13.12, ColumnKind::Amount},
      {QStringLiteral("할인"), 10, ColumnKind::Amount},
      {QStringLiteral("결제코드"), 6, ColumnKind::Integer, 0, true},
      {QStringLiteral("결제방법"), 8},
      {QStringLiteral("결제정보"), 17},
      {QStringLiteral("CODE"), 8, ColumnKind::Integer, 0, true},
      {QStringLiteral("어음번호등"), 10, ColumnKind::Text, 0, true},
  };
  return list;
}

// Design coordinates are in twips; the height defaults to the 315-twip row used by the labels and
// the date range.
QRect twips(int left, int top, int width, int height = 315) {
  return {TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height)};
}

QLabel* label(QWidget* parent, const QString& text, int left, int width) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(twips(left, 120, width));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

FrmRecv_sel::FrmRecv_sel(QWidget* parent)
    : PickDialog(kForm, parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), this)),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), this)),
      m_btnQuery(new CommandButton(QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), this,
                                   8310, 90, 1140, 375)),
      m_btnClose(
          new CommandButton(QStringLiteral("btnClose"), CloseCaption(), this, 9510, 90, 1140, 375)),
      m_spList(new sheet::SpreadGrid(this)) {
  setWindowTitle(QStringLiteral("입,출금 검색"));
  shapePicker(10770, 7620, m_spList);
  label(this, QStringLiteral("기간:"), 60, 540);
  m_hmDate->setGeometry(twips(660, 120, 3360));
  label(this, QStringLiteral("거래처:"), 4080, 660);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setGeometry(twips(4800, 105, 3420, 345));
  m_spList->setObjectName(QStringLiteral("spList"));
  m_spList->setGeometry(twips(60, 555, 10650, 7620 - 555 - 60));

  // Loading.
  SetFormLook(this, true);
  // choose() is the only place that sets a real code, so closing the dialog without a choice
  // leaves -1.
  m_result = -1;
  m_hmDate->applyPreset();
  DesignMasterGrid(*m_spList, columns());

  // A double click or Enter on a row goes to choose(); closing goes to reject() and leaves
  // m_result at -1.
  OnRowCommand(*m_spList, this, [this] { choose(); });
  connect(m_btnQuery, &QPushButton::clicked, this, &FrmRecv_sel::query);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // A partner picked in the find box is listed at once; a failed search leaves the grid as it was.
  connect(m_fbCust, &ucFindBox::FindComplete, this, [this](bool succ) {
    if (succ) query();
  });
  // The shortcuts belong to the dialog, so they work from any child control.
  const std::pair<Qt::Key, std::function<void()>> keys[] = {
      {Qt::Key_F3, [this] { m_fbCust->setFocus(Qt::ShortcutFocusReason); }},
      {Qt::Key_F4, [this] { RecDelete(); }},
      {Qt::Key_F5, [this] { query(); }},
  };
  for (const auto& [key, action] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, action);
  }
  setTabOrder(m_hmDate, m_fbCust);
  setTabOrder(m_fbCust, m_btnQuery);
  setTabOrder(m_btnQuery, m_btnClose);
  setTabOrder(m_btnClose, m_spList);
}

FrmRecv_sel::~FrmRecv_sel() = default;

int FrmRecv_sel::FindRecords(int eBMode, const QString& sFromDate, const QString& sToDate,
                             const QString& CCode, const QString& cname) {
  // Any mode other than 0 counts as receipts: 1 and 2 both give side 1.
  m_side = eBMode == 0 ? 0 : 1;
  setWindowTitle(m_side == 0 ? QStringLiteral("출금 검색") : QStringLiteral("입금 검색"));
  m_hmDate->setStartDate(sFromDate);
  m_hmDate->setEndDate(sToDate);
  // The find box receives the side as its filter value, as the text "0" or "1".
  m_fbCust->setFilterVal(QString::number(m_side));
  m_fbCust->setText(cname);
  m_fbCust->setCode(CCode);
  // Fills without committing the date range, unlike query(), since the dates were just set in
  // code; the count returned is the grid's row count after the fill.
  Refresh_Sheet();
  return m_spList->sheet().rows();
}

void FrmRecv_sel::Refresh_Sheet() {
  ShowListRead(
      this, QStringLiteral("Refresh_Sheet"),
      [&] {
        return ListRecv(m_side, m_hmDate->startDate(), m_hmDate->endDate(), m_fbCust->code());
      },
      [&](const QList<RecvListRow>& rows) {
        MasterRows texts;
        texts.reserve(rows.size());
        // Each list follows Col: amounts through NumberToText, the means as both its number and
        // its name, and the code in column 9 as decimal text so choose() and RecDelete() can read
        // it back.
        for (const RecvListRow& r : rows)
          texts << QStringList{r.dealdate,
                               r.ccode,
                               r.compname,
                               NumberToText(r.amount),
                               NumberToText(r.dc),
                               QString::number(r.type),
                               GetPayTypeName(r.type),
                               r.submemo,
                               QString::number(r.code),
                               r.subcode};
        FillMasterGrid(*m_spList, texts);
        // With no rows, choose() fails its range check for any active row and asks for a
        // selection.
        if (!rows.isEmpty()) m_spList->setActiveCell(1, 1);
      });
}

void FrmRecv_sel::query() {
  // Dates typed but not yet left count.
  if (!m_hmDate->commit()) return;
  Refresh_Sheet();
  focusGridWithRows();
}

void FrmRecv_sel::choose() {
  const int row = m_spList->activeRow();
  // Rows are 1-based; 0 or a row past the end means nothing is selected.
  if (row < 1 || row > m_spList->sheet().rows()) {
    MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
    return;
  }
  m_result = qint64(LeadingNumber(GetCellText(*m_spList, kColCode, row)));
  accept();
}

bool FrmRecv_sel::RecDelete() {
  bool deleted = false;
  const QString code = ActiveCode(*m_spList, kColCode, true);
  if (code.isEmpty()) {
    MsgInfo(SelectToDeleteText());
  } else if (InClosedMonth(GetCellText(*m_spList, kColDate, -2))) {
    MsgInfo(ClosedMonthText());
  } else if (MsgYesNo(ReallyDeleteText(), QStringLiteral("전표 삭제")) == vbYes) {
    // Starts as a refusal so that only an explicit Done removes the grid row.
    RecvWrite outcome = RecvWrite::NoRow;
    const bool ran = RunUserAction(
        QStringLiteral("RecDelete"), kForm,
        [&] { outcome = DeleteRecv(m_side, code.toLongLong()); }, ActionHolder::Form);
    // When ran is false, this method shows nothing further.
    if (ran && outcome == RecvWrite::Done) {
      DeleteGridRow(*m_spList, -2, true, true);
      deleted = true;
    } else if (ran && outcome == RecvWrite::ClosedMonth) {
      // Another workstation moved the row into a closed month.
      MsgInfo(ClosedMonthText());
    } else if (ran) {
      // NoRow and BadDate both end here, for example a row already deleted from another list.
      MsgWarn(CannotDeleteText());
    }
  }
  // Focus returns to the grid on every path, whether the row went or not.
  m_spList->setFocus(Qt::OtherFocusReason);
  return deleted;
}
