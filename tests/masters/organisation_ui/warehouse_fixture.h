#pragma once

#include <QApplication>
#include <QPointer>

#include "masters/organisation/ui/FrmSHouse_admin.h"
#include "office_fixture.h"

// The place windows' fixture (sample database, window factories, queued
// users of modal dialogs) with the warehouse list, and with products and a
// second place, so that a new warehouse has stock rows to get.
class WarehouseWindowsTest : public OfficeWindowsTest {
 protected:
  void SetUp() override {
    OfficeWindowsTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트')"));
    exec(QStringLiteral("INSERT INTO product_m (code, name, hidden) VALUES ('P3', '단종품', 1)"));
    exec(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '부산지점')"));
  }
  void TearDown() override {
    delete houses.data();
    flushDeletes();
    OfficeWindowsTest::TearDown();
  }
  // The warehouse list, shown as a top-level window.
  FrmSHouse_admin* openHouses() {
    houses = new FrmSHouse_admin;
    houses->show();
    QApplication::setActiveWindow(houses);
    houses->spList()->setFocus(Qt::OtherFocusReason);
    return houses;
  }
  // The grid's row of the warehouse, 0 when it is not listed.
  static int rowOf(QWidget* window, int code) {
    for (int r = 1; r <= gridRows(window); ++r)
      if (gridRow(window, r).at(0) == QString::number(code)) return r;
    return 0;
  }
  // Stock rows (live, opening) of products but the unregistered item for
  // every place: what a new warehouse must have.
  static int expectedStockRows() {
    return count(QStringLiteral("product_m"), QStringLiteral("code <> '000000'")) *
           count(QStringLiteral("office"));
  }

  QPointer<FrmSHouse_admin> houses;
};
