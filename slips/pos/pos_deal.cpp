#include "slips/pos/pos_deal.h"

#include <QRegularExpression>

#include "business/vat.h"
#include "core/database.h"
#include "core/session.h"

double PosDeal::total() const {
  double sum = 0;
  for (const PosLine& line : lines) sum += line.total();
  return sum;
}

QString FormatDealNo(const QString& deallistno) {
  if (deallistno.size() != 12) return deallistno;
  return deallistno.left(2) + QLatin1Char('-') + deallistno.mid(2, 2) + QLatin1Char('-') +
         deallistno.mid(4, 2) + QLatin1Char(' ') + deallistno.mid(6, 2) + QLatin1Char(' ') +
         deallistno.mid(8);
}

QString ConvBarCode(const QString& text) {
  return text.startsWith(QLatin1Char('&')) ? text.mid(1) : text;
}

PosEntry ParsePosEntry(const QString& typed) {
  PosEntry entry;
  entry.text = ConvBarCode(typed);
  // Digits with at most one decimal point: what a cashier types for a
  // quantity. A product code of digits below 1000 is taken as one too.
  static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
  if (number.match(entry.text).hasMatch()) {
    const double value = entry.text.toDouble();
    if (value < 1000) {
      entry.kind = PosEntry::Quantity;
      entry.quantity = value;
    }
  }
  return entry;
}

std::optional<PosProduct> FindScannedProduct(const QString& text, const QString& ccode) {
  if (text.isEmpty()) return std::nullopt;
  // The product first, by its barcode's index or its key, then its class
  // and its prices at the place by their keys (SQLite joins in the order
  // CROSS JOIN names); the second row only tells that the text is not one
  // product's.
  DbQuery row(
      QStringLiteral("SELECT p.code, p.name, p.norm, p.bcode, d.saleprice,"
                     " CASE WHEN p.taxmode = 0 THEN 0"
                     " ELSE COALESCE((SELECT taxmode FROM customer WHERE code = ?), 0) END"
                     " FROM product_m AS p CROSS JOIN pclass AS c CROSS JOIN product_d AS d"
                     " WHERE (p.bcode = ? OR p.code = ?) AND p.hidden = 0 AND c.code = p.classcode"
                     " AND d.pcode = p.code AND d.ocode = ? LIMIT 2"),
      {ccode, text, text, int(g_iOCode)});
  if (!row.next()) return std::nullopt;
  PosProduct product{row.text(0), row.text(1),   row.text(2),
                     row.text(3), row.number(4), int(row.number(5))};
  if (row.next()) return std::nullopt;
  return product;
}

PosLine NewPosLine(const PosProduct& product, int scode) {
  PosLine line;
  line.pcode = product.code;
  line.bcode = product.bcode;
  line.pname = product.name;
  line.pnorm = product.norm;
  line.price = product.price;
  line.scode = scode;
  line.vatType = product.vatType;
  SetLineQnt(line, 1);
  return line;
}

void SetLineQnt(PosLine& line, double qnt) {
  line.qnt = qnt;
  SplitSupplyVAT(line.vatType, line.qnt, line.price, line.amount, line.tax);
}

QString NoDealNumberText() { return QStringLiteral("거래번호가 없습니다."); }
QString NoLineCodeText() { return QStringLiteral("전표번호를 찾을 수 없습니다."); }
QString NoDealRowsText() { return QStringLiteral("입력된 거래자료가 없습니다."); }
QString NoCustomerText() { return QStringLiteral("고객명을 먼저 입력하세요."); }
QString DealNotFoundText(const QString& deallistno) {
  return QStringLiteral("판매 자료를 찾을 수 없습니다.(거래번호:") + deallistno + QLatin1Char(')');
}
