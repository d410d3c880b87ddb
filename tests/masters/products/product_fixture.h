#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "program_fixture.h"

// The sample database with a second business place, warehouses 2 and 3,
// the classes "0001" 볼트류 and "0002" 너트류, the material 스텐 and the
// supplier "S00001".
class ProductTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    exec("INSERT INTO office (code, compname) VALUES (2, '부산지점')");
    exec("INSERT INTO storehouse (code, name) VALUES (2, '제2창고'), (3, '제3창고')");
    exec("INSERT INTO pclass (code, name) VALUES ('0001', '볼트류'), ('0002', '너트류')");
    exec("INSERT INTO qlty (code, name) VALUES (2, '스텐')");
    exec(
        "INSERT INTO customer (code, ocode, compname, compalias, part)"
        " VALUES ('S00001', 1, '대한철강', '대한', 0)");
  }
  static void exec(const char* sql, const SqlParams& params = {}) {
    ASSERT_GE(ExecuteSQL(QString::fromUtf8(sql), params), 0);
  }
  static int count(const QString& table, const QString& condition = QString(),
                   const SqlParams& params = {}) {
    return CountRows(table, condition, params);
  }
  static QVariant value(const QString& sql, const SqlParams& params = {}) {
    return GetSQLValue(sql, params);
  }
  static int txLevel() { return g_oMainConn->transactionLevel(); }
  // A product of the class with its rows at every place and warehouse,
  // as a save leaves it.
  static void addProduct(const QString& code, const QString& name, const QString& norm = QString(),
                         int ptype = 0, const QString& classcode = QStringLiteral("0001"),
                         double buy = 1000, double sale = 1500) {
    ExecuteSQL(QStringLiteral("INSERT INTO product_m (code, name, norm, classcode, ptype, unit, "
                              "bcode, taxmode) VALUES (?, ?, ?, ?, ?, 'EA', ?, 1)"),
               {code, name, norm, classcode, ptype, QStringLiteral("B") + code});
    ExecuteSQL(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                              " SELECT ?, code, ?, ? FROM office"),
               {code, buy, sale});
    ExecuteSQL(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                              " SELECT o.code, s.code, ?, 0 FROM office AS o, storehouse AS s"),
               {code});
  }
};
