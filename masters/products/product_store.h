#pragma once

#include <QList>
#include <QString>

#include "masterdata/master_fields.h"

// The products as the editor FrmProd_save keeps them: `product_m`, one row
// a product shared by every business place (code, names, class, kind, tax
// mode, packing, stock management, main supplier, material), and
// `product_d`, one row a product and business place (base purchase and
// sale price, safety stock). The editor shows and changes the row of the
// session's place.
//
// Every product has its price row in every place and its opening and live
// stock rows in every place and warehouse from the moment it is saved: the
// stock postings and the opening-stock window only update rows. A save
// writes all of it, or none, in one transaction.

// The editor's field array (htField). Lists and pickers read a saved
// product from it by these indexes while the editor is open.
enum ProductField {
  kProdCode = 0,       // code, 6 characters, capitals
  kProdBarcode = 1,    // bcode (바코드)
  kProdName = 2,       // name (상품명), required
  kProdNorm = 3,       // norm (규격)
  kProdBuyPrice = 4,   // product_d.buyprice (매입가), unit-price decimals
  kProdSalePrice = 5,  // product_d.saleprice (매출가)
  kProdUnit = 6,       // unit (단위)
  kProdSafeQnt = 7,    // product_d.safeqnt (적정보유량), quantity decimals
  kProdCode2 = 8,      // code2 (관리코드), capitals
  kProdMemo = 9,       // bigo (비고)
  kProdPackQnt = 10,   // packqnt (내품수량)
  // Not in the array: the class and supplier inputs, named by refusals.
  kProdClass = 11,
  kProdSupplier = 12,
};

struct ProductRecord : FieldRecord<11> {
  QString classcode;         // pclass.code, required
  int ptype = 0;             // 0 finished, 1 semi-finished, 2 raw material
  int taxmode = 1;           // 0 tax-free, 1 taxable
  bool stockManaged = true;  // bmanage 1; "비재고" ticked is 0
  QString supplier;          // ccode: the confirmed main supplier, empty when none
  QString supplierText;      // what the supplier box shows; typed and unconfirmed without a code
  qint64 qcode = -1;         // qlty.code; -1 when no material is chosen
};

namespace ProductStore {

inline const char* const kFormName = "FrmProd_save";

// Index, column, input limit and kind of every field of the array.
const QList<EditorField>& fields();

// The product with its row of the session's place. False (the record left
// as it is) when there is no such row; a failed query has shown its box.
bool load(const QString& code, ProductRecord& record);

// The first input missing or not confirmed: the class ("대분류"), the name
// ("상품명"), a supplier typed but not confirmed in its find box, and, in a
// new product without the auto code, the code ("코드").
FieldRefusal validate(const ProductRecord& record, EditorMode mode, bool autoCode);

// The code a new product gets: a prefix of at most five characters (none
// for the auto code) completed with the next serial to six characters
// ("AB" → "AB0001", "" → the next six-digit number). Empty after the
// numbering's message when no serial is left.
QString nextCode(const QString& prefix);

// Leaving the code field of a new product typed by hand: six characters are
// checked ("『…』는 이미 존재하는 코드입니다.", false: the focus stays);
// fewer are completed with nextCode.
bool codeOnLeave(QString& typedCode);

// The name and norm the editor showed when it loaded the product: a save
// that changes either writes them into the product's slip lines too.
struct Shown {
  QString name;
  QString norm;
};

// The save of the editor. Before anything is written: the required inputs,
// the code of a new product (the auto code, or a short typed code
// completed), the questions about the same name and norm and the same
// management code (No stops). Then, in one transaction: a new product's
// row, its price rows in every place with the typed prices and safety
// stock, and its opening (priced with the purchase price) and live stock
// rows in every place and warehouse; or a changed product's row, its price
// row at the session's place, the typed purchase price on its opening
// layers still at 0, and, when renamed, the name and norm of its purchase
// and sales lines. A code taken meanwhile (the auto code too: the next save
// takes the next one), a class deleted meanwhile or a product gone
// meanwhile is refused after the rollback; a database failure rolls back
// and shows the one error box naming "SaveRec".
//
// On success the record holds the product as stored (a new product's code
// included), `shown` its name and norm, and a new product's result its
// AddedRec.
SaveResult save(ProductRecord& record, EditorMode mode, bool autoCode, Shown& shown);

// Told where a product would be added while no class exists:
// "등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요."
QString NoClassText();
// Told when a product's class is no longer there: "동일한 대분류 자료를 찾을
// 수 없습니다."
QString ClassGoneText();

// The AddedRec of a saved new product: code, name, norm, barcode, sale
// price (the plain number) and unit, separated by U+0000.
QString AddedRec(const ProductRecord& record);

// The stock rows of a new product: in every place and warehouse an opening
// row in `invn_base` (month "000000", receipt date "0000-00-00", the price,
// quantity 0) and a live row in `invn_real` (quantity 0). Set-based, inside
// the caller's transaction; throws DbException.
void CreateBaseInvnRows(const QString& code, double price);

}  // namespace ProductStore
