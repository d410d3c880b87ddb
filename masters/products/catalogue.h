#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "masterdata/master_lists.h"

// What the product catalogue FrmProd_admin reads and writes: the product
// classes (`pclass`, kept in the class grid), the products of a class as
// the roots of their bill-of-materials trees, each product's components,
// the detail of one product with its unit cost, the printed product list,
// and the deletes of a class, of a product and of a product's component
// links.
//
// Reads that fill a grid or tree show the data-access box themselves and
// give nothing after a failure; the unit cost lets a failure through
// (DbException). Every write is one transaction, its refusals and failures
// told after it has ended.
namespace Catalogue {

inline const char* const kFormName = "FrmProd_admin";

// ---- classes ----------------------------------------------------------------

struct ProductClass {
  QString code;
  QString name;
};
// Every class, by name and code.
QList<ProductClass> ClassList();

// The store of a class name typed into the class grid. Mode 1 adds a class
// under the next code (highest + 1, four digits: "0001" first) and returns
// it in `code`; a code past "9999" is refused and nothing is written. Mode 2
// renames the class `code`. Refused, with their message: an empty name
// ("대분류명은(는) 공백이 허용되지 않습니다.") and the name of another class.
// True when stored.
bool SavePClass(QString& code, const QString& name, int mode);

// Before the question: a class that still holds products, hidden ones too,
// is refused with its message. True when the class may go.
bool MayDeleteClass(const QString& code);
// The class and the customers' discount rates for it, in one transaction;
// a product added to the class meanwhile refuses it. True when deleted.
bool DeletePClass(const QString& code);

// ---- products ---------------------------------------------------------------

// A product as a tree node shows it: the code, a space and the name, with
// "(norm)" when it has a norm.
QString ProductNodeText(const QString& code, const QString& name, const QString& norm);

struct TreeProduct {
  QString code;
  QString name;
  QString norm;
  int ptype = 0;
};
// The visible products of the class with a price row at the session's
// place: finished, semi-finished, then raw materials, each by name and norm.
QList<TreeProduct> ClassProducts(const QString& classcode);

struct Component {
  QString code;
  double qnt = 0;
  bool known = true;  // false: no product has the code any more
  QString name;
  QString norm;
  int ptype = 0;
  // The node's text: the product's, then " [x" + the quantity as stored + "]";
  // a component whose product is gone shows its code and quantity only.
  QString nodeText() const;
};
// The components of a product, every place and hidden ones included:
// by kind, name, norm and code, components whose product is gone last.
QList<Component> Components(const QString& pcode);

// The detail sheet's values of a product at the session's place; none when
// it has no price row there (a material without its row shows empty).
struct ProductInfo {
  QString code, name, norm, barcode, code2, unit, memo, material;
  int ptype = 0;
  int taxmode = 1;
  double buyprice = 0, saleprice = 0, safeqnt = 0, packqnt = 0;
};
std::optional<ProductInfo> ProductDetail(const QString& code);
// The unit cost of the detail sheet: a raw material's purchase price, else
// the rolled-up cost (GetBomCost from level 1 at the base prices). Throws
// DbException.
double UnitCost(const ProductInfo& product);

// Visible products of a class, and of all classes.
int ClassProductCount(const QString& classcode);
int ProductCount();
// The class of a product; empty when there is no such product.
QString ProductClassOf(const QString& code);

// The rows of the printed product list: the visible products with a price
// row at the session's place, of one class or (empty) of every class, by
// name, norm and code. Columns: class code, class name, code, management
// code, name, norm, purchase, sale price, safety stock, remarks.
GridRows PrintRows(const QString& classcode);

// The delete of a product, refused while other data names it (stock
// adjustments, sales and purchase lines, estimates, stock moves,
// production, another product's components) or while it holds stock; with
// it go its price rows, multiple prices, stock rows, own component links,
// special prices and discounts. Every refusal told; true when deleted.
bool DeleteProduct(const QString& code);

// Removes every component link of the product (not the links where it is a
// component of others). The rows deleted; 0 told as not found, -1 after the
// error box.
int UnlinkAll(const QString& pcode);

}  // namespace Catalogue
