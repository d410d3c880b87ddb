#include "common/numbers.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "documents/statements/statement_format.h"
#include "documents/statements/statement_run.h"
#include "platform/interaction.h"
#include "printing/print_engine.h"

// The 8 cm receipt roll (paper style 9): one column of 42 bytes at the left
// edge, no form, no page breaks. The supplier and the issue date always
// print; phones, the account note and line remarks never.

namespace {

const QString kRule = QString(42, QLatin1Char('-'));

}  // namespace

void DealListRun::PrnPGHeader_Roll(const QString& dateText, const QString& serialText) {
  const DocumentParty& s = m_print.supplier;
  text(1, 14, QStringLiteral("거래명세표"), 14, true);
  text(3, 1, QStringLiteral("*상    호: ") + s.compname, 9);
  text(4, 1, QStringLiteral("*주    소: ") + s.addr1, 9);
  text(5, 1, QString(11, QLatin1Char(' ')) + s.addr2, 9);
  text(6, 1, QStringLiteral("*등록번호: ") + s.compsn, 9);
  text(7, 1, QStringLiteral("*대 표 자: ") + s.ceoname, 9);
  text(8, 1, QStringLiteral("*전화번호: ") + s.telno1, 9);
  text(10, 1, QStringLiteral("*거 래 처: ") + m_cust.compname, 12);
  text(12, 1,
       QStringLiteral("*거래일자: ") + DateText(dateText, QStringLiteral("yyyy.MM.dd")) +
           QStringLiteral("  *거래번호: ") + serialText.trimmed(),
       9);
  text(13, 1, kRule, 9);
  text(14, 1, QStringLiteral("상품명          수량     단가     금액"), 9);
  text(15, 1, kRule, 9);
}

void DealListRun::PrnPGDetails_Roll() {
  const QString name = m_sSeq + m_sDate + m_sBCode + AppendParen(m_sPName, m_sPNorm);
  // The name is cut to its 14 bytes; the numbers are never cut and push
  // the rest of the line on instead.
  text(lineRow(m_iLineNo), 1,
       rpad(name, 14, QStringLiteral(" ")) + PadNumeral(m_sQnt, 5) +
           PadNumeral(FormatNum(m_dPrice, g_nPriDec, true, false), 10) +
           PadNumeral(AmountText0(m_dAmount + m_dTax), 10),
       9);
}

void DealListRun::PrnPGFooter_Roll(double curBaln, double prevBaln, int nLines) {
  QStringList rows;
  rows << kRule;
  // The day's sales before the discount, which the next row takes off:
  // folded into the lines, the discount has already left their supply
  // amounts and VAT.
  rows << QStringLiteral("*당일매출: ") + PadNumeral(AmountText0(m_dTotAmt + m_dTotDC), 11);
  rows << QStringLiteral("*할    인: ") + PadNumeral(AmountText0(m_dTotDC), 11);
  if (m_o.receivables) {
    rows << QStringLiteral("*전일미수: ") + PadNumeral(AmountText0(prevBaln), 11);
    rows << QStringLiteral("*수    금: ") +
                (m_o.receipts ? PadNumeral(AmountText0(receipts()), 11) : QString());
    rows << QStringLiteral("*미수잔액: ") + PadNumeral(AmountText0(curBaln), 11);
  }
  rows << kRule;
  rows << QStringLiteral("*발행일시: ") + Seam().now().toString(QStringLiteral("yyyy.MM.dd HH:mm"));
  int r = nLines + 16;
  for (const QString& row : rows) text(r++, 1, row, 9);
  m_lastRowOfPage = r - 1;
}
