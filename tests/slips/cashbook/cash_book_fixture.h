#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/database.h"
#include "core/session.h"
#include "database_fixture.h"
#include "platform/db.h"

// The sample database (place 1, its account 교통비) with the bank accounts
// and cards of two places and a few more accounts; each test adds its
// entries.
class CashBookTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    exec(
        "INSERT INTO office (code, compname) VALUES (2, '지점');"
        "INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES"
        " (1, 1, '국민', '110', '운영 자금', 0), (2, 1, '기업', '220', '', 0),"
        " (3, 1, '농협', '330', '폐쇄', 1), (4, 2, '신한', '440', '지점', 0);"
        "INSERT INTO crcard (code, name, hidden) VALUES (1, '비씨카드', 0), (2, '국민카드', 0),"
        " (3, '정지카드', 1);"
        "INSERT INTO accounts (code, name, section) VALUES (1, '이자수입', 0), (2, '식대', 1);");
  }
  // One entry of place `ocode`.
  static void entry(int ocode, const char* date, int ctype, int subcode, double income,
                    double outlay, const QString& account = QStringLiteral("식대"),
                    const QString& detail = QString()) {
    ExecuteSQL(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname,"
                              " detail, income, outlay) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {ocode, QString::fromLatin1(date), ctype, subcode, account, detail, income, outlay});
  }
};
