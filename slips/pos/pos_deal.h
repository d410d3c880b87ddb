#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A counter sale (POS용 매출전표) as the counter holds it: a deal of lines.
// While the deal is new its lines live only here; its first save gives it
// a number and stores every line as an ordinary sales line (`sale`), and
// from then on every line and change is stored at once (pos_store.h).

// One line of the deal.
struct PosLine {
  QString code;  // sale.code; empty while the line is only on the counter ("*")
  QString pcode;
  QString bcode;  // the product's barcode, name and norm as the counter shows them
  QString pname;
  QString pnorm;
  double qnt = 0;
  double price = 0;
  double amount = 0;  // supply amount
  double tax = 0;     // VAT
  double dc = 0;      // 0 on the counter; a loaded line brings its own
  int scode = 0;      // the warehouse it was rung up in or stored under, where it posts
  int vatType = 0;    // the line's VAT mode for the deal's customer (GetVATType)

  bool stored() const { return !code.isEmpty(); }
  // What the customer pays for the line: supply + VAT − discount.
  double total() const { return amount + tax - dc; }
};

struct PosDeal {
  QString deallistno;  // empty while new
  QString dealdate;    // "YYYY-MM-DD"
  QString ccode;
  QString compname;     // the customer's name as the deal was read
  qint64 recvCode = 0;  // the deal's receipt (`receive.code`); 0 while unpaid
  std::vector<PosLine> lines;
  // A first save whose commit went out and whose answer never came: the
  // deal as that save wrote it, looked for before its lines are stored
  // again (SaveNewDeal).
  std::shared_ptr<const PosDeal> unsureSave;

  bool isNew() const { return deallistno.isEmpty(); }
  // Paid: nothing of it may change but its customer and date.
  bool settled() const { return recvCode != 0; }
  double total() const;
};

// The key column's text of a line that is not stored.
inline const char* const kUnstoredLineKey = "*";

// "YYMMDD UU NNNN" shown as "yy-mm-dd uu nnnn"; a text that is not twelve
// characters long is shown as it is.
QString FormatDealNo(const QString& deallistno);

// What the entry box holds when Enter is pressed.
struct PosEntry {
  enum Kind { Quantity, Product };
  Kind kind = Product;
  QString text;         // the text after ConvBarCode: what the product search gets
  double quantity = 0;  // for a quantity
};

// A scanner's leading "&" taken off; anything else unchanged.
QString ConvBarCode(const QString& text);
// A plain decimal number from 0 up to, not including, 1000 sets the
// current line's quantity ("000123" is 123); any other text, the empty one
// too, is a product to look for.
PosEntry ParsePosEntry(const QString& typed);

// A product the counter can ring up, with the sale price of the session's
// place and the VAT mode of its line for the deal's customer.
struct PosProduct {
  QString code;
  QString name;
  QString norm;
  QString bcode;
  double price = 0;
  int vatType = 0;
};

// The product whose barcode or code is exactly `text`, when one product
// alone is: a scan is then taken without the product search. Visible
// products with a class and prices at the session's place count, as they
// do in the product search. One statement on indexes; none when none or
// several match. A database failure reaches the caller (DbException).
std::optional<PosProduct> FindScannedProduct(const QString& text, const QString& ccode);

// A new line of quantity 1 for `product` in warehouse `scode`.
PosLine NewPosLine(const PosProduct& product, int scode);
// The line's quantity set and its amounts worked out again by its VAT mode.
void SetLineQnt(PosLine& line, double qnt);

// The texts the counter's stores tell (the design's words).
QString NoDealNumberText();                           // "거래번호가 없습니다."
QString NoLineCodeText();                             // "전표번호를 찾을 수 없습니다."
QString NoDealRowsText();                             // "입력된 거래자료가 없습니다."
QString NoCustomerText();                             // "고객명을 먼저 입력하세요."
QString DealNotFoundText(const QString& deallistno);  // "판매 자료를 찾을 수 없습니다.(거래번호:…)"
