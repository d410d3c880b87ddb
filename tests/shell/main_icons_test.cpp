#include <QAction>
#include <QImage>
#include <QSet>
#include <QToolBar>

#include "main_fixture.h"

namespace {

using MainIconsTest = MainWindowTest;

// What a picture shows at toolbar size: its pixels, and how many of them
// are painted. A picture whose file or SVG reader is missing paints none.
struct Shown {
  QImage image;
  int painted = 0;
};

Shown shown(const QIcon& icon) {
  Shown s{icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32)};
  for (int y = 0; y < s.image.height(); ++y)
    for (int x = 0; x < s.image.width(); ++x) s.painted += qAlpha(s.image.pixel(x, y)) > 0;
  return s;
}

}  // namespace

TEST_F(MainIconsTest, EveryToolbarButtonAndTheWindowShowTheirOwnPicture) {
  openMain();
  QList<QImage> seen;
  int buttons = 0;
  for (QAction* action : main->Toolbar1()->actions()) {
    if (action->isSeparator()) continue;
    ++buttons;
    const Shown s = shown(action->icon());
    EXPECT_GT(s.painted, 100) << action->text().toStdString();
    EXPECT_FALSE(seen.contains(s.image)) << action->text().toStdString();
    seen << s.image;
  }
  EXPECT_EQ(buttons, 14);
  EXPECT_GT(shown(MainWindowIcon()).painted, 500);
}
