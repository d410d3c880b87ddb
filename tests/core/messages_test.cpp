/*
 * Tests the message helpers through the fixture's seam, which records every box (text, title,
 * style), every floating notice and every document-open request instead of showing them, and hands
 * back answers queued with seam.answer. Each test calls the helpers and then checks what the seam
 * recorded: icons, buttons and titles, the yes/no styles and their default answers, the layout of
 * error boxes, placeholder filling, the floating notice's need for its component, and the warning
 * shown when a saved file cannot be opened.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/messages.h"
#include "program_fixture.h"

namespace {

// Derives from SeamTest alone, unlike the tests that use ProgramFolderTest and its database.
class MessagesTest : public SeamTest {};

TEST_F(MessagesTest, BoxesHaveTheirIconsButtonsAndTitleRule) {
  MsgInfo(QStringLiteral("a"));
  // A title of one space counts as given, so the box keeps it instead of falling back to the
  // program title that the first box gets.
  MsgWarn(QStringLiteral("b"), QStringLiteral(" "));
  MsgWarn(QStringLiteral("c"), QStringLiteral("필수입력"));
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("벨무어"));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
  EXPECT_EQ(seam.boxes[1].title, QStringLiteral(" "));  // a blank title is a title
  EXPECT_EQ(seam.boxes[1].style, vbOKOnly + vbExclamation);
  EXPECT_EQ(seam.boxes[2].title, QStringLiteral("필수입력"));
}

TEST_F(MessagesTest, YesNoDefaultsAndAnswers) {
  seam.answer(vbNo);
  EXPECT_EQ(MsgYesNo(QStringLiteral("q"), QString(), false), vbNo);
  // 292 is vbYesNo (4) + vbQuestion (32) + vbDefaultButton2 (256): with false as the third
  // argument the second button, No, is the default.
  EXPECT_EQ(seam.boxes.last().style, 292);
  EXPECT_EQ(DefaultAnswer(seam.boxes.last().style), vbNo);  // Enter answers No
  seam.answer(vbYes);
  EXPECT_EQ(MsgYesNo(QStringLiteral("q"), QString(), true), vbYes);
  EXPECT_EQ(DefaultAnswer(seam.boxes.last().style), vbYes);
  seam.answer(vbCancel);
  EXPECT_EQ(MsgYesNoCancel(QStringLiteral("q")), vbCancel);
  // 35 is vbYesNoCancel (3) + vbQuestion (32), with no default-button flag, so the first button is
  // the default.
  EXPECT_EQ(seam.boxes.last().style, 35);
}

TEST_F(MessagesTest, ErrorBoxes) {
  // The second argument holds an error number and a description; the box puts the message, the
  // number and the description on separate lines joined by \r\n.
  ShowErrMsg(QStringLiteral("자료를 저장하는 중 오류가 발생했습니다."),
             {3021, QStringLiteral("현재 레코드가 없습니다.")});
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("오류"));
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("자료를 저장하는 중 오류가 발생했습니다.\r\n오류번호 : 3021\r\n"
                           "오류내용 : 현재 레코드가 없습니다."));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);

  // A negative error number is printed with its sign, unchanged.
  ShowErrMsg(QStringLiteral("p"), {-2147467259, QStringLiteral("d")});
  EXPECT_TRUE(seam.boxes[1].text.contains(QStringLiteral("오류번호 : -2147467259")));

  // Puts number, description, procedure and form on one line, under the program title, with only
  // vbOKOnly and no icon.
  ShowFormError({5, QStringLiteral("잘못된 인수")}, QStringLiteral("Form_Load"),
                QStringLiteral("FrmLogin"));
  EXPECT_EQ(seam.boxes[2].text,
            QStringLiteral("Error 5 (잘못된 인수) in procedure Form_Load of Form FrmLogin"));
  EXPECT_EQ(seam.boxes[2].title, QStringLiteral("벨무어"));
  EXPECT_EQ(seam.boxes[2].style, vbOKOnly);
}

// The cases trace the substitution: a placeholder without an argument stays as written, "%10" with
// two arguments becomes "b0" because %1 is replaced and the 0 stays, and "<%1>" put in for %0 is
// then filled by %1, so later indexes see text inserted by earlier ones.
TEST_F(MessagesTest, FormatMsgFillsPlaceholdersInIndexOrder) {
  struct Case {
    QString text;
    QVariantList args;
    QString expected;
  } cases[] = {
      {QStringLiteral("%0은(는) 공백이 허용되지 않습니다."),
       {QStringLiteral("상품")},
       QStringLiteral("상품은(는) 공백이 허용되지 않습니다.")},
      {QStringLiteral("%0 그대로 %1"), {}, QStringLiteral("%0 그대로 %1")},
      {QStringLiteral("%0-%0-%1"), {QStringLiteral("a")}, QStringLiteral("a-a-%1")},
      {QStringLiteral("[%10]"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("[b0]")},
      {QStringLiteral("[%10]"), {QStringLiteral("a")}, QStringLiteral("[%10]")},
      {QStringLiteral("%0"), {QStringLiteral("<%1>"), QStringLiteral("x")}, QStringLiteral("<x>")},
      {QStringLiteral("%0개 %1원"), {3, 1234.5}, QStringLiteral("3개 1234.5원")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatMsgList(c.text, c.args), c.expected) << c.text.toStdString();
  EXPECT_EQ(
      FormatMsg(QStringLiteral("동일한 %0 자료를 찾을 수 없습니다."), QStringLiteral("대분류")),
      QStringLiteral("동일한 대분류 자료를 찾을 수 없습니다."));
}

// While its component exists the notice is recorded; after FreeFloatMsg no notice is added and an
// Error 91 box naming MyFloatMsg and its module is shown instead.
TEST_F(MessagesTest, FloatingNoticeNeedsItsComponent) {
  MyFloatMsg(QStringLiteral("자료가 저장되었습니다."));
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
  EXPECT_TRUE(seam.boxes.isEmpty());

  FreeFloatMsg();
  MyFloatMsg(QStringLiteral("검색된 결과가 없습니다."));
  EXPECT_EQ(seam.notices.size(), 1);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 91 (")));
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral(") in procedure MyFloatMsg of Module modZXLib")));
}

TEST_F(MessagesTest, AWrittenFileThatNoProgramOpensIsShownWithItsFullPath) {
  const QString relative = QStringLiteral("ExpExcel/Exp261212_103000.xlsx");
  const QString full = QDir::current().absoluteFilePath(relative);
  EXPECT_TRUE(OpenSavedFile(full));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // With opening refused, the request is made with the path as given, relative here, while the
  // warning box shows it resolved against the current folder.
  seam.documentsOpen = false;
  EXPECT_FALSE(OpenSavedFile(relative));
  EXPECT_EQ(seam.documents, (QStringList{full, relative}));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("파일은 저장되었으나 열 수 있는 프로그램을 실행하지 못했습니다.\r\n"
                           "저장된 파일: ") +
                full);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);
}

}  // namespace
