/*
 * Reads and writes the order book (headers in ordbook_m, lines in ordbook_d) and supplies the
 * state rules and texts the order editor shows. Each editing entry point checks its input first,
 * then runs its SQL inside RunWriteAction under an ActionBox naming this form and the procedure;
 * the lambda returns true or a WriteEnd::Refused carrying its message. Line writes first re-read
 * the stored header through lineWriteRefusal, so an order moved on from another workstation
 * freezes its lines even while the screen still shows them open. CreateRemainderOrder alone runs
 * outside RunWriteAction, inside the caller's transaction.
 */
#include "slips/orders/order_store.h"

#include "business/lookups.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/interaction.h"

namespace {

const QString kForm = QStringLiteral("FrmSlip_ord");

ActionBox editorBox(const char* procedure) {
  return {QLatin1String(procedure), kForm, ActionHolder::Form};
}

// Ten characters, year to minute, the form stored in ordtime.
QString nowStamp() { return Seam().now().toString(QStringLiteral("yyMMddHHmm")); }

// The stored state of an order, or nullopt when another workstation
// deleted it meanwhile. Read inside the write, so that a state set
// elsewhere since the order was shown still freezes its lines.
std::optional<int> storedState(int ordno) {
  // Only column 0 is used. A missing row gives nullopt rather than a state, which is how
  // lineWriteRefusal tells a deleted order from a frozen one.
  DbQuery row(QStringLiteral("SELECT ordstate, part FROM ordbook_m WHERE ordno = ?"), {ordno});
  if (!row.next()) return std::nullopt;
  return int(row.number(0));
}

// Refuses a line write when the order is gone or its lines are frozen.
std::optional<WriteEnd> lineWriteRefusal(int ordno, const QString& frozenText) {
  // The missing order is reported by its number before freezing is asked, so a deleted order never
  // gets the frozen text.
  const std::optional<int> state = storedState(ordno);
  if (!state) return WriteEnd::Refused(OrderNotFoundText(ordno));
  if (OrderLinesFrozen(*state)) return WriteEnd::Refused(frozenText);
  return std::nullopt;
}

// A line that is not there any more was deleted on another workstation.
WriteEnd lineGone() {
  return WriteEnd::Refused(QStringLiteral("해당 주문내역을 찾을 수 없습니다."), MsgWarn);
}

// The side and the route are each one of two: 발주 or 수주, offline or online.
bool isSide(int part) { return part == 0 || part == 1; }
bool isRoute(int route) { return route == 0 || route == 1; }
QString routeRefusalText() { return QStringLiteral("선택할 수 없는 주문유형입니다."); }
QString stateRefusalText() { return QStringLiteral("선택할 수 없는 진행상태입니다."); }

// deltype and delqnt are not written here, so a new line takes what the table gives those columns.
void insertLine(int ordno, const OrderLine& line) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt,"
                     " price, bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      {ordno, line.seq, line.pcode, line.pname, line.pnorm, line.ordqnt, line.price, line.bigo});
}

int insertHeader(const OrderHeader& h) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate,"
                     " deldate, ordtime, bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {h.part, h.route, h.ordstate, h.ocode, h.ccode, h.orddate, h.deldate, h.ordtime, h.bigo});
  // The new header's number is read right after its INSERT, so no other insert may come between
  // the two.
  return GetIdentity();
}

// Reads by position, so every query passed in must select kLineColumns in that order.
OrderLine readLine(const DbQuery& row) {
  OrderLine line;
  line.seq = int(row.number(0));
  line.pcode = row.text(1);
  line.pname = row.text(2);
  line.pnorm = row.text(3);
  line.ordqnt = row.number(4);
  line.price = row.number(5);
  line.bigo = row.text(6);
  line.deltype = int(row.number(7));
  line.delqnt = row.number(8);
  return line;
}

// One column list is shared by LoadOrder and LoadOrderLine, so readLine's positions hold for both.
const QString kLineColumns =
    QStringLiteral("seq, pcode, pname, pnorm, ordqnt, price, bigo, deltype, delqnt");

}  // namespace

std::optional<StoredOrder> LoadOrder(int ordno) {
  DbQuery head(QStringLiteral("SELECT ordno, part, route, ordstate, ocode, ccode, orddate,"
                              " deldate, ordtime, bigo FROM ordbook_m WHERE ordno = ?"),
               {ordno});
  // Only a missing header gives nullopt. An order whose lines were all deleted still loads, with
  // an empty lines vector.
  if (!head.next()) return std::nullopt;
  StoredOrder order;
  OrderHeader& h = order.header;
  h.ordno = int(head.number(0));
  h.part = int(head.number(1));
  h.route = int(head.number(2));
  h.ordstate = int(head.number(3));
  h.ocode = int(head.number(4));
  h.ccode = head.text(5);
  h.orddate = head.text(6);
  h.deldate = head.text(7);
  h.ordtime = head.text(8);
  h.bigo = head.text(9);
  DbQuery lines(QStringLiteral("SELECT ") + kLineColumns +
                    QStringLiteral(" FROM ordbook_d WHERE ordno = ? ORDER BY seq"),
                {ordno});
  while (lines.next()) order.lines.push_back(readLine(lines));
  return order;
}

std::optional<OrderLine> LoadOrderLine(int ordno, int seq) {
  DbQuery row(QStringLiteral("SELECT ") + kLineColumns +
                  QStringLiteral(" FROM ordbook_d WHERE ordno = ? AND seq = ?"),
              {ordno, seq});
  if (!row.next()) return std::nullopt;
  return readLine(row);
}

bool CustomerExists(const QString& ccode) {
  // An empty code answers false without a query.
  return !ccode.isEmpty() &&
         CountRows(QStringLiteral("customer"), QStringLiteral("code = ?"), {ccode}) > 0;
}

std::optional<OrderCustomer> ReadOrderCustomer(const QString& ccode) {
  DbQuery row(QStringLiteral("SELECT telno1, fax, loginid FROM customer WHERE code = ?"), {ccode});
  if (!row.next()) return std::nullopt;
  return OrderCustomer{row.text(0), row.text(1), row.text(2)};
}

std::optional<OrderProductPrice> ReadOrderProductPrice(const QString& pcode, int part) {
  // A typed item has no price rows, so no query is run for it.
  if (pcode.isEmpty() || pcode == QLatin1String("000000")) return std::nullopt;
  DbQuery row(QStringLiteral("SELECT m.unit, d.buyprice, d.saleprice FROM product_m AS m"
                             " JOIN product_d AS d ON d.pcode = m.code"
                             " WHERE d.ocode = ? AND m.code = ?"),
              {g_iOCode, pcode});
  if (!row.next()) return std::nullopt;
  // Part 0 takes buyprice (column 1) and any other part takes saleprice (column 2). Prices are
  // looked up at the session's place, g_iOCode.
  return OrderProductPrice{row.text(0), row.number(part == 0 ? 1 : 2)};
}

bool SaveNewOrderLine(OrderHeader& header, OrderLine& line) {
  // Works on copies, so a refused or failed write leaves the caller's header and line as they
  // were; a refused new order keeps header.ordno 0. The copies are handed back only after commit.
  OrderHeader h = header;
  OrderLine l = line;
  const bool saved = RunWriteAction(editorBox("SaveNewLine"), [&]() -> WriteEnd {
    if (h.ordno == 0) {
      // An order without its customer would be lost to every list and to
      // delivery: the header is written only with a registered one.
      if (!CustomerExists(h.ccode))
        return WriteEnd::Refused(QStringLiteral("먼저 거래처를 선택하세요."));
      if (!IsValidDate(h.orddate) || (!h.deldate.isEmpty() && !IsValidDate(h.deldate)))
        return WriteEnd::Refused(InvalidDateText());
      if (!isSide(h.part))
        return WriteEnd::Refused(QStringLiteral("발주와 수주 외의 주문은 저장할 수 없습니다."));
      if (!isRoute(h.route)) return WriteEnd::Refused(routeRefusalText());
      // For a new order OfferedOrderStates gives {0, 1} on either side, so only 작성 or 신청 pass.
      if (!OfferedOrderStates(h.part, 0, false).contains(h.ordstate))
        return WriteEnd::Refused(stateRefusalText());
      // The place and the stamp are set here, replacing whatever the caller put in them.
      h.ocode = g_iOCode;
      h.ordtime = nowStamp();
      h.ordno = insertHeader(h);
    } else if (auto refusal = lineWriteRefusal(h.ordno, OrderFrozenEditText())) {
      return *refusal;
    }
    l.seq = GetNextNo(QStringLiteral("ordbook_d"), QStringLiteral("seq"),
                      QStringLiteral("ordno = ?"), {h.ordno});
    insertLine(h.ordno, l);
    return true;
  });
  if (saved) {
    header = h;
    line = l;
  }
  return saved;
}

bool UpdateOrderLineProduct(int ordno, const OrderLine& line) {
  return RunWriteAction(editorBox("UpdateDetail"), [&]() -> WriteEnd {
    if (auto refusal = lineWriteRefusal(ordno, OrderFrozenEditText())) return *refusal;
    // A row count other than 1 means the line vanished after it was shown; the write is refused as
    // gone.
    if (ExecOrThrow(
            QStringLiteral("UPDATE ordbook_d SET pcode = ?, pname = ?, pnorm = ?,"
                           " ordqnt = ?, price = ? WHERE ordno = ? AND seq = ?"),
            {line.pcode, line.pname, line.pnorm, line.ordqnt, line.price, ordno, line.seq}) != 1)
      return lineGone();
    return true;
  });
}

bool UpdateOrderLineNorm(int ordno, int seq, const QString& pname, const QString& pnorm,
                         QString& pcode) {
  QString code;
  const bool saved = RunWriteAction(editorBox("UpdateDetail"), [&]() -> WriteEnd {
    if (auto refusal = lineWriteRefusal(ordno, OrderFrozenEditText())) return *refusal;
    // Looked up inside the write, so the code matches the registered products at commit. It
    // reaches the caller's pcode only when saved.
    code = FindPCodeByName(pname, pnorm);
    if (ExecOrThrow(
            QStringLiteral("UPDATE ordbook_d SET pnorm = ?, pcode = ? WHERE ordno = ? AND seq = ?"),
            {pnorm, code, ordno, seq}) != 1)
      return lineGone();
    return true;
  });
  if (saved) pcode = code;
  return saved;
}

bool UpdateOrderLineCell(int ordno, int seq, OrderLineCell cell, const QString& text) {
  // A remark is stored as typed. Number cells are parsed before any database work, so unreadable
  // text shows the number-input box and writes nothing.
  QVariant value = text;
  QString column = QStringLiteral("bigo");
  if (cell != OrderLineCell::Remark) {
    const std::optional<double> number = ReadTypedNumber(text);
    if (!number) {
      MsgInfo(NumberInputText());
      return false;
    }
    value = *number;
    // The column comes from a fixed pair, never from the text, before it is joined into the
    // UPDATE.
    column = cell == OrderLineCell::Quantity ? QStringLiteral("ordqnt") : QStringLiteral("price");
  }
  return RunWriteAction(editorBox("UpdateDetail"), [&]() -> WriteEnd {
    if (auto refusal = lineWriteRefusal(ordno, OrderFrozenEditText())) return *refusal;
    if (ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET ") + column +
                        QStringLiteral(" = ? WHERE ordno = ? AND seq = ?"),
                    {value, ordno, seq}) != 1)
      return lineGone();
    return true;
  });
}

bool UpdateOrderHeader(int ordno, OrderHeaderField field, const QString& value) {
  // 0 marks an order not yet stored; it is refused before any database work.
  if (ordno == 0) {
    MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
    return false;
  }
  QString column;
  QVariant bound = value;
  switch (field) {
    case OrderHeaderField::OrdDate:
      column = QStringLiteral("orddate");
      break;
    case OrderHeaderField::DelDate:
      column = QStringLiteral("deldate");
      break;
    case OrderHeaderField::Remark:
      column = QStringLiteral("bigo");
      break;
    case OrderHeaderField::Route:
      column = QStringLiteral("route");
      // Route and state are bound as integers, the other fields as the text given.
      bound = value.toInt();
      break;
    case OrderHeaderField::State:
      column = QStringLiteral("ordstate");
      bound = value.toInt();
      break;
  }
  const bool dateField = field == OrderHeaderField::OrdDate || field == OrderHeaderField::DelDate;
  // Only the delivery date may be emptied, which clears it; an empty order date is refused.
  if (dateField && !IsValidDate(value) &&
      !(field == OrderHeaderField::DelDate && value.isEmpty())) {
    MsgInfo(InvalidDateText());
    return false;
  }
  // A code is its digits alone: "abc" is no route 0.
  bool whole = true;
  // For route and state, toInt reports through `whole` whether the text is an integer; dates and
  // remarks keep true.
  if (!dateField && field != OrderHeaderField::Remark) value.toInt(&whole);
  // A route is checked against 0/1 here. A state is only checked for being whole here; its allowed
  // set depends on the stored order and is checked inside the write.
  if (field == OrderHeaderField::Route && !(whole && isRoute(bound.toInt()))) {
    MsgInfo(routeRefusalText());
    return false;
  }
  if (field == OrderHeaderField::State && !whole) {
    MsgInfo(stateRefusalText());
    return false;
  }
  return RunWriteAction(editorBox("UpdateMaster"), [&]() -> WriteEnd {
    DbQuery row(QStringLiteral("SELECT part, ordstate FROM ordbook_m WHERE ordno = ?"), {ordno});
    if (!row.next()) return WriteEnd::Refused(OrderNotFoundText(ordno));
    if (field == OrderHeaderField::State) {
      // Another workstation may have moved the state on since it was shown:
      // a state is never stepped back.
      const int part = int(row.number(0));
      const int current = int(row.number(1));
      // Choosing the current state again always passes. Otherwise the target must be offered for
      // the stored state: a sales order at 2 accepts 2 or 3, never 0.
      if (bound.toInt() != current &&
          !OfferedOrderStates(part, current, true).contains(bound.toInt()))
        return WriteEnd::Refused(stateRefusalText());
    }
    // No row updated means the header was deleted between the SELECT and this UPDATE.
    if (ExecOrThrow(QStringLiteral("UPDATE ordbook_m SET ") + column +
                        QStringLiteral(" = ? WHERE ordno = ?"),
                    {bound, ordno}) != 1)
      return WriteEnd::Refused(OrderNotFoundText(ordno));
    return true;
  });
}

bool DeleteOrderLine(int ordno, int seq) {
  return RunWriteAction(editorBox("spList_KeyDown"), [&]() -> WriteEnd {
    // A delete uses the delete wording of the frozen text.
    if (auto refusal = lineWriteRefusal(ordno, OrderFrozenDeleteText())) return *refusal;
    // A count other than 1 means the line was already gone.
    if (ExecOrThrow(QStringLiteral("DELETE FROM ordbook_d WHERE ordno = ? AND seq = ?"),
                    {ordno, seq}) != 1)
      return WriteEnd::Refused(QStringLiteral("삭제도중 오류가 발생했습니다."), MsgWarn);
    return true;
  });
}

bool DeleteOrder(int ordno) {
  return RunWriteAction(editorBox("btnRecDel_Click"), [&]() -> WriteEnd {
    // No state or frozen check is made here. A number with no header affects no row and is
    // refused.
    if (ExecOrThrow(QStringLiteral("DELETE FROM ordbook_m WHERE ordno = ?"), {ordno}) != 1)
      return WriteEnd::Refused(QStringLiteral("삭제도중 오류가 발생하였습니다."));
    return true;
  });
}

int CreateRemainderOrder(int ordno, int seq, int part, int deltype, double rest,
                         const QString& deldate) {
  // Returns 0 before any read. Example: deltype 3 with rest 0 gives 0, and `!(rest > 0)` also
  // rejects NaN.
  if ((deltype != 3 && deltype != 4) || !(rest > 0) || (deltype == 4 && !IsValidDate(deldate)))
    return 0;
  DbQuery old(QStringLiteral("SELECT m.route, m.ccode, m.orddate, d.pcode, d.pname, d.pnorm,"
                             " d.price FROM ordbook_m AS m JOIN ordbook_d AS d"
                             " ON d.ordno = m.ordno WHERE m.ordno = ? AND d.seq = ?"),
              {ordno, seq});
  // No row means the line or its header is gone.
  if (!old.next()) return 0;
  OrderHeader h;
  // The side comes from the argument, not from the old header. ordstate stays at the OrderHeader
  // default 0.
  h.part = part;
  h.route = int(old.number(0));
  h.ccode = old.text(1);
  h.orddate = old.text(2);
  // The place is the session's, not necessarily the old order's.
  h.ocode = g_iOCode;
  // An empty delivery date for 보관 is what makes the order search list the remainder in every
  // period.
  h.deldate = deltype == 4 ? deldate : QString(QLatin1String(""));
  h.ordtime = nowStamp();
  OrderLine l;
  l.seq = 1;
  l.pcode = old.text(3);
  l.pname = old.text(4);
  l.pnorm = old.text(5);
  l.price = old.number(6);
  l.ordqnt = rest;
  l.bigo = GetDelTypeName(deltype) + QStringLiteral("된 주문");
  // Header first, then the line under the new number. A throw from either leaves the rollback to
  // the caller's transaction.
  h.ordno = insertHeader(h);
  insertLine(h.ordno, l);
  return h.ordno;
}

QList<int> OfferedOrderStates(int part, int ordstate, bool stored) {
  // A new order is offered 0 and 1 whatever its side and the state passed.
  if (!stored) return {0, 1};
  const QList<int> side = part == 0 ? QList<int>{0, 1, 4} : QList<int>{0, 2, 3};
  QList<int> offered;
  // Keeps the side's states at or above the current one. A purchase order at 1 is offered {1, 4};
  // at 2, which is not on its list, only {4}.
  for (int s : side)
    if (s >= ordstate) offered << s;
  return offered;
}

// States 2, 3 and 4 freeze the lines.
bool OrderLinesFrozen(int ordstate) { return ordstate > 1; }

QString OrderFrozenEditText() {
  return QStringLiteral("이미 접수과정을 거친 자료는 추가나 수정을 할 수 없습니다.");
}

QString OrderFrozenDeleteText() {
  return QStringLiteral("이미 접수과정을 거친 자료는 삭제를 할 수 없습니다.");
}

QString OrderNotFoundText(int ordno) {
  return QStringLiteral("주문서 자료를 찾을 수 없습니다.(코드:%1)").arg(ordno);
}

QString OrderStateName(int ordstate) {
  static const QStringList names{QStringLiteral("작성"), QStringLiteral("신청"),
                                 QStringLiteral("접수"), QStringLiteral("배송"),
                                 QStringLiteral("도착")};
  // A state outside 0–4 gives an empty name.
  return ordstate >= 0 && ordstate < names.size() ? names.at(ordstate) : QString();
}

QString OrderRouteName(int route) {
  // Any route other than 1 is named offline.
  return route == 1 ? QStringLiteral("온라인(인터넷 연동)") : QStringLiteral("오프라인(자체처리)");
}

QString OrderLineStateText(int deltype, double ordqnt, double delqnt) {
  // 미납 and 완납 show the name alone. Other states add the rest ordqnt − delqnt: ordered 10 and
  // delivered 4 gives the name with "(6)".
  if (deltype == 0 || deltype == 1) return GetDelTypeName(deltype);
  return GetDelTypeName(deltype) + QLatin1Char('(') + NumberToText(ordqnt - delqnt) +
         QLatin1Char(')');
}
