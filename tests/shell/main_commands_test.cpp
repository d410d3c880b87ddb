#include <QDir>
#include <QFile>
#include <QWidget>

#include "main_fixture.h"
#include "platform/paths.h"

namespace {

using MainCommandsTest = MainWindowTest;

// Puts PATH back after a test that points it at its own folder.
class PathGuard {
 public:
  explicit PathGuard(const QString& path) : m_old(qgetenv("PATH")) {
    qputenv("PATH", path.toLocal8Bit());
  }
  ~PathGuard() { qputenv("PATH", m_old); }

 private:
  QByteArray m_old;
};

void makeProgram(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// The first calculator found on PATH starts; none found is said so.
TEST_F(MainCommandsTest, Calculator) {
  const QString bin = dir->filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  openMain();
  {
    PathGuard path(bin);
    main->RunMenuCommand(QStringLiteral("mnuTool_Calc"));
    EXPECT_TRUE(seam.started.isEmpty());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("계산기 파일을 찾을 수 없습니다."));
    EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);

    seam.clear();
    makeProgram(bin + QStringLiteral("/xcalc"));
    makeProgram(bin + QStringLiteral("/kcalc"));
    main->RunMenuCommand(QStringLiteral("mnuTool_Calc"));
    EXPECT_TRUE(seam.boxes.isEmpty());
    ASSERT_EQ(seam.started.size(), 1);
    EXPECT_EQ(seam.started[0].program, bin + QStringLiteral("/kcalc"));
  }
}

// The (hidden) user manual opens with the desktop's program, or its full
// path is reported missing.
TEST_F(MainCommandsTest, UserManual) {
  openMain();
  const QString manual = ProgramPath(QStringLiteral("Doc/사용설명서.htm"));
  QFile::remove(manual);
  main->RunMenuCommand(QStringLiteral("mnuView_Help"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QDir::toNativeSeparators(manual) +
                                         QStringLiteral("파일을 찾을 수 없습니다.")});
  EXPECT_TRUE(seam.documents.isEmpty());

  seam.clear();
  ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Doc"))));
  QFile f(manual);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  main->RunMenuCommand(QStringLiteral("mnuView_Help"));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(seam.documents, QStringList{manual});
}

// The help menu and the support jump ask no right.
TEST_F(MainCommandsTest, AboutBoxAndSupportPagesWithoutRightCheck) {
  loginAsStaff(QStringLiteral("07"));
  openMain();
  main->RunMenuCommand(QStringLiteral("mnuAbout"));
  EXPECT_EQ(modalShown, QStringList{QStringLiteral("frmAbout")});

  seam.answer(vbNo);
  main->RunMenuCommand(QStringLiteral("mnuHomePage"));
  seam.answer(vbYes);
  main->RunMenuCommand(QStringLiteral("mnuSupport"));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("고객지원센터 홈페이지로 이동하시겠습니까?"));
  EXPECT_EQ(seam.boxes[1].text, QStringLiteral("원격지원서비스를 실행하시겠습니까?"));
  EXPECT_EQ(seam.documents.size(), 1);
}

// The stand-by list comes up from the tools menu.
TEST_F(MainCommandsTest, StandbyListFromTheMenu) {
  openMain();
  main->RunMenuCommand(QStringLiteral("mnuStandbyList"));
  QWidget* list = FindForm(QStringLiteral("FrmSeeIDStanbyList"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
}
