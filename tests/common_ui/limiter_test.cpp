/*
 * Checks HCLimit, the row-count limiter in list windows. While its box is ticked and its count is
 * positive, it appends a LIMIT clause with the count as a parameter. A click on the box is
 * remembered for each host window's name in the RecentCheckVal section of RowLimit's profile. That
 * tick is restored when a window of the same name is built, and it outweighs the design-time
 * property. Neither setCheckLimit nor the count field is remembered.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "platform/private_profile.h"
#include "program_fixture.h"

namespace {

// A list window with its limiter, as the hosts place it.
class Host : public FormBase {
 public:
  // The limiter sits one widget below the named window, and its remembered tick follows that
  // window's name.
  explicit Host(const QString& name) : FormBase(name) { limiter = new HCLimit(new QWidget(this)); }
  HCLimit* limiter;
};

QString remembered(const QString& host) {
  return ReadProfileString(RowLimit::iniPath(), QStringLiteral("RecentCheckVal"), host,
                           QStringLiteral("<none>"));
}

TEST_F(SeamTest, TheLimiterCapsTheQueryOnlyWhileTickedWithAPositiveCount) {
  Host host(QStringLiteral("FrmCust_sel"));
  HCLimit* limiter = host.limiter;
  EXPECT_EQ(limiter->objectName(), QStringLiteral("hclimit"));
  EXPECT_EQ(limiter->countField()->text(), QStringLiteral("50"));
  // The count starts at 50, but without a tick no limit clause is given.
  EXPECT_TRUE(limiter->GetSQL().isEmpty());  // a host without a remembered tick reads every row

  limiter->setCheckLimit(1);
  QString sql = QStringLiteral("SELECT code FROM customer ORDER BY code");
  SqlParams params;
  // Adds " LIMIT ?" at the end of the statement and puts the count, 50, into the parameters.
  limiter->appendTo(sql, params);
  EXPECT_EQ(sql, QStringLiteral("SELECT code FROM customer ORDER BY code LIMIT ?"));
  EXPECT_EQ(params, SqlParams{50});

  const struct {
    QString count;
    int limit;
  } cases[] = {{QStringLiteral("120"), 120}, {QStringLiteral("0"), 0}, {QString(), 0}};
  for (const auto& c : cases) {
    limiter->countField()->setText(c.count);
    EXPECT_EQ(limiter->limit(), c.limit) << c.count.toStdString();
  }
  // The up-down steps by 50 within its range; Up and Down in the count do the same.
  limiter->countField()->setText(QStringLiteral("120"));
  // One step up adds 50: 120 becomes 170.
  QTest::mouseClick(limiter->upButton(), Qt::LeftButton);
  EXPECT_EQ(limiter->countField()->text(), QStringLiteral("170"));
  // Four steps down from 170 give 120, 70, 20 and then 0, because the range stops at 0 instead of
  // going to -30.
  QTest::keyClick(limiter->countField(), Qt::Key_Down);
  QTest::keyClick(limiter->countField(), Qt::Key_Down);
  QTest::keyClick(limiter->countField(), Qt::Key_Down);
  QTest::keyClick(limiter->countField(), Qt::Key_Down);
  EXPECT_EQ(limiter->countField()->text(), QStringLiteral("0"));
  EXPECT_EQ(limiter->limit(), 0);
  // Nothing of this was remembered.
  EXPECT_EQ(remembered(QStringLiteral("FrmCust_sel")), QStringLiteral("<none>"));
}

TEST_F(SeamTest, AClickIsRememberedPerHostWindowAndRestoredAtTheNextOpening) {
  {
    Host customers(QStringLiteral("FrmCust_sel"));
    Host products(QStringLiteral("FrmProd_sel"));
    customers.show();
    products.show();
    QSignalSpy clicks(customers.limiter, &HCLimit::Click);
    // A user click ticks the box, emits Click once and writes "1" for this host only.
    QTest::mouseClick(customers.limiter->checkBox(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(customers.limiter->CheckLimit(), 1);
    EXPECT_EQ(remembered(QStringLiteral("FrmCust_sel")), QStringLiteral("1"));
    EXPECT_EQ(remembered(QStringLiteral("FrmProd_sel")), QStringLiteral("<none>"));
    // The count typed here is not stored.
    customers.limiter->countField()->setText(QStringLiteral("300"));
  }
  Host customers(QStringLiteral("FrmCust_sel"));
  Host products(QStringLiteral("FrmProd_sel"));
  // The tick comes back before the first query; the count starts at 50 again.
  EXPECT_EQ(customers.limiter->limit(), 50);
  EXPECT_EQ(customers.limiter->checkBox()->isChecked(), true);
  EXPECT_EQ(products.limiter->limit(), 0);

  customers.show();
  // Unticking by a click writes "0".
  QTest::mouseClick(customers.limiter->checkBox(), Qt::LeftButton);
  EXPECT_EQ(remembered(QStringLiteral("FrmCust_sel")), QStringLiteral("0"));
}

TEST_F(SeamTest, TheDesignTimeTickGivesWayToTheRememberedOne) {
  WriteProfileString(RowLimit::iniPath(), QStringLiteral("RecentCheckVal"),
                     QStringLiteral("FrmSHouse_sel"), QStringLiteral("0"));
  Host host(QStringLiteral("FrmSHouse_sel"));
  // The design-time tick of 1 gives way to the stored 0.
  host.limiter->readProperties({{QStringLiteral("CheckLimit"), 1}});
  EXPECT_EQ(host.limiter->CheckLimit(), 0);

  Host fresh(QStringLiteral("FrmBank_sel"));
  fresh.limiter->readProperties({{QStringLiteral("CheckLimit"), 1}});
  EXPECT_EQ(fresh.limiter->CheckLimit(), 0);  // a missing key reads as "0"
  fresh.limiter->setCheckLimit(1);
  // writeProperties holds CheckLimit only while it is 1; at 0 the map is empty.
  EXPECT_EQ(fresh.limiter->writeProperties(), (QVariantMap{{QStringLiteral("CheckLimit"), 1}}));
  fresh.limiter->setCheckLimit(0);
  EXPECT_TRUE(fresh.limiter->writeProperties().isEmpty());
}

}  // namespace
