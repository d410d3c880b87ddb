/*
 * Drives the place editor FrmOffice_save in three ways: through a queued modal user, by direct
 * widget calls and by key presses. It covers registering a new place from a word, refusing code
 * edits on a stored place, loading a place that has no row, and the post-code lookup that fills
 * and clears the address fields. A modal step is queued with then() before the call that shows the
 * dialog, so then() must come before showModal().
 */
#include <QCheckBox>
#include <QTest>

#include <QLabel>
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "masters/organisation/ui/FrmOffice_save.h"
#include "office_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "post_fixture.h"

namespace {

class OfficeEditorTest : public OfficeWindowsTest {};

TEST_F(OfficeEditorTest, AnEditorOpenedWithAWordRegistersThePlaceForItsCaller) {
  // As a find-or-create function registers a record: no caller, the word
  // as the name, AddedRec read after the window has closed.
  MasterRegisterEditor editor(new FrmOffice_save, QStringLiteral("광주지점"), nullptr, 2);
  // The queued user runs once showModal() below opens the dialog. It checks that the word landed
  // in the name field and that the continue-adding box is hidden for a caller-driven registration,
  // then saves with F2.
  then([](QDialog* d) {
    EXPECT_EQ(field(d, kOfficeName)->text(), QStringLiteral("광주지점"));
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isVisible());
    pressF2(d);
  });
  editor.showModal();
  // AddedRec joins the new code and the name with kNul, and it is still readable after the modal
  // window has closed.
  EXPECT_EQ(editor.AddedRec(), QStringLiteral("2") + kNul + QStringLiteral("광주지점"));

  // A code typed into a stored place is answered, and nothing changes.
  FrmOffice_save edit;
  edit.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("2"));
  edit.show();
  // Typing into the code field of an edited record raises a message box instead of changing the
  // text, as the next lines check.
  QTest::keyClick(edit.htField(kOfficeCode), Qt::Key_5);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
  EXPECT_EQ(edit.htField(kOfficeCode)->text(), QStringLiteral("2"));
  EXPECT_FALSE(edit.chkAutoCode()->isEnabled());

  // A place deleted meanwhile leaves the fields empty and is not saved.
  FrmOffice_save gone;
  // No office row has code 9, so the edit form finds nothing to load; only the name field is
  // checked for emptiness.
  gone.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("9"));
  EXPECT_EQ(gone.htField(kOfficeName)->text(), QString());
}

TEST_F(OfficeEditorTest, APostCodeIsLookedUpAndANewOneEmptiesTheAddress) {
  // This single post row is what the town-name search on Return matches. Its zip comes back
  // formatted, so 612020 becomes 612-020.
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

  // Any edit to the zip after a lookup clears the filled first address line.
  QTest::keyClick(editor.htField(kOfficeZip), Qt::Key_Backspace);
  EXPECT_EQ(editor.htField(kOfficeAddr1)->text(), QString());

  type(&editor, kOfficeZip, QStringLiteral("없는동"));
  // The search button with a word that matches no post row shows a box and leaves the typed word
  // in the zip field.
  QTest::mouseClick(editor.btnZipcode(), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당 주소를 찾을 수 없습니다.")});
  EXPECT_EQ(editor.htField(kOfficeZip)->text(), QStringLiteral("없는동"));
}

}  // namespace
