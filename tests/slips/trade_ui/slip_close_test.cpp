#include <QMdiSubWindow>

#include "platform/interaction.h"
#include "slip_typing_fixture.h"
#include "slips/orders/ui/FrmSlip_ord.h"

using namespace slip;

namespace {

// A line editor closed while a cell still holds what was typed into it,
// without Enter: by its close button, by its frame, and by the program's
// end (the main window closing its children). A quantity is kept as Enter
// would keep it; a product name nobody asked to search stores nothing.
class SlipCloseTest : public SlipTypingTest {
 protected:
  enum class Closing { Button, Frame, ProgramEnd, OwnWindow };
  static QString named(Closing how) {
    switch (how) {
      case Closing::Button:
        return QStringLiteral("its close button");
      case Closing::Frame:
        return QStringLiteral("its frame");
      case Closing::ProgramEnd:
        return QStringLiteral("the program's end");
      case Closing::OwnWindow:
        return QStringLiteral("its own window's close");
    }
    return QString();
  }

  // The slip with the customer chosen, typed into at the entry row: in the
  // main window, or as a window of its own (closed by its close box).
  FrmSlip_sale* openFor(Closing how) {
    if (how != Closing::OwnWindow) return openSlip();
    auto* slip = qobject_cast<FrmSlip_sale*>(CreateForm(QStringLiteral("FrmSlip_sale")));
    slip->InitForm(1);
    slip->show();
    QApplication::setActiveWindow(slip);
    chooseCustomer(slip, QStringLiteral("한빛"));
    grid(slip)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    window = slip;
    return slip;
  }

  // True when the window is gone. `answers` go to the questions the
  // closing brings up.
  bool close(QWidget* form, Closing how, const QList<int>& answers = {}) {
    const QPointer<QWidget> watched = form;
    if (how == Closing::ProgramEnd) {
      g_iCSType = 1;
      seam.answer(vbYes);  // "프로그램을 종료하시겠습니까?"
    }
    for (int answer : answers) seam.answer(answer);
    switch (how) {
      case Closing::Button:
        click(form, QStringLiteral("btnClose"));
        break;
      case Closing::Frame:
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        break;
      case Closing::OwnWindow:
        form->close();
        break;
      case Closing::ProgramEnd:
        main->close();
        break;
    }
    flushDeletes();
    const bool gone = watched.isNull() || !watched->isVisible();
    if (how == Closing::ProgramEnd && gone) {
      // The program has ended: the next case starts it again.
      delete main.data();
      flushDeletes();
      reopenMainDatabase();
      openReportDatabase();
    }
    return gone;
  }
  static QStringList quantities(const QString& table) {
    QStringList q;
    DbQuery rows(QStringLiteral("SELECT qnt FROM %1 ORDER BY code").arg(table));
    while (rows.next()) q << NumberToText(rows.number(0));
    return q;
  }
};

TEST_F(SlipCloseTest, TheSlipClosedOverATypedCell) {
  // With the mouse the cell is committed as the focus leaves the grid for
  // the button, before the click: a change refused there leaves nothing
  // to keep the window open for.
  const struct {
    const char* what;
    int storedBefore;  // lines of the 12th stored before the slip opens
    QStringList steps;
    QList<int> answers;
    bool closes;  // but by the button
    QStringList quantities;
  } cases[] = {
      {"a quantity typed over the line just entered", 0, {"볼펜", "<Enter>", "5"}, {}, true, {"5"}},
      {"a product name typed into the entry row", 0, {"볼펜"}, {}, true, {}},
      // An older line asks before it changes; No keeps the window open.
      {"a quantity typed over an older line, the change refused",
       2,
       {"@1,11", "7"},
       {vbNo},
       false,
       {"1", "1"}},
  };
  for (const Closing how :
       {Closing::Button, Closing::Frame, Closing::ProgramEnd, Closing::OwnWindow}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1, closed by %2")
                       .arg(QString::fromUtf8(c.what))
                       .arg(named(how))
                       .toStdString());
      clearTrade();
      stockRows();
      for (int i = 0; i < c.storedBefore; ++i) add(state());
      const QPointer<FrmSlip_sale> slip = openFor(how);
      keys(c.steps);
      seam.boxes.clear();
      EXPECT_EQ(close(slip, how, c.answers), c.closes || how == Closing::Button);
      EXPECT_EQ(quantities(QStringLiteral("sale")), c.quantities);
      EXPECT_EQ(disagreement(), QString());
      EXPECT_TRUE(seam.boxAnswers.empty());
      if (slip) close(slip, how == Closing::OwnWindow ? how : Closing::Frame);
      if (!main) startMain();
    }
  }
}

// The order window: a product name typed into the entry row and left
// without Enter is not searched and stored when the window closes.
TEST_F(SlipCloseTest, TheOrderWindowClosedOverAProductName) {
  for (const Closing how : {Closing::Button, Closing::Frame, Closing::ProgramEnd}) {
    SCOPED_TRACE(named(how).toStdString());
    auto* orders =
        openFromMenu<FrmSlip_ord>(QStringLiteral("mnuOrdbook_S"), QStringLiteral("FrmSlip_ord"));
    ASSERT_TRUE(orders);
    chooseCustomer(orders, QStringLiteral("한빛"));
    clickCell(grid(orders), 1, kOrdPName);
    typeToFocus(QStringLiteral("볼펜"));
    EXPECT_TRUE(close(orders, how));
    EXPECT_EQ(CountRows(QStringLiteral("ordbook_d")), 0);
  }
}

}  // namespace
