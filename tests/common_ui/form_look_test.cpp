/*
 * Checks SetFormLook and the small control helpers. With the green theme on, SetFormLook recolours
 * caption panels that still have the design back colour, on any level of the window. Its second
 * argument decides whether the window gets the program icon. The combo tests show how items are
 * found by their data and how a fallback is returned. The option test shows how the checked radio
 * button is found, and the last test shows that ShellOpen hands a file path to the desktop.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QWidget>

#include "common/ui/CaptionPanel.h"
#include "common/ui/form_look.h"
#include "core/session.h"
#include "platform/paths.h"
#include "program_fixture.h"

namespace {

// One row of the parameter table: a panel's design back colour and caption, with the back and fore
// colours expected after theming.
struct PanelCase {
  QColor designColor;
  QString caption;
  QColor back;
  QColor fore;
};

// gtest prints a parameter with this, so a failure names its case by colour and caption.
void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.designColor.name().toStdString() << " \"" << c.caption.toStdString() << '"';
}

class SetFormLookTest : public SeamTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(SetFormLookTest, ThemesCaptionPanelsLeftInTheDesignColour) {
  const PanelCase c = GetParam();
  // The theme flag is global, so each test sets it itself.
  g_bGreenTheme = true;
  QWidget form;
  auto* panel =
      new CaptionPanel(c.caption, new QWidget(&form));  // nested: every control of the window
  panel->setBackColor(c.designColor);
  panel->setForeColor(Qt::black);
  SetFormLook(&form, false);
  EXPECT_EQ(panel->backColor(), c.back);
  EXPECT_EQ(panel->foreColor(), c.fore);
}

// Back (0,128,128) becomes (185,220,185). A leading "*" gives fore (3,55,150); no star, or a
// trailing one, gives (3,55,6). A panel of another back colour keeps both its colours.
INSTANTIATE_TEST_SUITE_P(
    Panels, SetFormLookTest,
    ::testing::Values(PanelCase{QColor(0, 128, 128), QStringLiteral("*거래처명"),
                                QColor(185, 220, 185), QColor(3, 55, 150)},
                      PanelCase{QColor(0, 128, 128), QStringLiteral("거래처명"),
                                QColor(185, 220, 185), QColor(3, 55, 6)},
                      PanelCase{QColor(0, 128, 128), QStringLiteral("비고 *"),
                                QColor(185, 220, 185), QColor(3, 55, 6)},
                      PanelCase{QColor(128, 128, 0), QStringLiteral("*거래처명"),
                                QColor(128, 128, 0), QColor(Qt::black)}));

TEST_F(SeamTest, AThemedPanelIsDrawnInItsColours) {
  g_bGreenTheme = true;
  QWidget form;
  auto* panel = new CaptionPanel(QStringLiteral("*상호 && 대표"), &form);
  panel->setGeometry(0, 0, 160, 24);
  SetFormLook(&form, false);
  const QImage shown = panel->grab().toImage();
  // A corner pixel and one near the right edge show the themed back colour filling the panel.
  EXPECT_EQ(shown.pixelColor(4, 4), QColor(185, 220, 185));
  EXPECT_EQ(shown.pixelColor(155, 12), QColor(185, 220, 185));
  // The letters are dark blue (smoothed at their edges).
  bool textDrawn = false;
  for (int x = 0; x < shown.width() && !textDrawn; ++x)
    for (int y = 0; y < shown.height() && !textDrawn; ++y) {
      const QColor c = shown.pixelColor(x, y);
      // Any pixel with red under 60 and blue over 110 counts as text, because the smoothed edges
      // are not the exact fore colour.
      textDrawn = c.red() < 60 && c.blue() > 110;
    }
  EXPECT_TRUE(textDrawn);
}

TEST_F(SeamTest, SetFormLookWithoutTheThemeOnlySetsTheIcon) {
  g_bGreenTheme = false;
  QWidget form;
  auto* panel = new CaptionPanel(QStringLiteral("*상호"), &form);
  SetFormLook(&form, true);
  // With the theme off, the panel keeps its design colour.
  EXPECT_EQ(panel->backColor(), CaptionPanel::kDesignColor);
}

TEST_F(SeamTest, SetFormLookGivesTheProgramIconOnlyWhenAsked) {
  ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Image"))));
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(QColor(20, 120, 90));
  // A one-colour picture in the program's Image folder, for SetFormLook to load as the icon.
  ASSERT_TRUE(picture.save(ProgramPath(QStringLiteral("Image/belmoor.png"))));

  QWidget own;
  QPixmap mark(16, 16);
  mark.fill(Qt::red);
  own.setWindowIcon(QIcon(mark));
  // The cache key identifies the icon, so an unchanged key shows that the call with false left it
  // alone.
  const qint64 ownKey = own.windowIcon().cacheKey();
  SetFormLook(&own, false);
  EXPECT_EQ(own.windowIcon().cacheKey(), ownKey);

  SetFormLook(&own, true);
  ASSERT_FALSE(own.windowIcon().isNull());
  // The centre pixel has the picture's fill colour, so the icon came from that file.
  EXPECT_EQ(own.windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(20, 120, 90));
}

// Each entry's number becomes that item's data.
QComboBox* comboWith(QWidget* parent, const QList<std::pair<QString, qint64>>& entries) {
  auto* combo = new QComboBox(parent);
  for (const auto& [text, datum] : entries) combo->addItem(text, datum);
  return combo;
}

TEST(ComboHelpersTest, FindCmbItemDataFindsTheFirstEntryOfAValue) {
  QWidget host;
  QComboBox* empty = comboWith(&host, {});
  // An empty combo gives -1.
  EXPECT_EQ(FindCmbItemData(empty, 3, true), -1);

  QComboBox* means = comboWith(&host, {{QStringLiteral("현금"), 1},
                                       {QStringLiteral("어음"), 2},
                                       {QStringLiteral("카드"), 5},
                                       {QStringLiteral("카드(법인)"), 5}});
  means->setCurrentIndex(0);
  // Two items carry 5. The first, at index 2, is returned, and with false the current index stays
  // 0.
  EXPECT_EQ(FindCmbItemData(means, 5, false), 2);
  EXPECT_EQ(means->currentIndex(), 0);
  EXPECT_EQ(FindCmbItemData(means, 5, true), 2);
  EXPECT_EQ(means->currentIndex(), 2);
  // A value no item carries gives -1 and leaves the current index at 2.
  EXPECT_EQ(FindCmbItemData(means, 9, true), -1);
  EXPECT_EQ(means->currentIndex(), 2);
}

TEST(ComboHelpersTest, GetCmbItemDataFallsBackWithoutASelection) {
  QWidget host;
  QComboBox* accounts =
      comboWith(&host, {{QStringLiteral("국민 123"), 1234567890123}, {QStringLiteral("농협"), 7}});
  accounts->setCurrentIndex(-1);
  // With no current item, the given fallback comes back; with one, its data, here a value wider
  // than 32 bits.
  EXPECT_EQ(GetCmbItemData(accounts, -1), -1);
  accounts->setCurrentIndex(0);
  EXPECT_EQ(GetCmbItemData(accounts, -1), 1234567890123);
}

TEST(OptionHelpersTest, GetSelOptionIdxGivesTheFirstCheckedButton) {
  QWidget host;
  QList<QRadioButton*> buttons;
  for (int i = 0; i < 4; ++i) buttons << new QRadioButton(&host);
  // With no button checked the result is 0, not -1.
  EXPECT_EQ(GetSelOptionIdx(buttons), 0);
  buttons[2]->setChecked(true);
  EXPECT_EQ(GetSelOptionIdx(buttons), 2);
  buttons[3]->setChecked(true);  // same parent: the buttons are exclusive
  EXPECT_EQ(GetSelOptionIdx(buttons), 3);
}

TEST_F(SeamTest, ShellOpenHandsTheFileToTheDesktop) {
  ShellOpen(nullptr, QStringLiteral("/opt/belmoor/Doc/사용설명서.htm"));
  // The seam records the path instead of opening it.
  EXPECT_EQ(seam.documents, QStringList{QStringLiteral("/opt/belmoor/Doc/사용설명서.htm")});
}

}  // namespace
