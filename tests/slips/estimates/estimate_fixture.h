#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "core/database.h"
#include "core/session.h"
#include "program_fixture.h"
#include "slips/estimates/estimate_store.h"
#include "tests/business/rules_fixture.h"

// Two customers of the sales side ("C1" 한빛상사, "C2" 마루상회) and two
// numbered products ("000101" 볼펜 0.5mm at 1,000, "000102" 공책 A4 at
// 2,000), today 2026-12-12, user "00". No box may wait for the user while
// a write transaction is open.
class EstimateTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    seam.onBox = [](const ScriptedSeam::Box& box) {
      EXPECT_EQ(g_oMainConn->transactionLevel(), 0) << box.text.toStdString();
    };
    rules_test::addCustomer(QStringLiteral("C1"), 1, 1, 2, 0, QStringLiteral("한빛상사"));
    rules_test::addCustomer(QStringLiteral("C2"), 1, 1, 2, 0, QStringLiteral("마루상회"));
    rules_test::addProduct(QStringLiteral("000101"), QStringLiteral("볼펜"),
                           QStringLiteral("0.5mm"));
    rules_test::setPrices(QStringLiteral("000101"), 1, 700, 1000);
    rules_test::addProduct(QStringLiteral("000102"), QStringLiteral("공책"), QStringLiteral("A4"));
    rules_test::setPrices(QStringLiteral("000102"), 1, 1500, 2000);
  }

  static estimate::Header header(const QString& ccode = QStringLiteral("C1")) {
    estimate::Header h;
    h.ccode = ccode;
    h.estidate = QStringLiteral("2026-12-12");
    h.derivedate = QStringLiteral("2026-12-20");
    return h;
  }
  static estimate::Line line(const QString& pcode, double qnt, double price,
                             const QString& name = QStringLiteral("볼펜")) {
    return {0, pcode, name, QStringLiteral("0.5mm"), QStringLiteral("EA"), qnt, price, qnt * price};
  }

  // A new estimate of C1 with the lines; its code.
  QString estimateWith(std::initializer_list<estimate::Line> lines,
                       const estimate::Header& h = header()) {
    estimate::Header shown = h;
    for (const estimate::Line& l : lines) {
      const auto saved = estimate::SaveNewLine(shown, l);
      EXPECT_TRUE(saved);
      if (saved) shown.code = saved->code;
    }
    return shown.code;
  }

  static double number(const QString& sql, const SqlParams& params = {}) {
    return GetSQLValue(sql, params).toDouble();
  }
  static double headerAmount(const QString& code) {
    return number(QStringLiteral("SELECT amount FROM estimate_m WHERE code = ?"), {code});
  }
  static int count(const QString& table) { return CountRows(table); }
};
