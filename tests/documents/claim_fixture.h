#pragma once

#include <QString>
#include <QStringList>

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "program_fixture.h"

// A small business for the claim statements: the place's particulars, the
// balances carried into May 2024, movements before and in the period
// 2024-05-10 … 2024-05-31, and customers that must stay out.
//
//   C1 가나상사  carried 100,000 into May; before the period a sale of
//                20,000 and a receipt of 30,000 (carry 90,000); in it three
//                lines on 05-12 (the first numbered, with an apostrophe in
//                its name), a receipt on 05-20 and a numbered line on 05-25;
//                a sale on 06-03
//   C2 다라상회  carried 50,000, nothing in the period: no statement
//   C3 마바유통  no row for May (made after the closing): a sale of 7,000
//                before the period and one of 3,000 in it
//   C4 사아물산  a supplier: sales, but no statement
//   C5 자차상사  of another place: no statement
//   C6 숨김상사  hidden: built, never listed
namespace claim_test {

inline void addCustomer(const QString& code, const QString& name, const QString& alias,
                        int part = 1, int ocode = 1, int hidden = 0) {
  ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part,"
                             " hidden, ceoname, addr1, addr2, telno1)"
                             " VALUES (?, ?, ?, ?, ?, ?, '김대표', '서울시 중구', '1층',"
                             " '02-555-0101')"),
              {code, ocode, name, alias, part, hidden});
}

inline void addSale(const QString& code, const QString& customer, const QString& date,
                    const QString& name, const QString& norm, double qnt, double total, double dc,
                    const QString& statementNo = QString(), int ocode = 1) {
  ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm,"
                             " qnt, total, dc, dealdate, tcode, deallistno)"
                             " VALUES (?, ?, ?, 1, '000000', ?, ?, ?, ?, ?, ?, 1, ?)"),
              {code, ocode, customer, name, norm, qnt, total, dc, date, statementNo});
}

inline void addReceipt(const QString& customer, const QString& date, double amount, double dc,
                       int ocode = 1) {
  ExecOrThrow(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type)"
                             " VALUES (?, ?, ?, ?, ?, 1)"),
              {ocode, date, customer, amount, dc});
}

inline void addCarried(const QString& customer, const QString& month, double balance) {
  ExecOrThrow(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_sale) VALUES (?, ?, ?)"),
              {month, customer, balance});
}

inline const QString kFrom = QStringLiteral("2024-05-10");
inline const QString kTo = QStringLiteral("2024-05-31");

inline void makeBusiness() {
  g_iOCode = 1;
  g_sOName = QStringLiteral("벨무어상사");
  ExecOrThrow(QStringLiteral(
      "UPDATE office SET compname = '벨무어상사', compsn = '123-45-67890', ceoname = '홍사장',"
      " addr1 = '서울시 종로구', addr2 = '2층', status = '도소매', item = '문구',"
      " telno1 = '02-777-1234', fax = '02-777-1235' WHERE code = 1"));
  addCustomer(QStringLiteral("C1"), QStringLiteral("가나상사"), QStringLiteral("가나"));
  addCustomer(QStringLiteral("C2"), QStringLiteral("다라상회"), QStringLiteral("다라"), 2);
  addCustomer(QStringLiteral("C3"), QStringLiteral("마바유통"), QStringLiteral("마바"), 2);
  addCustomer(QStringLiteral("C4"), QStringLiteral("사아물산"), QStringLiteral("사아"), 0);
  addCustomer(QStringLiteral("C5"), QStringLiteral("자차상사"), QStringLiteral("자차"), 1, 2);
  addCustomer(QStringLiteral("C6"), QStringLiteral("숨김상사"), QStringLiteral("숨김"), 1, 1, 1);
  // Closed in April: every customer of the time has its row for May, and
  // an older row that must not count.
  addCarried(QStringLiteral("C1"), QStringLiteral("202404"), 999);
  addCarried(QStringLiteral("C1"), QStringLiteral("202405"), 100000);
  addCarried(QStringLiteral("C2"), QStringLiteral("202405"), 50000);
  addCarried(QStringLiteral("C4"), QStringLiteral("202405"), 10);
  addCarried(QStringLiteral("C6"), QStringLiteral("202405"), 0);

  addSale(QStringLiteral("240503000001"), QStringLiteral("C1"), QStringLiteral("2024-05-03"),
          QStringLiteral("연필"), QString(), 20, 20000, 0);
  addReceipt(QStringLiteral("C1"), QStringLiteral("2024-05-05"), 30000, 0);
  addSale(QStringLiteral("240512000003"), QStringLiteral("C1"), QStringLiteral("2024-05-12"),
          QStringLiteral("지우개"), QString(), 2, 1000, 0);
  addSale(QStringLiteral("240512000001"), QStringLiteral("C1"), QStringLiteral("2024-05-12"),
          QStringLiteral("볼'펜"), QStringLiteral("0.5mm"), 10, 10000, 1000,
          QStringLiteral("240512000001"));
  addSale(QStringLiteral("240512000002"), QStringLiteral("C1"), QStringLiteral("2024-05-12"),
          QStringLiteral("연필"), QString(), 5, 2500, 0);
  addReceipt(QStringLiteral("C1"), QStringLiteral("2024-05-20"), 50000, 500);
  addSale(QStringLiteral("240525000001"), QStringLiteral("C1"), QStringLiteral("2024-05-25"),
          QStringLiteral("공책"), QStringLiteral("A4"), 4, 4000, 0, QStringLiteral("240525000001"));

  addSale(QStringLiteral("240603000001"), QStringLiteral("C1"), QStringLiteral("2024-06-03"),
          QStringLiteral("풀"), QString(), 1, 1000, 0);

  addSale(QStringLiteral("240504000001"), QStringLiteral("C3"), QStringLiteral("2024-05-04"),
          QStringLiteral("자"), QString(), 1, 7000, 0);
  addSale(QStringLiteral("240515000001"), QStringLiteral("C3"), QStringLiteral("2024-05-15"),
          QStringLiteral("풀"), QString(), 3, 3000, 0);

  addSale(QStringLiteral("240515000002"), QStringLiteral("C4"), QStringLiteral("2024-05-15"),
          QStringLiteral("풀"), QString(), 1, 500, 0);
  addSale(QStringLiteral("240515000003"), QStringLiteral("C5"), QStringLiteral("2024-05-15"),
          QStringLiteral("풀"), QString(), 1, 500, 0, QString(), 2);
  addSale(QStringLiteral("240515000004"), QStringLiteral("C6"), QStringLiteral("2024-05-15"),
          QStringLiteral("풀"), QString(), 1, 500, 0);
}

// `billlist` as "ccode|sdate|pname|qnt|sale|dc|recv|prebaln|baln", in the
// order the statements print their lines.
inline QStringList billRows() {
  QStringList out;
  Recordset rs;
  OpenRecordsetOn(g_oRptConn.get(), rs,
                  QStringLiteral("SELECT ccode, sdate, pname, qnt, sale, dc, recv, prebaln, baln"
                                 " FROM billlist ORDER BY ccode,"
                                 " CASE WHEN sdate = '[전기이월]' THEN 0 ELSE 1 END, sdate, seq"));
  for (; !rs.atEnd(); rs.moveNext()) {
    QStringList fields{rs.text(0), rs.text(1), rs.text(2)};
    for (int c = 3; c < 9; ++c) fields << NumberToText(rs.number(c));
    out << fields.join(QLatin1Char('|'));
  }
  return out;
}

}  // namespace claim_test
