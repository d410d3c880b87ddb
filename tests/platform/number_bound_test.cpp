// The largest number the books keep, where values are bound: on both
// engines, whichever kind of number carries it.
#include <gtest/gtest.h>

#include <QVariant>
#include <limits>

#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

using NumberBoundTest = ProgramFolderTest;

// Twelve whole digits either way go in as they are; a hair past them, a
// product run away or a 64-bit integer as large fails the statement with
// the reason, and its row is not written.
TEST_F(NumberBoundTest, ANumberPastTwelveWholeDigitsFailsItsStatement) {
  const QString tooLarge =
      QStringLiteral("크기가 999,999,999,999를 넘는 숫자는 저장할 수 없습니다.");
  const struct {
    const char* what;
    QVariant number;
    bool kept;
  } cases[] = {
      {"the largest", 999'999'999'999.0, true},
      {"the smallest", -999'999'999'999.0, true},
      {"the largest as an integer", QVariant(qint64(999'999'999'999)), true},
      {"the largest int", QVariant(std::numeric_limits<int>::max()), true},
      {"a cent past", 999'999'999'999.01, false},
      {"one more", 1e12, false},
      {"one less below zero", -1e12, false},
      {"a quantity of 1e300 times a price", 1e301, false},
      {"an integer past", QVariant(qint64(1'000'000'000'000)), false},
      {"an unsigned integer past", QVariant(quint64(1) << 63), false},
      {"a float past", QVariant(1e13f), false},
  };
  int kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString pcode = QString::fromLatin1(c.what);
    db::Error error;
    auto insert = g_oMainConn->prepare(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, ?, ?)"),
        &error);
    ASSERT_TRUE(insert) << error.message.toStdString();
    const bool bound = insert->bindAll({pcode, c.number});
    EXPECT_EQ(bound, c.kept);
    if (bound) {
      ASSERT_EQ(insert->step(), db::Statement::StepResult::Done);
      ++kept;
      EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = ?"), {pcode})
                    .toDouble(),
                c.number.toDouble());
    } else {
      EXPECT_EQ(insert->error().kind, db::ErrorKind::Query);
      EXPECT_EQ(insert->error().message, tooLarge);
    }
    EXPECT_EQ(CountRows(QStringLiteral("invn_real")), kept);
  }
}

}  // namespace
