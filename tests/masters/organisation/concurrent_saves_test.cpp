#include <QProcess>
#include <QSet>
#include <memory>
#include <vector>

#include "org_fixture.h"

namespace {

// Four workstations save places, warehouses and staff users with auto codes
// at the same moment, each through the program's own stores in a process of
// its own, on the engine the tests run on (the server, or one SQLite file in
// the shared folder).
class ConcurrentSavesTest : public OrgTest {
 protected:
  static constexpr int kWorkstations = 4;
  static constexpr int kSavesEach = 20;  // staff codes are two characters: 99 at most
};

TEST_F(ConcurrentSavesTest, NoDuplicateKeyNoLostRowNoFailureReportedAsSuccess) {
  // Two products, so that every new place and warehouse owes stock rows to
  // every warehouse and place saved at the same time.
  // Their rows at the sample's place and warehouse, as a product save leaves them.
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트');
    INSERT INTO invn_real (ocode, scode, pcode) VALUES (1, 1, 'P1'), (1, 1, 'P2');
    INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate)
      VALUES ('000000', 1, 1, 'P1', '0000-00-00'), ('000000', 1, 1, 'P2', '0000-00-00');
  )");

  std::vector<std::unique_ptr<QProcess>> workstations;
  for (int w = 1; w <= kWorkstations; ++w) {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral(BELMOOR_MASTER_SAVE_PROBE),
             {probeTarget(), QStringLiteral("w%1").arg(w), QString::number(kSavesEach)});
    workstations.push_back(std::move(p));
  }
  QStringList places, houses, users;
  for (auto& p : workstations) {
    ASSERT_TRUE(p->waitForFinished(-1));
    const QString out = QString::fromUtf8(p->readAll());
    EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("box:"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("failed:"))) << out.toStdString();
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QStringList words = line.split(QLatin1Char(' '));
      if (words.first() == QLatin1String("place")) places << words.last();
      if (words.first() == QLatin1String("house")) houses << words.last();
      if (words.first() == QLatin1String("user")) users << words.last();
    }
  }

  // Every save told as done is in the database under the code it was told,
  // and no code was given twice.
  const int saves = kWorkstations * kSavesEach;
  for (const QStringList* codes : {&places, &houses, &users}) {
    EXPECT_EQ(codes->size(), saves);
    EXPECT_EQ(QSet<QString>(codes->begin(), codes->end()).size(), saves);
  }
  EXPECT_EQ(count(QStringLiteral("office")), saves + 1);
  EXPECT_EQ(count(QStringLiteral("storehouse")), saves + 1);
  EXPECT_EQ(count(QStringLiteral("local_user")), saves + 1);
  for (const QString& code : places)
    EXPECT_EQ(count(QStringLiteral("office"), QStringLiteral("code = ?"), {code.toInt()}), 1);
  for (const QString& code : users)
    EXPECT_EQ(count(QStringLiteral("local_user"), QStringLiteral("code = ?"), {code}), 1);
  // Codes follow on from the sample's 1 without a gap.
  EXPECT_EQ(value(QStringLiteral("SELECT MAX(code) FROM office")).toInt(), saves + 1);
  EXPECT_EQ(value(QStringLiteral("SELECT MAX(code) FROM storehouse")).toInt(), saves + 1);

  // Each place has its stock rows in each warehouse, also in the ones saved
  // by another workstation at the same moment.
  const int cells = (saves + 1) * (saves + 1) * 2;
  EXPECT_EQ(count(QStringLiteral("invn_real")), cells);
  EXPECT_EQ(count(QStringLiteral("invn_base")), cells);
}

}  // namespace
