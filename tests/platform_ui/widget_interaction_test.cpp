/*
 * Checks that message boxes and input boxes shown through WidgetInteraction are parented to, and
 * centred on, the window the user is working in. That is the active window; without one, the
 * window shown last; inside an MDI main window, the child window holding focus. Each test shows
 * its windows, then queues a zero-delay timer that runs once the box's modal loop has started. The
 * timer records the box's geometry and parent in the fixture's `seen` field and answers the box,
 * and the test then compares `seen` with the expected window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/widget_interaction.h"

namespace {

// Where a box stood and which window it belonged to.
struct Seen {
  QRect geometry;
  QWidget* parent = nullptr;
};

class WidgetInteractionTest : public ::testing::Test {
 protected:
  // Shows a box of the real seam, records where it stood and answers it with
  // the button of that caption (closes it as Escape does when there is none).
  int box(const QString& text, int style, const QString& answer = QString()) {
    // The timer is queued before messageBox because messageBox blocks. It fires inside the box's
    // modal loop, so activeModalWidget is the box itself.
    QTimer::singleShot(0, [this, answer] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      // `seen` is overwritten by each box, so a test only ever reads the last box shown.
      seen = Seen{dialog->geometry(), dialog->parentWidget()};
      for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == answer) {
          b->click();
          return;
        }
      // Reached when no button caption equals the answer, which includes an empty answer. The
      // return value then depends on the style: vbYesNo gives vbNo, vbYesNoCancel gives vbCancel,
      // and vbOKOnly gives vbOK.
      dialog->reject();
    });
    return seam.messageBox(text, QStringLiteral("벨무어"), style);
  }
  static void showAt(QWidget* w, const QRect& where) {
    w->setGeometry(where);
    w->show();
  }

  WidgetInteraction seam;
  Seen seen;
};

TEST_F(WidgetInteractionTest, ABoxStandsInTheMiddleOfTheActiveWindow) {
  QWidget window;
  showAt(&window, QRect(40, 30, 500, 380));
  QApplication::setActiveWindow(&window);
  box(QStringLiteral("사용자 ID를 입력하세요."), vbOKOnly + vbInformation);
  EXPECT_EQ(seen.parent, &window);
  EXPECT_EQ(seen.geometry.center(), window.geometry().center());
}

// The frameless login the desktop did not activate: its boxes still come up
// over it, not in a corner of the screen.
TEST_F(WidgetInteractionTest, WithoutAnActiveWindowTheBoxBelongsToTheWindowShownLast) {
  QWidget first;
  showAt(&first, QRect(0, 0, 200, 150));
  QWidget login;
  login.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  showAt(&login, QRect(300, 260, 356, 230));
  // Clearing the active window forces the fallback to the last shown window. The ASSERT stops the
  // test if something reactivates a window.
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  box(QStringLiteral("유저명과 암호가 일치하지 않습니다."), vbOKOnly + vbInformation);
  EXPECT_EQ(seen.parent, &login);
  EXPECT_EQ(seen.geometry.center(), login.geometry().center());
}

TEST_F(WidgetInteractionTest, InTheMainWindowTheBoxStandsOverTheChildWindowInUse) {
  QWidget main;
  auto* area = new QMdiArea(&main);
  area->setGeometry(0, 0, 780, 560);
  auto* field = new QLineEdit;
  QMdiSubWindow* sub = area->addSubWindow(field);
  showAt(&main, QRect(10, 10, 780, 560));
  sub->setGeometry(400, 250, 300, 200);
  QApplication::setActiveWindow(&main);
  field->setFocus();
  box(QStringLiteral("삭제할 항목을 선택해 주세요."), vbOKOnly);
  EXPECT_EQ(seen.parent, &main);
  // A top-level dialog's geometry is in screen coordinates, so the sub-window's rect is mapped to
  // global coordinates before the centres are compared.
  EXPECT_EQ(seen.geometry.center(), QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()).center());
}

TEST_F(WidgetInteractionTest, TheBoxesButtonsGiveTheirAnswers) {
  QWidget window;
  showAt(&window, QRect(40, 30, 500, 380));
  QApplication::setActiveWindow(&window);
  struct Case {
    int style;
    const char* click;  // "" closes the box with Escape
    int answer;
  };
  for (const Case& c : {Case{vbYesNo, "예(&Y)", vbYes}, Case{vbYesNo, "아니오(&N)", vbNo},
                        Case{vbYesNo, "", vbNo}, Case{vbYesNoCancel, "", vbCancel},
                        Case{vbOKCancel, "확인", vbOK}, Case{vbOKOnly, "", vbOK}}) {
    SCOPED_TRACE(std::to_string(c.style) + c.click);
    EXPECT_EQ(box(QStringLiteral("계속하시겠습니까?"), c.style, QString::fromUtf8(c.click)),
              c.answer);
  }
}

TEST_F(WidgetInteractionTest, AnInputBoxStandsInTheMiddleToo) {
  QWidget window;
  showAt(&window, QRect(120, 80, 600, 420));
  QApplication::setActiveWindow(&window);
  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    seen = Seen{dialog->geometry(), dialog->parentWidget()};
    dialog->setTextValue(QStringLiteral("0212345678"));
    dialog->accept();
  });
  QString number = QStringLiteral("02");
  // inputBox returns true when the dialog is accepted and writes the dialog's text through the
  // pointer, replacing the preset "02".
  EXPECT_TRUE(
      seam.inputBox(QStringLiteral("전화번호 입력"), QStringLiteral("발신번호 테스트"), &number));
  EXPECT_EQ(number, QStringLiteral("0212345678"));
  EXPECT_EQ(seen.parent, &window);
  EXPECT_EQ(seen.geometry.center(), window.geometry().center());
}

}  // namespace
