/*
 * Supplies the product-catalogue window with its data and its writes. Product classes are listed,
 * saved under a name no other class has with a new code from GetNextCodePad, and deleted only
 * while no product belongs to them. Products are read for the tree, the component list, the detail
 * panel and the printed list, using the session's place g_iOCode where place data is involved.
 * Product deletion goes through RunMasterDelete, which is given the tables that block it and the
 * tables it clears. Each write runs as one action, and its refusal text is shown when the action
 * ends.
 */
#include "masters/products/catalogue.h"

#include "business/bom.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"
#include "masters/products/product_lists.h"

namespace Catalogue {

namespace {

// A next code longer than this is refused with NumberOverflowText and nothing is inserted.
constexpr int kClassCodeLength = 4;

QString formName() { return QString::fromLatin1(kFormName); }

QString blankNameText() {
  return FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."),
                   QStringLiteral("대분류명"));
}

QString nameTakenText(const QString& name) {
  return QStringLiteral("『") + name + QStringLiteral("』 - 는 이미 존재하는 이름입니다.");
}

QString classHoldsProductsText() {
  return JoinLines({QStringLiteral("선택된 대분류에 속하는 상품이 존재하므로 삭제할 수 없습니다."),
                    QString(), QStringLiteral("상품을 먼저 삭제해 주세요.")});
}

// A failed count is shown under the given procedure name and then counted as 0. MayDeleteClass
// therefore answers true on a failed count, while DeletePClass counts again inside its own
// transaction.
int countOrZero(const QString& table, const QString& condition, const SqlParams& params,
                const QString& procedure) {
  try {
    return CountRows(table, condition, params);
  } catch (const DbException& e) {
    ShowFormError(e.info(), procedure, formName());
    return 0;
  }
}

}  // namespace

// ---- classes ----------------------------------------------------------------

QList<ProductClass> ClassList() {
  QList<ProductClass> classes;
  // Only DbFailureShown is caught here; any other exception leaves this function.
  try {
    for (const QStringList& row : ProductClassRows()) classes.append({row.at(0), row.at(1)});
  } catch (const DbFailureShown&) {
    // Its box has told the failure; the list of classes stays empty.
  }
  return classes;
}

bool SavePClass(QString& code, const QString& typedName, int mode) {
  const QString name = CutAtNul(typedName);
  // The blank check trims, but the stored name does not: "  Tools " is saved with its spaces, and
  // a name of only spaces is refused.
  if (name.trimmed().isEmpty()) {
    MsgInfo(blankNameText());
    return false;
  }
  // Mode 1 adds; any other mode edits the class whose code is passed in.
  const bool adding = mode == 1;
  // stored keeps the old code for an edit and receives the new one for an add; the caller's code
  // is overwritten only after the save succeeds.
  QString stored = code;
  // An empty answer lets RunStoreSave commit; any other text is a refusal that it reports, and
  // nothing is written.
  const auto write = [&]() -> QString {
    QString value = name;
    // A class keeps its own name; no other class may have it.
    if (CheckDuplicate(QStringLiteral("pclass"), QStringLiteral("name"), value,
                       adding ? QString() : QStringLiteral("code <> ?"),
                       adding ? SqlParams{} : SqlParams{code}, false, QString()))
      return nameTakenText(name);
    if (adding) {
      // Computed inside the transaction: a class added meanwhile counts.
      stored = GetNextCodePad(QStringLiteral("pclass"), QStringLiteral("code"), kClassCodeLength);
      // With kClassCodeLength 4, a five-character next code means the codes are used up.
      if (stored.size() > kClassCodeLength) return NumberOverflowText();
      ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES (?, ?)"), {stored, name});
      return QString();
    }
    // Zero rows updated means no class has this code any more, for example one deleted meanwhile,
    // and the save is refused.
    if (ExecOrThrow(QStringLiteral("UPDATE pclass SET name = ? WHERE code = ?"), {name, code}) == 0)
      return QStringLiteral("대분류 자료저장을 실패하였습니다.");
    return QString();
  };
  if (!RunStoreSave(formName(), nullptr, write)) return false;
  code = stored;
  return true;
}

bool MayDeleteClass(const QString& code) {
  // A check for the window only; DeletePClass repeats it inside its transaction, so a product
  // added between the two still blocks the delete.
  if (countOrZero(QStringLiteral("product_m"), QStringLiteral("classcode = ?"), {code},
                  QStringLiteral("btnPClsDel_Click")) == 0)
    return true;
  MsgInfo(classHoldsProductsText());
  return false;
}

bool DeletePClass(const QString& code) {
  return RunWriteAction(
      {QStringLiteral("btnPClsDel_Click"), formName(), ActionHolder::Form}, [&]() -> WriteEnd {
        // Hidden products count too, unlike in ClassProductCount, so a class holding only hidden
        // products still cannot be deleted.
        if (CountRows(QStringLiteral("product_m"), QStringLiteral("classcode = ?"), {code}) > 0)
          return WriteEnd::Refused(classHoldsProductsText());
        // Zero rows means the class is already gone; the refusal ends the action before pclsdc is
        // touched.
        if (ExecOrThrow(QStringLiteral("DELETE FROM pclass WHERE code = ?"), {code}) == 0)
          return WriteEnd::Refused(CannotDeleteText());
        // A later class may get this code again: it must not find the
        // customers' rates of this one.
        ExecOrThrow(QStringLiteral("DELETE FROM pclsdc WHERE clscode = ?"), {code});
        return true;
      });
}

// ---- products ---------------------------------------------------------------

QString ProductNodeText(const QString& code, const QString& name, const QString& norm) {
  // The code and one space come before the name, which is joined with its norm by AppendParen.
  return code + QLatin1Char(' ') + AppendParen(name, norm);
}

QString Component::nodeText() const {
  // The quantity follows as " [x" + NumberToText(qnt) + "]", so a quantity whose text is 2 gives "
  // [x2]"; a product that no longer exists shows only its bare code before it.
  const QString quantity = QStringLiteral(" [x") + NumberToText(qnt) + QLatin1Char(']');
  return (known ? ProductNodeText(code, name, norm) : code) + quantity;
}

QList<TreeProduct> ClassProducts(const QString& classcode) {
  Recordset rs;
  // Only visible products that have a product_d row for the session's place g_iOCode appear,
  // sorted by ptype first so that each type forms one group.
  OpenRecordset(rs,
                QStringLiteral("SELECT pm.code, pm.name, pm.norm, pm.ptype"
                               " FROM product_m AS pm, product_d AS pd"
                               " WHERE pm.code = pd.pcode AND pm.classcode = ?"
                               " AND pm.hidden = 0 AND pd.ocode = ?"
                               " ORDER BY pm.ptype, pm.name, pm.norm, pm.code"),
                {classcode, int(g_iOCode)});
  QList<TreeProduct> products;
  for (; !rs.atEnd(); rs.moveNext())
    products.append({rs.text(0), rs.text(1), rs.text(2), int(rs.integer(QStringLiteral("ptype")))});
  return products;
}

QList<Component> Components(const QString& pcode) {
  Recordset rs;
  // Both engines sort the rows of a gone product alike only when told.
  OpenRecordset(rs,
                QStringLiteral("SELECT b.pscode, b.qnt, p.name, p.norm, p.ptype, p.code"
                               " FROM bomlist AS b LEFT JOIN product_m AS p ON b.pscode = p.code"
                               " WHERE b.pcode = ?"
                               " ORDER BY CASE WHEN p.code IS NULL THEN 1 ELSE 0 END,"
                               " p.ptype, p.name, p.norm, b.pscode"),
                {pcode});
  QList<Component> lines;
  for (; !rs.atEnd(); rs.moveNext()) {
    Component line;
    line.code = rs.text(0);
    line.qnt = rs.number(1);
    // known is false when the LEFT JOIN found no product for the link's pscode; such a line keeps
    // its code and quantity.
    line.known = !rs.isNull(QStringLiteral("code"));
    line.name = rs.text(2);
    line.norm = rs.text(3);
    // A vanished product has a null ptype, so the fixed value 2 is used instead of reading it.
    line.ptype = line.known ? int(rs.integer(QStringLiteral("ptype"))) : 2;
    lines.append(line);
  }
  return lines;
}

std::optional<ProductInfo> ProductDetail(const QString& code) {
  Recordset rs;
  // A product whose material has no row shows as well.
  OpenRecordset(rs,
                QStringLiteral("SELECT m.code, m.name, m.norm, m.bcode, m.code2, d.buyprice,"
                               " d.saleprice, m.ptype, m.taxmode, d.safeqnt, m.unit, m.packqnt,"
                               " m.bigo, q.name AS qname"
                               " FROM product_m AS m INNER JOIN product_d AS d ON m.code = d.pcode"
                               " LEFT JOIN qlty AS q ON m.qcode = q.code"
                               " WHERE d.ocode = ? AND m.code = ?"),
                {int(g_iOCode), code});
  // No row comes back when the code is unknown or the product has no product_d row at this place,
  // and the caller gets nullopt.
  if (rs.atEnd()) return std::nullopt;
  ProductInfo p;
  p.code = rs.text(QStringLiteral("code"));
  p.name = rs.text(QStringLiteral("name"));
  p.norm = rs.text(QStringLiteral("norm"));
  p.barcode = rs.text(QStringLiteral("bcode"));
  p.code2 = rs.text(QStringLiteral("code2"));
  p.buyprice = rs.number(QStringLiteral("buyprice"));
  p.saleprice = rs.number(QStringLiteral("saleprice"));
  p.ptype = int(rs.integer(QStringLiteral("ptype")));
  p.taxmode = int(rs.integer(QStringLiteral("taxmode")));
  p.safeqnt = rs.number(QStringLiteral("safeqnt"));
  p.unit = rs.text(QStringLiteral("unit"));
  p.packqnt = rs.number(QStringLiteral("packqnt"));
  p.memo = rs.text(QStringLiteral("bigo"));
  p.material = rs.text(QStringLiteral("qname"));
  return p;
}

double UnitCost(const ProductInfo& product) {
  // A ptype of 2 or more takes the stored purchase price for this place; below 2, GetBomCost
  // supplies the cost for the product's code.
  if (product.ptype >= 2) return product.buyprice;
  return GetBomCost(product.code, 1, false, QString());
}

int ClassProductCount(const QString& classcode) {
  // Counts only visible products of the class, across all places; a failed count is shown under
  // UpdateRecCount and gives 0.
  return countOrZero(QStringLiteral("product_m"), QStringLiteral("hidden = 0 AND classcode = ?"),
                     {classcode}, QStringLiteral("UpdateRecCount"));
}

int ProductCount() {
  return countOrZero(QStringLiteral("product_m"), QStringLiteral("hidden = 0"), {},
                     QStringLiteral("UpdateRecCount"));
}

QString ProductClassOf(const QString& code) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT classcode FROM product_m WHERE code = ?"), {code});
  // Empty when no product has this code.
  return rs.atEnd() ? QString() : rs.text(0);
}

GridRows PrintRows(const QString& classcode) {
  // These comma joins behave as inner joins, so a product without a class row, or without a
  // product_d row for this place, is not printed.
  QString sql = QStringLiteral(
      "SELECT p.classcode, c.name AS cname, p.code, p.code2, p.name AS pname, p.norm,"
      " d.buyprice, d.saleprice, d.safeqnt, p.bigo"
      " FROM product_m AS p, pclass AS c, product_d AS d"
      " WHERE p.classcode = c.code AND p.code = d.pcode AND p.hidden = 0");
  SqlParams params;
  // An empty classcode prints every class.
  if (!classcode.isEmpty()) {
    sql += QStringLiteral(" AND p.classcode = ?");
    params << classcode;
  }
  // The place is bound last because its placeholder follows the optional class condition;
  // parameters bind in placeholder order.
  sql += QStringLiteral(" AND d.ocode = ? ORDER BY p.name, p.norm, p.code");
  params << int(g_iOCode);
  Recordset rs;
  OpenRecordset(rs, sql, params);
  GridRows rows;
  for (; !rs.atEnd(); rs.moveNext())
    rows.append({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5),
                 NumberToText(rs.number(6)), NumberToText(rs.number(7)), NumberToText(rs.number(8)),
                 rs.text(9)});
  return rows;
}

bool DeleteProduct(const QString& code) {
  // rules lists the tables whose rows using this code block the delete, each with the document
  // name shown; owned lists those whose rows of this product are removed along with it. bomlist
  // appears in both: as pscode it blocks deleting a product used as a component, and as pcode its
  // own links are removed.
  return RunMasterDelete(
      {.table = QStringLiteral("product_m"),
       .keyColumn = QStringLiteral("code"),
       .code = code,
       .quoted = true,
       .rules = {{"invn_edit", "pcode", "재고조정"},
                 {"sale", "pcode", "매출전표"},
                 {"buy", "pcode", "매입전표"},
                 {"estimate_d", "pcode", "견적서"},
                 // An order line whose product is gone could not be delivered.
                 {"ordbook_d", "pcode", "주문서"},
                 {"invn_move", "pcode", "창고간 재고이동"},
                 {"makelist_m", "pcode", "생산등록"},
                 {"makelist_d", "pcode", "생산등록"},
                 // Deleting a component would change the other product's cost unseen.
                 {"bomlist", "pscode", "제품연결"}},
       .stockColumn = QStringLiteral("pcode"),
       // A code handed out again must find none of them.
       .owned = {{"product_d", "pcode"},
                 {"multy_price", "pcode"},
                 {"invn_base", "pcode"},
                 {"invn_real", "pcode"},
                 {"bomlist", "pcode"},
                 {"special_price", "pcode"},
                 {"special_dc", "pcode"}},
       .alsoWrite = {}});
}

int UnlinkAll(const QString& pcode) {
  int deleted = 0;
  // Unlike unlink, no confirmation is asked; the rows are counted as they are deleted inside the
  // action.
  const bool ran =
      RunWriteAction({QStringLiteral("btnLinkDel_Click"), formName(), ActionHolder::Form}, [&] {
        deleted = ExecOrThrow(QStringLiteral("DELETE FROM bomlist WHERE pcode = ?"), {pcode});
        return true;
      });
  if (!ran) return -1;
  // Zero deleted still commits and returns 0 after a warning; -1 means only that the action did
  // not finish.
  if (deleted == 0)
    MsgWarn(
        QStringLiteral("연결 해제를 하는 도중 품목자료를 찾을 수 없거나, 오류가 발생하였습니다."),
        QStringLiteral("연결해제"));
  return deleted;
}

}  // namespace Catalogue
