#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/database.h"
#include "core/user_action.h"
#include "slips/trade/slip_log.h"
#include "slips/trade/slip_state.h"

// The line save of the sales and purchase slip: a new line of the entry row
// is priced and inserted under a new document code; a committed cell of a
// stored line is written as the difference it makes. Either way the total
// goes to the customer's balance and the quantity to the warehouse stock,
// and a save that carries the balance over the credit limit warns once.
//
// A save has two phases. Planning settles everything that asks (the special
// discount and price offers, the percent questions) and reads the prices;
// no transaction is open. Writing then runs inside one transaction: the
// code, the row, the log rows and the postings, rolled back together on any
// failure, with the stock warnings and the credit-limit warning shown only
// after the commit. SaveLine does both for one line; a caller with writes
// of its own in the same user action (a special price kept, a base price
// written back) plans, then writes its rows and the line (WriteLine) in one
// RunWriteAction, refusing what WriteLine refused (TellLineOutcome).
namespace slip {

enum class SaveMode { NewLine = 1, Change = 2 };

// The committed cell. For a new line only the texts matter to nobody: the
// line is priced as a whole.
struct CellEdit {
  int col = 0;
  QString oldText;  // the cell's text before the edit
  QString newText;  // its text after the edit (a converted value allowed)
  // The row is the last stored row or the entry row: entering the first
  // quantity of a fresh line is not logged.
  bool newestRow = false;
};

// What planning settled. `line` is the row as it will be shown once written
// (quantity, price, amounts and discount recomputed; the code filled in by
// WriteLine for a new line); the rest is the write itself.
struct LinePlan {
  SaveMode mode = SaveMode::NewLine;
  int side = 1;
  QString ccode;
  QString charge;
  QString date;  // the line's date "YYYY-MM-DD"
  SlipLine line;
  // A stored line: the assignments of its UPDATE (each adding a difference
  // or setting a column), the quantity and total differences posted, and
  // whether its product changed (stock moves from the old product to the new).
  std::vector<ColumnChange> sets;
  double dq = 0;
  double dT = 0;
  bool productChanged = false;
  // The edit log's before and after rows (`part` 0 and 1) go with the change.
  bool log = false;
  // A stored line's UPDATE finds it only while no tax invoice holds it (nor,
  // with `statementLock`, a transaction statement); NoRow otherwise.
  bool invoiceLock = false;
  bool statementLock = false;
};

// What the transaction found.
enum class LineOutcome {
  Written,
  NoRow,           // the stored line is gone (deleted elsewhere): nothing written
  CodesUsedUp,     // the day's 9,999 codes of the user are taken: nothing written
  NothingToWrite,  // the committed column has nothing to store
};

// The live stock a line's posting left: its product in its warehouse at
// the place posted to.
struct PostedStock {
  int ocode = 0;
  int scode = 0;
  QString pcode;
  double qnt = 0;
};

struct LineWritten {
  LineOutcome outcome = LineOutcome::NothingToWrite;
  // Written: the line as the database holds it now (cells the database does
  // not keep — unit, pack, car number — as planned).
  SlipLine line;
  // The total (new line) or its difference (stored line) posted to the
  // customer's balance.
  double posted = 0;
  // None when the line's own product was not posted (no quantity moved).
  std::optional<PostedStock> stock;
  // On the server the answers of a save's last statements come back with
  // the commit (the stored row of a new line, the stock left): what fills
  // them into `line` and `stock` then (ReadAfterCommit). Until then `line`
  // is the line as planned, with its code.
  std::function<void(LineWritten&)> afterCommit;
};

// Fills in `written` from the answers that came back with the commit; call
// it once the write's transaction has committed.
void ReadAfterCommit(LineWritten& written);

// Planning: the checks (product, customer, the line's date), the discount
// rate, and by mode the new line's defaults and price chain or the stored
// line's differences. None after the refusal's message, or silently when
// the column has nothing to store.
std::optional<LinePlan> PlanLine(const SlipState& state, const SlipLine& row, SaveMode mode,
                                 const CellEdit& edit);

// Writing, inside the caller's DbTransaction(Failure::Throw): throws
// DbException on a database failure. Anything but Written means that the
// caller must roll back (nothing is to stay) and then tell it.
LineWritten WriteLine(const LinePlan& plan);

// The box of a refusal found inside the transaction, after it has ended:
// "수정된 내용이 없거나, 자료저장을 실패하였습니다." for a line that is gone, the
// numbering message for used-up codes.
void TellLineOutcome(LineOutcome outcome);

// The box of a database failure of a save, after the rollback: the standard
// error box's text of RecSave followed by "수정된 내용이 없거나, 자료저장을
// 실패하였습니다.", in one box.
ActionBox SaveFailureBox();

struct LineSaveResult {
  bool saved = false;
  QString date;  // the line's date
  double posted = 0;
  // What the row is to show: the line as the database holds it after the
  // save, or after a failed change of a stored line (none when it cannot be
  // read, or for a new line that was not saved: the entry row stays as it is).
  std::optional<SlipLine> shown;
  // Saved: the stock the posting left, when the line's product was posted.
  std::optional<PostedStock> stock;
};

// One line saved in its own user action: plan, one transaction, the
// refusal's or failure's one box.
LineSaveResult SaveLine(const SlipState& state, const SlipLine& row, SaveMode mode,
                        const CellEdit& edit = {});

// The question before a typed value of 100 or more is read as a percent:
// "입력한 값을 %로 계산하지 않고 금액으로 처리할까요?", an empty line, and what Yes
// and No do.
QString PercentQuestionText();

}  // namespace slip
