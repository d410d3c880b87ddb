#include <QChar>

#include "business/in_use.h"
#include "common/auto_code.h"
#include "masters/organisation/master_protocol.h"
#include "masters/organisation/office_store.h"
#include "org_fixture.h"
#include "test_database.h"

namespace {

// Every field but the code holds a text of its own with a quote and Korean.
OfficeRecord filledOffice(const QString& tag) {
  OfficeRecord r;
  for (const EditorField& f : OfficeStore().fields())
    if (f.index != kOfficeCode)
      r[f.index] = QStringLiteral("%1 '%2' 한글").arg(QLatin1String(f.column), tag);
  return r;
}

void expectSameFields(const OfficeRecord& a, const OfficeRecord& b) {
  for (const EditorField& f : OfficeStore().fields()) EXPECT_EQ(a[f.index], b[f.index]) << f.column;
}

class OfficeStoreTest : public OrgTest {};

TEST_F(OfficeStoreTest, EveryFieldRoundTripsThroughNewAndEdit) {
  OfficeRecord added = filledOffice(QStringLiteral("new"));
  const SaveResult created = OfficeStore().save(added, kModeNew, true);
  ASSERT_TRUE(created.ok);
  EXPECT_EQ(added[kOfficeCode], QStringLiteral("2"));
  EXPECT_EQ(created.addedRec, QStringLiteral("2") + QChar(0) + added[kOfficeName]);

  OfficeRecord loaded;
  ASSERT_TRUE(OfficeStore().load(2, loaded));
  expectSameFields(loaded, added);

  OfficeRecord changed = filledOffice(QStringLiteral("edit"));
  changed[kOfficeCode] = QStringLiteral("2");
  const SaveResult edited = OfficeStore().save(changed, kModeEdit, true);
  ASSERT_TRUE(edited.ok);
  EXPECT_TRUE(edited.addedRec.isEmpty());
  OfficeRecord reloaded;
  ASSERT_TRUE(OfficeStore().load(2, reloaded));
  expectSameFields(reloaded, changed);
  EXPECT_EQ(value(QStringLiteral("SELECT hidden FROM office WHERE code = 2")).toInt(), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(OfficeStoreTest, NullColumnsLoadAsEmptyTextsAndTheRestOfTheRowStill) {
  // A row written by another program, into a table without the defaults.
  exec(R"(
    DROP TABLE office;
    CREATE TABLE office (code INTEGER PRIMARY KEY, compname TEXT, ceoname TEXT, compsn TEXT, zipcode TEXT,
      addr1 TEXT, addr2 TEXT, status TEXT, item TEXT, telno1 TEXT, telno2 TEXT, fax TEXT, hpno TEXT, bigo TEXT,
      hidden INTEGER DEFAULT 0, def_scode INTEGER DEFAULT 0);
    INSERT INTO office (code, compname, ceoname, telno1, addr1, bigo) VALUES (3, '본점', NULL, NULL, NULL, '메모');
  )");
  OfficeRecord r;
  r[kOfficeZip] = QStringLiteral("stale");
  ASSERT_TRUE(OfficeStore().load(3, r));
  EXPECT_EQ(r[kOfficeName], QStringLiteral("본점"));
  EXPECT_EQ(r[kOfficeCeo], QString());
  EXPECT_EQ(r[kOfficeZip], QString());
  EXPECT_EQ(r[kOfficeMemo], QStringLiteral("메모"));

  ASSERT_TRUE(OfficeStore().save(r, kModeEdit, true).ok);
  EXPECT_EQ(value(QStringLiteral("SELECT bigo FROM office WHERE code = 3")).toString(),
            QStringLiteral("메모"));
  EXPECT_EQ(
      count(QStringLiteral("office"), QStringLiteral("code = 3 AND ceoname = '' AND addr1 = ''")),
      1);
}

TEST_F(OfficeStoreTest, RefusedSavesWriteNothingAndLeaveNoTransaction) {
  const QString required = QStringLiteral("은(는) 필수 입력 사항입니다.");
  const struct {
    const char* name;
    const char* code;
    bool autoCode;
    const char* box;
    int focus;
  } cases[] = {
      {"", "", true, "[상호]", kOfficeName},
      {"새 지점", "", false, "[코드]", kOfficeCode},
      {"새 지점", "0", false, "[코드]", kOfficeCode},
      {"새 지점", "1", false, "『1』는 이미 존재하는 코드입니다.", kOfficeCode},
  };
  for (const auto& c : cases) {
    seam.clear();
    OfficeRecord r;
    r[kOfficeName] = QString::fromUtf8(c.name);
    r[kOfficeCode] = QString::fromUtf8(c.code);
    const SaveResult result = OfficeStore().save(r, kModeNew, c.autoCode);
    EXPECT_FALSE(result.ok) << c.box;
    EXPECT_EQ(result.focusField, c.focus) << c.box;
    ASSERT_EQ(seam.boxes.size(), 1) << c.box;
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QString::fromUtf8(c.box)))
        << seam.boxes[0].text.toStdString();
    EXPECT_EQ(count(QStringLiteral("office")), 1);
    EXPECT_EQ(txLevel(), 0);
  }
  EXPECT_EQ(seam.boxes[0].text, CodeExistsText(QStringLiteral("1")));
  OfficeRecord empty;
  EXPECT_EQ(OfficeStore().save(empty, kModeNew, true).focusField, kOfficeName);
  EXPECT_EQ(seam.boxes.last().text, QStringLiteral("[상호]") + required);
  EXPECT_EQ(seam.boxes.last().title, QStringLiteral("필수입력"));
}

TEST_F(OfficeStoreTest, ASameNameIsAskedAboutAndStoredOnlyOnYes) {
  const QString sameName = QStringLiteral("다스트로soft(본사)");  // the sample's name in other case
  OfficeRecord r;
  r[kOfficeName] = sameName;
  seam.answer(vbNo);
  EXPECT_FALSE(OfficeStore().save(r, kModeNew, true).ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("동일 상호 발견"));
  EXPECT_EQ(
      seam.boxes[0].text,
      QStringLiteral(
          "『다스트로soft(본사)』는 이미 등록된 상호입니다.\r\n\r\n그래도, 등록하시겠습니까?"));
  EXPECT_EQ(count(QStringLiteral("office")), 1);
  EXPECT_EQ(txLevel(), 0);

  seam.answer(vbYes);
  EXPECT_TRUE(OfficeStore().save(r, kModeNew, true).ok);
  EXPECT_EQ(count(QStringLiteral("office")), 2);

  // Saving a place unchanged does not meet its own name.
  seam.clear();
  OfficeRecord head;
  ASSERT_TRUE(OfficeStore().load(1, head));
  exec("DELETE FROM office WHERE code = 2");
  EXPECT_TRUE(OfficeStore().save(head, kModeEdit, true).ok);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(OfficeStoreTest, TheAutoCodeIsTheHighestNumberPlusOne) {
  const struct {
    const char* rows;
    qint64 next;
  } cases[] = {
      {"", 1},
      {"(1, 'a'), (2, 'b'), (7, 'c')", 8},
      {"(9999, 'a')", 0},
  };
  for (const auto& c : cases) {
    seam.clear();
    exec("DELETE FROM office");
    if (*c.rows)
      exec(qPrintable(QStringLiteral("INSERT INTO office (code, compname) VALUES %1").arg(c.rows)));
    EXPECT_EQ(OfficeStore().nextCode(), c.next) << c.rows;
    OfficeRecord r;
    r[kOfficeName] = QStringLiteral("자동");
    const SaveResult result = OfficeStore().save(r, kModeNew, true);
    EXPECT_EQ(result.ok, c.next != 0) << c.rows;
    if (c.next != 0) {
      EXPECT_EQ(r[kOfficeCode], QString::number(c.next));
      EXPECT_TRUE(seam.boxes.isEmpty());
    } else {
      EXPECT_EQ(seam.boxes.size(), 2);  // nextCode's and the save's
      EXPECT_EQ(seam.boxes.last().text,
                QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
      EXPECT_EQ(count(QStringLiteral("office")), 1);
    }
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(OfficeStoreTest, ATypedCodeIsStoredAsItsNumberAndShownAsTyped) {
  EXPECT_FALSE(OfficeStore().codeIsFree(QStringLiteral("01")));
  EXPECT_EQ(seam.boxes.last().text, CodeExistsText(QStringLiteral("01")));
  EXPECT_TRUE(OfficeStore().codeIsFree(QStringLiteral("07")));

  OfficeRecord r;
  r[kOfficeCode] = QStringLiteral("07");
  r[kOfficeName] = QStringLiteral("칠번");
  const SaveResult result = OfficeStore().save(r, kModeNew, false);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(r[kOfficeCode], QStringLiteral("07"));
  EXPECT_EQ(result.addedRec, QStringLiteral("07") + QChar(0) + QStringLiteral("칠번"));
  EXPECT_EQ(value(QStringLiteral("SELECT compname FROM office WHERE code = 7")).toString(),
            QStringLiteral("칠번"));
}

TEST_F(OfficeStoreTest, EditingAPlaceDeletedMeanwhileWritesNothing) {
  OfficeRecord r;
  r[kOfficeCode] = QStringLiteral("5");
  r[kOfficeName] = QStringLiteral("없는 곳");
  EXPECT_FALSE(OfficeStore().save(r, kModeEdit, true).ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, SaveFailedText());
  EXPECT_EQ(count(QStringLiteral("office")), 1);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(OfficeStoreTest, ANewPlaceIsSavedWithItsStockRowsOrNotAtAll) {
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트');
    INSERT INTO storehouse (code, name) VALUES (2, '제2창고');
  )");
  OfficeRecord r;
  r[kOfficeName] = QStringLiteral("부산지점");
  ASSERT_TRUE(OfficeStore().save(r, kModeNew, true).ok);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("ocode = 2")), 4);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("ocode = 2")), 4);

  ASSERT_TRUE(RefuseInserts(QStringLiteral("invn_real")));
  seam.clear();
  OfficeRecord other;
  other[kOfficeName] = QStringLiteral("대구지점");
  EXPECT_FALSE(OfficeStore().save(other, kModeNew, true).ok);
  EXPECT_EQ(seam.boxes.size(), 2);  // the data-access box, then the save's
  EXPECT_EQ(seam.boxes.last().text, SaveFailedText());
  EXPECT_EQ(count(QStringLiteral("office"), QStringLiteral("code = 3")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("ocode = 3")), 0);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(OfficeStoreTest, RenamingTheSessionsPlaceRenamesTheSessionOnly) {
  g_sOName = QStringLiteral("다스트로Soft(본사)");
  exec("INSERT INTO office (code, compname) VALUES (2, '지점')");
  OfficeRecord other;
  ASSERT_TRUE(OfficeStore().load(2, other));
  other[kOfficeName] = QStringLiteral("새 지점");
  const SaveResult otherResult = OfficeStore().save(other, kModeEdit, true);
  ASSERT_TRUE(otherResult.ok);
  EXPECT_FALSE(otherResult.sessionPlaceRenamed);
  EXPECT_EQ(g_sOName, QStringLiteral("다스트로Soft(본사)"));

  OfficeRecord own;
  ASSERT_TRUE(OfficeStore().load(1, own));
  own[kOfficeName] = QStringLiteral("A&B");
  const SaveResult ownResult = OfficeStore().save(own, kModeEdit, true);
  ASSERT_TRUE(ownResult.ok);
  EXPECT_TRUE(ownResult.sessionPlaceRenamed);
  EXPECT_EQ(g_sOName, QStringLiteral("A&B"));
  EXPECT_EQ(g_iOCode, 1);
}

TEST_F(OfficeStoreTest, PlaceOneIsNeverDeleted) {
  EXPECT_FALSE(OfficeStore().remove(1));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral(
                "시스템의 기본자료이므로 삭제할 수 없습니다.\r\n현재자료를 수정후 사용하세요."));
  EXPECT_EQ(count(QStringLiteral("office")), 1);
}

TEST_F(OfficeStoreTest, APlaceInUseIsRefusedNamingTheWindowThatUsesIt) {
  exec("INSERT INTO office (code, compname) VALUES (2, '지점')");
  const struct {
    const char* row;
    const char* table;
    const char* label;
  } cases[] = {
      {"INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt) VALUES ('2026-12-01', 2, 1, "
       "'P1', 1)",
       "invn_edit", "재고조정"},
      {"INSERT INTO customer (code, ocode, compname, compalias, part) VALUES ('000001', 2, 'c', "
       "'c', 1)",
       "customer", "거래처관리"},
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S', 2, 'C', 1, 'P', "
       "'2026-12-01')",
       "sale", "매출전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate) VALUES ('B', 2, 'C', 1, 'P', "
       "'2026-12-01')",
       "buy", "매입전표"},
      {"INSERT INTO local_user (code, loginid, name, ocode) VALUES ('07', 'KIM', '김', 2)",
       "local_user", "사용자관리"},
      {"INSERT INTO receive (ocode, dealdate, ccode, type) VALUES (2, '2026-12-01', 'C', 1)",
       "receive", "입금전표"},
      {"INSERT INTO payment (ocode, dealdate, ccode, type) VALUES (2, '2026-12-01', 'C', 1)",
       "payment", "출금전표"},
      {"INSERT INTO bankbook (code, ocode, bkname, number) VALUES (1, 2, '국민', '1')", "bankbook",
       "통장,계좌"},
      {"INSERT INTO billnote (code, ocode, part) VALUES ('N1', 2, 1)", "billnote", "어음"},
      {"INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('E1', 2, 'C', '2026-12-01')",
       "estimate_m", "견적서"},
      {"INSERT INTO taxlist_m (code, ocode, part) VALUES ('T1', 2, 1)", "taxlist_m", "세금계산서"},
      {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
       " VALUES (2, 1, 1, 1, 'P', '2026-12-01')",
       "invn_move", "창고간 재고이동"},
      {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
       " VALUES (1, 2, 1, 1, 'P', '2026-12-01')",
       "invn_move", "창고간 재고이동"},
      {"INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (2, 1, '2026-12-01', 'P')",
       "makelist_m", "생산등록"},
  };
  for (const auto& c : cases) {
    seam.clear();
    exec(c.row);
    EXPECT_FALSE(OfficeStore().remove(2)) << c.table;
    ASSERT_EQ(seam.boxes.size(), 1) << c.table;
    EXPECT_EQ(seam.boxes[0].text, InUseMessage(QString::fromUtf8(c.label))) << c.table;
    EXPECT_EQ(count(QStringLiteral("office"), QStringLiteral("code = 2")), 1) << c.table;
    EXPECT_EQ(txLevel(), 0);
    exec(qPrintable(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table))));
  }

  // The first check that finds a row names its window.
  exec(cases[2].row);
  exec(cases[1].row);
  seam.clear();
  EXPECT_FALSE(OfficeStore().remove(2));
  EXPECT_EQ(seam.boxes[0].text, InUseMessage(QStringLiteral("거래처관리")));
}

TEST_F(OfficeStoreTest, ADeletedPlaceTakesItsOwnRowsWithItAndLeavesOthers) {
  exec(R"(
    INSERT INTO office (code, compname) VALUES (2, '지점'), (3, '다른 지점');
    INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('P1', 2, 100), ('P1', 3, 100);
    INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (2, 1, 'P1', 0), (3, 1, 'P1', 4);
    INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES ('000000', 2, 1, 'P1', '0000-00-00'),
      ('000000', 3, 1, 'P1', '0000-00-00');
    INSERT INTO multy_price (ocode, part, pcode, pseq, price) VALUES (2, 1, 'P1', 1, 900), (3, 1, 'P1', 1, 900);
    INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES (2, '2026-12-01', 1, 0), (3, '2026-12-01', 1, 0);
    INSERT INTO schedules (ocode, sdate) VALUES (2, '2026-12-01'), (3, '2026-12-01');
  )");
  EXPECT_TRUE(OfficeStore().remove(2));
  EXPECT_TRUE(seam.boxes.isEmpty());
  for (const char* table :
       {"office", "product_d", "invn_real", "invn_base", "multy_price", "cashbook", "schedules"}) {
    const QString column = QLatin1String(table) == QLatin1String("office")
                               ? QStringLiteral("code")
                               : QStringLiteral("ocode");
    EXPECT_EQ(count(QLatin1String(table), column + QStringLiteral(" = 2")), 0) << table;
    EXPECT_EQ(count(QLatin1String(table), column + QStringLiteral(" = 3")), 1) << table;
  }
  EXPECT_EQ(txLevel(), 0);

  // Deleted meanwhile on another workstation.
  EXPECT_FALSE(OfficeStore().remove(2));
  EXPECT_EQ(seam.boxes.last().text, CannotDeleteText());
  EXPECT_EQ(seam.boxes.last().style & vbExclamation, vbExclamation);
}

TEST_F(OfficeStoreTest, APlaceThatStillHoldsStockIsNotDeleted) {
  exec(R"(
    INSERT INTO office (code, compname) VALUES (2, '지점');
    INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (2, 1, 'P1', 3);
  )");
  EXPECT_FALSE(OfficeStore().remove(2));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, StockLeftText());
  EXPECT_EQ(count(QStringLiteral("office"), QStringLiteral("code = 2")), 1);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("ocode = 2")), 1);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(OfficeStoreTest, TheDeleteQuestionNeedsARowAndAYes) {
  EXPECT_FALSE(ConfirmDelete(false));
  EXPECT_EQ(seam.boxes.last().text, SelectToDeleteText());
  seam.answer(vbNo);
  EXPECT_FALSE(ConfirmDelete(true));
  EXPECT_EQ(seam.boxes.last().text, QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
  EXPECT_EQ(seam.boxes.last().style & vbDefaultButton2, 0);
  seam.answer(vbYes);
  EXPECT_TRUE(ConfirmDelete(true));
}

TEST_F(OfficeStoreTest, TheAutoCodeBoxIsRememberedPerWorkstation) {
  EXPECT_TRUE(AutoCodeSetting(QString::fromLatin1(kOfficeForm)));
  SaveAutoCodeSetting(QString::fromLatin1(kOfficeForm), false);
  EXPECT_FALSE(AutoCodeSetting(QStringLiteral("FrmOffice_save")));
  EXPECT_TRUE(AutoCodeSetting(QStringLiteral("FrmSHouse_save")));
}

}  // namespace
