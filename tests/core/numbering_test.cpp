#include <gtest/gtest.h>

#include <functional>

#include "core/numbering.h"
#include "core/session.h"
#include "core/user_action.h"
#include "program_fixture.h"

namespace {

class NumberingTest : public ProgramFolderTest {
 protected:
  void insertCustomers(const QStringList& codes) {
    for (const QString& c : codes)
      ASSERT_EQ(
          ExecuteSQL(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part) "
                                    "VALUES (?, 1, ?, ?, 1)"),
                     {c, c, c}),
          1);
  }
  void insertSales(const QStringList& codes) {
    for (const QString& c : codes)
      ASSERT_EQ(
          ExecuteSQL(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) "
                                    "VALUES (?, 1, 'C', 1, 'P', '2026-12-12')"),
                     {c}),
          1);
  }
};

TEST_F(NumberingTest, NumericKeysAreHighestPlusOne) {
  EXPECT_EQ(GetNextNo(QStringLiteral("bankbook"), QStringLiteral("code")), 1);
  for (int code : {1, 2, 7})
    ExecuteSQL(
        QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number) VALUES (?, 1, 'b', ?)"),
        {code, QString::number(code)});
  EXPECT_EQ(GetNextNo(QStringLiteral("bankbook"), QStringLiteral("code")), 8);
  EXPECT_EQ(GetNextNo(QStringLiteral("bankbook"), QStringLiteral("code"),
                      QStringLiteral("code < ?"), {5}),
            3);

  EXPECT_EQ(GetNextCodePad(QStringLiteral("pclass"), QStringLiteral("code"), 4),
            QStringLiteral("0001"));
  ExecuteSQL(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('9999', 'x')"));
  EXPECT_EQ(GetNextCodePad(QStringLiteral("pclass"), QStringLiteral("code"), 4),
            QStringLiteral("10000"));
}

// Codes with an optional prefix: only stored codes of the full length whose
// serial is all digits count, so a shorter "12" or a typed "0000AB" cannot
// push the next code back onto a stored one.
TEST_F(NumberingTest, PrefixedCodesTable) {
  struct Case {
    QStringList stored;
    QString prefix;
    short length;
    QString expected;
  } cases[] = {
      {{}, QString(), 6, QStringLiteral("000001")},
      {{QStringLiteral("000041")}, QString(), 6, QStringLiteral("000042")},
      {{QStringLiteral("000041"), QStringLiteral("12")}, QString(), 6, QStringLiteral("000042")},
      {{QStringLiteral("000041"), QStringLiteral("00009X"), QStringLiteral("ZZ0099")},
       QString(),
       6,
       QStringLiteral("000042")},
      {{QStringLiteral("AB0009"), QStringLiteral("AB00X1"), QStringLiteral("ABC001"),
        QStringLiteral("000077")},
       QStringLiteral("AB"),
       6,
       QStringLiteral("AB0010")},
      // Above the highest all-digit code but passed over: a full-width
      // digit, a trailing space, a letter in the middle.
      {{QStringLiteral("000041"), QStringLiteral("0000\uFF199"), QStringLiteral("00099 "),
        QStringLiteral("0009A9")},
       QString(),
       6,
       QStringLiteral("000042")},
      {{}, QStringLiteral("AB"), 6, QStringLiteral("AB0001")},
      {{}, QStringLiteral("ABCDEF"), 6, QStringLiteral("ABCDEF")},
      {{}, QStringLiteral("ABCDEFG"), 6, QStringLiteral("ABCDEFG")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.join(QLatin1Char(',')).toStdString() + " / " + c.prefix.toStdString());
    ExecuteSQL(QStringLiteral("DELETE FROM customer"));
    insertCustomers(c.stored);
    EXPECT_EQ(GetNextCode(QStringLiteral("customer"), QStringLiteral("code"), c.length, c.prefix),
              c.expected);
    ExecuteSQL(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part) "
                              "VALUES (?, 1, 'n', 'n', 1)"),
               {c.expected});
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(NumberingTest, OverflowIsRefusedWithTheMessage) {
  ExecuteSQL(
      QStringLiteral("INSERT INTO local_user (code, loginid, name) VALUES ('99', 'U99', 'x')"));
  EXPECT_EQ(GetNextCode(QStringLiteral("local_user"), QStringLiteral("code"), 2, QString()),
            QString());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("벨무어"));
}

TEST_F(NumberingTest, DocumentCodesRunPerDayPerUserPerTable) {
  g_sUCode = QStringLiteral("03");
  const QString day = QStringLiteral("2026-12-12");
  EXPECT_EQ(DocCodePrefix(day), QStringLiteral("26121203"));
  EXPECT_EQ(GetNextDocCode(QStringLiteral("sale"), QStringLiteral("code"), day),
            QStringLiteral("261212030001"));
  insertSales({QStringLiteral("261212030001"), QStringLiteral("2612120300Z9")});
  EXPECT_EQ(GetNextDocCode(QStringLiteral("sale"), QStringLiteral("code"), day),
            QStringLiteral("261212030002"));
  // Another user's codes and another table leave the series alone.
  insertSales({QStringLiteral("261212050007")});
  EXPECT_EQ(GetNextDocCode(QStringLiteral("sale"), QStringLiteral("code"), day),
            QStringLiteral("261212030002"));
  EXPECT_EQ(GetNextDocCode(QStringLiteral("buy"), QStringLiteral("code"), day),
            QStringLiteral("261212030001"));
  // The next day starts again.
  EXPECT_EQ(
      GetNextDocCode(QStringLiteral("sale"), QStringLiteral("code"), QStringLiteral("2026-12-13")),
      QStringLiteral("261213030001"));
  // The user part: a numeric code gives two digits, another is taken unchanged.
  g_sUCode = QStringLiteral("7");
  EXPECT_EQ(DocCodePrefix(day), QStringLiteral("26121207"));
  g_sUCode = QStringLiteral("A1");
  EXPECT_EQ(DocCodePrefix(day), QStringLiteral("261212A1"));

  // The 10000th code of the day is refused.
  g_sUCode = QStringLiteral("03");
  insertSales({QStringLiteral("261212039999")});
  EXPECT_EQ(GetNextDocCode(QStringLiteral("sale"), QStringLiteral("code"), day), QString());
  EXPECT_EQ(seam.boxes.size(), 1);
  // A writer inside a transaction asks without the box and tells it later.
  EXPECT_EQ(GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"), day), QString());
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"),
                                QStringLiteral("2026-12-13")),
            QStringLiteral("261213030001"));
}

// A document code is made only of a day that exists, written as the
// program stores dates: any other date is refused as a failure of the
// writer's transaction, which then keeps nothing, where it used to give a
// code such as "000000030001".
TEST_F(NumberingTest, DocumentCodesRefuseADateThatIsNoDay) {
  g_sUCode = QStringLiteral("03");
  const QString refused[] = {
      QStringLiteral("2026-02-30"),  QStringLiteral("0000-00-00"), QString(),
      QStringLiteral("2026-13-01"),  QStringLiteral("2026-2-3"),   QStringLiteral("20261212"),
      QStringLiteral("2026-12-12 "), QStringLiteral("2026/12/12"), QStringLiteral("2026-12-1x")};
  const std::function<QString(const QString&)> askers[] = {
      [](const QString& d) { return DocCodePrefix(d); },
      [](const QString& d) {
        return GetNextDocCode(QStringLiteral("sale"), QStringLiteral("code"), d);
      },
      [](const QString& d) {
        return GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"), d);
      },
  };
  for (const QString& date : refused) {
    for (size_t a = 0; a < std::size(askers); ++a) {
      SCOPED_TRACE("[" + date.toStdString() + "], asker " + std::to_string(a));
      try {
        const QString code = askers[a](date);
        ADD_FAILURE() << "gave " << code.toStdString();
      } catch (const DbException& e) {
        EXPECT_EQ(e.info().number, kInvalidDateError);
        EXPECT_EQ(e.info().description,
                  QStringLiteral("[") + date + QStringLiteral("]는 날짜형식이 아닙니다."));
      }
    }
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
  // Days that exist, the leap day among them, still get their codes.
  EXPECT_EQ(GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"),
                                QStringLiteral("2024-02-29")),
            QStringLiteral("240229030001"));
  EXPECT_EQ(DocCodePrefix(QStringLiteral("2026-02-28")), QStringLiteral("26022803"));

  // A writer that wrote before asking keeps nothing, and its one box says why.
  const int before = CountRows(QStringLiteral("sale"));
  const bool kept = RunWriteAction(
      ActionBox([this](const ErrInfo& e) { seam.messageBox(e.description, QString(), 0); }),
      [&]() -> WriteEnd {
        insertSales({QStringLiteral("261212030009")});
        const QString code = GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"),
                                                 QStringLiteral("2026-02-30"));
        insertSales({code});
        return true;
      });
  EXPECT_FALSE(kept);
  EXPECT_EQ(CountRows(QStringLiteral("sale")), before);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("[2026-02-30]는 날짜형식이 아닙니다."));
}

}  // namespace
