#pragma once

#include <QString>
#include <functional>
#include <optional>

// Stock moves between two warehouses of one business place (`invn_move`):
// a quantity of a product leaves the source warehouse (`scode_o`) and enters
// the target (`scode_i`) on a date. Every stored move has lowered the live
// stock of its product in the source and raised it in the target by its
// quantity, at the place it was stored under.
//
// Each write is one transaction that reads the stored move by its code,
// tests the closed month on the stored and the new date and the date
// itself, writes the move and posts the stock the move as stored calls for
// (what another workstation changed since the move was listed included).
// It throws DbException after rolling all of it back when a statement
// fails; a refusal found inside writes nothing and is answered for the
// caller to tell once the transaction has ended. Called inside a window's
// own write action, it joins it (core/user_action.h, RunStoreWrite).

struct StockMove {
  qint64 code = 0;    // given by the database; 0 until stored
  QString dealdate;   // "YYYY-MM-DD"
  int ocode = 0;      // the place the goods leave and enter
  int source = 0;     // scode_o
  int target = 0;     // scode_i
  QString pcode;      // a registered product
  double boxqnt = 0;  // the box and piece counts as typed (박스직접입력)
  double piceqnt = 0;
  double qnt = 0;    // what is posted
  double price = 0;  // unit cost of the goods moved
  QString prnbigo;
  // Beside the codes: the warehouses' and the product's names, and the
  // product's pieces per box (0 or 1: none).
  QString sourceName;
  QString targetName;
  QString pname;
  QString pnorm;
  double packqnt = 0;
};

// The moves dated in the period (both days included) that leave the
// session's place, by date and code, each handed to `each` as it is read.
// A move whose product or either warehouse has no master row is not
// listed. Throws DbException.
void ForEachMove(const QString& startDate, const QString& endDate,
                 const std::function<void(const StockMove&)>& each);

// The stored move with its names (empty where a master row is missing);
// none when no move has the code. Throws DbException.
std::optional<StockMove> ReadMove(qint64 code);

enum class MoveWrite {
  Done,
  NoRow,          // the move is not (or no longer) there
  ClosedMonth,    // the stored or the new date lies in a closed month
  BadDate,        // the date is no date
  NoProduct,      // no registered product
  NoWarehouse,    // a warehouse that is not there
  SameWarehouse,  // source and target alike where the user did not allow it
  BadNumber,      // a quantity, price or count beyond what the books hold; a price below 0
};

// A new move of the session's place and user, out of `move.source` into
// `move.target`: one box of the product (box management on and more than
// one piece per box) or one piece, at its purchase price at the place; its
// name, size, pack and price read in one statement. Source and target are
// never the same. `move` receives the code and what was stored.
MoveWrite InsertMove(StockMove& move);

// The cells of a stored move that are written one at a time.
enum class MoveColumn { Date, Source, Target, Product, Quantity, Price, Remark };

// A box or piece count typed over a stored move: kept in its own column as
// typed, with the quantity it makes.
struct TypedCount {
  bool boxes = true;  // boxqnt; false piceqnt
  double value = 0;
};

struct MoveChange {
  // The user was asked and allows the source and the target to be alike:
  // their postings cancel out in that warehouse.
  bool sameAllowed = false;
  std::optional<TypedCount> count;  // with a quantity
};

// Writes one column of the stored move `code` from `move` (its date,
// source, target, product, quantity, price or remark) and posts against the
// move as stored: the difference of the quantity out of the source and
// into the target; the stored quantity given back to the stored warehouse
// or product and taken from the new one. A new product brings its purchase
// price as the unit cost. `move` receives the move as stored afterwards,
// with the names of a new product or warehouse.
MoveWrite UpdateMove(qint64 code, MoveColumn column, StockMove& move,
                     const MoveChange& change = {});

// Deletes the stored move and gives its stored quantity back: out of the
// target, into the source.
MoveWrite DeleteMove(qint64 code);

// Tells a refusal in its box, after the transaction has ended: a stored
// move gone is "수정된 내용이 없거나, 자료저장을 실패하였습니다." (its
// deletion, the warning "자료를 삭제 할 수 없습니다." …). Nothing for Done.
void TellMoveWrite(MoveWrite outcome, bool deleting = false);

// "입고와 출고 창고가 동일하여 처리할 수 없습니다."
QString SameWarehouseText();
// "입고와 출고 창고가 동일합니다. 그래도 수정하시겠습니까?"
QString SameWarehouseQuestion();
// "상품은(는) 공백이 허용되지 않습니다." / "창고은(는) 공백이 허용되지 않습니다."
QString MoveBlankText(const QString& what);
