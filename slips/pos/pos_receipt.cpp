/*
 * Builds the counter's 40-column receipt and prints it. ReadReceiptOffice supplies the header and
 * ReceiptTimeNow the sale time. DrawPosReceipt lays every row out on an engine that is already
 * started, and pushes each row below the item table down by the number of lines. PrnRcpt wraps
 * that drawing in a print run of its own. ReprintDealReceipt rebuilds a simple receipt from a
 * stored deal and the receive rows summed for it.
 */
#include "slips/pos/pos_receipt.h"

#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/party.h"
#include "platform/interaction.h"
#include "printing/print_engine.h"
#include "slips/receipts/receipt_store.h"

namespace {

// One rule is exactly the receipt's 40-column width.
const QString kRule = QString(40, QLatin1Char('-'));
const QString kReceiptBlank = QStringLiteral(" ");

// The national cash-receipt help centre, printed in the block's frame.
const char* const kCashReceiptTel = "126";
const char* const kCashReceiptWeb = "www.hometax.go.kr";

// A number right-aligned in its field; one wider than the field prints
// whole, for a cut number would print another amount.
QString receiptNumeral(const QString& digits, short width) {
  // Shorter digits are padded on the left with kReceiptBlank up to the width, so columns end
  // flush; for example "1,000" in a field of 10 gets five blanks in front.
  return LenAnsi(digits) >= width ? digits : LPad(digits, width, kReceiptBlank);
}
QString amountText(double v) { return FormatNum(v, g_nAmtDec, true, true); }
QString wonText(double v) { return FormatNum(v, 0, true, true); }

// A line of the cash-receipt block: centred between the asterisks of a
// 37-byte frame.
QString framed(const QString& text) {
  // The odd leftover space goes after the text: "Tel: 126" is 8 long, so inner is 27, with 13
  // spaces before and 14 after, giving 37 characters between and including the asterisks.
  const int inner = 35 - LenAnsi(text);
  const int before = inner / 2;
  return QLatin1Char('*') + QString(before, QLatin1Char(' ')) + text +
         QString(inner - before, QLatin1Char(' ')) + QLatin1Char('*');
}

// The card number in three groups of four, the rest masked.
QString maskedCard(const QString& number) {
  // A number shorter than twelve characters leaves its later groups short or empty, but all three
  // dashes and the mask still print.
  return number.mid(0, 4) + QLatin1Char('-') + number.mid(4, 4) + QLatin1Char('-') +
         number.mid(8, 4) + QStringLiteral("-****");
}

// The registration number's first six digits, the rest masked.
QString maskedIdNo(const QString& idNo) { return idNo.left(6) + QStringLiteral("-*******"); }

QString instalmentText(const QString& months) {
  // "00" prints as the lump-sum word; any other month text prints as given.
  return months == QLatin1String("00") ? QStringLiteral("일시불") : months;
}

// The last row the receipt prints for `lines` rows.
int lastRow(int kind, int lines) { return (kind == 2 || kind == 3 ? 41 : 32) + lines; }

}  // namespace

std::optional<ReceiptOffice> ReadReceiptOffice() {
  DocumentParty p;
  // A party that cannot be read leaves the receipt without its header rather than failing the
  // print.
  if (!ReadDocumentParty(PartyTable::Office, int(g_iOCode), p)) return std::nullopt;
  return ReceiptOffice{p.compname, p.addr1, p.addr2, p.compsn, p.ceoname, p.telno1};
}

QString ReceiptTimeNow() { return Seam().now().toString(QStringLiteral("yyyyMMdd HH:mm:ss")); }

void DrawPosReceipt(PrintEngine& e, const PosReceipt& r) {
  const int n = int(r.lines.size());
  // Any kind other than 2 or 3 is drawn as the simple receipt, both here and in the paper height.
  const int kind = r.kind == 2 || r.kind == 3 ? r.kind : 1;
  // Rows are 1/6 inch, plus a 10 mm margin: kind 1 with 2 lines has last row 34, so (35 / 6) ×
  // 25.4 + 10 ≈ 158.2 mm.
  e.SetPaper(Paper::sized(80, (lastRow(kind, n) + 1) / 6.0 * 25.4 + 10));

  // Rows 1 to 9 stay blank without an office, so the rows after them keep their place.
  if (r.office) {
    const ReceiptOffice& o = *r.office;
    e.PrnText(1, 7, o.compname, 16);
    e.PrnText(5, 0, QStringLiteral("*상    호: ") + o.compname, 9);
    e.PrnText(6, 0, QStringLiteral("*주    소: ") + o.addr1 + QLatin1Char(' ') + o.addr2, 9);
    e.PrnText(7, 0, QStringLiteral("*등록번호: ") + o.compsn, 9);
    e.PrnText(8, 0, QStringLiteral("*대 표 자: ") + o.ceoname, 9);
    e.PrnText(9, 0, QStringLiteral("*전화번호: ") + o.telno1, 9);
  }
  e.PrnText(10, 0, QStringLiteral("*담 당 자: ") + r.userName, 9);
  e.PrnText(11, 0, QStringLiteral("*판매일자: ") + r.saleTime, 9);
  e.PrnText(12, 0, QStringLiteral("*거래번호: ") + r.dealNo, 9);
  e.PrnText(13, 0, kRule, 9);
  e.PrnText(14, 0, QStringLiteral("상품명/규격   수량     단가     금액"), 9);
  e.PrnText(15, 0, kRule, 9);

  double totals = 0, supply = 0, vat = 0;
  // Counting from 1 puts the first item on row 16, just under the rule on row 15.
  for (int i = 1; i <= n; ++i) {
    const PosLine& l = r.lines[size_t(i - 1)];
    // An asterisk marks lines that carry no tax.
    const QString mark = l.tax == 0 ? QStringLiteral("*") : QString();
    e.PrnText(15 + i, 0, rpad(mark + AppendParen(l.pname, l.pnorm), 18, kReceiptBlank), 9);
    e.PrnText(15 + i, 13, receiptNumeral(FormatNum(l.qnt, g_nQntDec, false, true), 5), 9);
    e.PrnText(15 + i, 17, receiptNumeral(FormatNum(l.price, g_nPriDec, true, true), 10), 9);
    e.PrnText(15 + i, 28, receiptNumeral(amountText(l.total()), 10), 9);
    // The subtotal sums line totals, while the two VAT rows split them into supply amount and tax.
    totals += l.total();
    supply += l.amount;
    vat += l.tax;
  }
  const auto row = [&e](int at, const QString& label, const QString& figure) {
    e.PrnText(at, 0, label, 9);
    e.PrnText(at, 28, receiptNumeral(figure, 10), 9);
  };
  e.PrnText(16 + n, 0, kRule, 9);
  row(17 + n, QStringLiteral("소     계"), amountText(totals));
  e.PrnText(18 + n, 0, kRule, 9);
  row(19 + n, QStringLiteral("부가세 과세 물품가액"), amountText(supply));
  row(20 + n, QStringLiteral("부       가       세"), amountText(vat));
  e.PrnText(21 + n, 0, kRule, 9);
  // The settlement figures use NumberToText, not the amount format with its decimals.
  row(22 + n, QStringLiteral("청구금액"), NumberToText(r.due));
  row(23 + n, QStringLiteral("받은금액"), NumberToText(r.received));
  row(24 + n, QStringLiteral("거스름돈"), NumberToText(r.change));
  e.PrnText(25 + n, 0, kRule, 9);
  e.PrnText(26 + n, 0, QStringLiteral("현    금"), 16);
  // A means that was not used leaves its label with no figure.
  if (r.cash) e.PrnText(26 + n, 19, receiptNumeral(wonText(*r.cash), 12), 16);
  e.PrnText(28 + n, 0, QStringLiteral("신용카드"), 16);
  if (r.card) e.PrnText(28 + n, 19, receiptNumeral(wonText(*r.card), 12), 16);

  // The optional blocks and the closing lines follow from here; each print advances at.
  int at = 29 + n;
  const auto labelled = [&e, &at](const QString& label, const QString& text, short size) {
    e.PrnText(at, 0, label, size);
    e.PrnText(at, 11, text, size);
    ++at;
  };
  // Only the leading number of the answer's amount text is printed, in whole won.
  const QString approvedAmount = wonText(LeadingNumber(r.answer.amount));
  if (kind == 2) {
    e.PrnText(at++, 0, kRule, 9);
    e.PrnText(at++, 8, QStringLiteral("<현금 영수증(소득공제)>"), 9);
    e.PrnText(at++, 0, kRule, 9);
    labelled(QStringLiteral("번    호 :"), maskedIdNo(r.idNo), 9);
    labelled(QStringLiteral("승인번호 :"), r.answer.approvalNo, 9);
    labelled(QStringLiteral("승인금액 :"), approvedAmount, 9);
    e.PrnText(at++, 0, QStringLiteral("*         현금영수증상담센터        *"), 9);
    e.PrnText(at++, 0, framed(QStringLiteral("Tel: ") + QLatin1String(kCashReceiptTel)), 9);
    e.PrnText(at++, 0, framed(QLatin1String(kCashReceiptWeb)), 9);
  } else if (kind == 3) {
    // The card slip and everything after it print at 10 points.
    e.PrnText(at++, 0, kRule, 10);
    labelled(QStringLiteral("카드번호 :"), maskedCard(r.answer.cardNumber), 10);
    labelled(QStringLiteral("유효기간 :"),
             r.answer.expiry.left(2) + QStringLiteral("월 ") + r.answer.expiry.right(2) +
                 QStringLiteral("일 "),
             10);
    labelled(QStringLiteral("카 드 명 :"), r.answer.company, 10);
    labelled(QStringLiteral("가맹점NO :"), r.answer.merchantNo, 10);
    labelled(QStringLiteral("결제금액 :"), approvedAmount, 10);
    labelled(QStringLiteral("할부개월 :"), instalmentText(r.instalment), 10);
    labelled(QStringLiteral("승인번호 :"), r.answer.approvalNo, 10);
    labelled(QStringLiteral("전표번호 :"),
             r.answer.slipFirst + QLatin1Char('-') + r.answer.slipSecond, 10);
  }
  // The closing lines keep the card slip's 10 points after it, and 9 otherwise.
  const short closing = kind == 3 ? 10 : 9;
  for (const QString& line :
       {kRule, QStringLiteral("정성을 다하겠습니다."),
        QStringLiteral("결제취소시 반드시 영수증을 지참해"), QStringLiteral("주시기 바랍니다.")})
    e.PrnText(at++, 0, line, closing);
}

bool PrnRcpt(const PosReceipt& receipt) {
  // Each print starts, draws, ends the document and restores the printer, in that order, inside
  // one run.
  return RunPrint(QStringLiteral("PrnRcpt"), QStringLiteral("FrmSlip_posrecv"), ActionHolder::Form,
                  PrintRoute::Queue, QStringLiteral("영수증"), [&](PrintEngine& e) {
                    e.PrnStart(nullptr, QString(), 0, 0, 1);
                    DrawPosReceipt(e, receipt);
                    e.EndDoc();
                    e.PrnRestorePrinter();
                  });
}

bool ReprintDealReceipt(const PosDeal& deal, const std::optional<ReceiptOffice>& office) {
  PosReceipt r;
  r.kind = 1;
  r.office = office;
  r.userName = g_sUName;
  // The stored date is printed without its dashes, instead of the current time.
  r.saleTime = QString(deal.dealdate).remove(QLatin1Char('-'));
  r.dealNo = FormatDealNo(deal.deallistno);
  r.lines = deal.lines;
  // Change is left at 0: a reprint shows what was received, not what was handed back.
  r.due = deal.total();
  try {
    DbQuery paid(QStringLiteral("SELECT type, SUM(amount) FROM receive WHERE deallistno = ?"
                                " GROUP BY type ORDER BY type"),
                 {deal.deallistno});
    while (paid.next()) {
      const double amount = paid.number(1);
      r.received += amount;
      // Card rows add to the card figure and every other type to cash; value_or lets the first row
      // of either create the figure.
      std::optional<double>& beside = int(paid.number(0)) == kCashCard ? r.card : r.cash;
      beside = beside.value_or(0) + amount;
    }
  } catch (const DbException& e) {
    // When the read fails, the form error is shown and nothing is printed.
    ShowFormError(e.info(), QStringLiteral("btnPrnRcpt_Click"), QStringLiteral("FrmSlip_pos"));
    return false;
  }
  return PrnRcpt(r);
}
