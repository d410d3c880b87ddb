#include <QCheckBox>
#include <QTest>

#include <QLabel>
#include "common/ui/CommandButton.h"
#include "common/ui/MasterEditForm.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "masters/organisation/master_protocol.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "masters/organisation/ui/FrmOffice_save.h"
#include "office_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "post_fixture.h"
#include "test_database.h"

namespace {

const QChar kNul(0);

class OfficeEditorTest : public OfficeWindowsTest {
 protected:
  static QCheckBox* box(QDialog* d, const char* name) {
    return d->findChild<QCheckBox*>(QLatin1String(name));
  }
};

TEST_F(OfficeEditorTest, APlaceTypedIntoTheEditorIsStoredListedAndReadBackAsTyped) {
  const QList<std::pair<int, QString>> typed = {
      {kOfficeName, QStringLiteral("부산지점")},
      {kOfficeCeo, QStringLiteral("김대표")},
      {kOfficeRegNo, QStringLiteral("123-45-67890")},
      {kOfficeFax, QStringLiteral("051-765-4321")},
      {kOfficeMobile, QStringLiteral("010-1234-5678")},
      {kOfficeStatus, QStringLiteral("제조")},
      {kOfficeItem, QStringLiteral("기계부품")},
      {kOfficeZip, QStringLiteral("612-020")},
      {kOfficeAddr1, QStringLiteral("부산 해운대구 우동")},
      {kOfficeAddr2, QStringLiteral("1번지")},
      {kOfficeMemo, QStringLiteral("본점 '직영'")}};
  openList();
  ASSERT_EQ(gridRows(list), 1);

  then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사업장(지점) - 『신규입력』"));
    EXPECT_TRUE(box(d, "chkContinueAdd")->isVisible());
    EXPECT_TRUE(box(d, "chkContinueAdd")->isChecked());
    for (const auto& [index, text] : typed) type(d, index, text);
    pressF2(d);
    // Ready for the next place.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(field(d, kOfficeName)->text(), QString());
    EXPECT_EQ(static_cast<MasterEditForm*>(d)->AddedRec(),
              QStringLiteral("2") + kNul + QStringLiteral("부산지점"));
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(list);

  Recordset rs;
  ASSERT_EQ(OpenRecordset(rs, QStringLiteral("SELECT * FROM office WHERE code = 2")), 1);
  for (const EditorField& f : OfficeStore().fields()) {
    QString expected = f.index == kOfficeCode ? QStringLiteral("2") : QString();
    for (const auto& [index, text] : typed)
      if (index == f.index) expected = text;
    EXPECT_EQ(rs.text(QLatin1String(f.column)), expected) << f.column;
  }
  EXPECT_EQ(
      gridRow(list, 2),
      (QStringList{QStringLiteral("2"), QStringLiteral("부산지점"), QStringLiteral("123-45-67890"),
                   QStringLiteral("김대표"), QStringLiteral("010-1234-5678"),
                   QStringLiteral("부산 해운대구 우동 1번지"), QStringLiteral("본점 '직영'")}));
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("2"));
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("자료가 저장되었습니다.")));
  // A new place has its stock rows as well.
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("ocode = 2")),
            count(QStringLiteral("product_m"), QStringLiteral("code <> '000000'")) *
                count(QStringLiteral("storehouse")));

  // Enter on the row opens it again, every field as it was typed.
  list->spList()->setActiveCell(2, 2);
  then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사업장(지점) - 『수정』"));
    EXPECT_FALSE(box(d, "chkContinueAdd")->isVisible());
    EXPECT_EQ(field(d, kOfficeCode)->text(), QStringLiteral("2"));
    EXPECT_TRUE(field(d, kOfficeCode)->isReadOnly());
    for (const auto& [index, text] : typed) EXPECT_EQ(field(d, index)->text(), text) << index;
    type(d, kOfficeCeo, QStringLiteral("박대표"));
    type(d, kOfficeTel1, QStringLiteral("051-111-2222"));
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  QTest::keyClick(list->spList()->viewport(), Qt::Key_Return);

  EXPECT_EQ(
      GetSQLValue(QStringLiteral("SELECT ceoname || '/' || telno1 FROM office WHERE code = 2"))
          .toString(),
      QStringLiteral("박대표/051-111-2222"));
  EXPECT_EQ(gridRow(list, 2).mid(3, 2),
            (QStringList{QStringLiteral("박대표"), QStringLiteral("051-111-2222")}));
  EXPECT_EQ(gridRows(list), 2);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("2"));
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("FrmOffice_save"), QStringLiteral("FrmOffice_save")}));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(OfficeEditorTest, RefusedOrCancelledSavesWriteNothing) {
  const QString sameName = QString::fromUtf8(kSampleOfficeName);
  const struct {
    const char* what;
    std::function<void(QDialog*)> user;
    QStringList boxes;
  } cases[] = {
      {"no name",
       [](QDialog* d) {
         type(d, kOfficeCeo, QStringLiteral("김대표"));
         pressF2(d);
       },
       {QStringLiteral("[상호]은(는) 필수 입력 사항입니다.")}},
      {"the name of another place, not confirmed",
       [&](QDialog* d) {
         type(d, kOfficeName, sameName);
         pressF2(d);
       },
       {QStringLiteral("『") + sameName +
        QStringLiteral("』는 이미 등록된 상호입니다.\r\n\r\n그래도, 등록하시겠습니까?")}},
      {"a typed code that exists, on leaving the field and at saving",
       [](QDialog* d) {
         QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
         type(d, kOfficeCode, QStringLiteral("01"));
         QTest::keyClick(field(d, kOfficeCode), Qt::Key_Tab);
         type(d, kOfficeName, QStringLiteral("새 지점"));
         pressF2(d);
       },
       {CodeExistsText(QStringLiteral("01")), CodeExistsText(QStringLiteral("01"))}},
      {"code 0 without the auto code",
       [](QDialog* d) {
         QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
         type(d, kOfficeName, QStringLiteral("새 지점"));
         pressF2(d);
       },
       {QStringLiteral("[코드]은(는) 필수 입력 사항입니다.")}},
      {"closed without saving",
       [](QDialog* d) {
         type(d, kOfficeName, QStringLiteral("새 지점"));
         click(d, QStringLiteral("btnClose"));
       },
       {}},
  };
  openList();
  for (const auto& c : cases) {
    seam.clear();
    seam.answer(vbNo);  // taken only by the question of the same name
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmOffice_save_AutoCode"),
                QStringLiteral("1"));
    bool stayedOpen = false;
    then([&](QDialog* d) {
      c.user(d);
      stayedOpen = d->isVisible() || d->result() == QDialog::Rejected;
    });
    pressF2(list);
    EXPECT_TRUE(stayedOpen) << c.what;
    EXPECT_EQ(seam.boxTexts(), c.boxes) << c.what;
    EXPECT_EQ(count(QStringLiteral("office")), 1) << c.what;
    EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("ocode <> 1")), 0) << c.what;
    EXPECT_EQ(gridRows(list), 1) << c.what;
    EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("1")) << c.what;
    EXPECT_EQ(txLevel(), 0) << c.what;
    seam.boxAnswers.clear();
  }
}

TEST_F(OfficeEditorTest, TheAutoCodeNumbersPlacesInARowAndItsBoxIsRemembered) {
  exec(QStringLiteral("INSERT INTO office (code, compname) VALUES (7, '칠번지점')"));
  openList();
  then([](QDialog* d) {
    for (const char* name : {"가지점", "나지점", "다지점"}) {
      type(d, kOfficeName, QString::fromUtf8(name));
      pressF2(d);
      EXPECT_EQ(field(d, kOfficeCode)->text(), QStringLiteral("0"));
      EXPECT_EQ(field(d, kOfficeName)->text(), QString());
    }
    // Without the auto code the code is typed, and stored as its number.
    QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
    EXPECT_FALSE(field(d, kOfficeCode)->isReadOnly());
    type(d, kOfficeCode, QStringLiteral("020"));
    type(d, kOfficeName, QStringLiteral("이십지점"));
    pressF2(d);
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(list);

  EXPECT_EQ(
      JoinRows(QStringLiteral("SELECT code || compname FROM office WHERE code > 7 ORDER BY code")),
      QStringLiteral("8가지점,9나지점,10다지점,20이십지점"));
  QStringList added;
  for (int r = 3; r <= gridRows(list); ++r)
    added << gridRow(list, r).mid(0, 2).join(QLatin1Char(' '));
  EXPECT_EQ(added, (QStringList{QStringLiteral("8 가지점"), QStringLiteral("9 나지점"),
                                QStringLiteral("10 다지점"), QStringLiteral("20 이십지점")}));
  EXPECT_EQ(list->spList()->activeRow(), 6);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("6"));

  // The next opening on this workstation keeps the box as it was left.
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmOffice_save_AutoCode")),
      QStringLiteral("0"));
  FrmOffice_save again;
  again.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  EXPECT_FALSE(again.chkAutoCode()->isChecked());
  EXPECT_FALSE(again.htField(kOfficeCode)->isReadOnly());
}

TEST_F(OfficeEditorTest, AnEditorOpenedWithAWordRegistersThePlaceForItsCaller) {
  // As a find-or-create function registers a record: no caller, the word
  // as the name, AddedRec read after the window has closed.
  MasterRegisterEditor editor(new FrmOffice_save, QStringLiteral("광주지점"), nullptr, 2);
  then([](QDialog* d) {
    EXPECT_EQ(field(d, kOfficeName)->text(), QStringLiteral("광주지점"));
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isVisible());
    pressF2(d);
  });
  editor.showModal();
  EXPECT_EQ(editor.AddedRec(), QStringLiteral("2") + kNul + QStringLiteral("광주지점"));

  // A code typed into a stored place is answered, and nothing changes.
  FrmOffice_save edit;
  edit.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("2"));
  edit.show();
  QTest::keyClick(edit.htField(kOfficeCode), Qt::Key_5);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
  EXPECT_EQ(edit.htField(kOfficeCode)->text(), QStringLiteral("2"));
  EXPECT_FALSE(edit.chkAutoCode()->isEnabled());

  // A place deleted meanwhile leaves the fields empty and is not saved.
  FrmOffice_save gone;
  gone.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("9"));
  EXPECT_EQ(gone.htField(kOfficeName)->text(), QString());
}

TEST_F(OfficeEditorTest, APostCodeIsLookedUpAndANewOneEmptiesTheAddress) {
  InsertPostRows({{"612020", "부산", "해운대구", "우동"}});
  FrmOffice_save editor;
  editor.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  editor.show();
  QApplication::setActiveWindow(&editor);
  type(&editor, kOfficeZip, QStringLiteral("우동"));
  QTest::keyClick(editor.htField(kOfficeZip), Qt::Key_Return);
  EXPECT_EQ(editor.htField(kOfficeZip)->text(), QStringLiteral("612-020"));
  EXPECT_EQ(editor.htField(kOfficeAddr1)->text(), QStringLiteral("부산 해운대구 우동"));
  EXPECT_EQ(editor.htField(kOfficeAddr2)->text(), QString());

  QTest::keyClick(editor.htField(kOfficeZip), Qt::Key_Backspace);
  EXPECT_EQ(editor.htField(kOfficeAddr1)->text(), QString());

  type(&editor, kOfficeZip, QStringLiteral("없는동"));
  QTest::mouseClick(editor.btnZipcode(), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당 주소를 찾을 수 없습니다.")});
  EXPECT_EQ(editor.htField(kOfficeZip)->text(), QStringLiteral("없는동"));
}

}  // namespace
