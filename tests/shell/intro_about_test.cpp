/*
 * Tests the start notice, the about box, the system information launcher and the support page
 * prompts. Each click of the notice's check box writes the NoMsg setting: "1" when ticked and "0"
 * when unticked. The notice's picture label shows an image from the Image folder or stays empty on
 * white. The about box's labels are checked against fixed texts and against the database the
 * session uses. The system information tests replace PATH with an empty temporary folder holding
 * only stub scripts, and the seam records programs started, documents opened and message boxes
 * instead of performing them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/messages.h"
#include "core/session.h"
#include "core/support_pages.h"
#include "core/version.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "shell/frmAbout.h"
#include "shell/frmIntroMsg.h"
#include "test_database.h"

namespace {

QString noMsg() {
  return GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("NoMsg"),
                    QStringLiteral("<none>"));
}

TEST_F(SeamTest, TheStartNoticeWritesEveryClickOfItsBox) {
  frmIntroMsg notice;
  notice.show();
  auto* box = notice.findChild<QCheckBox*>(QStringLiteral("ChkCheck"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("다음부터 이 화면을 띄우지 않음."));
  EXPECT_EQ(noMsg(), QStringLiteral("<none>"));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  EXPECT_EQ(noMsg(), QStringLiteral("1"));
  // Ticked and unticked again: the notice comes back at the next login.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  // The second click writes "0" rather than deleting the entry, since the default is not returned.
  EXPECT_EQ(noMsg(), QStringLiteral("0"));

  notice.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  EXPECT_FALSE(notice.isVisible());
  // Command1 closes the notice by accepting it.
  EXPECT_EQ(notice.result(), QDialog::Accepted);
}

TEST_F(SeamTest, TheStartNoticeShowsItsPictureOrAWhiteArea) {
  {
    frmIntroMsg plain;
    auto* picture = plain.findChild<QLabel*>(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    // With no picture file, the label has no pixmap and shows a white background.
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(picture->palette().color(QPalette::Window), QColor(Qt::white));
  }
  ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Image"))));
  QImage image(454, 404, QImage::Format_RGB32);
  image.fill(QColor(30, 120, 100));
  ASSERT_TRUE(image.save(ProgramPath(QStringLiteral("Image/SoftwareInfoMsg.jpg"))));
  frmIntroMsg withPicture;
  auto* picture = withPicture.findChild<QLabel*>(QStringLiteral("Picture1"));
  // The label takes the picture at its own 454 × 404 size.
  EXPECT_EQ(picture->pixmap().size(), QSize(454, 404));
  EXPECT_EQ(withPicture.windowTitle(), QStringLiteral("안내 메세지"));
}

TEST_F(SeamTest, TheAboutBoxNamesTheProgramAndItsVersion) {
  frmAbout about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("벨무어 정보"));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("벨무어"));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
            QStringLiteral("버전 1.61.165"));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblDescription"))->text(),
            QStringLiteral("\r\n\r\n    이 프로그램은 판매재고업무 전산관리를\r\n\r\n"
                           "    목적으로 다스트로소프트에서 제작한 프로그램입니다."));
}

class AboutDatabaseTest : public ProgramFolderTest {};

TEST_F(AboutDatabaseTest, TheAboutBoxNamesTheDatabaseTheSessionUses) {
  // The path is set before the about box is built and its label is read straight after
  // construction.
  g_sDBFile = dbsFolder() + QStringLiteral("/dbMain.db");
  frmAbout about;
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblDatabase"))->text(),
            TestOnServer() ? QStringLiteral("데이터베이스: PostgreSQL ") +
                                 TestServer(serverDatabase()).display()
                           : QStringLiteral("데이터베이스: SQLite ") + g_sDBFile);
}

class SysInfoTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // PATH is saved for TearDown and replaced by the empty bin folder alone, so only scripts
    // installed by the test can be found.
    m_path = qgetenv("PATH");
    bin = dir->filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    qputenv("PATH", bin.toLocal8Bit());
  }
  void TearDown() override {
    qputenv("PATH", m_path);
    SeamTest::TearDown();
  }
  void install(const QString& name) {
    QFile f(bin + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // A shell header plus owner execute permission is enough for the file to count as a program
    // found on PATH.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString bin;

 private:
  QByteArray m_path;
};

TEST_F(SysInfoTest, TheFirstProgramFoundIsStartedAndNoOther) {
  // The test needs at least two candidate names to show that the first in the list wins.
  const QStringList programs = SysInfoPrograms();
  ASSERT_GE(programs.size(), 2);
  // The scripts are installed in reverse order, so the choice depends on the list's order and not
  // on which file was created first.
  install(programs[1]);
  install(programs[0]);
  frmAbout about;
  about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].program, bin + QLatin1Char('/') + programs[0]);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SysInfoTest, WithoutAnyProgramTheUserIsTold) {
  // With bin empty, nothing is started and the user gets exactly one message.
  StartSysInfo();
  EXPECT_TRUE(seam.started.isEmpty());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("지금은 시스템 정보를 사용할 수 없습니다.")});
}

struct PageCase {
  // go is the function under test, question is the expected box text, and address is the document
  // it should open.
  void (*go)();
  const char* question;
  const char* address;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.address; }

class SupportPageTest : public SeamTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SupportPageTest, AsksFirstAndOpensOnlyOnYes) {
  const PageCase c = GetParam();
  // answer sets the reply that the next message box returns.
  seam.answer(vbNo);
  c.go();
  EXPECT_TRUE(seam.documents.isEmpty());
  seam.answer(vbYes);
  c.go();
  EXPECT_EQ(seam.documents, QStringList{QString::fromUtf8(c.address)});
  // Each call asks once, so two boxes appear; the first one's text, title and style are checked.
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text, QString::fromUtf8(c.question));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("벨무어"));
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SupportPageTest,
    ::testing::Values(PageCase{GoHomePage, "고객지원센터 홈페이지로 이동하시겠습니까?",
                               version::kSupportHomeUrl},
                      PageCase{GoRemoteSupport, "원격지원서비스를 실행하시겠습니까?",
                               version::kRemoteSupportUrl}));

}  // namespace
