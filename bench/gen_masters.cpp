/*
 * Writes the master data in a fixed order. Places and warehouses come first, through their stores.
 * Then come product classes and materials, then customers, then products with their prices and
 * stock, and last the special prices. Customers and products are kept in the Business as they are
 * written, and the buyer and seller index lists built there feed the special prices here and later
 * the trade. Every random draw comes from the business's one stream. Store failures give a message
 * and false, and so does a DbException caught in MakeMasters.
 */
#include <QTextStream>
#include <functional>

#include "business/postings.h"
#include "common/numbers.h"
#include "core/database.h"
#include "gen_business.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/storehouse_store.h"

namespace gen {

namespace {

// One stream on stderr, made on first use and shared by every message of this file.
QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

// Places and warehouses as their editors save them: place 1 takes the
// business's name, the others and the warehouses are added with the auto code.
bool makeOrganisation(Business& b) {
  // Place 1 is loaded first, so its other fields survive and only the four set below are
  // overwritten when it is saved in edit mode.
  OfficeRecord place;
  if (!OfficeStore().load(1, place.texts())) return false;
  place[kOfficeName] = QStringLiteral("벨무어상사(본점)");
  place[kOfficeCeo] = shape::personName(b.random);
  place[kOfficeTel1] = shape::telephone(b.random);
  place[kOfficeAddr1] = shape::address(b.random);
  if (!OfficeStore().save(place.texts(), kModeEdit, false).ok) return false;
  // With `places` at 3 this adds two places, numbered 1 and 2 in their names by `i - 1`.
  for (int i = 2; i <= b.settings.places; ++i) {
    OfficeRecord added;
    added[kOfficeName] = QStringLiteral("벨무어상사(%1지점)").arg(i - 1);
    added[kOfficeCeo] = shape::personName(b.random);
    added[kOfficeTel1] = shape::telephone(b.random);
    added[kOfficeAddr1] = shape::address(b.random);
    if (!OfficeStore().save(added.texts(), kModeNew, true).ok) return false;
  }
  // Warehouse 1 is not written here, yet products get stock rows in warehouses 1 to `warehouses`.
  for (int i = 2; i <= b.settings.warehouses; ++i) {
    StorehouseRecord added;
    added[kSHouseName] = QStringLiteral("제%1창고").arg(i);
    added[kSHouseTel] = shape::telephone(b.random);
    added[kSHouseAddr1] = shape::address(b.random);
    if (!StorehouseStore().save(added.texts(), kModeNew, true).ok) return false;
  }
  return true;
}

// Runs `write` for 1 … count, `batch` of them to a transaction.
void inBatches(int count, int batch, const std::function<void(int)>& write) {
  // With 2000 customers in batches of 200, `first` runs 1, 201, …, 1801, which makes ten
  // transactions. The `i <= count` test cuts a last partial batch short. Batches committed before
  // a throw stay written.
  for (int first = 1; first <= count; first += batch) {
    DbTransaction tx(DbTransaction::Failure::Throw);
    for (int i = first; i < first + batch && i <= count; ++i) write(i);
    tx.commit();
  }
}

// Ten groups, indexed by `group` 0 to 9 below.
const char* const kClassNames[] = {"문구",   "사무용품", "식품",     "음료",   "생활용품",
                                   "농산물", "수산물",   "위생용품", "포장재", "전기용품"};

void makeClassesAndMaterials() {
  // This makes 40 four-digit codes: group index 2 with sub 3 gives "0303". makeProducts draws its
  // class codes from the same ranges.
  for (int group = 0; group < 10; ++group)
    for (int sub = 1; sub <= 4; ++sub)
      ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES (?, ?)"),
                  {QStringLiteral("%1%2")
                       .arg(group + 1, 2, 10, QLatin1Char('0'))
                       .arg(sub, 2, 10, QLatin1Char('0')),
                   QString::fromUtf8(kClassNames[group]) + QStringLiteral(" %1").arg(sub)});
  for (const char* material : {"플라스틱", "종이", "금속", "유리", "천연"})
    ExecOrThrow(QStringLiteral("INSERT INTO qlty (name) VALUES (?)"),
                {QString::fromUtf8(material)});
}

// As the customer editor writes a new customer: the row with its opening
// balances as the current ones, and the opening row of cust_base.
void makeCustomers(Business& b) {
  // The day before the first day of trade serves as both the registration date and the opening
  // date.
  const QString opened = FirstDay(b.settings).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
  inBatches(b.settings.customers, 200, [&](int i) {
    shape::Random& r = b.random;
    Customer c;
    // Zero-padded to six digits, so i = 42 gives "000042".
    c.code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    const double placeDraw = r.unit();
    // Place 1 takes about 60% of customers, and the rest go to 2 + below(places − 1), which is 2
    // to `places`. The `places == 1` test comes first so that below(0) is never asked.
    c.ocode = b.settings.places == 1 || placeDraw < 0.6 ? 1 : 2 + r.below(b.settings.places - 1);
    const double partDraw = r.unit();
    // The split is about 60% part 1, 25% part 0 and 15% part 2.
    c.part = partDraw < 0.6 ? 1 : partDraw < 0.85 ? 0 : 2;
    c.priceNo = r.chance(0.15) ? r.between(1, 3) : 0;
    // The split is 80% mode 2, then 70% of the remaining 20%, which is 14%, mode 1, and 6% mode 0.
    const int taxmode = r.chance(0.8) ? 2 : r.chance(0.7) ? 1 : 0;
    // A payable is possible only for a customer that sells to us, and a receivable only for one
    // that buys. Both are whole thousands up to 5,000,000, and each fills both the opening and the
    // current balance column.
    const double payable = c.part != 1 && r.chance(0.4) ? r.between(0, 5000) * 1000.0 : 0;
    const double receivable = c.part != 0 && r.chance(0.4) ? r.between(0, 5000) * 1000.0 : 0;
    // The alias is the name with that one literal removed.
    const QString name = shape::companyName(r, i);
    QString alias = name;
    alias.remove(QStringLiteral("(주)"));
    ExecOrThrow(
        QStringLiteral(
            "INSERT INTO customer (code, ocode, compname, compalias, ceoname, compsn, telno1, fax,"
            " hpno, charge, taxmode, zipcode, addr1, addr2, status, item, regdate, opendate,"
            " closedate, part, cust_base_buy, cust_base_sale, curn_baln_buy, curn_baln_sale,"
            " multypriceno, sale_dc, salestop, limitbaln, loginid, loginpwd, bigo)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '00', ?, '', ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?,"
            " ?, 0, 0, ?, '', '', '')"),
        {c.code,
         c.ocode,
         name,
         alias,
         shape::personName(r),
         QStringLiteral("%1-%2-%3")
             .arg(r.between(100, 999))
             .arg(r.between(10, 99))
             .arg(r.between(10000, 99999)),
         shape::telephone(r),
         shape::telephone(r),
         QStringLiteral("010-%1-%2").arg(r.between(1000, 9999)).arg(r.between(1000, 9999)),
         taxmode,
         shape::address(r),
         QStringLiteral("%1층").arg(r.between(1, 9)),
         c.part == 0 ? QStringLiteral("제조") : QStringLiteral("도소매"),
         QStringLiteral("잡화"),
         opened,
         opened,
         c.part,
         payable,
         receivable,
         payable,
         receivable,
         c.priceNo,
         r.chance(0.1) ? r.between(1, 50) * 100000.0 : 0.0});
    // The opening row carries the same balances as the customer row.
    InsertCustBase(c.code, payable, receivable, QStringLiteral("000000"));
    // `index` is read before `push_back`, so `buyers` and `sellers` hold positions in `customers`.
    // A part-2 customer lands in both lists.
    const int index = int(b.customers.size());
    if (c.part != 0) b.buyers.push_back(index);
    if (c.part != 1) b.sellers.push_back(index);
    b.customers.push_back(c);
  });
}

// As the product editor writes a new product: the row, its prices at every
// place, its opening and live stock rows in every place and warehouse; then,
// as the opening-stock window does, the opening quantities posted to both.
void makeProducts(Business& b) {
  const Settings& s = b.settings;
  // The day before trade begins is used both as the registration date and, at 09:00, as the
  // last-modified time.
  const QString today = FirstDay(s).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
  inBatches(s.products, 100, [&](int i) {
    shape::Random& r = b.random;
    Product p;
    p.code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    const shape::ProductName name = shape::productName(r, i);
    // A few products are kept without a class or hidden, as real catalogues are.
    const QString classcode = r.chance(0.01) ? QString()
                                             : QStringLiteral("%1%2")
                                                   .arg(r.between(1, 10), 2, 10, QLatin1Char('0'))
                                                   .arg(r.between(1, 4), 2, 10, QLatin1Char('0'));
    // below(20) gives ptype 2 for 5% of products, ptype 1 for 5% and ptype 0 for 90%. The stock
    // rows take ptype 2 as raw materials and ptype 0 as products to make.
    const int ptypeDraw = r.below(20);
    const int ptype = ptypeDraw == 0 ? 2 : ptypeDraw == 1 ? 1 : 0;
    // Pack 1 appears twice, so it is drawn two times in six.
    static const int kPacks[] = {1, 1, 10, 12, 20, 24};
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode,"
                       " packqnt, classcode, unit, bmanage, regdate, lastmodify, bigo, ccode,"
                       " qcode, ptype, hidden) VALUES (?, '', ?, ?, ?, ?, ?, ?, ?, 1, ?, ?,"
                       " '', '', ?, ?, ?)"),
        {p.code, QStringLiteral("880%1").arg(i, 10, 10, QLatin1Char('0')), name.name, name.norm,
         name.taxFree ? 0 : 1, kPacks[r.below(6)], classcode, name.unit, today,
         today + QStringLiteral(" 09:00:00"), r.between(0, 6), ptype, r.chance(0.02) ? 1 : 0});
    p.name = name.name;
    p.norm = name.norm;
    // The buy price falls between 500 and 50000 and leans low. The sale price marks it up by 15%
    // to 60%, and both are rounded at the tens.
    p.buyPrice = RoundHalf(500 + 49500 * r.unit() * r.unit(), -1);
    p.salePrice = RoundHalf(p.buyPrice * (1.15 + 0.45 * r.unit()), -1);
    // The safety stock is drawn once and repeated at every place.
    const double safe = r.chance(0.4) ? r.between(5, 50) : 0;
    // One product in ten gets four rows per place: three on part 1 (pseq 1 to 3, price types 0 to
    // 2) and one on part 0.
    const bool multiple = r.chance(0.1);
    for (int place = 1; place <= s.places; ++place) {
      // Place 1 keeps the list prices, and the other places shift them by 0.95 to 1.05.
      const double shift = place == 1 ? 1.0 : 0.95 + 0.1 * r.unit();
      ExecOrThrow(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice,"
                                 " safeqnt) VALUES (?, ?, ?, ?, ?)"),
                  {p.code, place, RoundHalf(p.buyPrice * shift, -1),
                   RoundHalf(p.salePrice * shift, -1), safe});
      if (multiple) {
        const QString sql = QStringLiteral(
            "INSERT INTO multy_price (ocode, part, pcode, pseq, price,"
            " pricetype) VALUES (?, ?, ?, ?, ?, ?)");
        ExecOrThrow(sql, {place, 1, p.code, 1, RoundHalf(p.salePrice * 0.95, -1), 0});
        ExecOrThrow(sql, {place, 1, p.code, 2, RoundHalf(p.buyPrice * 0.2, -1), 1});
        ExecOrThrow(sql, {place, 1, p.code, 3, 125, 2});
        ExecOrThrow(sql, {place, 0, p.code, 1, RoundHalf(p.buyPrice * 0.97, -1), 0});
      }
      // This writes one base row and one live row for every place and warehouse. At the default
      // sizes that is 20000 × 3 × 5 = 300000 of each.
      for (int scode = 1; scode <= s.warehouses; ++scode) {
        // In warehouse 1, 85% of products open with 30 to 400. In the other warehouses only 10%
        // do, with 5 to 50.
        const double opening = scode == 1 ? (r.chance(0.85) ? r.between(30, 400) : 0)
                                          : (r.chance(0.1) ? r.between(5, 50) : 0);
        // The live row is inserted empty and then given the opening quantity, in that order.
        InsertBaseStock(p.code, place, scode, QStringLiteral("000000"),
                        QStringLiteral("0000-00-00"), p.buyPrice, opening);
        InsertRealStock(p.code, place, scode);
        UpdateRealStock(p.code, opening, scode, place);
      }
    }
    b.products.push_back(p);
  });
}

// Special prices for the busiest partners on their usual products.
void makeSpecialPrices(Business& b) {
  // All special prices go in one transaction.
  DbTransaction tx(DbTransaction::Failure::Throw);
  const QString sql = QStringLiteral(
      "INSERT INTO special_price (sdate, amount, pcode, ccode, part) VALUES (?, ?, ?, ?, ?)"
      " ON CONFLICT (ccode, pcode, part) DO NOTHING");
  // Special prices name only the first 500 products, or all products if there are fewer.
  const int topProducts = std::min<int>(500, int(b.products.size()));
  const auto add = [&](const std::vector<int>& partners, int count, int perPartner, int side) {
    // Only the first `count` partners of each list are used, which are those with the lowest
    // codes. That caps the rows at 150 × 15 for buyers and 30 × 10 for sellers, and the conflict
    // clause drops repeats of a customer, product and side.
    for (int i = 0; i < std::min<int>(count, int(partners.size())); ++i) {
      const Customer& c = b.customers[size_t(partners[size_t(i)])];
      for (int k = 0; k < perPartner; ++k) {
        const Product& p = b.products[size_t(b.random.below(topProducts))];
        // Sales are priced at 90% of the sale price and purchases at 95% of the buy price.
        const double base = side == 1 ? p.salePrice * 0.9 : p.buyPrice * 0.95;
        // The start date falls within the first 300 days of trade.
        ExecOrThrow(sql, {FirstDay(b.settings)
                              .addDays(b.random.below(300))
                              .toString(QStringLiteral("yyyy-MM-dd")),
                          RoundHalf(base, -1), p.code, c.code, side});
      }
    }
  };
  add(b.buyers, 150, 15, 1);
  add(b.sellers, 30, 10, 0);
  tx.commit();
}

}  // namespace

// The order matters: products need their classes, and special prices read the customer and product
// lists filled just before them.
bool MakeMasters(Business& b) {
  if (!makeOrganisation(b)) {
    err() << "places and warehouses could not be saved\n";
    return false;
  }
  try {
    makeClassesAndMaterials();
    makeCustomers(b);
    makeProducts(b);
    makeSpecialPrices(b);
  } catch (const DbException& e) {
    err() << "master data: " << e.info().description << "\n";
    return false;
  }
  return true;
}

}  // namespace gen
