#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/ui/MasterEditForm.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "masters/organisation/master_protocol.h"
#include "masters/organisation/storehouse_store.h"
#include "masters/organisation/ui/FrmSHouse_save.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "test_database.h"
#include "warehouse_fixture.h"

namespace {

const QChar kNul(0);

class WarehouseEditorTest : public WarehouseWindowsTest {
 protected:
  static QCheckBox* box(QDialog* d, const char* name) {
    return d->findChild<QCheckBox*>(QLatin1String(name));
  }
  static int stockRows(const char* table, int scode) {
    return count(QLatin1String(table), QStringLiteral("scode = ?"), {scode});
  }
};

TEST_F(WarehouseEditorTest, AWarehouseTypedIntoTheEditorIsStoredListedAndReadBackAsTyped) {
  // The post code comes before the address it empties.
  const QList<std::pair<int, QString>> typed = {
      {kSHouseName, QStringLiteral("중앙창고")},
      {kSHouseTel, QStringLiteral("02-123-4567")},
      {kSHouseFax, QStringLiteral("02-765-4321")},
      {kSHouseMobile, QStringLiteral("010-1234-5678")},
      {kSHouseZip, QStringLiteral("612-020")},
      {kSHouseAddr1, QStringLiteral("부산 해운대구 우동")},
      {kSHouseAddr2, QStringLiteral("1번지 '가'동")},
      {kSHouseMemo, QStringLiteral("냉장 \"주의\"")}};
  openHouses();
  ASSERT_EQ(gridRows(houses), 1);

  then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("창고 - 『신규입력』"));
    EXPECT_TRUE(box(d, "chkContinueAdd")->isVisible());
    EXPECT_TRUE(box(d, "chkContinueAdd")->isChecked());
    EXPECT_TRUE(field(d, kSHouseCode)->isReadOnly());
    for (const auto& [index, text] : typed) type(d, index, text);
    pressF2(d);
    // Ready for the next warehouse.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(field(d, kSHouseName)->text(), QString());
    EXPECT_EQ(static_cast<MasterEditForm*>(d)->AddedRec(),
              QStringLiteral("2") + kNul + QStringLiteral("중앙창고"));
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(houses);

  Recordset rs;
  ASSERT_EQ(OpenRecordset(rs, QStringLiteral("SELECT * FROM storehouse WHERE code = 2")), 1);
  for (const EditorField& f : StorehouseStore().fields()) {
    QString expected = f.index == kSHouseCode ? QStringLiteral("2") : QString();
    for (const auto& [index, text] : typed)
      if (index == f.index) expected = text;
    EXPECT_EQ(rs.text(QLatin1String(f.column)), expected) << f.column;
  }
  EXPECT_EQ(rs.value(QStringLiteral("hidden")).toInt(), 0);
  EXPECT_EQ(gridRow(houses, 2), (QStringList{QStringLiteral("2"), QStringLiteral("중앙창고"),
                                             QStringLiteral("02-123-4567"),
                                             QStringLiteral("부산 해운대구 우동 1번지 '가'동"),
                                             QStringLiteral("냉장 \"주의\"")}));
  EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("2"));
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("자료가 저장되었습니다.")));

  // Enter on the row opens it again, every field as it was typed; without
  // a telephone the list shows the mobile number.
  houses->spList()->setActiveCell(2, 2);
  then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("창고 - 『수정』"));
    EXPECT_FALSE(box(d, "chkContinueAdd")->isVisible());
    EXPECT_FALSE(box(d, "chkAutoCode")->isEnabled());
    EXPECT_EQ(field(d, kSHouseCode)->text(), QStringLiteral("2"));
    EXPECT_TRUE(field(d, kSHouseCode)->isReadOnly());
    for (const auto& [index, text] : typed) EXPECT_EQ(field(d, index)->text(), text) << index;
    type(d, kSHouseTel, QString());
    type(d, kSHouseMemo, QStringLiteral("상온"));
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  QTest::keyClick(houses->spList()->viewport(), Qt::Key_Return);

  EXPECT_EQ(
      GetSQLValue(QStringLiteral(
                      "SELECT telno || '/' || bigo || '/' || name FROM storehouse WHERE code = 2"))
          .toString(),
      QStringLiteral("/상온/중앙창고"));
  EXPECT_EQ(gridRow(houses, 2).at(2), QStringLiteral("010-1234-5678"));
  EXPECT_EQ(gridRow(houses, 2).at(4), QStringLiteral("상온"));
  EXPECT_EQ(gridRows(houses), 2);
  EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("2"));
  // A change writes no stock rows of its own.
  EXPECT_EQ(stockRows("invn_real", 2), expectedStockRows());
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("FrmSHouse_save"), QStringLiteral("FrmSHouse_save")}));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(WarehouseEditorTest, ANewWarehouseGetsItsStockRowsAtEveryPlaceInTheSave) {
  exec(QStringLiteral(
      "INSERT INTO product_d (ocode, pcode, buyprice) VALUES (1, 'P1', 1200), (2, 'P2', 300)"));
  exec(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate)"
                     " VALUES ('000000', 1, 1, 'P1', 999, '0000-00-00')"));
  // Left behind under number 2 by some older version: kept, not doubled.
  exec(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 2, 'P1', 0)"));
  openHouses();
  then([](QDialog* d) {
    type(d, kSHouseName, QStringLiteral("제2창고"));
    pressF2(d);
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(houses);

  ASSERT_EQ(count(QStringLiteral("storehouse"), QStringLiteral("code = 2")), 1);
  // Hidden products too, the unregistered item not.
  EXPECT_EQ(expectedStockRows(), 6);
  EXPECT_EQ(stockRows("invn_real", 2), 6);
  EXPECT_EQ(stockRows("invn_base", 2), 6);
  EXPECT_EQ(count(QStringLiteral("invn_base"),
                  QStringLiteral("scode = 2 AND (yyyymm <> '000000' OR indate <> "
                                 "'0000-00-00' OR qnt <> 0)")),
            0);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("pcode = '000000'")), 0);
  // Each place's purchase price; the other warehouse's opening price stays.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT ocode || pcode || '=' || CAST(price AS INTEGER) FROM "
                                    "invn_base WHERE scode = 2 ORDER BY pcode, ocode")),
            QStringLiteral("1P1=1200,2P1=0,1P2=0,2P2=300,1P3=0,2P3=0"));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT price FROM invn_base WHERE scode = 1")).toDouble(),
            999.0);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(WarehouseEditorTest, RefusedOrCancelledSavesWriteNothing) {
  const struct {
    const char* what;
    std::function<void(QDialog*)> user;
    QStringList boxes;
  } cases[] = {
      {"no name",
       [](QDialog* d) {
         type(d, kSHouseTel, QStringLiteral("02-111-2222"));
         pressF2(d);
       },
       {QStringLiteral("[창고명]은(는) 필수 입력 사항입니다.")}},
      {"the name of another warehouse, not confirmed",
       [](QDialog* d) {
         type(d, kSHouseName, QStringLiteral("기본창고"));
         pressF2(d);
       },
       {QStringLiteral(
           "『기본창고』는 이미 등록된 창고명입니다.\r\n\r\n그래도, 등록하시겠습니까?")}},
      {"a typed code that exists, on leaving the field and at saving",
       [](QDialog* d) {
         QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
         type(d, kSHouseCode, QStringLiteral("01"));
         QTest::keyClick(field(d, kSHouseCode), Qt::Key_Tab);
         type(d, kSHouseName, QStringLiteral("새 창고"));
         pressF2(d);
       },
       {CodeExistsText(QStringLiteral("01")), CodeExistsText(QStringLiteral("01"))}},
      {"code 0 without the auto code",
       [](QDialog* d) {
         QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
         type(d, kSHouseName, QStringLiteral("새 창고"));
         pressF2(d);
       },
       {QStringLiteral("[코드]은(는) 필수 입력 사항입니다.")}},
      {"closed without saving",
       [](QDialog* d) {
         type(d, kSHouseName, QStringLiteral("새 창고"));
         click(d, QStringLiteral("btnClose"));
       },
       {}},
  };
  openHouses();
  for (const auto& c : cases) {
    seam.clear();
    seam.answer(vbNo);  // taken only by the question of the same name
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmSHouse_save_AutoCode"),
                QStringLiteral("1"));
    bool stayedOpen = false;
    then([&](QDialog* d) {
      c.user(d);
      stayedOpen = d->isVisible() || d->result() == QDialog::Rejected;
    });
    pressF2(houses);
    EXPECT_TRUE(stayedOpen) << c.what;
    EXPECT_EQ(seam.boxTexts(), c.boxes) << c.what;
    EXPECT_EQ(count(QStringLiteral("storehouse")), 1) << c.what;
    EXPECT_EQ(count(QStringLiteral("invn_real")) + count(QStringLiteral("invn_base")), 0) << c.what;
    EXPECT_EQ(gridRows(houses), 1) << c.what;
    EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("1")) << c.what;
    EXPECT_EQ(txLevel(), 0) << c.what;
    seam.boxAnswers.clear();
  }
}

TEST_F(WarehouseEditorTest, TheAutoCodeNumbersWarehousesInARowAndItsBoxIsRemembered) {
  exec(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (7, '칠번창고')"));
  openHouses();
  then([this](QDialog* d) {
    for (const char* name : {"가창고", "나창고", "다창고", "기본창고"}) {
      type(d, kSHouseName, QString::fromUtf8(name));
      if (field(d, kSHouseName)->text() == QStringLiteral("기본창고"))
        seam.answer(vbYes);  // the same name, confirmed
      pressF2(d);
      EXPECT_EQ(field(d, kSHouseCode)->text(), QStringLiteral("0"));
      EXPECT_EQ(field(d, kSHouseName)->text(), QString());
    }
    // Without the auto code the code is typed, and stored as its number.
    QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
    EXPECT_FALSE(field(d, kSHouseCode)->isReadOnly());
    type(d, kSHouseCode, QStringLiteral("020"));
    type(d, kSHouseName, QStringLiteral("이십창고"));
    pressF2(d);
    EXPECT_EQ(static_cast<MasterEditForm*>(d)->AddedRec(),
              QStringLiteral("020") + kNul + QStringLiteral("이십창고"));
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(houses);

  EXPECT_EQ(
      JoinRows(QStringLiteral("SELECT code || name FROM storehouse WHERE code > 7 ORDER BY code")),
      QStringLiteral("8가창고,9나창고,10다창고,11기본창고,20이십창고"));
  // One callback a save: five new rows at the end, unsorted, the last active.
  QStringList added;
  for (int r = 3; r <= gridRows(houses); ++r)
    added << gridRow(houses, r).mid(0, 2).join(QLatin1Char(' '));
  EXPECT_EQ(added, (QStringList{QStringLiteral("8 가창고"), QStringLiteral("9 나창고"),
                                QStringLiteral("10 다창고"), QStringLiteral("11 기본창고"),
                                QStringLiteral("20 이십창고")}));
  EXPECT_EQ(houses->spList()->activeRow(), 7);
  EXPECT_EQ(houses->lblRecCount()->text(), QStringLiteral("7"));
  for (int code : {8, 9, 10, 11, 20})
    EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = ?"), {code}),
              expectedStockRows())
        << code;
  EXPECT_EQ(seam.boxes.size(), 1);  // the one question of the same name

  // The next opening on this workstation keeps the box as it was left.
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmSHouse_save_AutoCode")),
      QStringLiteral("0"));
  FrmSHouse_save again;
  again.SetFormMode(MasterEditForm::kModeNew, nullptr, QStringLiteral("새 이름"));
  EXPECT_FALSE(again.chkAutoCode()->isChecked());
  EXPECT_FALSE(again.htField(kSHouseCode)->isReadOnly());
  EXPECT_EQ(again.htField(kSHouseName)->text(), QStringLiteral("새 이름"));
}

TEST_F(WarehouseEditorTest, AStoredWarehouseKeepsItsCodeAndOneDeletedMeanwhileIsNotWrittenAgain) {
  FrmSHouse_save edit;
  edit.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("1"));
  edit.show();
  QTest::keyClick(edit.htField(kSHouseCode), Qt::Key_5);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
  EXPECT_EQ(edit.htField(kSHouseCode)->text(), QStringLiteral("1"));

  seam.clear();
  FrmSHouse_save gone;
  gone.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("9"));
  gone.show();
  QApplication::setActiveWindow(&gone);
  EXPECT_EQ(gone.htField(kSHouseName)->text(), QString());
  type(&gone, kSHouseName, QStringLiteral("되살린 창고"));
  pressF2(&gone);
  EXPECT_EQ(seam.boxTexts(), QStringList{SaveFailedText()});
  EXPECT_TRUE(gone.isVisible());
  EXPECT_EQ(count(QStringLiteral("storehouse")), 1);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(WarehouseEditorTest, ColumnsWithoutAValueReadAsEmptyTexts) {
  // An older database whose warehouse columns allow no value at all.
  exec(QStringLiteral("ALTER TABLE storehouse RENAME TO storehouse_old"));
  exec(QStringLiteral(
      "CREATE TABLE storehouse (code INTEGER PRIMARY KEY, name TEXT, zipcode TEXT, addr1 TEXT,"
      " addr2 TEXT, telno TEXT, fax TEXT, hpno TEXT, bigo TEXT, hidden INTEGER DEFAULT 0)"));
  exec(QStringLiteral("INSERT INTO storehouse (code, name) SELECT code, name FROM storehouse_old"));
  exec(QStringLiteral(
      "INSERT INTO storehouse (code, name, addr2, hpno) VALUES (2, '옛창고', '2번지', '010-2')"));
  openHouses();
  EXPECT_EQ(gridRow(houses, rowOf(houses, 2)),
            (QStringList{QStringLiteral("2"), QStringLiteral("옛창고"), QStringLiteral("010-2"),
                         QStringLiteral(" 2번지"), QString()}));

  houses->spList()->setActiveCell(rowOf(houses, 2), 2);
  then([](QDialog* d) {
    EXPECT_EQ(field(d, kSHouseName)->text(), QStringLiteral("옛창고"));
    EXPECT_EQ(field(d, kSHouseAddr2)->text(), QStringLiteral("2번지"));
    for (int index : {kSHouseTel, kSHouseFax, kSHouseZip, kSHouseAddr1, kSHouseMemo})
      EXPECT_EQ(field(d, index)->text(), QString()) << index;
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  click(houses, QStringLiteral("btnRecEdit"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // Saved, the row holds texts throughout.
  EXPECT_EQ(count(QStringLiteral("storehouse"),
                  QStringLiteral("code = 2 AND telno = '' AND bigo = '' AND zipcode = ''")),
            1);
}

}  // namespace
