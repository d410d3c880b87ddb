#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "slips/trade/slip_line_save.h"

// The cell commit of the slip grid without its window: the locks that keep
// a stored line from being changed, the credit limit that keeps a customer
// from new lines, the typed values turned into what a line stores (a day,
// boxes and pieces, a percent of a price or an amount), the small reads of
// the commit, and the one transaction that writes all a commit decided.
namespace slip {

// ---- locks ------------------------------------------------------------------

// What the stored line carries that refuses a change or a deletion.
struct LineLocks {
  bool found = false;
  QString taxListNo;   // a tax invoice covers the line
  QString dealListNo;  // a transaction statement printed it
};
// Read from the line as stored (the grid may show it as it was when
// listed). A database failure reaches the caller.
LineLocks ReadLineLocks(int side, const QString& code);

enum class LockVerdict { Pass, Invoiced, Statement };
// `statementRule`: lines on a statement are the administrator's for this
// row (기능제한_전표수정 1, a user other than "00", and for a change a row
// above the last stored one). No user and no setting passes an invoice.
LockVerdict CheckLocks(const LineLocks& locks, bool statementRule);
bool StatementRuleFor(int allowEditSale, const QString& userCode);
// The box of a change a lock refuses: the invoice's, titled with its
// number, or the statement rule's; none for Pass.
void TellEditLock(LockVerdict verdict, const QString& taxListNo);

QString TotalLockedText();  // "합계금액은 직접 수정할 수 없습니다."
QString NormQuestionText();  // "규격을 직접 수정할 경우 …" / "그래도, 수정을 하시겠습니까?"
QString InvoicedEditText();  // "계산서가 발행된 전표는 수정할 수 없습니다." …
QString InvoiceTitle(const QString& taxListNo);  // "계산서번호:" and the number
QString
InvoiceRemedyText();  // "먼저 계산서 발행화면에서 발행내역자료 중 해당 자료를 찾아 삭제하세요."
QString StatementEditText();  // "환경설정에 의해 명세표 발행된 자료는 관리자만 수정할 수 있습니다."

// ---- the credit limit of a new line -----------------------------------------

enum class CreditVerdict { Pass, AdminNotice, Refused };
struct CreditCheck {
  CreditVerdict verdict = CreditVerdict::Pass;
  QString text;  // the box of a refusal or of the administrator's notice
};
// A new line for a customer whose balance on the side stands above its
// credit limit (a limit of 0 is none; trade-stop code 2 lifts it for the
// time being): refused, or only told to the administrator while
// 기능제한_거래중지 allows it. The balance and limit are the customer row's,
// whether the day sums are shown or hidden. A database failure reaches the
// caller.
CreditCheck CheckCreditLimit(int side, const QString& ccode, const QString& name,
                             const QString& userCode, int allowTStop);

// ---- typed values -----------------------------------------------------------

QString ProductFirstText();  // "상품명을 먼저 입력하세요."
// "<month>-<day>는 올바른 날짜가 아닙니다."
QString BadDayText(const QString& month, const QString& day);
// The box rule's counts (CountBoxes) are business/box_counts.h's.

// A typed value below 100 read as a percent, in whole won: of the price
// before the edit, or of the line's amount at the amount decimals.
double PercentOfPrice(double typed, double oldPrice);
double PercentOfAmount(double typed, double qnt, double price);
// 100 or more: "입력한 값을 %로 계산하지 않고 금액으로 처리할까요?" …, Yes an
// amount. Below 100 no question.
bool TypedIsAmount(double typed, const QString& title);

// The offers to keep a typed value as the customer's own.
QString SpecPriceQuestionText();  // "입력하신 단가를 특별단가로 관리하겠습니까?" …
QString SpecDCQuestionText();  // "입력하신 DC를 특별DC로 관리하겠습니까?" …

// ---- reads of the commit ------------------------------------------------------

// The fare of a vehicle; 0 for code 0 or a vehicle that is not there.
double GetCarFare(int code);
// Pieces per box of a product, at least 1.
double ReadPackQnt(const QString& pcode);
// The live stock of a product in a warehouse of a place; 0 without a row.
double ReadCurStock(int ocode, int scode, const QString& pcode);

// ---- a multiple pick ----------------------------------------------------------

// One product of the product search's raw answer.
struct PickedProduct {
  QString code;
  QString name;
  QString norm;
  QString unit;
};
// The answer split: the first product's fields follow its code (which the
// search hands back apart); each further product, after the separator "|",
// U+0000, U+0000, "|", begins with its own code. An unregistered item is
// the typed name and one U+0000.
std::vector<PickedProduct> SplitPicks(const QString& firstCode, const QString& answer);

// ---- the commit's transaction -------------------------------------------------

// A box or piece count typed over a stored line: stored in its own column
// as typed; the other column keeps what it holds.
struct TypedCount {
  bool boxes = true;  // the box column (boxqnt); false the pieces (piceqnt)
  double value = 0;
};

// What a commit writes besides the line, inside the line's transaction and
// before it: the typed price as the product's base price, the typed price or
// discount kept as the customer's own (the number as typed), and a typed
// box or piece count.
struct CommitExtras {
  std::optional<double> basePrice;
  std::optional<double> specialPrice;
  std::optional<double> specialDC;
  std::optional<TypedCount> count;
};

struct CommitRequest {
  SaveMode mode = SaveMode::Change;
  CellEdit edit;
  CommitExtras extras;
  // A stored line on a statement is refused (see StatementRuleFor).
  bool statementRule = false;
};

// One commit as one user action: the line planned (its questions asked, no
// transaction open), then one transaction that looks at a stored line's
// locks again, writes the extras and the line with its log and postings,
// and rolls all of it back on a refusal or a failure, whose one box comes
// after the rollback. `shown` is the line as written; after a failure the
// window reads the stored line again (ReadSlipLineAfterFailure).
LineSaveResult SaveCommit(const SlipState& state, const SlipLine& row,
                          const CommitRequest& request);

}  // namespace slip
