/*
 * Checks that a CommandButton with a red caption draws exactly like a plain QPushButton when
 * disabled. It also checks that the button is red again once re-enabled and still reports its set
 * foreground colour. Redness is measured by counting pixels in a grab of the widget.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>

#include "common/ui/CommandButton.h"
#include "common/ui/forms.h"

namespace {

// Pixels of the caption drawn in a strong red.
int redPixels(QWidget* button) {
  const QImage image = button->grab().toImage();
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts as red only when its red channel is above 150 and exceeds both green and
      // blue by more than 80, so greys, whose channels are equal, never count.
      if (c.red() > 150 && c.red() - std::max(c.green(), c.blue()) > 80) ++red;
    }
  return red;
}

TEST(CommandButton, ARedButtonTurnsGreyLikeAnyOtherWhenDisabled) {
  QPushButton plain(QStringLiteral("삭제 F4  "));
  CommandButton del(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), nullptr, 0, 0);
  del.setForeColor(Qt::red);
  for (QWidget* w : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&del)})
    w->resize(TwipsToPx(1125), TwipsToPx(375));
  EXPECT_GT(redPixels(&del), 20);

  plain.setEnabled(false);
  del.setEnabled(false);
  EXPECT_EQ(del.palette().color(QPalette::Disabled, QPalette::ButtonText),
            plain.palette().color(QPalette::Disabled, QPalette::ButtonText));
  EXPECT_EQ(redPixels(&del), 0);
  // Beyond the palette colour, the whole disabled image must match the plain button's pixel for
  // pixel.
  EXPECT_EQ(del.grab().toImage(), plain.grab().toImage());

  // Enabled again, red again.
  del.setEnabled(true);
  EXPECT_GT(redPixels(&del), 20);
  EXPECT_EQ(del.foreColor(), QColor(Qt::red));
}

}  // namespace
