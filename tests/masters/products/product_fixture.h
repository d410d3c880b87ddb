#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "database_fixture.h"
#include "product_rows.h"

// The sample database with a second business place, warehouses 2 and 3,
// the classes "0001" 볼트류 and "0002" 너트류, the material 스텐 and the
// supplier "S00001".
class ProductTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    AddProductBusiness();
    steel = GetSQLValue(QStringLiteral("INSERT INTO qlty (name) VALUES ('스텐') RETURNING code"))
                .toLongLong();
  }
  static void exec(const char* sql, const SqlParams& params = {}) {
    ASSERT_GE(ExecuteSQL(QString::fromUtf8(sql), params), 0);
  }
  qint64 steel = 0;  // the material 스텐
  static void addProduct(const QString& code, const QString& name, const QString& norm = QString(),
                         int ptype = 0, const QString& classcode = QStringLiteral("0001"),
                         double buy = 1000, double sale = 1500) {
    AddProductRows(code, name, norm, ptype, classcode, buy, sale);
  }
  // The product's opening layers (quantity 0) in every place and warehouse,
  // beside the live rows addProduct made.
  static void addOpeningRows(const QString& code, double price) {
    exec(
        "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
        " SELECT '000000', o.code, s.code, ?, ?, '0000-00-00', 0"
        " FROM office AS o, storehouse AS s",
        {code, price});
  }
};
