#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// The order book: purchase orders (발주, side 0) and sales orders (수주,
// side 1), a header in ordbook_m with its lines in ordbook_d. The lines go
// with their header when it is deleted (cascading relation).
//
// What each function does, and how it meets transactions:
// - LoadOrder, LoadOrderLine, CustomerExists, ReadOrderCustomer,
//   ReadOrderProductPrice: reads; throw DbException.
// - SaveNewOrderLine: the order editor's entry row. Opens its own
//   transaction: the header too when the order is not stored yet (refused
//   without a registered customer), the line under the next seq.
// - UpdateOrderLineProduct, UpdateOrderLineNorm, UpdateOrderLineCell: one
//   committed grid cell of a stored line, each its own transaction, every
//   statement checked; false after a refusal or failure was told.
// - UpdateOrderHeader: one header field (dates, remarks, route, state), its
//   own transaction, checked like a cell.
// - DeleteOrderLine, DeleteOrder: their own transactions.
// - CreateRemainderOrder: throwing, opens no transaction and shows no box;
//   the delivery writer calls it inside its own transaction.
// - OfferedOrderStates, OrderLinesFrozen, the names and texts: no database.

struct OrderHeader {
  int ordno = 0;     // 0: not stored yet
  int part = 0;      // 0 purchase order, 1 sales order
  int route = 0;     // 0 offline, 1 online
  int ordstate = 0;  // 0 작성 … 4 도착
  int ocode = 0;
  QString ccode;
  QString orddate;  // "YYYY-MM-DD"
  QString deldate;  // "YYYY-MM-DD" or empty: none set
  QString ordtime;  // "yymmddhhmm" when the header was written
  QString bigo;
};

struct OrderLine {
  int seq = 0;
  QString pcode;  // "000000": an item typed by name
  QString pname;
  QString pnorm;
  double ordqnt = 0;
  double price = 0;
  QString bigo;
  int deltype = 0;  // 0 미납 … 4 연기
  double delqnt = 0;
  double amount() const { return ordqnt * price; }
};

struct StoredOrder {
  OrderHeader header;
  std::vector<OrderLine> lines;  // in seq order
};

// The order with its lines; nullopt when no header has the number.
std::optional<StoredOrder> LoadOrder(int ordno);
// One line of an order; nullopt when it is not there.
std::optional<OrderLine> LoadOrderLine(int ordno, int seq);
// True when the code names a registered customer.
bool CustomerExists(const QString& ccode);
// What the editor shows of its customer, and whether it orders online.
struct OrderCustomer {
  QString telno1, fax, loginid;
};
std::optional<OrderCustomer> ReadOrderCustomer(const QString& ccode);
// The unit and the side's price (0 purchase price, 1 sales price) of a
// registered product at the session's place; nullopt for "000000" or a
// product without prices there.
struct OrderProductPrice {
  QString unit;
  double price = 0;
};
std::optional<OrderProductPrice> ReadOrderProductPrice(const QString& pcode, int part);

// Stores a line typed into the entry row. With header.ordno 0 the header is
// inserted first (ordtime now, ocode the session's place) and header.ordno
// set; the customer must be registered ("먼저 거래처를 선택하세요."), the
// order date a date and the delivery date one or empty ("날짜를 정확히
// 입력하세요."), the side 0 or 1, the route 0 or 1 and the state one a new
// order offers. With a stored number the line joins that order, also when
// every line of it was deleted before. line.seq becomes the highest seq
// plus one. Refused while the stored order's state freezes its lines. True
// when committed.
bool SaveNewOrderLine(OrderHeader& header, OrderLine& line);

// Another product chosen on a stored line: the line is written as the
// screen shows it (code, name, size, quantity, price).
bool UpdateOrderLineProduct(int ordno, const OrderLine& line);
// The size (규격) typed by hand: written with the code of the registered
// product of that name and size ("000000" when none), which is
// handed back in `pcode`.
bool UpdateOrderLineNorm(int ordno, int seq, const QString& pname, const QString& pnorm,
                         QString& pcode);

enum class OrderLineCell { Quantity, Price, Remark };
// A quantity, price or remark cell; an emptied number is 0, a number cell
// takes thousands separators and refuses anything else that is no number
// ("숫자를 입력하세요.").
bool UpdateOrderLineCell(int ordno, int seq, OrderLineCell cell, const QString& text);

enum class OrderHeaderField { OrdDate, DelDate, Remark, Route, State };
// One header field of a stored order. A state must be one the stored order
// offers (OfferedOrderStates), a route 0 or 1; an order date is a date, a
// delivery date a date or empty.
bool UpdateOrderHeader(int ordno, OrderHeaderField field, const QString& value);

// Deletes one line; refused while the stored state freezes the lines.
bool DeleteOrderLine(int ordno, int seq);
// Deletes the whole order, its lines with it, in any state.
bool DeleteOrder(int ordno);

// The rest of a line delivered with 보관 (3) or 연기 (4) becomes a new order
// of the side `part`: customer, route and order date copied, state 작성,
// delivery date empty for 보관 or `deldate` for 연기, one line (seq 1) with
// the old line's product and price, quantity `rest` and the remark
// "보관된 주문" / "연기된 주문". Returns the new order's number, or 0 with
// nothing written when the old line is not there or no order can be made
// of what it is given (a state other than 3 and 4, a rest not above 0, a
// postponement date that is no date). Throws DbException; joins the
// caller's transaction.
int CreateRemainderOrder(int ordno, int seq, int part, int deltype, double rest,
                         const QString& deldate);

// The states a user may choose: a new order 작성 and 신청; a stored one the
// states at or above its own, of 작성/신청/도착 for purchase orders and
// 작성/접수/배송 for sales orders.
QList<int> OfferedOrderStates(int part, int ordstate, bool stored);
// From 접수 (2) on, lines are neither added, changed nor deleted.
bool OrderLinesFrozen(int ordstate);
QString OrderFrozenEditText();  // "이미 접수과정을 거친 자료는 추가나 수정을 할 수 없습니다."
QString OrderFrozenDeleteText();  // "이미 접수과정을 거친 자료는 삭제를 할 수 없습니다."
QString OrderNotFoundText(int ordno);  // "주문서 자료를 찾을 수 없습니다.(코드:n)"
QString OrderStateName(int ordstate);  // "작성" … "도착"
QString OrderRouteName(int route);  // "오프라인(자체처리)", "온라인(인터넷 연동)"
// A line's delivery state as the editor shows it: "미납", "완납", or the
// state's name with the rest in parentheses, "보관(5)".
QString OrderLineStateText(int deltype, double ordqnt, double delqnt);
