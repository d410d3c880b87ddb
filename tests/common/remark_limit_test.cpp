/*
 * Tests ApplyRemarkLimit, which cuts a text to a byte limit in place and returns true only when it
 * cut. Each Hangul syllable counts as two bytes and the single letter as one, as the test texts
 * and LenAnsi show. A cut also puts one informational box on the seam. A syllable split by the
 * limit becomes a blank, and a limit of zero or below leaves the text alone.
 */
#include <gtest/gtest.h>

#include "common/remark_limit.h"
#include "core/session.h"
#include "core/text.h"
#include "program_fixture.h"

namespace {

class RemarkLimitTest : public SeamTest {};

QString syllables(int n) { return QString(n, QChar(0xAC00)); }  // "가" × n

TEST_F(RemarkLimitTest, AWiderRemarkIsToldAndCutToTheLimit) {
  QString text = syllables(32);  // 64 bytes
  // 32 syllables make 64 bytes, over 62, so the text is cut to 31 syllables (62 bytes) and true is
  // returned.
  EXPECT_TRUE(ApplyRemarkLimit(text, 62));
  EXPECT_EQ(text, syllables(31));
  ASSERT_EQ(seam.boxes.size(), 1);
  // The message carries both numbers: the limit 62 and the length 64 before the cut.
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("최대입력 길이를 넘었습니다.\r\n최대입력길이는 62이며,\r\n"
                           "현재 입력길이는 64입니다."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);

  // The cut text is within the limit: putting it back asks nothing more.
  EXPECT_FALSE(ApplyRemarkLimit(text, 62));
  // The box count staying at one shows a text within its limit raises no box.
  EXPECT_EQ(seam.boxes.size(), 1);
}

TEST_F(RemarkLimitTest, AHangulSyllableSplitByTheCutGivesWayToABlank) {
  QString text = QStringLiteral("a") + syllables(40);  // byte 62 is the first half of a syllable
  EXPECT_TRUE(ApplyRemarkLimit(text, 62));
  // "a" takes 1 byte and 30 syllables take 60, so 61 bytes fit. The 31st syllable would need bytes
  // 62 and 63, so a one-byte blank fills byte 62 and the length is exactly 62.
  EXPECT_EQ(text, QStringLiteral("a") + syllables(30) + QLatin1Char(' '));
  EXPECT_EQ(LenAnsi(text), 62);
}

TEST_F(RemarkLimitTest, NoLimitOrATextWithinItIsLeftAlone) {
  const struct {
    int limit;
    int syllables;
  } cases[] = {{0, 100}, {-1, 100}, {62, 31}, {62, 0}};
  for (const auto& c : cases) {
    QString text = syllables(c.syllables);
    EXPECT_FALSE(ApplyRemarkLimit(text, c.limit));
    EXPECT_EQ(text, syllables(c.syllables));
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(RemarkLimitTest, AVeryLongPasteIsStillCut) {
  QString text = syllables(20000);  // 40000 bytes, beyond a 16-bit count
  EXPECT_TRUE(ApplyRemarkLimit(text, 62));
  EXPECT_EQ(text, syllables(31));
  ASSERT_EQ(seam.boxes.size(), 1);
  // The message reports the whole 40000, not a count wrapped to 16 bits.
  EXPECT_TRUE(seam.boxes[0].text.endsWith(QStringLiteral("현재 입력길이는 40000입니다.")));
}

}  // namespace
