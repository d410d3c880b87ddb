/*
 * Drives the multi-line remarks box. Its character limit is counted with LenAnsi, where each
 * Hangul syllable counts two. Going over the limit brings a warning through the seam and cuts the
 * text back. OK and Cancel decide the value read afterwards, and the line count sets the layout. A
 * modal hook replaces the blocking dialog loop, so a test can act inside the shown box.
 */
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/ui/FrmMLnInput.h"
#include "core/text.h"
#include "program_fixture.h"

namespace {

class RemarksTest : public SeamTest {
 protected:
  void TearDown() override {
    // Clearing the hook keeps the one installed by run from reaching later tests.
    SetModalHook(nullptr);
    SeamTest::TearDown();
  }

  // Sends the syllable as a committed input-method event, the way an IME hands over a finished
  // syllable, rather than as key presses.
  static void commitHangul(QWidget* box, const QString& syllable) {
    QInputMethodEvent commit;
    commit.setCommitString(syllable);
    QApplication::sendEvent(box, &commit);
  }

  // Shows the box as the print windows do, lets `user` work in it and
  // returns the value read afterwards.
  QString run(FrmMLnInput& box, const std::function<void(FrmMLnInput&)>& user) {
    // The hook runs in place of the modal loop: it shows the dialog, lets the callback act on it
    // and returns its result as ShowModal's. Capturing user by reference is sound because
    // ShowModal returns before run does.
    SetModalHook([&](QDialog* d) {
      d->show();
      user(*static_cast<FrmMLnInput*>(d));
      return d->result();
    });
    ShowModal(&box);
    return box.Value();
  }
};

TEST_F(RemarksTest, TypingPastTheLimitIsToldAndCut) {
  FrmMLnInput box;
  box.setCaption(QStringLiteral("거래명세표 비고입력"));
  box.setMaxLine(1);
  box.setMaxChar(62);
  // 31 syllables count 62, which is exactly the limit. The 32nd brings the count to 64, so one
  // warning is raised and that syllable is removed.
  for (int i = 0; i < 32; ++i) commitHangul(box.textBox(), QStringLiteral("가"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("최대입력 길이를 넘었습니다.\r\n최대입력길이는 62이며,\r\n"
                           "현재 입력길이는 64입니다."));
  // The text is cut back to the 31 syllables that fit, and the cursor moves to their end.
  EXPECT_EQ(box.textBox()->toPlainText(), QString(31, QChar(u'가')));
  EXPECT_EQ(box.textBox()->textCursor().position(), 31);
}

TEST_F(RemarksTest, APastedSyllableSplitByTheLimitGivesWayToABlank) {
  FrmMLnInput box;
  box.setMaxChar(62);
  // One 'a' and 31 syllables count 1 + 62 = 63, one over the limit of 62.
  box.textBox()->insertPlainText(QStringLiteral("a") + QString(31, QChar(u'나')));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(QStringLiteral("현재 입력길이는 63입니다.")));
  const QString kept = box.textBox()->toPlainText();
  // Cutting at 62 would split the last syllable in half. That syllable is dropped and a blank
  // fills the one free unit: 1 + 60 + 1 = 62.
  EXPECT_EQ(kept, QStringLiteral("a") + QString(30, QChar(u'나')) + QLatin1Char(' '));
  EXPECT_EQ(LenAnsi(kept), 62);
}

TEST_F(RemarksTest, OkHandsBackTheTextAndCancelTheValueHandedIn) {
  const QString given = QStringLiteral("첫 줄\r\n둘째 줄");
  {
    FrmMLnInput box;
    // The editor holds the CRLF breaks of the value as plain newlines, and Value gives CRLF back,
    // as the accepted value below shows.
    box.setValue(given);
    EXPECT_EQ(box.textBox()->toPlainText(), QStringLiteral("첫 줄\n둘째 줄"));
    const QString value = run(box, [](FrmMLnInput& d) {
      QTest::keyClicks(d.textBox(), QStringLiteral("!"));
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    EXPECT_EQ(value, given + QLatin1Char('!'));
    EXPECT_EQ(box.result(), QDialog::Accepted);
  }
  FrmMLnInput box;
  box.setValue(given);
  const QString value = run(box, [](FrmMLnInput& d) {
    d.textBox()->clear();
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
  });
  // Cancel returns the value handed in, even though the text was cleared before the click.
  EXPECT_EQ(value, given);
}

TEST_F(RemarksTest, OneLineTakesNoLineBreakAndTheLayoutFollowsTheLines) {
  FrmMLnInput box;
  const int twoLineHeight = box.height();
  const int twoLineText = box.textBox()->height();
  box.setMaxLine(0);  // ignored: the designed two lines stay
  EXPECT_EQ(box.height(), twoLineHeight);
  box.setMaxLine(1);
  EXPECT_LT(box.textBox()->height(), twoLineText);
  QTest::keyClicks(box.textBox(), QStringLiteral("ab"));
  // With one line allowed, Return inserts nothing, so the typing before and after it joins into
  // "abc".
  QTest::keyClick(box.textBox(), Qt::Key_Return);
  QTest::keyClicks(box.textBox(), QStringLiteral("c"));
  EXPECT_EQ(box.textBox()->toPlainText(), QStringLiteral("abc"));
  // Four lines make the text box taller than the two-line default. The buttons then sit on one row
  // below it, and the dialog grows to hold them.
  box.setMaxLine(4);
  EXPECT_GT(box.textBox()->height(), twoLineText);
  const QWidget* ok = box.findChild<QWidget*>(QStringLiteral("btnOK"));
  const QWidget* cancel = box.findChild<QWidget*>(QStringLiteral("btnCancel"));
  EXPECT_EQ(ok->y(), cancel->y());
  EXPECT_GT(ok->y(), box.textBox()->geometry().bottom());
  EXPECT_GT(box.height(), ok->geometry().bottom());
}

}  // namespace
