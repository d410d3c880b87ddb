/*
 * Reads, inserts, updates and deletes stock moves, keeping live stock in step with each write.
 * Every write runs in RunStoreWrite and rereads the stored row. It refuses by returning a
 * MoveWrite code before anything is written; otherwise it writes the row and posts the stock
 * difference through SendRealStock. The caller's StockMove changes only when the outcome is Done.
 * Reads share one column list and one row mapper, while readFacts collects the product and
 * warehouse facts in one query. TellMoveWrite turns a refusal into its message afterwards.
 */
#include "slips/moves/stock_moves.h"

#include <cmath>

#include "business/closed_month.h"
#include "business/postings.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/db.h"

namespace {

// readFacts excludes this product code, so it reads as no product, and InsertMove and UpdateMove
// refuse it.
const QString kUnregistered = QStringLiteral("000000");

// The columns a move is read by, with the names of its codes; the
// statement's tables are `s` (the move), `p`, `ho` and `hi`.
const QString kMoveColumns = QStringLiteral(
    "s.code, s.dealdate, s.ocode_o, s.scode_o, ho.name, s.scode_i, hi.name, s.pcode, p.name,"
    " p.norm, p.packqnt, s.boxqnt, s.piceqnt, s.qnt, s.price, s.prnbigo");

// Positions follow kMoveColumns exactly; reordering either one breaks the other.
StockMove moveOf(const DbQuery& r) {
  StockMove m;
  m.code = qint64(r.number(0));
  m.dealdate = r.text(1);
  m.ocode = int(r.number(2));
  m.source = int(r.number(3));
  m.sourceName = r.text(4);
  m.target = int(r.number(5));
  m.targetName = r.text(6);
  m.pcode = r.text(7);
  m.pname = r.text(8);
  m.pnorm = r.text(9);
  m.packqnt = r.number(10);
  m.boxqnt = r.number(11);
  m.piceqnt = r.number(12);
  m.qnt = r.number(13);
  m.price = r.number(14);
  m.prnbigo = r.text(15);
  return m;
}

// What a move needs of its masters, in one read: the product's name, size,
// pieces per box and purchase price at the place, the two warehouses'
// names. A code that is not there reads as none.
struct Facts {
  std::optional<QString> pname;
  QString pnorm;
  double packqnt = 0;
  double buyprice = 0;
  std::optional<QString> sourceName;
  std::optional<QString> targetName;
};

// The one-row derived table o keeps a row even when nothing joins, so each missing master shows up
// as NULL and leaves its optional empty. The purchase price joins only through a found product, so
// an unknown product gives buyprice 0. Passing an empty pcode leaves pname empty. Passing the same
// house twice puts its name in both names.
Facts readFacts(const QString& pcode, int source, int target, int ocode) {
  DbQuery r(QStringLiteral("SELECT p.name, p.norm, p.packqnt, d.buyprice, ho.name, hi.name"
                           " FROM (SELECT 1 AS one) AS o"
                           " LEFT JOIN product_m AS p ON p.code = ? AND p.code <> ?"
                           " LEFT JOIN product_d AS d ON d.pcode = p.code AND d.ocode = ?"
                           " LEFT JOIN storehouse AS ho ON ho.code = ?"
                           " LEFT JOIN storehouse AS hi ON hi.code = ?"),
            {pcode, kUnregistered, ocode, source, target});
  Facts f;
  if (!r.next()) return f;
  if (!r.isNull(0)) f.pname = r.text(0);
  f.pnorm = r.text(1);
  f.packqnt = r.number(2);
  f.buyprice = r.number(3);
  if (!r.isNull(4)) f.sourceName = r.text(4);
  if (!r.isNull(5)) f.targetName = r.text(5);
  return f;
}

// Reads the bare row without joins, so a move whose product or warehouse master is gone is still
// found. Its names stay empty.
std::optional<StockMove> readStored(qint64 code) {
  DbQuery r(QStringLiteral("SELECT code, dealdate, ocode_o, scode_o, scode_i, pcode, boxqnt,"
                           " piceqnt, qnt, price, prnbigo FROM invn_move WHERE code = ?"),
            {code});
  if (!r.next()) return std::nullopt;
  StockMove m;
  m.code = qint64(r.number(0));
  m.dealdate = r.text(1);
  m.ocode = int(r.number(2));
  m.source = int(r.number(3));
  m.target = int(r.number(4));
  m.pcode = r.text(5);
  m.boxqnt = r.number(6);
  m.piceqnt = r.number(7);
  m.qnt = r.number(8);
  m.price = r.number(9);
  m.prnbigo = r.text(10);
  return m;
}

// The move's quantity out of its source and into its target (a negative
// quantity gives it back).
void post(const QString& pcode, double qnt, int source, int target, int ocode) {
  // The source comes first, then the target. With a negative qnt the signs flip: qnt -2 gives 2
  // back to the source and takes 2 from the target.
  SendRealStock(pcode, -qnt, source, ocode);
  SendRealStock(pcode, qnt, target, ocode);
}

// Whether a column's change may be written at all, by the move as stored and
// the new values.
MoveWrite checkChange(const StockMove& stored, MoveColumn column, const StockMove& move) {
  // The stored date is tested for every column, so no cell of a move in a closed month can change.
  // The new date is tested only when the date itself changes.
  if (InClosedMonth(stored.dealdate)) return MoveWrite::ClosedMonth;
  if (column == MoveColumn::Date && InClosedMonth(move.dealdate)) return MoveWrite::ClosedMonth;
  if (column == MoveColumn::Quantity && !db::IsStorableNumber(move.qnt))
    return MoveWrite::BadNumber;
  // A unit cost below 0 would value the goods moved below nothing.
  if (column == MoveColumn::Price && (!db::IsStorableNumber(move.price) || move.price < 0))
    return MoveWrite::BadNumber;
  return MoveWrite::Done;
}

}  // namespace

// Inner joins drop moves whose product or warehouse is missing. Only moves leaving the session's
// place g_iOCode are listed, ordered by date and then by code.
void ForEachMove(const QString& startDate, const QString& endDate,
                 const std::function<void(const StockMove&)>& each) {
  DbQuery r(QStringLiteral("SELECT ") + kMoveColumns +
                QStringLiteral(" FROM invn_move AS s, product_m AS p, storehouse AS ho,"
                               " storehouse AS hi"
                               " WHERE s.pcode = p.code AND s.scode_o = ho.code"
                               " AND s.scode_i = hi.code AND s.dealdate BETWEEN ? AND ?"
                               " AND s.ocode_o = ? ORDER BY s.dealdate, s.code"),
            {startDate, endDate, int(g_iOCode)});
  while (r.next()) each(moveOf(r));
}

// Left joins keep the move even when a master row is missing; its names then come from NULL
// columns.
std::optional<StockMove> ReadMove(qint64 code) {
  DbQuery r(QStringLiteral("SELECT ") + kMoveColumns +
                QStringLiteral(" FROM invn_move AS s"
                               " LEFT JOIN product_m AS p ON p.code = s.pcode"
                               " LEFT JOIN storehouse AS ho ON ho.code = s.scode_o"
                               " LEFT JOIN storehouse AS hi ON hi.code = s.scode_i"
                               " WHERE s.code = ?"),
            {code});
  if (!r.next()) return std::nullopt;
  return moveOf(r);
}

// The date is checked before the transaction because that needs no read. The closed month, the
// product and the warehouses are checked inside it. Changes go to a copy, so move is left as it
// was on any refusal or exception.
MoveWrite InsertMove(StockMove& move) {
  // A day that does not exist is no date, whatever its month.
  if (!IsValidDate(move.dealdate)) return MoveWrite::BadDate;
  StockMove written = move;
  const MoveWrite outcome = RunStoreWrite(MoveWrite::Done, [&] {
    if (InClosedMonth(move.dealdate)) return MoveWrite::ClosedMonth;
    const Facts f = readFacts(move.pcode, move.source, move.target, g_iOCode);
    if (!f.pname) return MoveWrite::NoProduct;
    if (!f.sourceName || !f.targetName) return MoveWrite::NoWarehouse;
    // Existence is checked first, so a missing warehouse reports NoWarehouse even when source and
    // target are alike.
    if (move.source == move.target) return MoveWrite::SameWarehouse;
    // A new move is one box of the product, or one piece; the user then
    // types what really moved.
    const bool boxed = g_nBoxUse == 1 && f.packqnt > 1;
    written.qnt = boxed ? f.packqnt : 1;
    written.boxqnt = boxed ? 1 : 0;
    written.piceqnt = 0;
    written.price = f.buyprice;
    written.ocode = g_iOCode;
    written.prnbigo.clear();
    // Both place columns get the session's place, piceqnt and the remark are fixed values, and
    // RETURNING gives the new code from the same statement.
    written.code =
        GetSQLValue(QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i,"
                                   " pcode, boxqnt, piceqnt, qnt, price, dealdate, regucode,"
                                   " prnbigo, arrive) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?,"
                                   " '', 1) RETURNING code"),
                    {written.ocode, written.ocode, move.source, move.target, move.pcode,
                     written.boxqnt, written.qnt, written.price, move.dealdate, g_sUCode})
            .toLongLong();
    // Stock is posted only after the insert succeeds; a failing insert throws before any stock
    // moves.
    post(move.pcode, written.qnt, move.source, move.target, written.ocode);
    written.pname = *f.pname;
    written.pnorm = f.pnorm;
    written.packqnt = f.packqnt;
    written.sourceName = *f.sourceName;
    written.targetName = *f.targetName;
    return MoveWrite::Done;
  });
  if (outcome == MoveWrite::Done) move = written;
  return outcome;
}

MoveWrite UpdateMove(qint64 code, MoveColumn column, StockMove& move, const MoveChange& change) {
  // Only the date is validated before the transaction, because every other test needs the stored
  // row.
  if (column == MoveColumn::Date && !IsValidDate(move.dealdate)) return MoveWrite::BadDate;
  StockMove after;
  const MoveWrite outcome = RunStoreWrite(MoveWrite::Done, [&] {
    // What another workstation changed since the move was listed is what
    // the postings follow.
    const std::optional<StockMove> stored = readStored(code);
    if (!stored) return MoveWrite::NoRow;
    const MoveWrite allowed = checkChange(*stored, column, move);
    if (allowed != MoveWrite::Done) return allowed;
    // after starts as the stored row, and only the chosen column is changed and written.
    after = *stored;
    QString assignment;
    SqlParams params;
    switch (column) {
      case MoveColumn::Date:
        assignment = QStringLiteral("dealdate = ?");
        after.dealdate = move.dealdate;
        params << after.dealdate;
        break;
      case MoveColumn::Source:
      case MoveColumn::Target: {
        const bool source = column == MoveColumn::Source;
        const int house = source ? move.source : move.target;
        // A warehouse lookup passes the house as both ends and an empty product; only sourceName
        // is then used.
        const Facts f = readFacts(QString(), house, house, stored->ocode);
        if (!f.sourceName) return MoveWrite::NoWarehouse;
        // The comparison is against the other end as stored, so a change from another workstation
        // counts. With sameAllowed the move is written anyway, and its postings in that warehouse
        // cancel out.
        if (house == (source ? stored->target : stored->source) && !change.sameAllowed)
          return MoveWrite::SameWarehouse;
        assignment = source ? QStringLiteral("scode_o = ?") : QStringLiteral("scode_i = ?");
        (source ? after.source : after.target) = house;
        (source ? after.sourceName : after.targetName) = *f.sourceName;
        params << house;
        break;
      }
      case MoveColumn::Product: {
        const Facts f = readFacts(move.pcode, 0, 0, stored->ocode);
        if (!f.pname) return MoveWrite::NoProduct;
        assignment = QStringLiteral("pcode = ?, price = ?");
        after.pcode = move.pcode;
        after.pname = *f.pname;
        after.pnorm = f.pnorm;
        after.packqnt = f.packqnt;
        // A new product replaces the unit cost with its purchase price at the stored place.
        after.price = f.buyprice;
        params << after.pcode << after.price;
        break;
      }
      case MoveColumn::Quantity:
        assignment = QStringLiteral("qnt = ?");
        after.qnt = move.qnt;
        params << after.qnt;
        // A typed box or piece count is stored in its own column next to the quantity, and is
        // checked before anything is written. The quantity alone is posted.
        if (change.count) {
          if (!db::IsStorableNumber(change.count->value)) return MoveWrite::BadNumber;
          assignment += change.count->boxes ? QStringLiteral(", boxqnt = ?")
                                            : QStringLiteral(", piceqnt = ?");
          (change.count->boxes ? after.boxqnt : after.piceqnt) = change.count->value;
          params << change.count->value;
        }
        break;
      case MoveColumn::Price:
        assignment = QStringLiteral("price = ?");
        after.price = move.price;
        params << after.price;
        break;
      case MoveColumn::Remark:
        assignment = QStringLiteral("prnbigo = ?");
        after.prnbigo = CutAtNul(move.prnbigo);
        params << after.prnbigo;
        break;
    }
    // If no row is updated, the move vanished after it was read, and the whole transaction reports
    // NoRow.
    if (ExecOrThrow(QStringLiteral("UPDATE invn_move SET ") + assignment +
                        QStringLiteral(" WHERE code = ?"),
                    params << code) == 0)
      return MoveWrite::NoRow;

    // Example: stored qnt 10 changed to 7 posts -3, so the source gets 3 back and the target loses
    // 3. A new source or target moves the stored quantity between the old and the new warehouse. A
    // new product reverses the old product's move and posts the stored quantity for the new one.
    // Date, price and remark post nothing.
    switch (column) {
      case MoveColumn::Quantity:
        post(stored->pcode, after.qnt - stored->qnt, stored->source, stored->target, stored->ocode);
        break;
      case MoveColumn::Source:
        SendRealStock(stored->pcode, stored->qnt, stored->source, stored->ocode);
        SendRealStock(stored->pcode, -stored->qnt, after.source, stored->ocode);
        break;
      case MoveColumn::Target:
        SendRealStock(stored->pcode, -stored->qnt, stored->target, stored->ocode);
        SendRealStock(stored->pcode, stored->qnt, after.target, stored->ocode);
        break;
      case MoveColumn::Product:
        post(stored->pcode, -stored->qnt, stored->source, stored->target, stored->ocode);
        post(after.pcode, stored->qnt, stored->source, stored->target, stored->ocode);
        break;
      default:
        break;
    }
    return MoveWrite::Done;
  });
  if (outcome == MoveWrite::Done) {
    // The names a column of the move did not change are the caller's.
    if (column != MoveColumn::Source) after.sourceName = move.sourceName;
    if (column != MoveColumn::Target) after.targetName = move.targetName;
    if (column != MoveColumn::Product) {
      after.pname = move.pname;
      after.pnorm = move.pnorm;
      after.packqnt = move.packqnt;
    }
    move = after;
  }
  return outcome;
}

// Posts the stored quantity negated, so the target loses it and the source gets it back. A move in
// a closed month is refused.
MoveWrite DeleteMove(qint64 code) {
  return RunStoreWrite(MoveWrite::Done, [&] {
    const std::optional<StockMove> stored = readStored(code);
    if (!stored) return MoveWrite::NoRow;
    if (InClosedMonth(stored->dealdate)) return MoveWrite::ClosedMonth;
    if (ExecOrThrow(QStringLiteral("DELETE FROM invn_move WHERE code = ?"), {code}) == 0)
      return MoveWrite::NoRow;
    post(stored->pcode, -stored->qnt, stored->source, stored->target, stored->ocode);
    return MoveWrite::Done;
  });
}

// NoRow gives a warning when deleting and an info message otherwise. Every other refusal has one
// message whatever deleting is.
void TellMoveWrite(MoveWrite outcome, bool deleting) {
  switch (outcome) {
    case MoveWrite::Done:
      return;
    case MoveWrite::NoRow:
      if (deleting)
        MsgWarn(CannotDeleteText());
      else
        MsgInfo(SaveFailedText());
      return;
    case MoveWrite::ClosedMonth:
      MsgInfo(ClosedMonthText());
      return;
    case MoveWrite::BadDate:
      MsgInfo(NoSuchDateText());
      return;
    case MoveWrite::NoProduct:
      MsgInfo(MoveBlankText(QStringLiteral("상품")));
      return;
    case MoveWrite::NoWarehouse:
      MsgInfo(MoveBlankText(QStringLiteral("창고")));
      return;
    case MoveWrite::SameWarehouse:
      MsgInfo(SameWarehouseText());
      return;
    case MoveWrite::BadNumber:
      MsgInfo(NumberInputText());
      return;
  }
}

QString SameWarehouseText() {
  return QStringLiteral("입고와 출고 창고가 동일하여 처리할 수 없습니다.");
}

QString SameWarehouseQuestion() {
  return QStringLiteral("입고와 출고 창고가 동일합니다. 그래도 수정하시겠습니까?");
}

// The %0 placeholder takes what, such as "상품" or "창고".
QString MoveBlankText(const QString& what) {
  return FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), what);
}
