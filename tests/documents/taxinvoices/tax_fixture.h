#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/database.h"
#include "core/session.h"
#include "database_fixture.h"
#include "documents/taxinvoices/tax_issue.h"
#include "documents/taxinvoices/tax_list.h"
#include "test_database.h"

// Two customers (C1 가나상사, C2 다라유통) and three products: P1 볼펜 with a
// spec, P2 공책 without, and P3, another 볼펜 of the same spec sold at the
// same price, that only its code tells apart. The session user is 01 at
// business place 1.
class TaxInvoiceTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    g_sUCode = QStringLiteral("01");
    g_iOCode = 1;
    for (const auto& [code, name] : {std::pair{"C1", "가나상사"}, std::pair{"C2", "다라유통"}})
      ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                                 " VALUES (?, 1, ?, ?, 1)"),
                  {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(name)});
    addProduct("P1", "볼펜", "0.5mm", "자루");
    addProduct("P2", "공책", "", "권");
    addProduct("P3", "볼펜", "0.5mm", "EA");
  }

  static void addProduct(const QString& code, const QString& name, const QString& norm,
                         const QString& unit) {
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, name, norm, unit) VALUES (?, ?, ?, ?)"),
        {code, name, norm, unit});
  }

  // A sales line as the slip editor stores it: taxable lines carry a tenth
  // as VAT, total = supply + VAT − dc; the product's name and spec as sold.
  static void addSale(const QString& code, const QString& ccode, const QString& date,
                      const QString& pcode, double qnt, double price, bool taxable = true,
                      double dc = 0, int ocode = 1, int tcode = 1) {
    const double amount = qnt * price;
    const double tax = taxable ? std::round(amount / 10) : 0;
    DbQuery p(QStringLiteral("SELECT name, norm FROM product_m WHERE code = ?"), {pcode});
    p.next();
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm,"
                               " qnt, price, amount, tax, dc, total, dealdate, tcode)"
                               " VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {code, ocode, ccode, pcode, p.text(0), p.text(1), qnt, price, amount, tax, dc,
                 amount + tax - dc, date, tcode});
  }

  // A purchase line as the slip editor stores it (no discount).
  static void addBuy(const QString& code, const QString& ccode, const QString& date,
                     const QString& pcode, double qnt, double price, bool taxable = true,
                     int ocode = 1) {
    const double amount = qnt * price;
    const double tax = taxable ? std::round(amount / 10) : 0;
    ExecOrThrow(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm,"
                               " qnt, price, amount, tax, total, dealdate)"
                               " SELECT ?, ?, ?, 1, code, name, norm, ?, ?, ?, ?, ?, ?"
                               " FROM product_m WHERE code = ?"),
                {code, ocode, ccode, qnt, price, amount, tax, amount + tax, date, pcode});
  }
  static QString buyLinkOf(const QString& code) {
    return GetSQLValue(QStringLiteral("SELECT taxlistno FROM buy WHERE code = ?"), {code})
        .toString();
  }

  static QString linkOf(const QString& code) {
    return GetSQLValue(QStringLiteral("SELECT taxlistno FROM sale WHERE code = ?"), {code})
        .toString();
  }
  // The lines linked to an invoice, by code.
  static QString linkedTo(const QString& invoice) {
    return JoinRows(QStringLiteral("SELECT code FROM sale WHERE taxlistno = ? ORDER BY code"),
                    {invoice});
  }

  // The stored header's numbers, place, side, kind, type, customer and date.
  static QString header(const QString& code) {
    DbQuery r(QStringLiteral("SELECT taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode,"
                             " issuedate FROM taxlist_m WHERE code = ?"),
              {code});
    if (!r.next()) return QStringLiteral("none");
    QStringList f;
    for (int i = 0; i < 9; ++i) f << r.text(i);
    return f.join(QLatin1Char(' '));
  }
  // "seq|date|item|unit|qnt|price|amount|tax" per line.
  static QString lines(const QString& code) {
    QStringList out;
    DbQuery r(QStringLiteral("SELECT seq, dealdate, pname, unit, qnt, price, amount, tax"
                             " FROM taxlist_d WHERE code = ? ORDER BY seq"),
              {code});
    while (r.next()) {
      QStringList f;
      for (int i = 0; i < 8; ++i) f << (i >= 4 ? QString::number(r.number(i)) : r.text(i));
      out << f.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
  }
  static UnissuedTaxQuery query(TaxGrouping grouping, TaxVatFilter vat = TaxVatFilter::All,
                                const QString& from = QStringLiteral("2026-05-01"),
                                const QString& to = QStringLiteral("2026-05-31")) {
    UnissuedTaxQuery q;
    q.from = from;
    q.to = to;
    q.ocode = 1;
    q.grouping = grouping;
    q.vat = vat;
    return q;
  }

  // Every row of a listing ticked, in list order.
  static std::vector<TickedTaxRow> tickAll(const std::vector<UnissuedTaxRow>& rows) {
    std::vector<TickedTaxRow> ticked;
    ticked.reserve(rows.size());
    int n = 0;
    for (const UnissuedTaxRow& r : rows) ticked.push_back({++n, r});
    return ticked;
  }

  // Lists, ticks every row and issues them as the window's issue command
  // does, from `fields`.
  std::vector<IssuedTaxInvoice> issueAll(const UnissuedTaxQuery& q, TaxNumbers& fields,
                                         bool vatIncluded = false) {
    TaxRunSettings settings;
    settings.grouping = q.grouping;
    settings.issueDate = QStringLiteral("2026-06-10");
    settings.ocode = 1;
    settings.vatIncluded = vatIncluded;
    plans = PlanSalesTaxInvoices(tickAll(ListUnissuedTaxRows(q)), settings);
    return IssueSalesTaxRun(plans, fields);
  }

  std::vector<PlannedTaxInvoice> plans;
};
