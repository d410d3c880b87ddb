#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>
#include <vector>

#include "core/database.h"
#include "core/session.h"
#include "database_fixture.h"
#include "documents/statements/statement_run.h"
#include "tests/printing/recorded_output.h"

// The rows of the statement tests: a business place with its particulars,
// two customers (C1 a customer, C2 trading both ways) and two products (P1
// packed by 12, P2 loose).
namespace statement_test {

inline void AddCustomer(const QString& code, const QString& name, int part, const QString& compsn) {
  ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part, compsn,"
                             " ceoname, addr1, addr2, status, item, telno1, fax)"
                             " VALUES (?, 1, ?, ?, ?, ?, '김대표', '부산시', '2층', '제조',"
                             " '잡화', '051-000-0001', '051-000-0002')"),
              {code, name, name, part, compsn});
}

inline void AddProduct(const QString& code, const QString& name, double pack) {
  ExecOrThrow(QStringLiteral("INSERT INTO product_m (code, name, bcode, packqnt, unit)"
                             " VALUES (?, ?, ?, ?, 'EA')"),
              {code, name, QStringLiteral("880") + code, pack});
}

inline void AddStatementMasters() {
  ExecOrThrow(QStringLiteral(
      "UPDATE office SET compname = '벨무어상사', compsn = '123-45-67890', ceoname = '홍길동',"
      " addr1 = '서울시 중구', addr2 = '을지로 1', status = '도소매', item = '문구',"
      " telno1 = '02-111-2222', fax = '02-111-3333' WHERE code = 1"));
  AddCustomer(QStringLiteral("C1"), QStringLiteral("가나상사"), 1, QStringLiteral("211-11-11111"));
  AddCustomer(QStringLiteral("C2"), QStringLiteral("다라유통"), 2, QStringLiteral("322-22-22222"));
  AddProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), 12);
  AddProduct(QStringLiteral("P2"), QStringLiteral("공책"), 1);
}

// A sales line as the slip editor stores it: total = supply + VAT − dc.
inline void AddSale(const QString& code, const QString& ccode, const QString& date,
                    const QString& pcode, double qnt, double price,
                    const QString& number = QString(), double dc = 0, int ocode = 1,
                    int tcode = 1) {
  const double amount = qnt * price;
  const double tax = std::round(amount / 10);
  ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt,"
                             " price, amount, tax, dc, total, dealdate, deallistno, tcode)"
                             " VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {code, ocode, ccode, pcode,
               pcode == QLatin1String("P1") ? QStringLiteral("볼펜") : QStringLiteral("공책"), qnt,
               price, amount, tax, dc, amount + tax - dc, date, number, tcode});
}

// What a page says, one "row col text" entry per text in the order
// printed, rows and columns of the text grid (no margins).
inline QStringList PageTexts(const PrintedPage& page) {
  QStringList out;
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Text)
      out << QStringLiteral("%1 %2 %3")
                 .arg(std::round(op.y1 * 6 * 100) / 100)
                 .arg(std::round(op.x1 * 15 * 100) / 100)
                 .arg(op.text);
  return out;
}

inline QString NumberOf(const QString& code) {
  return GetSQLValue(QStringLiteral("SELECT deallistno FROM sale WHERE code = ?"), {code})
      .toString();
}

}  // namespace statement_test

// The rows above, and the session user 01.
class StatementTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    g_sUCode = QStringLiteral("01");
    statement_test::AddStatementMasters();
  }
  void TearDown() override {
    output.reset();
    DatabaseTest::TearDown();
  }

  static void addSale(const QString& code, const QString& ccode, const QString& date,
                      const QString& pcode, double qnt, double price,
                      const QString& number = QString(), double dc = 0) {
    statement_test::AddSale(code, ccode, date, pcode, qnt, price, number, dc);
  }
  static QString numberOf(const QString& code) { return statement_test::NumberOf(code); }

  // A selected row of the statement window as the run reads it.
  static StatementRow row(const QString& number, const QString& date, const QString& pname,
                          double qnt, double price, const QString& ccode = QStringLiteral("C1")) {
    StatementRow r;
    r.ccode = ccode;
    r.customer = ccode + (ccode == QLatin1String("C2") ? QStringLiteral(" 다라유통")
                                                       : QStringLiteral(" 가나상사"));
    r.number = number;
    r.dealdate = date;
    r.pname = pname;
    r.qnt = qnt;
    r.pieces = qnt;
    r.price = price;
    r.amount = qnt * price;
    r.tax = std::round(r.amount / 10);
    r.total = r.amount + r.tax;
    r.code = QStringLiteral("L") + number + date + pname;
    r.pcode = QStringLiteral("P1");
    r.bcode = QStringLiteral("880P1");
    r.unit = QStringLiteral("EA");
    r.part = ccode == QLatin1String("C2") ? 2 : 1;
    return r;
  }
  // `n` lines of one statement, one day.
  static std::vector<StatementRow> lines(int n,
                                         const QString& number = QStringLiteral("260501010001"),
                                         const QString& ccode = QStringLiteral("C1")) {
    std::vector<StatementRow> rows;
    for (int i = 1; i <= n; ++i)
      rows.push_back(row(number, QStringLiteral("2026-05-01"), QStringLiteral("품목%1").arg(i), i,
                         1000, ccode));
    return rows;
  }

  StatementPrint printOf(std::vector<StatementRow> rows, int style) {
    StatementPrint p;
    p.rows = std::move(rows);
    p.options.paperStyle = style;
    EXPECT_TRUE(ReadDocumentParty(PartyTable::Office, 1, p.supplier));
    return p;
  }
  // Prints on the recording output; the jobs it delivered.
  const std::vector<PrintedJob>& run(const StatementPrint& print) {
    output.reset();  // it gives back the outputs it replaced
    output = std::make_unique<RecordedOutput>();
    printed = PrintDealList(print);
    return output->delivered;
  }

  static QStringList texts(const PrintedPage& page) { return statement_test::PageTexts(page); }
  // The page as a recorded-operation snapshot: "row col size text" per
  // text, "b" after the size of a bold one.
  static QStringList snapshot(const PrintedPage& page) {
    QStringList out;
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text)
        out << QStringLiteral("%1 %2 %3%4 %5")
                   .arg(std::round(op.y1 * 6 * 100) / 100)
                   .arg(std::round(op.x1 * 15 * 100) / 100)
                   .arg(op.font.size)
                   .arg(op.font.bold ? QStringLiteral("b") : QString())
                   .arg(op.text.trimmed());
    return out;
  }
  // The texts of a page that contain `part`.
  static QStringList textsWith(const PrintedPage& page, const QString& part) {
    return texts(page).filter(part);
  }

  // The text printed at a grid position as printed, and with the blanks at
  // its ends trimmed; empty for none.
  static QString rawAt(const PrintedPage& page, double row, double col) {
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text && std::abs(op.y1 * 6 - row) < 1e-6 &&
          std::abs(op.x1 * 15 - col) < 1e-6)
        return op.text;
    return QString();
  }
  static QString at(const PrintedPage& page, double row, double col) {
    return rawAt(page, row, col).trimmed();
  }
  // The grid rows of the texts that contain `part`, in the order printed.
  static std::vector<double> rowsOf(const PrintedPage& page, const QString& part) {
    std::vector<double> rows;
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text && op.text.contains(part))
        rows.push_back(std::round(op.y1 * 6 * 1000) / 1000);
    return rows;
  }

  std::unique_ptr<RecordedOutput> output;
  bool printed = false;
};
