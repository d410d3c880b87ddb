/*
 * Checks the form helpers: where PositionFormAt puts a window, CheckRequired's verdicts and boxes,
 * which keys KeyNavUpDown and KeyNavLeftRight turn into Tab or Shift+Tab, and SelectAllText on the
 * focused field. Sizes are given in both twips and pixels at 15 twips per pixel, as the expected
 * values imply.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "program_fixture.h"

namespace {

// A host window at a known screen position with an anchor strip inside it:
// the strip's client area starts at screen pixel (130, 220) and measures
// 800 × 60 pixels (12000 × 900 twips).
struct Placement {
  int horizontal;
  int vertical;
  int xOffsetTwips;
  int yOffsetTwips;
  QPoint expectedPx;
};

void PrintTo(const Placement& c, std::ostream* os) {
  *os << "codes " << c.horizontal << "," << c.vertical << " offsets " << c.xOffsetTwips << ","
      << c.yOffsetTwips;
}

class PositionFormAtTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PositionFormAtTest, PlacesTheWindowByItsCodes) {
  const Placement c = GetParam();
  QWidget host;
  host.move(100, 200);
  host.resize(1000, 400);
  QWidget anchor(&host);
  anchor.setGeometry(30, 20, 800, 60);
  QWidget dialog;  // 300 × 200 pixels: 4500 × 3000 twips
  dialog.resize(300, 200);

  // The anchor's screen origin is the host's (100,200) plus its own offset (30,20), so every
  // expected point is measured from (130,220).
  PositionFormAt(&dialog, &anchor, c.horizontal, c.vertical, c.xOffsetTwips, c.yOffsetTwips);
  EXPECT_EQ(dialog.pos(), c.expectedPx);
}

// Worked numbers: code 3 puts the top at the anchor's bottom, 220+60=280, and code 4 above it,
// 220-200=20. Code 1 aligns right edges, 130+800-300=630, and code 2 centres, 130+(800-300)/2=380.
// Vertical code 5 gives 220+(60-200)/2=150. Offsets of 150 and -300 twips add 10 and -20 pixels.
INSTANTIATE_TEST_SUITE_P(Codes, PositionFormAtTest,
                         ::testing::Values(
                             // left edges aligned, directly below
                             Placement{0, 3, 0, 0, {130, 280}},
                             // right edges aligned, directly above
                             Placement{1, 4, 0, 0, {630, 20}},
                             // centred under a toolbar: 250 px (3750 twips) right of its left edge
                             Placement{2, 3, 0, 0, {380, 280}},
                             // centred both ways
                             Placement{2, 5, 0, 0, {380, 150}},
                             // top edges aligned, with offsets in twips
                             Placement{0, 6, 150, -300, {140, 200}},
                             // codes outside the tables put that edge at the screen's edge
                             Placement{7, 3, 0, 0, {0, 280}}, Placement{0, 9, 0, 45, {130, 3}},
                             // nothing keeps the window on the screen
                             Placement{0, 4, 0, -6000, {130, -380}}));

// CheckRequired: the field's text, the label and the zero flag.
struct Required {
  QString text;
  QString label;
  bool zeroIsEmpty;
  bool expected;
  QString message;  // empty: no box
};

void PrintTo(const Required& c, std::ostream* os) {
  *os << '"' << c.text.toStdString() << "\" label \"" << c.label.toStdString() << "\" zero "
      << c.zeroIsEmpty;
}

class CheckRequiredTest : public SeamTest, public ::testing::WithParamInterface<Required> {};

// A true result goes with an empty field and one box under the required-entry title. With the zero
// flag set, '0' also counts as empty, but a space or '00' does not; an empty label gives a generic
// message.
TEST_P(CheckRequiredTest, ReportsOnlyEmptyFields) {
  const Required c = GetParam();
  QLineEdit field;
  field.setText(c.text);
  EXPECT_EQ(CheckRequired(&field, c.label, c.zeroIsEmpty), c.expected);
  if (c.message.isEmpty()) {
    EXPECT_TRUE(seam.boxes.isEmpty());
  } else {
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, c.message);
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("필수입력"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckRequiredTest,
    ::testing::Values(
        Required{QString(), QStringLiteral("거래처명"), false, true,
                 QStringLiteral("[거래처명]은(는) 필수 입력 사항입니다.")},
        Required{QString(), QString(), false, true,
                 QStringLiteral("필수 입력사항을 입력하지 않았습니다.")},
        Required{QStringLiteral("0"), QStringLiteral("수량"), true, true,
                 QStringLiteral("[수량]은(는) 필수 입력 사항입니다.")},
        Required{QStringLiteral("0"), QStringLiteral("수량"), false, false, QString()},
        Required{QStringLiteral(" "), QStringLiteral("상호"), true, false, QString()},
        Required{QStringLiteral("00"), QStringLiteral("코드"), true, false, QString()}));

// The keys the navigation helpers turn into Tab (+1) or Shift+Tab (-1).
struct NavKey {
  const char* helper;
  Qt::Key key;
  bool handled;
  int sent;  // +1 Tab, -1 Shift+Tab, 0 nothing
};

void PrintTo(const NavKey& c, std::ostream* os) {
  *os << c.helper << " key " << std::hex << int(c.key);
}

class KeyNavTest : public ::testing::TestWithParam<NavKey> {};

// Records the key presses that reach the first field without consuming them.
class KeyRecorder : public QObject {
 public:
  QList<int> keys;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(e)->key();
    return false;
  }
};

TEST_P(KeyNavTest, SendsTheTabKeystrokeToTheFocusedField) {
  const NavKey c = GetParam();
  QWidget window;
  auto* first = new QLineEdit(&window);
  (new QLineEdit(&window))->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  first->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), first);
  KeyRecorder recorder;
  first->installEventFilter(&recorder);

  // The helper gets the event directly, not through a widget; any Tab or Shift+Tab it sends to the
  // focused widget is flushed by sendPostedEvents before the recorder is read.
  QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
  const bool handled = QString::fromLatin1(c.helper) == QLatin1String("UpDown")
                           ? KeyNavUpDown(&key)
                           : KeyNavLeftRight(&key);
  QCoreApplication::sendPostedEvents();

  EXPECT_EQ(handled, c.handled);
  // Shift+Tab arrives as Qt::Key_Backtab, so -1 expects that key.
  const QList<int> expected = c.sent > 0   ? QList<int>{Qt::Key_Tab}
                              : c.sent < 0 ? QList<int>{Qt::Key_Backtab}
                                           : QList<int>{};
  EXPECT_EQ(recorder.keys, expected);
}

// UpDown sends Return, Enter and Down forward and Up back, and ignores Left and Right. LeftRight
// sends Return and Right forward and Left back, and ignores Up and Down.
INSTANTIATE_TEST_SUITE_P(Keys, KeyNavTest,
                         ::testing::Values(NavKey{"UpDown", Qt::Key_Return, true, 1},
                                           NavKey{"UpDown", Qt::Key_Enter, true, 1},
                                           NavKey{"UpDown", Qt::Key_Down, true, 1},
                                           NavKey{"UpDown", Qt::Key_Up, true, -1},
                                           NavKey{"UpDown", Qt::Key_Left, false, 0},
                                           NavKey{"UpDown", Qt::Key_Right, false, 0},
                                           NavKey{"LeftRight", Qt::Key_Return, true, 1},
                                           NavKey{"LeftRight", Qt::Key_Right, true, 1},
                                           NavKey{"LeftRight", Qt::Key_Left, true, -1},
                                           NavKey{"LeftRight", Qt::Key_Up, false, 0},
                                           NavKey{"LeftRight", Qt::Key_Down, false, 0}));

// SelectAllText acts on whatever has focus, so each field is focused first, and its cursor is
// moved so any selection can only come from the helper.
TEST(SelectAllTextTest, SelectsTheFocusedFieldsWholeText) {
  QWidget window;
  auto* field = new QLineEdit(QStringLiteral("거래처 코드"), &window);
  auto* masked = new QLineEdit(&window);
  masked->setInputMask(QStringLiteral("9999-99-99"));
  masked->setText(QStringLiteral("20261212"));
  masked->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);

  field->setFocus();
  field->setCursorPosition(2);
  SelectAllText();
  EXPECT_EQ(field->selectedText(), QStringLiteral("거래처 코드"));

  // A masked field's selection takes its mask characters along.
  masked->setFocus();
  masked->setCursorPosition(0);
  SelectAllText();
  EXPECT_EQ(masked->selectedText(), QStringLiteral("2026-12-12"));
}

// With no active window nothing has focus, and the call must simply return.
TEST(SelectAllTextTest, NothingFocusedIsNoFailure) {
  QApplication::setActiveWindow(nullptr);
  SelectAllText();
  SUCCEED();
}

}  // namespace
