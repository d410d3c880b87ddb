/*
 * Tests access-key handling on a form with one control of each kind that carries an "&" key.
 * AccessKeyTargets lists the shown controls whose text carries the pressed Alt key.
 * TriggerAccessKey acts on them and returns whether the key belonged to the form. A lone button is
 * clicked, a check box is ticked, a label focuses its buddy and a tab is selected. A key shared by
 * two controls moves the focus between them instead of clicking, and a disabled control still
 * takes its key.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/ui/access_keys.h"

namespace {

// Builds the Alt+key sequence that TriggerAccessKey and AccessKeyTargets match against the "&"
// marks.
QKeySequence alt(Qt::Key key) { return QKeySequence(QKeyCombination(Qt::AltModifier, key)); }

// A window with one control of each kind that can carry an access key.
struct Form {
  QWidget window;
  // The blanks after "&E" do not stop E from being found.
  QPushButton* edit = new QPushButton(QStringLiteral("수정 &E   "));
  QCheckBox* keep = new QCheckBox(QStringLiteral("계속 등록하기(&N)"));
  QLabel* nameLabel = new QLabel(QStringLiteral("상호(&M)"));
  QLineEdit* name = new QLineEdit;
  QTabBar* tabs = new QTabBar;
  QPushButton* hidden = new QPushButton(QStringLiteral("숨김 &H"));
  QPushButton* first = new QPushButton(QStringLiteral("첫째 &D"));
  QPushButton* second = new QPushButton(QStringLiteral("둘째 &D"));

  Form() {
    // The label's own key moves the focus to this line edit.
    nameLabel->setBuddy(name);
    tabs->addTab(QStringLiteral("매입(&1)"));
    tabs->addTab(QStringLiteral("매출(&2)"));
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edit, keep, nameLabel, name, tabs, hidden, first, second})
      layout->addWidget(w);
    // Hidden after being laid out, so H is carried by no shown control.
    hidden->hide();
    window.show();
    // Makes the window active so focusWidget follows the focus moves.
    QApplication::setActiveWindow(&window);
  }
};

TEST(AccessKeys, EachKindOfControlDoesWhatItsKeyPromises) {
  Form f;
  QSignalSpy edited(f.edit, &QPushButton::clicked);

  EXPECT_TRUE(TriggerAccessKey(&f.window, alt(Qt::Key_E)));
  EXPECT_EQ(edited.size(), 1);

  EXPECT_TRUE(TriggerAccessKey(&f.window, alt(Qt::Key_N)));
  EXPECT_TRUE(f.keep->isChecked());

  EXPECT_TRUE(TriggerAccessKey(&f.window, alt(Qt::Key_M)));
  EXPECT_EQ(QApplication::focusWidget(), f.name);

  EXPECT_TRUE(TriggerAccessKey(&f.window, alt(Qt::Key_2)));
  EXPECT_EQ(f.tabs->currentIndex(), 1);

  // A key no shown control carries is not the form's.
  for (Qt::Key key : {Qt::Key_H, Qt::Key_Z}) {
    // The hidden button's H is treated like Z: it has no targets, and the form does not take it.
    EXPECT_TRUE(AccessKeyTargets(&f.window, alt(key)).isEmpty());
    EXPECT_FALSE(TriggerAccessKey(&f.window, alt(key)));
  }
}

TEST(AccessKeys, AKeyCarriedTwiceMovesTheFocusInTurnAndClicksNothing) {
  Form f;
  QSignalSpy firstClicked(f.first, &QPushButton::clicked);
  QSignalSpy secondClicked(f.second, &QPushButton::clicked);
  // Both buttons carry D and are listed in layout order.
  EXPECT_EQ(AccessKeyTargets(&f.window, alt(Qt::Key_D)), (QList<QWidget*>{f.first, f.second}));
  TriggerAccessKey(&f.window, alt(Qt::Key_D));
  EXPECT_EQ(QApplication::focusWidget(), f.first);
  TriggerAccessKey(&f.window, alt(Qt::Key_D));
  EXPECT_EQ(QApplication::focusWidget(), f.second);
  TriggerAccessKey(&f.window, alt(Qt::Key_D));
  // The third press wraps back to the first button.
  EXPECT_EQ(QApplication::focusWidget(), f.first);
  EXPECT_EQ(firstClicked.size() + secondClicked.size(), 0);

  // With one of them disabled the other is the only one left: it is clicked.
  f.first->setEnabled(false);
  TriggerAccessKey(&f.window, alt(Qt::Key_D));
  // A disabled control is not counted, so second is the only target and is clicked.
  EXPECT_EQ(secondClicked.size(), 1);
}

TEST(AccessKeys, ADisabledControlTakesItsKeyAndDoesNothing) {
  Form f;
  QSignalSpy edited(f.edit, &QPushButton::clicked);
  f.edit->setEnabled(false);
  // A lone disabled control still takes its key, so true is returned, but no click happens.
  EXPECT_TRUE(TriggerAccessKey(&f.window, alt(Qt::Key_E)));
  EXPECT_EQ(edited.size(), 0);
}

}  // namespace
