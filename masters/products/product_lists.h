#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/find_fields.h"
#include "common/row_limit.h"
#include "masterdata/master_lists.h"

// What the product picker FrmProd_sel reads: the product classes, the
// products of a class or of all classes with the prices of the session's
// place (and the stock of one warehouse), and the two marks a sales slip
// may ask for. The picker writes nothing.

// The options a caller hands the product picker besides the word: up to
// five fields separated by U+0000, read by position, each numeric field by
// its leading number (an empty field counts 0). Fields the text does not
// reach keep the values they had; further fields are ignored.
struct ProdFindOptions {
  int warehouse = 0;         // positive: the stock column of this warehouse
  QString customer{};        // the slip's customer (the last-deal mark)
  int side = 2;              // 0 purchase, 1 sale, 2 none
  int typeMask = 0;          // ProdTypeMask: 1 finished, 2 semi-finished, 4 raw; 0 and 7 all
  bool multiSelect = false;  // several products may be chosen at once

  // `start` with the fields the text holds; without a start, the values
  // above.
  static ProdFindOptions read(const QString& text, const ProdFindOptions& start);
  static ProdFindOptions read(const QString& text);
  // The text of all five fields, as the slips and find boxes build it.
  QString text() const;
};

// The condition on `ptype` of a product-type mask, with its leading " AND ":
// 1 " AND ptype = 0", 2 " = 1", 3 " <> 2", 4 " = 2", 5 " <> 1", 6 " <> 0";
// any other mask lists every type (empty).
QString ProdTypeMaskCond(int mask);

// The product picker, whose name keys the user's choice of search fields.
inline const char* const kProductPickerForm = "FrmProd_sel";
// The product picker's search fields: 코드, 상품명, 규격, 관리코드, 바코드
// ticked unless the user chose otherwise, 메모 not.
QList<SelectorField> ProductPickerFields();

// The classes by name: 코드, 대분류명. A failed query shows its box (with
// the SQL text) and throws DbFailureShown.
GridRows ProductClassRows();

// Columns of a picker row.
enum ProductPickColumn {
  kPickMark = 1,      // "1" marked
  kPickType = 2,      // 구분 (GetPTypeName)
  kPickCode = 3,      // 코드
  kPickName = 4,      // 상품명
  kPickNorm = 5,      // 규격
  kPickUnit = 6,      // 단위
  kPickTax = 7,       // 세액: "면세" or "과세"
  kPickBuy = 8,       // 매입가
  kPickSale = 9,      // 매출가
  kPickStock = 10,    // 현재고 of the stock warehouse, else 0
  kPickChange = 11,   // 매입변동 (the price-change mark)
  kPickClass = 12,    // 대분류명
  kPickBarcode = 13,  // 바코드
  kPickColumns = 13,
};

// The products the picker lists: not hidden, with a price row at the
// session's place and a class row, of the class (every class when
// `classcode` is empty), of the types of the mask, with a stock row of the
// warehouse at the session's place when one is given, matching the word in
// the ticked fields; ordered by kind, name, norm and code; at most the
// limiter's rows. A failed query shows its box (with the SQL text) and
// throws DbFailureShown.
struct ProductPick {
  QString classcode{};
  int warehouse = 0;
  int typeMask = 0;
};
// `stocks`, when given, receives each row's stock in the pick's warehouse
// as the number read (0 without a warehouse), in the rows' order.
GridRows ProductPickRows(const ProductPick& pick, const FindFieldList& fields, const QString& word,
                         const RowLimit& limit, std::vector<double>* stocks = nullptr);

// The price-change mark of a product: its newest purchase price minus the
// one before, over the purchase lines of every place and supplier with a
// positive quantity (newest by date, then by line code). None when it has
// fewer than two such lines; 0 when the two prices are equal. Throws
// DbException on a failed read.
std::optional<double> PurchasePriceChange(const QString& pcode);

// The last-deal mark: the product of the customer's newest sales line with
// a positive quantity whose name contains the word (unregistered items
// left out); empty when none. Throws DbException on a failed read.
QString LastDealtProduct(const QString& ccode, const QString& word);
