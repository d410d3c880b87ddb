/*
 * Sets up the dispatch window tests: SetUp adds a second warehouse, two dispatch types, two
 * customers, a product class and two products with prices, and the helpers work on the database
 * directly. dispatch() writes a sale row and its stock change without the window, so tests can
 * start from dispatches already stored. stored(), stocks() and receivables() read the tables back
 * as compact strings that tests compare whole. choose() builds a handler for a list dialog, and
 * boxes() reduces raised boxes to their first lines.
 */
#include "samples_window_fixture.h"

#include <QApplication>
#include <QTest>

#include "../samples/samples_fixture.h"
#include "app/windows.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "core/text.h"
#include "main_window_start.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"

void SamplesWindowTest::SetUp() {
  // The base setup runs first and the windows are registered next, so that the menu can create the
  // dispatch window.
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
  db::Error err;
  // The test stops here if the script fails, and prints the database's message.
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral(
          "INSERT INTO storehouse (code, name) VALUES (2, '제2창고');"
          "INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정');"
          "INSERT INTO customer (code, ocode, compname, compalias, part, charge, curn_baln_sale)"
          " VALUES ('000001', 1, '가나상사', '가나', 2, '03', 0),"
          " ('000002', 1, '다라상회', '다라', 2, '', 5000);"
          "INSERT INTO pclass (code, name) VALUES ('0001', '문구');"
          "INSERT INTO product_m (code, name, norm, classcode) VALUES"
          " ('P00001', '볼펜', '', '0001'), ('P00002', '복사지', '10kg', '0001');"
          "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES"
          " ('P00001', 1, 1000, 1500), ('P00002', 1, 1200, 2000);"),
      &err))
      << err.message.toStdString();
}

FrmSlip_samp* SamplesWindowTest::openSamples() {
  return openFromMenu(QStringLiteral("mnuSampSale"), QStringLiteral("FrmSlip_samp"));
}

void SamplesWindowTest::closeSamples() {
  click(QStringLiteral("btnClose"));
  // Deferred deletes are processed so the window is really gone before the next open or the
  // loaded-form check.
  WindowDriver::flushDeletes();
}

QString SamplesWindowTest::dispatch(const char* date, int scode, int tcode, const char* ccode,
                                    const char* pcode, double qnt, const char* remark) {
  // Name and standard follow the code: P00002 gets its own, any other code gets those of P00001.
  const QString p = QLatin1String(pcode);
  const QString name =
      p == QLatin1String("P00002") ? QStringLiteral("복사지") : QStringLiteral("볼펜");
  const QString norm = p == QLatin1String("P00002") ? QStringLiteral("10kg") : QString();
  const QString prefix =
      QDate::fromString(QLatin1String(date), Qt::ISODate).toString(QStringLiteral("yyMMdd")) +
      QStringLiteral("00");
  // The serial counts sale codes already starting with the prefix, plus 1, padded to four digits:
  // the first dispatch of 2026-12-03 becomes 261203000001.
  QString code = prefix + QStringLiteral("%1").arg(
                              CountRows(QStringLiteral("sale"), QStringLiteral("code LIKE ?"),
                                        {prefix + QLatin1Char('%')}) +
                                  1,
                              4, 10, QLatin1Char('0'));
  exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt,"
                      " price, dealdate, tcode, prnbigo) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1500,"
                      " ?, ?, ?)"),
       {code, QLatin1String(ccode), scode, p, name, norm, qnt, QLatin1String(date), tcode,
        QString::fromUtf8(remark)});
  // The stock row is added or has -qnt added to it, so 5 and then 2 of one product and warehouse
  // give -7.
  exec(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, ?, ?, ?)"
                      " ON CONFLICT (ocode, scode, pcode)"
                      " DO UPDATE SET qnt = invn_real.qnt + excluded.qnt"),
       {scode, p, -qnt});
  return code;
}

// Rows in code order, with warehouse and type as whole numbers and quantity and price as text
// through NumberToText.
QStringList SamplesWindowTest::stored() {
  QStringList rows;
  DbQuery q(
      QStringLiteral("SELECT dealdate, scode, tcode, ccode, pcode, pname, pnorm, qnt, price,"
                     " prnbigo, amount + tax + dc + total FROM sale ORDER BY code"));
  while (q.next()) {
    QStringList fields{q.text(0), QString::number(qint64(q.number(1))),
                       QString::number(qint64(q.number(2)))};
    for (int c = 3; c < 7; ++c) fields << q.text(c);
    fields << NumberToText(q.number(7)) << NumberToText(q.number(8)) << q.text(9);
    // No money ever.
    EXPECT_EQ(q.number(10), 0);
    rows << fields.join(QLatin1Char('|'));
  }
  return rows;
}

QString SamplesWindowTest::stocks() { return LiveStocks(); }

QString SamplesWindowTest::receivables() {
  QStringList values;
  DbQuery q(QStringLiteral("SELECT curn_baln_sale FROM customer ORDER BY code"));
  while (q.next()) values << NumberToText(q.number(0));
  return values.join(QLatin1Char(','));
}

SamplesWindowTest::User SamplesWindowTest::choose(int row) {
  return [row](QDialog* d) {
    // Row 0 closes the dialog without choosing anything.
    if (row == 0) {
      WindowDriver::click(d, QStringLiteral("btnClose"));
      return;
    }
    auto* list = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    // Row picks the line by its number; Return on the first visible column takes it.
    list->setActiveCell(row, list->sheet().firstVisibleColumn());
    QTest::keyClick(list->viewport(), Qt::Key_Return);
  };
}

std::pair<int, int> SamplesWindowTest::active() const {
  return {grid()->activeRow(), grid()->activeCol()};
}

QStringList SamplesWindowTest::boxes() const {
  QStringList lines;
  for (const ScriptedSeam::Box& box : seam.boxes)
    lines << box.text.section(QStringLiteral("\r\n"), 0, 0);
  return lines;
}

void SamplesWindowTest::exec(const QString& sql, const SqlParams& params) {
  // The failure message shows the SQL that threw.
  ASSERT_NO_THROW(ExecOrThrow(sql, params)) << sql.toStdString();
}
