/*
 * Checks that a window's place and state, and its grids' column widths, font size and row height,
 * are written to a profile file for that window and come back when a fresh window of the same name
 * loads. ReportWindow builds the designed window and calls LoadFormIni in its constructor. Its
 * unload writes only when FormPlaceChanged reports a move or resize. FormIniTest reads values back
 * through the profile helpers, and can register a QMdiArea so that ShowChildForm puts the form
 * inside a subwindow frame. As the expected numbers show, place values are stored at fifteen times
 * their pixel size.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "common/ui/form_ini.h"
#include "common/ui/forms.h"
#include "common/ui/spread_helpers.h"
#include "platform/paths.h"
#include "platform/private_profile.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"

using namespace sheet;

namespace {

// The form's object name is also the key for FormIniPath and DelFormIni, so every test reads and
// writes this one file.
const QString kName = QStringLiteral("FrmRPT_layout");
const QString kPlace = QStringLiteral("FormPosition");

// A report window as designed: its place and size, a list grid of four
// columns and a two-column grid beside it.
struct ReportWindow {
  ReportWindow() : form(new QWidget) {
    form->setObjectName(kName);
    form->move(100, 80);
    form->resize(500, 300);
    list = new SpreadGrid(form);
    list->setObjectName(QStringLiteral("spList"));
    list->sheet().setCols(4);
    list->sheet().setRows(3);
    small = new SpreadGrid(form);
    small->setObjectName(QStringLiteral("spSmall"));
    small->sheet().setCols(2);
    // Loading runs before any show, so stored values replace the design values set above; with no
    // file, the design stays.
    LoadFormIni(form);
  }
  // Inside the area the form is a child of its subwindow frame, so deleting the frame also deletes
  // the form.
  ~ReportWindow() { delete (frame ? frame : form); }
  // Shown on its own, or inside the main window's area.
  void show(QMdiArea* area = nullptr) {
    // The argument only picks the branch: ShowChildForm uses the area registered through
    // SetMdiArea, which mainArea sets up.
    if (area) {
      ShowChildForm(form);
      frame = form->parentWidget();
    } else {
      form->show();
      frame = form;
    }
  }
  // What the window does at unload.
  void unload() {
    if (FormPlaceChanged(form)) SaveFormIni(form);
  }
  // Measured on the frame, so inside the area this is the subwindow's place, not the form's
  // position within it.
  QRect place() const { return {frame->pos(), frame->size()}; }

  QWidget* form;
  QWidget* frame = nullptr;
  SpreadGrid* list;
  SpreadGrid* small;
};

class FormIniTest : public SeamTest {
 protected:
  QString path() const { return FormIniPath(kName); }
  QString stored(const QString& section, const QString& key) const {
    // A missing key reads as "(none)", so a test can tell an absent value from any stored text.
    return HasProfileKey(path(), section, key) ? ReadProfileString(path(), section, key)
                                               : QStringLiteral("(none)");
  }
  // Stores place values ("Left", "300", "Top", "450" …) as a save would.
  void storePlace(const QStringList& keysAndValues) const {
    // Pairs are taken two at a time; a trailing key without a value is skipped.
    for (qsizetype i = 0; i + 1 < keysAndValues.size(); i += 2)
      WriteProfileString(path(), kPlace, keysAndValues[i], keysAndValues[i + 1]);
  }
  // The main window's area for child windows.
  QMdiArea* mainArea() {
    area = std::make_unique<QMdiArea>();
    area->resize(1200, 800);
    area->show();
    SetMdiArea(area.get());
    return area.get();
  }
  void TearDown() override {
    // The area is unregistered while it still exists; the unique_ptr destroys it only with the
    // fixture.
    SetMdiArea(nullptr);
    SeamTest::TearDown();
  }

  std::unique_ptr<QMdiArea> area;
};

TEST_F(FormIniTest, TheLayoutComesBackInAFreshWindow) {
  {
    ReportWindow w;
    w.show();
    EXPECT_EQ(w.place(), QRect(100, 80, 500, 300));
    w.form->move(140, 90);
    w.form->resize(620, 410);
    w.list->sheet().setColumnWidth(2, 8.42857142857143);
    // The last argument names the column to write; here it is stored under key "2" of the section
    // spList_ColsWidth.
    SaveSpreadIni(w.form, *w.list, 2);
    w.small->sheet().setColumnWidth(1, 20);
    SaveSpreadIni(w.form, *w.small, 1);
    // Stored in the grid's spList_General section, which the load applies to the cells and rows.
    SaveSpreadIni_Gn(w.form, *w.list, QStringLiteral("FontSize"), QStringLiteral("12"));
    SaveSpreadIni_Gn(w.form, *w.list, QStringLiteral("RowHeight"), QStringLiteral("12"));
    // The window was moved and resized, so unload writes its place.
    w.unload();
  }
  // A Left of 140 pixels is stored as 2100 and a width of 620 as 9300. WindowState 0 is the normal
  // state.
  EXPECT_EQ(stored(kPlace, QStringLiteral("Left")), QStringLiteral("2100"));
  EXPECT_EQ(stored(kPlace, QStringLiteral("Width")), QStringLiteral("9300"));
  EXPECT_EQ(stored(kPlace, QStringLiteral("WindowState")), QStringLiteral("0"));
  EXPECT_EQ(stored(QStringLiteral("spList_ColsWidth"), QStringLiteral("2")),
            QStringLiteral("8.42857142857143"));
  EXPECT_EQ(stored(QStringLiteral("spSmall_ColsWidth"), QStringLiteral("1")), QStringLiteral("20"));

  ReportWindow again;
  again.show();
  EXPECT_EQ(again.place(), QRect(140, 90, 620, 410));
  const Sheet& s = again.list->sheet();
  EXPECT_DOUBLE_EQ(s.columnWidth(2), 8.4285714);
  EXPECT_EQ(s.fontSize(1, 1), 12);
  // The stored font size reaches the cells, but the header keeps 10. The stored row height reaches
  // row 1, but header row 0 keeps 14.
  EXPECT_EQ(s.headerStyle(1).fontSize, 10);
  EXPECT_EQ(s.rowHeight(1), 12);
  EXPECT_EQ(s.rowHeight(0), 14);
  // A grid of two columns keeps its design.
  EXPECT_EQ(again.small->sheet().columnWidth(1), 9);
  // A window just loaded counts as unchanged, so closing it again writes nothing.
  EXPECT_FALSE(FormPlaceChanged(again.form));
}

TEST_F(FormIniTest, AWindowNeitherMovedNorResizedStoresNothing) {
  ReportWindow w;
  w.show();
  w.unload();
  // Neither moved nor resized, the window creates no file at all.
  EXPECT_FALSE(QFileInfo::exists(path()));
  // Hidden or minimised it stores nothing either.
  w.form->hide();
  SaveFormIni(w.form);
  EXPECT_FALSE(QFileInfo::exists(path()));
  w.form->show();
  w.form->setWindowState(Qt::WindowMinimized);
  SaveFormIni(w.form);
  EXPECT_FALSE(QFileInfo::exists(path()));
  // Nor are the widths of a grid that is not shown.
  w.form->setWindowState(Qt::WindowNoState);
  w.list->hide();
  SaveSpreadIni(w.form, *w.list, 1);
  EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(FormIniTest, InsideTheMainWindowTheFrameTakesTheStoredPlace) {
  // Divided by fifteen, these give 20, 30, 600 and 400, the frame's expected place.
  storePlace({"Left", "300", "Top", "450", "Width", "9000", "Height", "6000", "WindowState", "0"});
  ReportWindow w;
  w.show(mainArea());
  ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(w.frame));
  EXPECT_EQ(w.place(), QRect(20, 30, 600, 400));
  EXPECT_FALSE(FormPlaceChanged(w.form));
  // Moving the frame to 50 stores Left as 750, while the untouched Height stays 6000.
  w.frame->move(50, 60);
  EXPECT_TRUE(FormPlaceChanged(w.form));
  w.unload();
  EXPECT_EQ(stored(kPlace, QStringLiteral("Left")), QStringLiteral("750"));
  EXPECT_EQ(stored(kPlace, QStringLiteral("Height")), QStringLiteral("6000"));
}

// Closed maximised, a window keeps the place of its last normal state and
// opens maximised again.
TEST_F(FormIniTest, AMaximisedWindowStoresItsStateOnly) {
  // A stored WindowState of 2 opens the window maximised.
  storePlace({"Left", "300", "WindowState", "2"});
  ReportWindow w;
  w.show(mainArea());
  EXPECT_TRUE(w.frame->isMaximized());
  // Saving while maximised rewrites only the state: Left keeps the earlier 300, and no Width is
  // added.
  SaveFormIni(w.form);
  EXPECT_EQ(stored(kPlace, QStringLiteral("WindowState")), QStringLiteral("2"));
  EXPECT_EQ(stored(kPlace, QStringLiteral("Left")), QStringLiteral("300"));
  EXPECT_EQ(stored(kPlace, QStringLiteral("Width")), QStringLiteral("(none)"));
}

TEST_F(FormIniTest, StoredValuesThatAreNoNumbersOrZeroLeaveTheDesign) {
  const QString general = QStringLiteral("spList_General");
  WriteProfileString(path(), general, QStringLiteral("RowHeight"), QStringLiteral("0"));
  WriteProfileString(path(), general, QStringLiteral("FontSize"), QStringLiteral("abc"));
  WriteProfileString(path(), QStringLiteral("spList_ColsWidth"), QStringLiteral("1"),
                     QStringLiteral("wide"));
  storePlace({"Left", "x"});
  ReportWindow w;
  w.show();
  const Sheet& s = w.list->sheet();
  // Zero and non-numbers fall back to the design values: row height 13.5, font size 9, width 9 and
  // the designed place.
  EXPECT_EQ(s.rowHeight(1), s.look().rowHeight);
  EXPECT_EQ(s.look().rowHeight, 13.5);
  EXPECT_EQ(s.fontSize(1, 1), 9);
  EXPECT_EQ(s.columnWidth(1), 9);
  EXPECT_EQ(w.place(), QRect(100, 80, 500, 300));
}

TEST_F(FormIniTest, AfterDeletingTheFileTheWindowOpensAsDesigned) {
  storePlace({"Left", "3000"});
  WriteProfileString(path(), QStringLiteral("spList_ColsWidth"), QStringLiteral("1"),
                     QStringLiteral("30"));
  // True after the file is removed, and true again when there is no file, as the second call
  // shows.
  EXPECT_TRUE(DelFormIni(kName));
  ReportWindow w;
  w.show();
  EXPECT_EQ(w.place(), QRect(100, 80, 500, 300));
  EXPECT_EQ(w.list->sheet().columnWidth(1), 9);
  EXPECT_TRUE(DelFormIni(kName));  // no file: nothing to do
}

TEST_F(FormIniTest, FailuresToWriteOrDeleteShowTheErrorBox) {
  // A file where the folder should be, and a folder where the file should be.
  QDir().mkpath(ProgramFolder());
  // A plain file named FormIni in the program folder stops the profile folder from being made, so
  // the write fails.
  QFile blocker(ProgramPath(QStringLiteral("FormIni")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ReportWindow w;
  SaveSpreadIni_Gn(w.form, *w.list, QStringLiteral("FontSize"), QStringLiteral("12"));
  // The failed write shows one error box, naming both the procedure and the module.
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("SaveSpreadIni_Gn")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("modFormIni")));

  QFile::remove(ProgramPath(QStringLiteral("FormIni")));
  // A folder with an entry inside sits at the file's own path, so the delete fails, returns false
  // and shows a second box.
  QDir().mkpath(path() + QStringLiteral("/busy"));
  EXPECT_FALSE(DelFormIni(kName));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_TRUE(seam.boxes[1].text.contains(QStringLiteral("DelFormIni")));
}

}  // namespace
