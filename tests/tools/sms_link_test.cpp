/*
 * Tests how the phone list is written and how a sender program is found and started.
 * CreateTelListFile writes one "name,number" row per number in code page 949. FindSenderFolder
 * looks for the sender executable in the program folder first, then in the folder the settings
 * name. TransFromSpread ties these together: it finds the sender, writes the list there and starts
 * the sender through the installed interaction. The fixture installs a StandInSeam for each test,
 * so every start really runs the script WriteStandIn placed, and the test reads back the working
 * folder and arguments it recorded. Message boxes land in run.boxes and are not shown.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/text.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "stand_in_program.h"
#include "tools/sms_link.h"

namespace {

// The message expected when no AppPath is stored and the program folder lacks the executable, as
// in the last search case and the missing-sender test.
const QString kNotFound = QStringLiteral("문자전송 실행파일을 찾을 수 없습니다.");

class SmsLinkTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // InstallSeam returns the interaction it replaces; TearDown puts that one back so later tests
    // do not keep this fixture's seam.
    m_previous = InstallSeam(&run);
    // Both folders must exist before any test writes an executable or a list file into them.
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
    ASSERT_TRUE(QDir().mkpath(senderFolder()));
  }
  void TearDown() override {
    InstallSeam(m_previous);
    SeamTest::TearDown();
  }
  QString senderFolder() const { return dir->filePath(QStringLiteral("sender")); }
  // The list file always has this name; only its folder changes, the program folder or the sender
  // folder.
  QString listIn(const QString& folder) const {
    return folder + QStringLiteral("/ExternTelNo.txt");
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    // A missing file reads as a marker text, not as empty, so an absent file can never pass for
    // the empty file the list test expects.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
  }
  static void setAppPath(int index, const QString& folder) {
    // Index 0 and index 1 keep AppPath under different sections, matching the two executables the
    // tests pair with them.
    SaveSetting(index == 0 ? QStringLiteral("다스트로SMS") : QStringLiteral("다스트로브림콜"),
                QStringLiteral("환경설정"), QStringLiteral("AppPath"), folder);
  }

  // Records every box and start, and answers questions with whatever run.answer was given.
  StandInSeam run;

 private:
  Interaction* m_previous = nullptr;
};

TEST_F(SmsLinkTest, TheListFileHoldsANameAndOneNumberALineInCodePage949) {
  const QString path = listIn(senderFolder());
  ASSERT_TRUE(CreateTelListFile(
      path, {{QStringLiteral("가나;다:라"), QStringLiteral("010-1111-2222,031-333-4444")},
             {QStringLiteral("가나"), QStringLiteral("010-1111-2222 , 031-333-4444")},
             {QStringLiteral("가나"), QStringLiteral(" 010-5555-6666 ")},
             {QStringLiteral("가나"), QString()},
             {QStringLiteral("쉼표,상사"), QStringLiteral(",010-7777-8888")}}));
  // Traced from the rows above: semicolons and colons are dropped from the name, so 가나;다:라 becomes
  // 가나다라. A comma-separated number field gives one line per number, with the blanks around the
  // comma trimmed. A single number keeps its own blanks. A row with no number gives no line. The
  // last row's leading comma leaves its number field whole after the name, and the comma in its
  // name is kept. Each line ends in CR LF.
  const QByteArray expected =
      ToCp949(QStringLiteral("가나다라,010-1111-2222\r\n"
                             "가나다라,031-333-4444\r\n"
                             "가나,010-1111-2222\r\n"
                             "가나,031-333-4444\r\n"
                             "가나, 010-5555-6666 \r\n"
                             "쉼표,상사,,010-7777-8888\r\n"));
  EXPECT_EQ(read(path), expected);
  // Code page 949 itself, no byte-order mark: "가" is B0 A1.
  EXPECT_TRUE(read(path).startsWith("\xB0\xA1"));

  // The next list replaces the file; rows without numbers leave it empty.
  ASSERT_TRUE(CreateTelListFile(path, {{QStringLiteral("다음"), QString()}}));
  // An empty QByteArray can only come from a file that opened, since read turns a missing file
  // into the marker text.
  EXPECT_EQ(read(path), QByteArray());
}

// The list cannot be written, yet TransFromSpread still returns true and starts the sender. The
// sender gets 0 in place of the list path, and the failure shows as one error box naming the
// procedure.
TEST_F(SmsLinkTest, AListThatCannotBeWrittenGetsTheErrorBoxAndTheSenderStartsWithZero) {
  ASSERT_TRUE(WriteStandIn(ProgramPath(QStringLiteral("ZXSMS.exe"))));
  // A folder in the file's place: it can be neither removed nor written.
  ASSERT_TRUE(QDir().mkpath(listIn(ProgramFolder())));
  EXPECT_TRUE(TransFromSpread({{QStringLiteral("가나"), QStringLiteral("010-1111-2222")}}, 0));
  ASSERT_EQ(run.boxes.size(), 1);
  EXPECT_TRUE(run.boxes[0].text.endsWith(
      QStringLiteral("in procedure CreateTelListFile of Module modSMSLink")))
      << run.boxes[0].text.toStdString();
  // The sender runs in the program folder, where it was found, and gets 0 as its only argument.
  EXPECT_EQ(StandInRun(ProgramPath(QStringLiteral("ZXSMS.exe"))),
            (QStringList{ProgramFolder(), QStringLiteral("0")}));
}

// Each case removes the previous case's executables and rewrites AppPath, so the cases do not
// depend on one another although they share one fixture.
TEST_F(SmsLinkTest, EachSenderIsFoundInTheProgramFolderFirstThenWhereItsSettingsSay) {
  struct Case {
    const char* what;
    int index;
    bool inProgramFolder;
    bool inSenderFolder;
    bool appPathSet;
    bool found;  // else the three-line message or kNotFound
  };
  // The first case shows precedence: the executable exists in both places, and the program folder
  // is returned.
  const Case cases[] = {
      {"program folder wins over the settings", 0, true, true, true, true},
      {"settings", 1, false, true, true, true},
      {"settings name a folder without it", 0, false, false, true, false},
      {"no settings", 1, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.clear();
    const QString exe =
        c.index == 0 ? QStringLiteral("ZXSMS.exe") : QStringLiteral("ZXBrimcall.exe");
    QFile::remove(ProgramPath(exe));
    QFile::remove(senderFolder() + QLatin1Char('/') + exe);
    if (c.inProgramFolder) {
      ASSERT_TRUE(WriteStandIn(ProgramPath(exe)));
    }
    if (c.inSenderFolder) {
      ASSERT_TRUE(WriteStandIn(senderFolder() + QLatin1Char('/') + exe));
    }
    // An empty AppPath gives the kNotFound message; a set AppPath without the executable gives the
    // three-line message instead.
    setAppPath(c.index, c.appPathSet ? senderFolder() : QString());

    const QString folder = FindSenderFolder(c.index);
    if (c.found) {
      EXPECT_EQ(folder, c.inProgramFolder ? ProgramFolder() : senderFolder());
      EXPECT_TRUE(run.boxes.isEmpty());
    } else if (c.appPathSet) {
      // With AppPath set, the three-line message names the full path that was looked for in that
      // folder.
      EXPECT_EQ(folder, QString());
      // Both senders are called "문자전송" here.
      EXPECT_EQ(run.boxTexts(),
                QStringList{QStringLiteral("문자전송 프로그램을 찾을 수 없습니다.\r\n파일명:") +
                            senderFolder() + QLatin1Char('/') + exe +
                            QStringLiteral("\r\n다스트로소프트 홈페이지에서 문자전송 프로그램을 "
                                           "다운받아 설치하세요.")});
    } else {
      EXPECT_EQ(folder, QString());
      EXPECT_EQ(run.boxTexts(), QStringList{kNotFound});
    }
  }
}

// Found through the settings, the sender starts with that folder as its working folder. Its one
// argument is the full path of the list written there.
TEST_F(SmsLinkTest, TheSenderStartsInItsFolderWithTheListFile) {
  const QString exe = senderFolder() + QStringLiteral("/ZXBrimcall.exe");
  ASSERT_TRUE(WriteStandIn(exe));
  setAppPath(1, senderFolder());
  EXPECT_TRUE(TransFromSpread({{QStringLiteral("상사"), QStringLiteral("02-123-4567")}}, 1));
  ASSERT_EQ(run.started.size(), 1);
  EXPECT_EQ(run.started[0].program, exe);
  EXPECT_EQ(StandInRun(exe), (QStringList{senderFolder(), listIn(senderFolder())}));
  EXPECT_EQ(read(listIn(senderFolder())), ToCp949(QStringLiteral("상사,02-123-4567\r\n")));
  EXPECT_TRUE(run.boxes.isEmpty());
}

// With an empty list, TransFromSpread asks a yes/no question whose wording depends on the index.
// Its return value and whether the sender starts both follow the answer.
TEST_F(SmsLinkTest, WithNothingTickedTheUserDecidesWhetherTheSenderStartsWithZero) {
  for (int index : {0, 1}) {
    const QString exe =
        ProgramPath(index == 0 ? QStringLiteral("ZXSMS.exe") : QStringLiteral("ZXBrimcall.exe"));
    ASSERT_TRUE(WriteStandIn(exe));
    const QString question =
        QStringLiteral("전송할 자료를 선택하지 않았습니다.\r\n그래도, ") +
        (index == 0 ? QStringLiteral("문자전송") : QStringLiteral("팩스/음성전송")) +
        QStringLiteral(" 프로그램을 실행할까요?");
    for (int answer : {vbNo, vbYes}) {
      SCOPED_TRACE(std::to_string(index) + (answer == vbYes ? " yes" : " no"));
      run.clear();
      // Removing the previous answer's .run file makes an empty StandInRun mean this answer really
      // started nothing.
      QFile::remove(exe + QStringLiteral(".run"));
      run.answer(answer);
      EXPECT_EQ(TransFromSpread({}, index), answer == vbYes);
      ASSERT_EQ(run.boxes.size(), 1);
      EXPECT_EQ(run.boxes[0].text, question);
      EXPECT_EQ(run.boxes[0].title, QStringLiteral("SMS"));
      // Only the yes/no bits of the style are checked, so other style flags are left open.
      EXPECT_EQ(run.boxes[0].style & vbYesNo, vbYesNo);
      const QStringList ran =
          answer == vbYes ? QStringList{ProgramFolder(), QStringLiteral("0")} : QStringList();
      EXPECT_EQ(StandInRun(exe), ran);
      // No list is written either way.
      EXPECT_FALSE(QFile::exists(listIn(ProgramFolder())));
    }
  }
}

// With no executable anywhere and no AppPath, the search fails before any list is written. The
// result is false, one kNotFound box, no start and no file.
TEST_F(SmsLinkTest, AMissingSenderWritesNothingAndStartsNothing) {
  EXPECT_FALSE(TransFromSpread({{QStringLiteral("가나"), QStringLiteral("010-1111-2222")}}, 0));
  EXPECT_EQ(run.boxTexts(), QStringList{kNotFound});
  EXPECT_TRUE(run.started.isEmpty());
  EXPECT_FALSE(QFile::exists(listIn(ProgramFolder())));
}

}  // namespace
