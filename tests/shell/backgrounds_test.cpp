/*
 * Tests how the main window's and login window's background pictures are loaded, painted and
 * released, with the pictures written into the program's Image folder at run time. Without a
 * picture, the MDI area keeps a plain solid colour. A damaged file raises exactly one message box
 * and the colour stays. A picture that loads is tiled from the top-left corner at every multiple
 * of its own size, which the test checks by grabbing the viewport and sampling pixels. TearDown
 * calls FreeMainBG, so each test ends with the background released.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>

#include "platform/paths.h"
#include "program_fixture.h"
#include "shell/backgrounds.h"

namespace {

// Colour expected both on the MDI area's solid brush and on the main window's Window palette entry
// whenever no picture is in use.
const QColor kPlain(241, 241, 241);

class BackgroundTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // Pictures are read from the Image folder under the program path; without it, writeTile's save
    // would fail.
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Image"))));
  }
  void TearDown() override {
    // Runs even when a test stops at a failed assertion before its own FreeMainBG, so a loaded
    // picture never carries into the next test.
    FreeMainBG();
    SeamTest::TearDown();
  }
  // A 40 × 30 picture whose top-left 10 × 10 corner is red, the rest green:
  // wherever a tile starts, its red corner shows.
  void writeTile(const QString& name) {
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(QColor(0, 160, 0));
    QPainter(&tile).fillRect(0, 0, 10, 10, QColor(220, 0, 0));
    // JPG is lossy, so quality 100 keeps the colours close enough to pure for the loose thresholds
    // in isRed and isGreen.
    ASSERT_TRUE(tile.save(ProgramPath(QStringLiteral("Image/") + name), "JPG", 100));
  }
  // Thresholds leave room for JPEG colour drift: the painted 220,0,0 passes red > 180 and green <
  // 70.
  static bool isRed(const QColor& c) { return c.red() > 180 && c.green() < 70; }
  static bool isGreen(const QColor& c) { return c.green() > 120 && c.red() < 70; }
};

TEST_F(BackgroundTest, WithoutAPictureTheMainWindowIsPlain) {
  QWidget main;
  QMdiArea area(&main);
  LoadMainBG(&main, &area);
  EXPECT_FALSE(IsMainBGLoaded());
  EXPECT_EQ(area.background().style(), Qt::SolidPattern);
  EXPECT_EQ(area.background().color(), kPlain);
  EXPECT_EQ(main.palette().color(QPalette::Window), kPlain);
  // With nothing loaded, drawing and freeing must change nothing and must show no message box.
  DrawMainBG(&main);
  FreeMainBG();
  EXPECT_EQ(area.background().color(), kPlain);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(BackgroundTest, ADamagedPictureIsReportedAndTheColourStays) {
  QFile bad(ProgramPath(QStringLiteral("Image/mainbg.jpg")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The file exists but is not an image, so the load fails while decoding rather than while
  // finding the file.
  bad.write("not a picture");
  bad.close();
  QWidget main;
  QMdiArea area(&main);
  LoadMainBG(&main, &area);
  EXPECT_FALSE(IsMainBGLoaded());
  EXPECT_EQ(area.background().color(), kPlain);
  ASSERT_EQ(seam.boxes.size(), 1);
  // The message names both the failing routine and its module.
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("LoadMainBG")));
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("modCompileEnv")));
}

// The client area's size and where tiles start in each direction.
struct TileCase {
  QSize client;
  QList<int> xs;
  QList<int> ys;
};

// Lets gtest label each parameter by its client size, such as "80x60", in failure output.
void PrintTo(const TileCase& c, std::ostream* os) {
  *os << c.client.width() << "x" << c.client.height();
}

class TilingTest : public BackgroundTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TilingTest, TilesStartAtMultiplesOfThePictureSize) {
  const TileCase c = GetParam();
  writeTile(QStringLiteral("mainbg.jpg"));
  QWidget main;
  QMdiArea area(&main);
  // Without a frame the viewport fills the whole area, so the size check below and the pixel
  // coordinates match the client size.
  area.setFrameShape(QFrame::NoFrame);
  area.setGeometry(QRect(QPoint(0, 0), c.client));
  main.resize(c.client);
  LoadMainBG(&main, &area);
  ASSERT_TRUE(IsMainBGLoaded());
  main.show();
  DrawMainBG(&main);
  ASSERT_EQ(area.viewport()->size(), c.client);
  const QImage shown = area.viewport()->grab().toImage();

  for (int x : c.xs) {
    for (int y : c.ys) {
      // Each tile start is sampled 4 pixels inside its 10 × 10 red corner; the 80x60 case checks
      // (4,4), (44,4), (4,34) and (44,34).
      EXPECT_TRUE(isRed(shown.pixelColor(x + 4, y + 4))) << x << "," << y;
      // The green sample is skipped when it falls outside the client: in the 30x20 case 25 < 30
      // but 20 < 20 fails.
      if (x + 25 < c.client.width() && y + 20 < c.client.height()) {
        EXPECT_TRUE(isGreen(shown.pixelColor(x + 25, y + 20))) << x << "," << y;
      }
    }
  }
  // Between the tile starts there is no red corner.
  if (c.client.width() > 60) {
    // x = 24 is past the first tile's red corner but before the second tile at 40, so red here
    // would mean tiles start at other offsets.
    EXPECT_TRUE(isGreen(shown.pixelColor(24, 4)));
  }

  FreeMainBG();
  EXPECT_FALSE(IsMainBGLoaded());
  EXPECT_EQ(area.background().color(), kPlain);
}

// In the 100x70 case the tiles at x = 80 and y = 60 are cut off; their green samples at 105 and 80
// lie outside and are skipped.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TilingTest,
    ::testing::Values(TileCase{{30, 20}, {0}, {0}},          // one tile, cut at the edges
                      TileCase{{80, 60}, {0, 40}, {0, 30}},  // exactly twice the picture
                      TileCase{
                          {100, 70}, {0, 40, 80}, {0, 30, 60}}));  // cut tiles at the far edges

TEST_F(BackgroundTest, TheLoginPictureSitsAtTheTopLeftInItsOwnSize) {
  QWidget login;
  login.resize(356, 230);
  // Without loginbg.jpg nothing is loaded and no picture label is created.
  EXPECT_FALSE(LoadLoginBG(&login));
  EXPECT_EQ(login.findChild<QLabel*>(QStringLiteral("picLoginBG")), nullptr);

  writeTile(QStringLiteral("loginbg.jpg"));
  EXPECT_TRUE(LoadLoginBG(&login));
  auto* picture = login.findChild<QLabel*>(QStringLiteral("picLoginBG"));
  ASSERT_NE(picture, nullptr);
  // The label keeps the picture's own 40 × 30 size at the origin rather than stretching to the 356
  // × 230 window.
  EXPECT_EQ(picture->geometry(), QRect(0, 0, 40, 30));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
