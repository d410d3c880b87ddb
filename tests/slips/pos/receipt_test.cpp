/*
 * Tests of the POS receipt printer. Each test builds a PosReceipt, either by hand with twoLines or
 * from a deal saved through the PosTest database. It prints the receipt through PrnRcpt or
 * ReprintDealReceipt into a RecordedOutput and flattens every print op into "row col size text" on
 * a grid of six rows and fifteen columns an inch. The expected listings pin where the header,
 * items, sums, payment and closing lines fall, and the paper height follows from the last row
 * used. from() cuts a listing down to the rows at or below a given row, so the later tests compare
 * only the blocks they vary.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pos_fixture.h"
#include "slips/pos/pos_receipt.h"
#include "tests/printing/recorded_output.h"

namespace {

// A receipt of two lines: two pens with VAT, and a tax-free water, paid in
// cash with change.
PosReceipt twoLines(int kind) {
  // Built in memory with no database read; kind picks the layout, and the tests use 1 for the
  // simple receipt, 2 for the cash-receipt block and 3 for the card slip.
  PosReceipt r;
  r.kind = kind;
  r.office =
      ReceiptOffice{"벨무어상사", "서울시 중구", "1-1", "123-45-67890", "김대표", "02-123-4567"};
  r.userName = QStringLiteral("홍길동");
  r.saleTime = QStringLiteral("20051225 10:30:00");
  r.dealNo = QStringLiteral("05-08-25 01 0001");
  PosLine pen;
  pen.pname = QStringLiteral("볼펜");
  pen.pnorm = QStringLiteral("0.7mm");
  pen.qnt = 2;
  pen.price = 1000;
  // The pen's 2 000 is split into 1 818 supply and 182 VAT; the taxed-goods row then prints 2,918,
  // which is 1 818 plus the water's 1 100.
  pen.amount = 1818;
  pen.tax = 182;
  // The water carries no tax, and the listing marks its name with a leading "*".
  PosLine water;
  water.pname = QStringLiteral("생수");
  water.qnt = 1;
  water.price = 1100;
  water.amount = 1100;
  r.lines = {pen, water};
  // due 3 100 = 2 000 + 1 100; change 1 900 = 5 000 received - 3 100.
  r.due = 3100;
  r.received = 5000;
  r.change = 1900;
  r.cash = 3100;
  r.answer.approvalNo = QStringLiteral("12345678");
  // The approved amount is space-padded text; the cash-receipt block prints it as "3,100".
  r.answer.amount = QStringLiteral("3100    ");
  return r;
}

class ReceiptTest : public PosTest {
 protected:
  // The receipt's texts as "row col size text", as the text grid places
  // them (six rows and fifteen columns an inch).
  QStringList print(const PosReceipt& r) {
    // Clearing first leaves only this print's job in delivered; when there is not exactly one job,
    // an empty list comes back, so the comparison fails instead of reading the wrong job.
    output.delivered.clear();
    EXPECT_TRUE(PrnRcpt(r));
    QStringList rows;
    if (output.delivered.size() != 1) return rows;
    // Positions are in inches, so y1 = 16/6 becomes row 16 and x1 = 28/15 becomes column 28;
    // lround absorbs floating-point error.
    for (const PrintedPage& page : output.delivered[0].pages)
      for (const PrintOp& op : page.ops)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(std::lround(op.y1 * 6))
                    .arg(std::lround(op.x1 * 15))
                    .arg(op.font.size)
                    .arg(op.text);
    return rows;
  }
  static QStringList from(const QStringList& rows, int firstRow) {
    QStringList out;
    for (const QString& r : rows)
      if (r.section(QLatin1Char(' '), 0, 0).toInt() >= firstRow) out << r;
    return out;
  }

  RecordedOutput output;
};

// Rules print as 40 dashes.
const QString kRule = QString(40, QLatin1Char('-'));

// The simple receipt line by line: the header, the items (a tax-free one
// marked), the sums, the payment, the closing lines; on a roll 80 mm wide
// and as tall as its rows.
TEST_F(ReceiptTest, TheSimpleReceiptLineByLine) {
  const QStringList rows = print(twoLines(1));
  EXPECT_EQ(rows, (QStringList{
                      "1 7 16 벨무어상사",
                      "5 0 9 *상    호: 벨무어상사",
                      "6 0 9 *주    소: 서울시 중구 1-1",
                      "7 0 9 *등록번호: 123-45-67890",
                      "8 0 9 *대 표 자: 김대표",
                      "9 0 9 *전화번호: 02-123-4567",
                      "10 0 9 *담 당 자: 홍길동",
                      "11 0 9 *판매일자: 20051225 10:30:00",
                      "12 0 9 *거래번호: 05-08-25 01 0001",
                      "13 0 9 " + kRule,
                      "14 0 9 상품명/규격   수량     단가     금액",
                      "15 0 9 " + kRule,
                      "16 0 9 볼펜(0.7mm)       ",
                      "16 13 9     2",
                      "16 17 9      1,000",
                      "16 28 9      2,000",
                      "17 0 9 *생수             ",
                      "17 13 9     1",
                      "17 17 9      1,100",
                      "17 28 9      1,100",
                      "18 0 9 " + kRule,
                      "19 0 9 소     계",
                      "19 28 9      3,100",
                      "20 0 9 " + kRule,
                      "21 0 9 부가세 과세 물품가액",
                      "21 28 9      2,918",
                      "22 0 9 부       가       세",
                      "22 28 9        182",
                      "23 0 9 " + kRule,
                      "24 0 9 청구금액",
                      "24 28 9       3100",
                      "25 0 9 받은금액",
                      "25 28 9       5000",
                      "26 0 9 거스름돈",
                      "26 28 9       1900",
                      "27 0 9 " + kRule,
                      "28 0 16 현    금",
                      "28 19 16        3,100",
                      "30 0 16 신용카드",
                      "31 0 9 " + kRule,
                      "32 0 9 정성을 다하겠습니다.",
                      "33 0 9 결제취소시 반드시 영수증을 지참해",
                      "34 0 9 주시기 바랍니다.",
                  }));
  ASSERT_EQ(output.delivered.size(), 1u);
  // The roll is 80 mm wide; the last row is 34, so its height is 35 rows / 6 × 25.4 mm plus a 10
  // mm margin.
  EXPECT_EQ(output.delivered[0].paper, Paper::sized(80, 35 / 6.0 * 25.4 + 10));
}

// The cash-receipt block and the card slip, each between the payment and
// the closing lines; the numbers that identify the customer masked.
TEST_F(ReceiptTest, TheCashReceiptBlockAndTheCardSlip) {
  PosReceipt cash = twoLines(2);
  cash.idNo = QStringLiteral("8001011234560");
  // The cash-receipt block fills rows 32 to 39, which pushes the closing lines from rows 32–34
  // down to rows 41–43. The registration number keeps only its first six digits.
  EXPECT_EQ(from(print(cash), 31), (QStringList{
                                       "31 0 9 " + kRule,
                                       "32 8 9 <현금 영수증(소득공제)>",
                                       "33 0 9 " + kRule,
                                       "34 0 9 번    호 :",
                                       "34 11 9 800101-*******",
                                       "35 0 9 승인번호 :",
                                       "35 11 9 12345678",
                                       "36 0 9 승인금액 :",
                                       "36 11 9 3,100",
                                       "37 0 9 *         현금영수증상담센터        *",
                                       "38 0 9 *             Tel: 126              *",
                                       "39 0 9 *         www.hometax.go.kr         *",
                                       "40 0 9 " + kRule,
                                       "41 0 9 정성을 다하겠습니다.",
                                       "42 0 9 결제취소시 반드시 영수증을 지참해",
                                       "43 0 9 주시기 바랍니다.",
                                   }));

  PosReceipt card = twoLines(3);
  // Without a cash amount, row 28 beside 현금 stays empty and the card's 3 100 prints on row 30, on
  // the 신용카드 line.
  card.cash.reset();
  card.card = 3100;
  card.answer = {QStringLiteral("0000"),
                 QStringLiteral("12345678"),
                 QStringLiteral("국민카드      "),
                 QStringLiteral("123456789012345"),
                 QStringLiteral("A"),
                 QStringLiteral("0042"),
                 QStringLiteral("4111222233334444"),
                 QStringLiteral("2512"),
                 QStringLiteral("3100    ")};
  card.instalment = QStringLiteral("00");
  // The card slip prints at size 10. The card number shows as groups of four with the last group
  // masked, "2512" prints as "25월 12일 ", and instalment "00" prints as 일시불.
  const QStringList rows = print(card);
  EXPECT_FALSE(rows.contains(QStringLiteral("28 19 16        3,100")));
  EXPECT_TRUE(rows.contains(QStringLiteral("30 19 16        3,100")));
  EXPECT_EQ(from(rows, 31), (QStringList{
                                "31 0 10 " + kRule,
                                "32 0 10 카드번호 :",
                                "32 11 10 4111-2222-3333-****",
                                "33 0 10 유효기간 :",
                                "33 11 10 25월 12일 ",
                                "34 0 10 카 드 명 :",
                                "34 11 10 국민카드      ",
                                "35 0 10 가맹점NO :",
                                "35 11 10 123456789012345",
                                "36 0 10 결제금액 :",
                                "36 11 10 3,100",
                                "37 0 10 할부개월 :",
                                "37 11 10 일시불",
                                "38 0 10 승인번호 :",
                                "38 11 10 12345678",
                                "39 0 10 전표번호 :",
                                "39 11 10 A-0042",
                                "40 0 10 " + kRule,
                                "41 0 10 정성을 다하겠습니다.",
                                "42 0 10 결제취소시 반드시 영수증을 지참해",
                                "43 0 10 주시기 바랍니다.",
                            }));
  // No row may hold the card's last four digits.
  EXPECT_FALSE(rows.join(QString()).contains(QStringLiteral("4444")));
  // This layout ends at row 43, so the paper is 44 rows tall.
  EXPECT_EQ(output.delivered[0].paper, Paper::sized(80, 44 / 6.0 * 25.4 + 10));
}

// Without a business place the header lines are left out and nothing is
// asked; a deal without lines prints its sums as zeros.
TEST_F(ReceiptTest, NoBusinessPlaceAndNoLines) {
  PosReceipt r = twoLines(1);
  // With the office reset, rows 1 to 9 are dropped rather than closed up, so the first row printed
  // is still 10.
  r.office.reset();
  r.lines.clear();
  r.due = r.received = r.change = 0;
  r.cash = 0;
  const QStringList rows = print(r);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.first(), QStringLiteral("10 0 9 *담 당 자: 홍길동"));
  // Without item rows, everything below moves up two rows: the subtotal to 17, VAT to 22, the cash
  // line to 26 and the last closing line to 32.
  EXPECT_TRUE(rows.contains(QStringLiteral("17 28 9          0")));
  EXPECT_TRUE(rows.contains(QStringLiteral("22 28 9          0")));
  EXPECT_TRUE(rows.contains(QStringLiteral("26 19 16            0")));
  EXPECT_EQ(rows.last(), QStringLiteral("32 0 9 주시기 바랍니다."));
  // Leaving out the office must not raise any box.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A paid deal's receipt printed again: the deal's own date and what its
// receipts took, by card here and only in part.
TEST_F(ReceiptTest, AReprintShowsTheDealsDateAndWhatWasReceived) {
  // P1 at 1 000 and P2 at 2 500 make a deal of 3 500, and the one receipt of 2 000 is taken with
  // type 5, which the reprint shows on the card line.
  PosDeal deal = saved(QStringLiteral("C1"), {"P1", "P2"});
  ExecOrThrow(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, type,"
                             " deallistno) VALUES (1, '2005-08-25', 'C1', 2000, 5, ?)"),
              {deal.deallistno});
  output.delivered.clear();
  ASSERT_TRUE(ReprintDealReceipt(deal, ReadReceiptOffice()));
  QStringList rows;
  // This listing leaves out the font size, so its entries read "row col text".
  for (const PrintOp& op : output.delivered.at(0).pages.at(0).ops)
    rows << QStringLiteral("%1 %2 %3")
                .arg(std::lround(op.y1 * 6))
                .arg(std::lround(op.x1 * 15))
                .arg(op.text);
  // The sale time is the deal's own date, 2005-08-25 written as 20050825.
  EXPECT_TRUE(rows.contains(QStringLiteral("11 0 *판매일자: 20050825")))
      << rows.join('\n').toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("12 0 *거래번호: 05-08-25 01 0001")));
  // 청구금액 is the deal total of 3 500, and 받은금액 is the 2 000 received.
  EXPECT_TRUE(rows.contains(QStringLiteral("24 28       3500")));
  EXPECT_TRUE(rows.contains(QStringLiteral("25 28       2000")));
  EXPECT_TRUE(rows.contains(QStringLiteral("30 19        2,000")));
  // Row 28, the cash amount, must be absent, since nothing was paid in cash.
  EXPECT_FALSE(rows.join('\n').contains(QStringLiteral("\n28 19")));
  // Reprinting writes no receipt of its own, so only the inserted row remains.
  EXPECT_EQ(count(QStringLiteral("receive")), 1);
}

}  // namespace
