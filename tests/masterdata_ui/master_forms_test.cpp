/*
 * Tests the shared master-data list, editor and picker forms on an entity held in the global
 * g_kept instead of a database. KeptEdit and KeptNoteEdit supply DispRec and SaveRec over that
 * list, KeptList and KeptPick supply Setup lambdas that read it and delete from it, and their
 * Q_INVOKABLE SyncUpdate methods receive the editor's callback by name. Before each test the
 * fixture resets g_kept to A1 and B2. Through users() it answers each modal editor with the next
 * scripted step and records the window titles in opened. The forms and lambdas share g_kept and
 * g_keptReadFails, so a test can change them to steer the next read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/find_fields.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/database.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterListForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masterdata/ui/late_call.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"
#include "modal_users.h"

// The list, editor and picker of a small entity kept in memory, with text
// codes ("A1"), as the staff users have them: what the pattern does for
// every entity, whatever its store.
namespace {

// One record of the in-memory entity; code and name are all it holds.
struct Kept {
  QString code;
  QString name;
};
// Reset by SetUp for each test; SaveRec appends to it and the list's remove erases from it.
QList<Kept> g_kept;
// Every read of the kept records fails, as when the database is gone.
bool g_keptReadFails = false;

// Field 0 is the code, typed in capitals, and field 1 the name; KeptEdit applies these rules and
// shows records through them.
const QList<EditorField> kFields{{0, "code", 2, FieldInput::Capitals}, {1, "name", 20}};
using Record = FieldRecord<2>;

class KeptEdit : public MasterEditForm {
  Q_OBJECT
 public:
  explicit KeptEdit(QWidget* parent = nullptr)
      : MasterEditForm({.name = QStringLiteral("FrmKept_save"),
                        .designCaption = QStringLiteral("보관 추가, 수정"),
                        .entity = QStringLiteral("보관"),
                        .callback = QStringLiteral("SyncUpdateKept"),
                        .clientWidth = 6000,
                        .clientHeight = 1500},
                       parent) {
    addFields({{0, 0, QStringLiteral("*코    드"), 90, 135, 1050, 600},
               {1, 1, QStringLiteral("*이    름"), 90, 510, 1050, 3000}});
    applyFieldRules(kFields);
    loadForm();
  }
  // Set to the field index at which SaveRec refused, so a test can check where the refusal
  // pointed.
  int refusedAt = -1;

 protected:
  // Searches for an exact code match; returns false when there is none.
  bool DispRec(const QString& code) override {
    for (const Kept& k : g_kept)
      if (k.code == code) {
        showRecord(kFields, Record{{k.code, k.name}});
        return true;
      }
    return false;
  }
  // Refuses an empty name and points back to field 1. Otherwise it inserts or updates, then
  // returns code and name joined by a NUL, the value that AddedRec is compared with.
  Saved SaveRec(bool autoCode) override {
    Record r = fieldRecord<Record>();
    if (r[1].isEmpty()) return {false, refusedAt = 1, QString()};
    if (mode() == kModeNew) {
      // The count is taken before appending: with A1 and B2 kept, the next code is A3.
      if (autoCode) r[0] = QStringLiteral("A%1").arg(g_kept.size() + 1);
      g_kept.append({r[0], r[1]});
    } else {
      // Editing renames every record with that code; the code itself is never changed.
      for (Kept& k : g_kept)
        if (k.code == r[0]) k.name = r[1];
    }
    // Shows the stored record, so an auto code appears in the code field after the save.
    showRecord(kFields, r);
    return {true, -1, r[0] + QChar(0) + r[1]};
  }
};

// A note of the kept things: its code comes from the store (no code field,
// no auto-code box), and its callers are handed values, not the editor.
class KeptNoteEdit : public MasterEditForm {
  Q_OBJECT
 public:
  // codeField -1 builds the form without a code field; the test below expects the auto-code box
  // hidden and the focus on the name.
  KeptNoteEdit()
      : MasterEditForm({.name = QStringLiteral("FrmKeptNote_save"),
                        .designCaption = QStringLiteral("메모 추가, 수정"),
                        .entity = QStringLiteral("메모"),
                        .clientWidth = 6000,
                        .clientHeight = 1500,
                        .codeField = -1}) {
    addFields({{1, 1, QStringLiteral("*이    름"), 90, 135, 1050, 3000}});
    applyFieldRules({{1, "name", 20}});
    loadForm();
  }

 protected:
  bool DispRec(const QString&) override { return false; }
  Saved SaveRec(bool autoCode) override {
    // Recorded for the test, which expects false since the form has no code field to fill.
    autoCodeSeen = autoCode;
    // With A1 and B2 kept, this gives N3.
    const QString code = QStringLiteral("N%1").arg(g_kept.size() + 1);
    g_kept.append({code, fieldText(1)});
    savedCode = code;
    return {true, -1, code + QChar(0) + fieldText(1)};
  }
  // Replaces the default callback: the caller receives code, name and mode as values through
  // SyncUpdateKeptNote instead of receiving the editor.
  void callBack(QObject& caller, int mode) override {
    CallByName(caller, "SyncUpdateKeptNote", savedCode, fieldText(1), mode);
  }

 public:
  QString savedCode;
  bool autoCodeSeen = true;
};

class KeptList : public MasterListForm {
  Q_OBJECT
 public:
  KeptList() : MasterListForm(setup()) {}
  Q_INVOKABLE void SyncUpdateKept(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
  // Static, so the remove lambda, which captures nothing, can record each code it deletes; SetUp
  // clears it.
  inline static QStringList deleted;

 protected:
  // numericCode false keeps codes such as A1 as text. confirmDelete answers yes for any non-empty
  // code without asking anyone, and remove records the code and erases the record.
  static Setup setup() {
    return {
        .name = QStringLiteral("FrmKept_admin"),
        .caption = QStringLiteral("보관 관리"),
        .columns = {{QStringLiteral("코드"), 5}, {QStringLiteral("이름"), 20}},
        .findKeys = {{QStringLiteral("코드"), QStringLiteral("code")},
                     {QStringLiteral("이름"), QStringLiteral("name")}},
        .numericCode = false,
        .print = {.title = QStringLiteral("보관 목록")},
        .rows =
            [](const ListSearch& search, const RowLimit&) {
              // Matches the word anywhere in the name; an empty word matches every record.
              GridRows rows;
              for (const Kept& k : g_kept)
                if (k.name.contains(search.word)) rows.append({k.code, k.name});
              return rows;
            },
        .count = [] { return int(g_kept.size()); },
        .rowFromEditor = [](const MasterEditForm& e) -> QStringList {
          return {e.fieldText(0), e.fieldText(1)};
        },
        .editor = EditorOf<KeptEdit>(),
        .confirmDelete = [](const QString& code) { return !code.isEmpty(); },
        .remove =
            [](const QString& code) {
              deleted << code;
              g_kept.removeIf([&](const Kept& k) { return k.code == code; });
              return true;
            },
    };
  }
};

class KeptPick : public MasterPickForm {
  Q_OBJECT
 public:
  KeptPick() : MasterPickForm(setup()) {}
  Q_INVOKABLE void SyncUpdateKept(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
  // Puts the note editor's values into the grid as a row, which the test expects appended and
  // active.
  Q_INVOKABLE void SyncUpdateKeptNote(const QString& code, const QString& name, int eUpdateMode) {
    syncRow({code, name}, eUpdateMode);
  }

 protected:
  static Setup setup() {
    return {
        .name = QStringLiteral("FrmKept_sel"),
        .caption = QStringLiteral("보관 검색"),
        .columns = {{QStringLiteral("코드"), 5}, {QStringLiteral("이름"), 20}},
        .numericCode = false,
        .searchFields = {{"이름", "name", "*s*", true}},
        .rows =
            [](const PickSearch& search, const RowLimit&) {
              // Throws before reading anything while the flag is set; the picker reports it in one
              // box that names Refresh_Sheet and the form.
              if (g_keptReadFails) throw DbException({3011, QStringLiteral("no such table: kept")});
              GridRows rows;
              // The caller's argument narrows the search: "1" keeps codes of B.
              for (const Kept& k : g_kept)
                if ((search.fields.SelCount() == 0 || k.name.contains(search.word)) &&
                    (search.argument.isEmpty() || k.code.startsWith(QLatin1Char('B'))))
                  rows.append({k.code, k.name});
              return rows;
            },
        .rowFromEditor = [](const MasterEditForm& e) -> QStringList {
          return {e.fieldText(0), e.fieldText(1)};
        },
        .editor = EditorOf<KeptEdit>(),
    };
  }
};

class MasterFormsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_kept = {{QStringLiteral("A1"), QStringLiteral("가방")},
              {QStringLiteral("B2"), QStringLiteral("나비")}};
    KeptList::deleted.clear();
    g_keptReadFails = false;
  }
  void TearDown() override {
    RefuseUnattendedModals();
    ProgramFolderTest::TearDown();
  }
  // Each editor shown modally gets the next user.
  void users(QList<std::function<void(KeptEdit&)>> steps) {
    // The steps are copied into the mutable lambda, and each modal takes the first one left; a
    // modal beyond the script gets no step and is rejected.
    SetModalHook([this, steps](QDialog* d) mutable {
      // The opener is held in a QPointer and made active again once the dialog is done, so later
      // key clicks reach it, and the pointer is checked in case the opener is gone.
      QPointer<QWidget> opener = QApplication::activeWindow();
      opened << d->windowTitle();
      d->show();
      QApplication::setActiveWindow(d);
      if (!steps.isEmpty()) steps.takeFirst()(*static_cast<KeptEdit*>(d));
      // A step that leaves the editor open is rejected here, so each modal ends.
      if (d->isVisible()) d->reject();
      if (opener) QApplication::setActiveWindow(opener);
      return d->result();
    });
  }
  // F2 in the name field saves, as it does for a user.
  static void typeName(KeptEdit& e, const QString& name) {
    e.htField(1)->setText(name);
    e.htField(1)->setFocus();
    QTest::keyClick(e.htField(1), Qt::Key_F2);
  }
  QStringList opened;
};

TEST_F(MasterFormsTest, TextCodesTravelAsTextAndDisabledCommandsStayShut) {
  // The first editor opens on B2 for editing; the second opens new, from F2.
  users({[](KeptEdit& e) {
           EXPECT_EQ(e.htField(0)->text(), QStringLiteral("B2"));
           typeName(e, QStringLiteral("나비넥타이"));
         },
         [](KeptEdit& e) { typeName(e, QStringLiteral("다람쥐")); }});
  KeptList list;
  list.show();
  QApplication::setActiveWindow(&list);
  list.spList()->setFocus();
  list.spList()->setActiveCell(2, 2);
  // Enter on a row opens its editor in edit mode.
  QTest::keyClick(list.spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(list.spList()->sheet().text(2, 2), QStringLiteral("나비넥타이"));

  // F2 on the grid opens a new record; the auto code is A3, since two records were kept.
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F2);
  EXPECT_EQ(list.spList()->sheet().text(3, 1), QStringLiteral("A3"));
  EXPECT_EQ(list.lblRecCount()->text(), QStringLiteral("3"));
  EXPECT_EQ(opened, (QStringList{QStringLiteral("보관 - 『수정』"),
                                 QStringLiteral("보관 - 『신규입력』")}));

  // A window that disables adding and deleting (a user who may not) keeps
  // its keys shut as well.
  list.button(QStringLiteral("btnRecAdd"))->setEnabled(false);
  list.button(QStringLiteral("btnRecDel"))->setEnabled(false);
  // With the buttons disabled, F2 opens nothing and F4 deletes nothing.
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F2);
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(opened.size(), 2);
  EXPECT_TRUE(KeptList::deleted.isEmpty());
  list.button(QStringLiteral("btnRecDel"))->setEnabled(true);
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(KeptList::deleted, QStringList{QStringLiteral("A3")});
  EXPECT_EQ(list.spList()->sheet().rows(), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(MasterFormsTest, AnEditorCallsBackItsOpenerByNameAndAnOpenerWithoutTheCallbackIsAFault) {
  // An opener without the callback is a fault of the program: reported,
  // while the save still counts.
  QStringList faults;
  // Collects the missing-callback report instead of failing; afterwards the hook is set back to
  // fail on any further miss.
  SetMissingCallHook([&](const QString& what) { faults << what; });
  QWidget plain;
  plain.setObjectName(QStringLiteral("plain"));
  KeptEdit editor;
  // plain has no SyncUpdateKept, so the call by name finds nothing; the preset text becomes the
  // name.
  editor.SetFormMode(MasterEditForm::kModeNew, &plain, QStringLiteral("라디오"));
  editor.show();
  QApplication::setActiveWindow(&editor);
  EXPECT_TRUE(editor.Save());
  SetMissingCallHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
  EXPECT_EQ(faults,
            QStringList{QStringLiteral("plain has no method SyncUpdateKept(QWidget*,int)")});
  // Two kept records plus one give A3; code and name are joined by a NUL.
  EXPECT_EQ(editor.AddedRec(), QStringLiteral("A3") + QChar(0) + QStringLiteral("라디오"));
  EXPECT_FALSE(editor.isVisible());

  // Without an opener (a find box registering) nobody is called.
  KeptEdit registering;
  registering.SetFormMode(MasterEditForm::kModeNew, nullptr, QStringLiteral("사다리"));
  registering.show();
  EXPECT_TRUE(registering.Save());
  // This second save adds a fourth record while calling nobody.
  EXPECT_EQ(g_kept.size(), 4);

  // Refused: the window stays with what was typed, the focus on the field.
  KeptEdit empty;
  empty.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  empty.chkContinueAdd()->setChecked(true);
  empty.show();
  // Continue-add is ticked, yet the refused save keeps the window open and adds nothing.
  EXPECT_FALSE(empty.Save());
  EXPECT_EQ(empty.refusedAt, 1);
  EXPECT_TRUE(empty.isVisible());
  EXPECT_EQ(g_kept.size(), 4);

  // The picker hands the caller's argument on, and one match answers at once.
  MasterPicker picker(new KeptPick, nullptr, 2);
  // Only B2's name contains the word, and that single match is answered at once as code, NUL,
  // name.
  EXPECT_EQ(picker.FindRecords(QStringLiteral("나"), QString()), 1);
  EXPECT_EQ(picker.Result(), QStringLiteral("B2") + QChar(0) + QStringLiteral("나비"));
  MasterPicker narrowed(new KeptPick, nullptr, 2);
  // Argument "1" keeps only codes that begin with B, so B2 alone passes.
  EXPECT_EQ(narrowed.FindRecords(QString(), QStringLiteral("1")), 1);
  EXPECT_EQ(narrowed.form()->argument(), QStringLiteral("1"));
}

// The search from the picker's box after a failed read: the error box
// alone, with neither the notice nor the box of an empty search after it.
TEST_F(MasterFormsTest, APickerWhoseReadFailsShowsOneBoxAndAnEmptyList) {
  KeptPick pick;
  ASSERT_EQ(pick.FindRecords(QString(), QString()), 2);
  pick.show();
  g_keptReadFails = true;
  pick.txtinput()->setText(QStringLiteral("가"));
  // Return in the input box searches again, now through the throwing row source.
  QTest::keyClick(pick.txtinput(), Qt::Key_Return);
  EXPECT_EQ(pick.spList()->sheet().rows(), 0);
  ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure Refresh_Sheet of Form FrmKept_sel")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.notices.isEmpty());
}

TEST_F(MasterFormsTest, AnEditorWithoutCodeFieldHandsItsCallerValues) {
  KeptPick pick;
  ASSERT_EQ(pick.FindRecords(QString(), QString()), 2);
  KeptNoteEdit note;
  note.SetFormMode(MasterEditForm::kModeNew, &pick, QStringLiteral("다람쥐"));
  note.show();
  QApplication::setActiveWindow(&note);
  EXPECT_FALSE(note.chkAutoCode()->isVisible());
  EXPECT_TRUE(note.htField(1)->hasFocus());
  // F2 saves, and the callback hands code and name to the picker's SyncUpdateKeptNote, which adds
  // row 3 and makes it active.
  QTest::keyClick(note.htField(1), Qt::Key_F2);
  EXPECT_FALSE(note.autoCodeSeen);
  EXPECT_EQ(note.AddedRec(), QStringLiteral("N3") + QChar(0) + QStringLiteral("다람쥐"));
  ASSERT_EQ(pick.spList()->sheet().rows(), 3);
  EXPECT_EQ(pick.spList()->sheet().text(3, 1), QStringLiteral("N3"));
  EXPECT_EQ(pick.spList()->sheet().text(3, 2), QStringLiteral("다람쥐"));
  EXPECT_EQ(pick.spList()->activeRow(), 3);
}

TEST_F(MasterFormsTest, AListTypedIntoHasNoEditorCommands) {
  users({});
  // editButtons false hides add and edit, and Enter, F2 and a double-click then open no editor.
  MasterListForm list({.name = QStringLiteral("FrmKept_spr"),
                       .caption = QStringLiteral("보관 입력"),
                       .columns = {{QStringLiteral("코드"), 5}, {QStringLiteral("이름"), 20}},
                       .numericCode = false,
                       .editButtons = false,
                       .rows =
                           [](const ListSearch&, const RowLimit&) {
                             GridRows rows;
                             for (const Kept& k : g_kept) rows.append({k.code, k.name});
                             return rows;
                           },
                       .editor = EditorOf<KeptEdit>()});
  list.show();
  QApplication::setActiveWindow(&list);
  for (const char* name : {"btnRecAdd", "btnRecEdit"})
    EXPECT_FALSE(list.button(QLatin1String(name))->isVisible()) << name;
  // The names are typed into; Enter ends the typing and opens no editor.
  sheet::Sheet& s = list.spList()->sheet();
  // Unlocks only the name column, so typing goes into the cell.
  s.setLocked(sheet::Range::column(2), false);
  list.spList()->setFocus();
  list.spList()->setActiveCell(1, 2);
  QTest::keyClicks(list.spList()->viewport(), QStringLiteral("x"));
  // Return goes to the widget that holds the focus while typing, which ends the edit.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(s.text(1, 2), QStringLiteral("x"));
  QTest::keyClick(list.spList()->viewport(), Qt::Key_F2);
  QTest::mouseDClick(list.spList()->viewport(), Qt::LeftButton, {},
                     list.spList()->cellRect(2, 1).center());
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace

#include "master_forms_test.moc"
