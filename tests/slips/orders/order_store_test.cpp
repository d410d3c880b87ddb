// The order book as stored: a header with its lines, each edit its own
// checked transaction, the states and the remainder order of a delivery.
#include "orders_fixture.h"

namespace {

using OrderStoreTest = OrdersTest;

// Saving a line while h.ordno is 0 inserts the header first and writes the new number back into h.
// The stored ordtime "2612121030" is the seam's clock of 2026-12-12 10:30 as yyMMddHHmm, and ocode
// 1 comes from g_iOCode set in the fixture.
TEST_F(OrderStoreTest, TheFirstLineStoresItsHeaderAndLoadsBack) {
  OrderHeader h = newHeader(0);
  h.ordstate = 1;
  // Quotes in the remark must come back exactly as typed, both from the raw row and through
  // LoadOrder.
  h.bigo = QStringLiteral("월요일 '오전'");
  OrderLine first = line("P1", 3, 700);
  ASSERT_TRUE(SaveNewOrderLine(h, first));
  ASSERT_GT(h.ordno, 0);
  EXPECT_EQ(first.seq, 1);
  EXPECT_EQ(h.ordtime, QStringLiteral("2612121030"));
  // The header string reads part/route/state/ocode/ccode/orddate/deldate/ordtime/bigo. So
  // "0/0/1/1" is a purchase order with route left at 0, state 1 and business place 1.
  EXPECT_EQ(storedHeader(h.ordno),
            QStringLiteral("0/0/1/1/C1/2026-12-12/2026-12-20/2612121030/월요일 '오전'"));

  // Further lines join the same header.
  const int ordno = h.ordno;
  // Because h now carries the stored number, this line joins that header instead of making a
  // second one; the count of one header confirms it.
  OrderLine second = line("P2", 2, 1500);
  ASSERT_TRUE(SaveNewOrderLine(h, second));
  EXPECT_EQ(h.ordno, ordno);
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 1);

  const std::optional<StoredOrder> order = LoadOrder(ordno);
  ASSERT_TRUE(order);
  EXPECT_EQ(order->header.part, 0);
  EXPECT_EQ(order->header.ordstate, 1);
  EXPECT_EQ(order->header.ccode, QStringLiteral("C1"));
  EXPECT_EQ(order->header.bigo, QStringLiteral("월요일 '오전'"));
  ASSERT_EQ(order->lines.size(), 2u);
  // Line two is P2 at quantity 2 and price 1500, so amount() gives 2 × 1500 = 3000. A fresh line
  // starts undelivered, with deltype and delqnt 0.
  EXPECT_EQ(order->lines[1].seq, 2);
  EXPECT_EQ(order->lines[1].pname, QStringLiteral("공책"));
  EXPECT_EQ(order->lines[1].amount(), 3000);
  EXPECT_EQ(order->lines[1].deltype, 0);
  EXPECT_EQ(order->lines[1].delqnt, 0);
  // A number no order holds loads as an empty optional, not as a default header.
  EXPECT_FALSE(LoadOrder(ordno + 1));
}

// Both an empty code and an unknown code give the same single box and leave h.ordno at 0, so
// neither table gains a row.
TEST_F(OrderStoreTest, TheFirstLineWithoutARegisteredCustomerIsRefusedAndWritesNothing) {
  // An edited find-box text leaves the code empty; a stale code names nobody.
  for (const QString& code : {QString(), QStringLiteral("ZZ9999")}) {
    SCOPED_TRACE(code.toStdString());
    // Cleared per case so the box list holds only this case's refusal.
    seam.boxes.clear();
    OrderHeader h = newHeader();
    h.ccode = code;
    OrderLine l = line();
    EXPECT_FALSE(SaveNewOrderLine(h, l));
    EXPECT_EQ(h.ordno, 0);
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("먼저 거래처를 선택하세요.")});
    EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
    EXPECT_EQ(count(QStringLiteral("ordbook_d")), 0);
  }
}

// The header of a new order takes only what its fields hold; a refusal
// writes neither header nor line.
TEST_F(OrderStoreTest, ANewHeaderWithAnImpossibleDateOrCodeIsRefused) {
  // Each case breaks one field of an otherwise valid sales header. State 3 is refused because a
  // new order is only offered states 0 and 1, as the offered-states test shows.
  const QString badDate = QStringLiteral("날짜를 정확히 입력하세요.");
  const struct {
    const char* what;
    void (*fault)(OrderHeader&);
    QString refusal;
  } cases[] = {
      {"a day February lacks", [](OrderHeader& h) { h.orddate = QStringLiteral("2026-02-30"); },
       badDate},
      {"the zero date", [](OrderHeader& h) { h.orddate = QStringLiteral("0000-00-00"); }, badDate},
      {"no order date", [](OrderHeader& h) { h.orddate.clear(); }, badDate},
      {"a delivery on the 32nd", [](OrderHeader& h) { h.deldate = QStringLiteral("2026-12-32"); },
       badDate},
      {"a side of neither", [](OrderHeader& h) { h.part = 2; },
       QStringLiteral("발주와 수주 외의 주문은 저장할 수 없습니다.")},
      {"a route of neither", [](OrderHeader& h) { h.route = 5; },
       QStringLiteral("선택할 수 없는 주문유형입니다.")},
      {"a state no new order has", [](OrderHeader& h) { h.ordstate = 3; },
       QStringLiteral("선택할 수 없는 진행상태입니다.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.boxes.clear();
    OrderHeader h = newHeader();
    // The fault runs on a fresh header each time, so earlier cases cannot leak into later ones.
    c.fault(h);
    OrderLine l = line();
    EXPECT_FALSE(SaveNewOrderLine(h, l));
    EXPECT_EQ(h.ordno, 0);
    EXPECT_EQ(seam.boxTexts(), QStringList{c.refusal});
    EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
    EXPECT_EQ(count(QStringLiteral("ordbook_d")), 0);
  }
}

// RefuseWrites makes the line insert fail after the header insert has run in the same transaction.
// The rollback must remove the header too, h.ordno is left at 0, and exactly one box reports it.
TEST_F(OrderStoreTest, AFailedLineTakesItsNewHeaderWithIt) {
  ASSERT_TRUE(RefuseWrites(QStringLiteral("ordbook_d"), QStringLiteral("INSERT")));
  OrderHeader h = newHeader();
  OrderLine l = line();
  EXPECT_FALSE(SaveNewOrderLine(h, l));
  EXPECT_EQ(h.ordno, 0);
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
}

// The next seq is one past the highest stored. Deleting seq 3 of 1–3 leaves a maximum of 2, so 3
// is given again; deleting 2 leaves 3 as the maximum, so the next is 4.
TEST_F(OrderStoreTest, ALineNumberIsGivenAgainOnlyWhenItWasTheHighest) {
  struct Case {
    int deleted;
    int next;
  };
  // deleted is the seq removed; next is the seq the following line must get.
  for (const Case c : {Case{3, 3}, Case{2, 4}}) {
    SCOPED_TRACE(c.deleted);
    OrderHeader h = newHeader();
    for (int i = 0; i < 3; ++i) {
      OrderLine l = line();
      ASSERT_TRUE(SaveNewOrderLine(h, l));
      EXPECT_EQ(l.seq, i + 1);
    }
    ASSERT_TRUE(DeleteOrderLine(h.ordno, c.deleted));
    OrderLine l = line();
    ASSERT_TRUE(SaveNewOrderLine(h, l));
    EXPECT_EQ(l.seq, c.next);
  }
}

// Deleting the only line leaves the header in place. h.ordno still points at it, and the new line
// starts again at seq 1 with no second header.
TEST_F(OrderStoreTest, ALineTypedAfterEveryLineWasDeletedJoinsTheOrderShown) {
  OrderHeader h = newHeader();
  OrderLine l = line();
  ASSERT_TRUE(SaveNewOrderLine(h, l));
  ASSERT_TRUE(DeleteOrderLine(h.ordno, 1));
  const int ordno = h.ordno;
  OrderLine again = line("P2");
  ASSERT_TRUE(SaveNewOrderLine(h, again));
  EXPECT_EQ(h.ordno, ordno);
  EXPECT_EQ(again.seq, 1);
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 1);
}

// The cases run in order on the same line, and each string shows all writes so far. An empty
// quantity stores 0, "1,234.5" loses its grouping comma as 1234.5, a blank price stores 0, and a
// remark with a quote and SQL comment characters is kept verbatim.
TEST_F(OrderStoreTest, EachCellIsWrittenAsTyped) {
  const int ordno = storeOrder(1);
  struct Case {
    OrderLineCell cell;
    QString text;
    QString stored;
  };
  const QList<Case> cases{
      {OrderLineCell::Quantity, QString(), QStringLiteral("1:P1/볼펜/0.5mm/0/1000//0/0")},
      {OrderLineCell::Quantity, QStringLiteral("1,234.5"),
       QStringLiteral("1:P1/볼펜/0.5mm/1234.5/1000//0/0")},
      {OrderLineCell::Price, QStringLiteral(" "), QStringLiteral("1:P1/볼펜/0.5mm/1234.5/0//0/0")},
      {OrderLineCell::Price, QStringLiteral("850"),
       QStringLiteral("1:P1/볼펜/0.5mm/1234.5/850//0/0")},
      {OrderLineCell::Remark, QStringLiteral("급함'; --"),
       QStringLiteral("1:P1/볼펜/0.5mm/1234.5/850/급함'; --/0/0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_TRUE(UpdateOrderLineCell(ordno, 1, c.cell, c.text));
    EXPECT_EQ(storedLines(ordno), c.stored);
  }
  // A text that is no number is told and writes nothing.
  for (const char* text : {"12원", "nan", "inf", "1e5"}) {
    SCOPED_TRACE(text);
    seam.boxes.clear();
    EXPECT_FALSE(UpdateOrderLineCell(ordno, 1, OrderLineCell::Price, QString::fromUtf8(text)));
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("숫자를 입력하세요.")});
  }
  EXPECT_EQ(storedLines(ordno), cases.last().stored);
  // A number past what the books keep fails the write with the reason.
  seam.boxes.clear();
  // 1,000,000,000,000 is one past the 999,999,999,999 the box must name, so the write fails with
  // that reason and nothing is stored.
  EXPECT_FALSE(
      UpdateOrderLineCell(ordno, 1, OrderLineCell::Quantity, QStringLiteral("1,000,000,000,000")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("999,999,999,999")));
  EXPECT_EQ(storedLines(ordno), cases.last().stored);
}

// Changing the product replaces code, name, size, quantity and price with what the screen shows.
// The remark comes out empty and the delivery fields stay 0.
TEST_F(OrderStoreTest, AnotherProductWritesTheWholeLineAsShown) {
  const int ordno = storeOrder(1);
  OrderLine shown = line("P2", 1, 2000);
  shown.seq = 1;
  ASSERT_TRUE(UpdateOrderLineProduct(ordno, shown));
  EXPECT_EQ(storedLines(ordno), QStringLiteral("1:P2/공책/A4/1/2000//0/0"));
}

// A size typed for 볼펜 that matches no product gives the code "000000". "0.5MM" matches P1
// regardless of case, yet the size is stored as typed. Quantity 10 and price 1000 stay untouched,
// and the found code comes back through pcode.
TEST_F(OrderStoreTest, AHandTypedSizeTakesTheCodeOfItsProduct) {
  const int ordno = storeOrder(1);
  QString pcode;
  ASSERT_TRUE(
      UpdateOrderLineNorm(ordno, 1, QStringLiteral("볼펜"), QStringLiteral("1.0mm"), pcode));
  EXPECT_EQ(pcode, QStringLiteral("000000"));
  EXPECT_EQ(storedLines(ordno), QStringLiteral("1:000000/볼펜/1.0mm/10/1000//0/0"));
  ASSERT_TRUE(
      UpdateOrderLineNorm(ordno, 1, QStringLiteral("볼펜"), QStringLiteral("0.5MM"), pcode));
  EXPECT_EQ(pcode, QStringLiteral("P1"));
  EXPECT_EQ(storedLines(ordno), QStringLiteral("1:P1/볼펜/0.5MM/10/1000//0/0"));
}

TEST_F(OrderStoreTest, ACellWriteThatFailsOrFindsNoLineReportsFailure) {
  const int ordno = storeOrder(1);
  const QString before = storedLines(ordno);
  // Deleted on another workstation meanwhile.
  ExecOrThrow(QStringLiteral("INSERT INTO ordbook_d (ordno, seq) VALUES (?, 2)"), {ordno});
  ExecOrThrow(QStringLiteral("DELETE FROM ordbook_d WHERE seq = 2"));
  EXPECT_FALSE(UpdateOrderLineCell(ordno, 2, OrderLineCell::Quantity, QStringLiteral("5")));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당 주문내역을 찾을 수 없습니다.")});

  // The database refuses the statement: one box, after the rollback.
  seam.boxes.clear();
  // With UPDATE refused on ordbook_d, the product write and the cell write both fail, each with
  // its own box. The stored lines stay as they were.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("ordbook_d"), QStringLiteral("UPDATE")));
  OrderLine shown = line("P2", 1, 2000);
  shown.seq = 1;
  EXPECT_FALSE(UpdateOrderLineProduct(ordno, shown));
  EXPECT_FALSE(UpdateOrderLineCell(ordno, 1, OrderLineCell::Quantity, QStringLiteral("5")));
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(storedLines(ordno), before);
}

// The stored state 2 counts, not the 0 the screen's header carries. Adding a line, editing a cell,
// changing the size and deleting a line are all refused: the first three with the edit text, the
// delete with its own text.
TEST_F(OrderStoreTest, AStateSetElsewhereFreezesTheLinesOfTheOrderShown) {
  const int ordno = storeOrder(2);
  const QString before = storedLines(ordno);
  // Another workstation accepted the sales order after this one showed it.
  ExecOrThrow(QStringLiteral("UPDATE ordbook_m SET ordstate = 2 WHERE ordno = ?"), {ordno});
  OrderHeader h = LoadOrder(ordno)->header;
  h.ordstate = 0;  // as the screen still shows it
  OrderLine l = line();
  QString pcode;
  EXPECT_FALSE(SaveNewOrderLine(h, l));
  EXPECT_FALSE(UpdateOrderLineCell(ordno, 1, OrderLineCell::Price, QStringLiteral("1")));
  EXPECT_FALSE(UpdateOrderLineNorm(ordno, 1, QStringLiteral("볼펜"), QStringLiteral("x"), pcode));
  EXPECT_FALSE(DeleteOrderLine(ordno, 1));
  EXPECT_EQ(seam.boxTexts(), (QStringList{OrderFrozenEditText(), OrderFrozenEditText(),
                                          OrderFrozenEditText(), OrderFrozenDeleteText()}));
  EXPECT_EQ(storedLines(ordno), before);
  // The whole order still goes, its lines with it.
  EXPECT_TRUE(DeleteOrder(ordno));
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
  EXPECT_EQ(count(QStringLiteral("ordbook_d")), 0);
}

// A purchase order at state 0 may move straight to 4, an empty delivery date clears it, and the
// remark keeps its quote. None of these writes shows a box.
TEST_F(OrderStoreTest, HeaderWritesAreCheckedAndNeverStepTheStateBack) {
  const int ordno = storeOrder(1, 0);
  EXPECT_TRUE(UpdateOrderHeader(ordno, OrderHeaderField::OrdDate, QStringLiteral("2026-12-01")));
  EXPECT_TRUE(UpdateOrderHeader(ordno, OrderHeaderField::DelDate, QString()));
  EXPECT_TRUE(UpdateOrderHeader(ordno, OrderHeaderField::Remark, QStringLiteral("문 앞'")));
  EXPECT_TRUE(UpdateOrderHeader(ordno, OrderHeaderField::Route, QStringLiteral("1")));
  EXPECT_TRUE(UpdateOrderHeader(ordno, OrderHeaderField::State, QStringLiteral("4")));
  EXPECT_EQ(storedHeader(ordno), QStringLiteral("0/1/4/1/C1/2026-12-01//2612121030/문 앞'"));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Refusals: a state stepped back, not of the side or no number, a route
  // of neither kind, a date that is no date, an empty order date; the
  // stored values stay.
  const struct {
    OrderHeaderField field;
    const char* value;
    QString refusal;
  } refused[] = {
      {OrderHeaderField::State, "1", QStringLiteral("선택할 수 없는 진행상태입니다.")},
      {OrderHeaderField::State, "abc", QStringLiteral("선택할 수 없는 진행상태입니다.")},
      {OrderHeaderField::Route, "2", QStringLiteral("선택할 수 없는 주문유형입니다.")},
      {OrderHeaderField::Route, "abc", QStringLiteral("선택할 수 없는 주문유형입니다.")},
      {OrderHeaderField::OrdDate, "2026-13-01", QStringLiteral("날짜를 정확히 입력하세요.")},
      {OrderHeaderField::OrdDate, "", QStringLiteral("날짜를 정확히 입력하세요.")},
      {OrderHeaderField::DelDate, "0000-00-00", QStringLiteral("날짜를 정확히 입력하세요.")},
  };
  // With state 4 stored, "1" would step back and "abc" is no state at all. Route 2 is neither 0
  // nor 1. An empty delivery date was accepted above, but an empty order date and the zero
  // delivery date are not.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.value);
    seam.boxes.clear();
    EXPECT_FALSE(UpdateOrderHeader(ordno, c.field, QString::fromLatin1(c.value)));
    EXPECT_EQ(seam.boxTexts(), QStringList{c.refusal});
  }
  // After every refusal the header string is unchanged.
  EXPECT_EQ(storedHeader(ordno), QStringLiteral("0/1/4/1/C1/2026-12-01//2612121030/문 앞'"));

  // A failed state write reports failure and leaves the stored state.
  seam.boxes.clear();
  // A sales order at state 0 is offered 2, so this failure comes only from the refused UPDATE, and
  // the stored state stays 0.
  const int other = storeOrder(1, 1);
  ASSERT_TRUE(RefuseWrites(QStringLiteral("ordbook_m"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(UpdateOrderHeader(other, OrderHeaderField::State, QStringLiteral("2")));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(
      value(QStringLiteral("SELECT ordstate FROM ordbook_m WHERE ordno = ?"), {other}).toInt(), 0);
  // An order deleted elsewhere.
  seam.boxes.clear();
  // other + 100 was never made and stands for an order deleted elsewhere; the box names that
  // number.
  EXPECT_FALSE(UpdateOrderHeader(other + 100, OrderHeaderField::Remark, QStringLiteral("x")));
  EXPECT_EQ(seam.boxTexts(), QStringList{OrderNotFoundText(other + 100)});
}

// Unstored orders of either side are offered 0 and 1. Stored purchase orders move forward through
// 0, 1, 4, and stored sales orders through 0, 2, 3. A stored sales order at 1 is offered only 2
// and 3, not its own state. The last state of each side offers only itself.
TEST_F(OrderStoreTest, TheStatesOfferedFollowTheSideAndNeverGoBack) {
  struct Case {
    int part;
    int state;
    bool stored;
    QList<int> offered;
  };
  const QList<Case> cases{
      {0, 0, false, {0, 1}}, {1, 0, false, {0, 1}}, {0, 0, true, {0, 1, 4}},
      {0, 1, true, {1, 4}},  {0, 4, true, {4}},     {1, 0, true, {0, 2, 3}},
      {1, 1, true, {2, 3}},  {1, 2, true, {2, 3}},  {1, 3, true, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << "/" << c.state << "/" << c.stored);
    EXPECT_EQ(OfferedOrderStates(c.part, c.state, c.stored), c.offered);
  }
  // Lines freeze from state 2 upward, so states 0 and 1 stay editable.
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(OrderLinesFrozen(s), s >= 2) << s;
  EXPECT_EQ(OrderFrozenEditText(),
            QStringLiteral("이미 접수과정을 거친 자료는 추가나 수정을 할 수 없습니다."));
  EXPECT_EQ(OrderFrozenDeleteText(),
            QStringLiteral("이미 접수과정을 거친 자료는 삭제를 할 수 없습니다."));
}

// 완납 shows no number even when 12 of 10 went out. 취소, 보관 and 연기 show the rest, ordqnt minus
// delqnt, such as 10 − 7.5 = 2.5 for 연기.
TEST_F(OrderStoreTest, ALinesDeliveryStateReadsAsTheEditorShowsIt) {
  struct Case {
    int deltype;
    double ordqnt, delqnt;
    QString text;
  };
  const QList<Case> cases{{0, 10, 0, QStringLiteral("미납")},
                          {1, 10, 12, QStringLiteral("완납")},
                          {2, 10, 4, QStringLiteral("취소(6)")},
                          {3, 10, 6, QStringLiteral("보관(4)")},
                          {4, 10, 7.5, QStringLiteral("연기(2.5)")}};
  for (const Case& c : cases)
    EXPECT_EQ(OrderLineStateText(c.deltype, c.ordqnt, c.delqnt), c.text) << c.deltype;
}

// Two orders with 2 and 3 lines. Deleting the second must leave exactly the first one's 2 lines.
TEST_F(OrderStoreTest, DeletingAnOrderTakesOnlyItsOwnLines) {
  const int kept = storeOrder(2);
  const int gone = storeOrder(3);
  ASSERT_TRUE(DeleteOrder(gone));
  EXPECT_EQ(count(QStringLiteral("ordbook_d")), 2);
  EXPECT_EQ(count(QStringLiteral("ordbook_d"), QStringLiteral("ordno = ?"), {kept}), 2);
  // Gone meanwhile: told, nothing reported as deleted.
  EXPECT_FALSE(DeleteOrder(gone));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("삭제도중 오류가 발생하였습니다.")});
}

// The source is a sales order set directly to route 1 and state 3. The clock moves to 2026-12-14
// 09:05, so the new ordtime "2612140905" differs from the source's.
TEST_F(OrderStoreTest, ARemainderOrderCarriesTheRestOfTheLineInTheCallersTransaction) {
  const int ordno = storeOrder(2, 1);
  ExecOrThrow(QStringLiteral("UPDATE ordbook_m SET route = 1, ordstate = 3 WHERE ordno = ?"),
              {ordno});
  seam.clock = QDateTime(QDate(2026, 12, 14), QTime(9, 5));
  struct Case {
    int deltype;
    QString date;
    QString header;
    QString line;
  };
  // Both remainders copy part, route, customer and order date, and start at state 0 with one line
  // holding the rest, 4, at the source line's price 1000. Only the postponed one (deltype 4) takes
  // the given date as its due date; the kept one (deltype 3) leaves it empty. The remark names
  // which kind it is.
  const QList<Case> cases{
      {3, QStringLiteral("2026-12-30"), QStringLiteral("1/1/0/1/C1/2026-12-12//2612140905/"),
       QStringLiteral("1:P2/공책/A4/4/1000/보관된 주문/0/0")},
      {4, QStringLiteral("2026-12-30"),
       QStringLiteral("1/1/0/1/C1/2026-12-12/2026-12-30/2612140905/"),
       QStringLiteral("1:P2/공책/A4/4/1000/연기된 주문/0/0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deltype);
    int made = 0;
    // CreateRemainderOrder writes inside the caller's transaction, here the one RunWriteAction
    // opens.
    ASSERT_TRUE(RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
      made = CreateRemainderOrder(ordno, 2, 1, c.deltype, 4, c.date);
      return true;
    }));
    // The new order number is above the source's.
    ASSERT_GT(made, ordno);
    EXPECT_EQ(storedHeader(made), c.header);
    EXPECT_EQ(storedLines(made), c.line);
  }
  // Inside a transaction that rolls back, nothing of it stays.
  const int orders = count(QStringLiteral("ordbook_m"));
  // Returning false rolls back RunWriteAction's transaction, and the order made inside it goes
  // too, so the header count is unchanged.
  EXPECT_FALSE(RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
    EXPECT_GT(CreateRemainderOrder(ordno, 1, 1, 3, 2, QString()), 0);
    return false;
  }));
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), orders);
  // A line that is not there gives no order, nor does a rest that cannot
  // make one.
  EXPECT_EQ(CreateRemainderOrder(ordno, 9, 1, 3, 2, QString()), 0);
  EXPECT_EQ(CreateRemainderOrder(ordno, 1, 1, 2, 2, QString()), 0);
  EXPECT_EQ(CreateRemainderOrder(ordno, 1, 1, 3, -999'999'990, QString()), 0);
  EXPECT_EQ(CreateRemainderOrder(ordno, 1, 1, 4, 2, QStringLiteral("2026-12-32")), 0);
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), orders);
}

}  // namespace
