/*
 * Tests the business rules' message boxes and progress window as real widgets rather than scripted
 * answers. SetUp installs a WidgetInteraction in place of the scripted seam, keeps the previous
 * seam for TearDown, and seeds product P1 with prices and a safety stock, plus customer C1.
 * whenBoxShown waits for the next visible modal QMessageBox and hands it to a callback that
 * answers it with a key. WatchedProgress samples the progress window on each step of a rule. With
 * BELMOOR_SHOT_DIR set, shootWindow saves each box or window as a PNG.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "business/balances.h"
#include "business/postings.h"
#include "business/prices.h"
#include "business/scratch_copies.h"
#include "business/ui/progress_window.h"
#include "common/ui/FrmProgress.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "platform/ui/widget_interaction.h"
#include "program_fixture.h"

namespace {

// Saves the window as a picture when BELMOOR_SHOT_DIR names a folder. On a
// desktop with a window manager (xvfb-run with openbox) the picture takes
// the screen's pixels of the window with its frame, so that its title shows.
void shootWindow(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("BELMOOR_SHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  // Off xcb the widget's own contents are grabbed, without the frame.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    window->grab().save(path);
    return;
  }
  QTest::qWait(300);  // the window manager frames the window
  const QRect frame = window->frameGeometry();
  // Window id 0 grabs the whole screen, cut to the frame's rectangle.
  window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path);
}

// The boxes and the progress window of the business rules as the program
// shows them, with the window seam. With BELMOOR_SHOT_DIR set, each is
// saved there as a picture.
class RuleBoxesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // InstallSeam returns the seam it replaces; TearDown puts it back.
    m_scripted = InstallSeam(&m_windows);
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, name, norm, taxmode) VALUES ('P1', '볼펜', "
                       "'0.5mm 흑색', 1)"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt)"
                       " VALUES ('P1', 1, 500, 800, 10)"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                       " VALUES ('C1', 1, '한빛상사', '한빛상사', 1)"));
  }
  void TearDown() override {
    InstallSeam(m_scripted);
    // Unloaded so that a progress window left open cannot carry into the next test.
    FrmProgress::Unload();
    ProgramFolderTest::TearDown();
  }

  static void shoot(QWidget* window, const QString& name) { shootWindow(window, name); }

  // Calls `onShown` with the next modal box once it is up; the callback
  // closes it.
  static void whenBoxShown(std::function<void(QMessageBox*)> onShown) {
    // The timer has no parent and frees itself through deleteLater once it has found a box.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, onShown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // With a zero interval it keeps firing inside the modal box's event loop until a visible box
      // is active.
      if (!box || !box->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      onShown(box);
    });
    timer->start();
  }

  WidgetInteraction m_windows;
  Interaction* m_scripted = nullptr;
};

TEST_F(RuleBoxesTest, StockWarningsAppearAfterTheCommitOneAfterTheOther) {
  g_nStockAlert = 3;
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'P1', 12)"));
  QStringList shown;
  QList<int> levels;
  std::function<void(QMessageBox*)> answer = [&](QMessageBox* box) {
    shown << box->text();
    levels << g_oMainConn->transactionLevel();
    shoot(box, QStringLiteral("stock-warning-%1").arg(shown.size()));
    // The next wait is armed before the first box is closed, so the second warning is also caught.
    if (shown.size() == 1) whenBoxShown(answer);
    QTest::keyClick(box, Qt::Key_Return);
  };
  whenBoxShown(answer);
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    // 12 - 4 = 8, below the safety stock of 10 by 2, the shortage the first box shows.
    UpdateRealStock(QStringLiteral("P1"), -4, 1, 1);  // 8, below the safety stock of 10
    UpdateRealStock(QStringLiteral("P1"), -9, 1, 1);  // -1, out of stock
    // No box may appear while the transaction is still open.
    EXPECT_TRUE(shown.isEmpty());
    tx.commit();
  }
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], QStringLiteral("『볼펜(0.5mm 흑색)』의 재고가 적정 보유량 보다 적습니다!\n\n"
                                     "현재 재고량: 8\n적정 보유량: 10\n\n부족 재고량: 2"));
  EXPECT_EQ(shown[1], QStringLiteral("『볼펜(0.5mm 흑색)』의 재고가 없습니다!\n\n현재 재고량: -1"));
  // Both boxes showed with transaction level 0, after the commit.
  EXPECT_EQ(levels, (QList<int>{0, 0}));
}

TEST_F(RuleBoxesTest, EnterTakesTheOfferedSpecialPrice) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO special_price (sdate, amount, pcode, ccode, part)"
                     " VALUES ('2026-12-01', 12500, 'P1', 'C1', 1)"));
  QString title;
  whenBoxShown([&](QMessageBox* box) {
    title = box->windowTitle();
    shoot(box, QStringLiteral("special-price-question"));
    // Return presses the default button, which takes the offered price of 12500.
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(GetSpecialPrice(QStringLiteral("C1"), QStringLiteral("P1"), 1), 12500);
  EXPECT_EQ(title, g_sAppName);
}

// Looks at the progress window at each step of a rule.
class WatchedProgress : public ProgressWindowSink {
 public:
  explicit WatchedProgress(QString shotName) : m_shotName(std::move(shotName)) {}
  void step() override {
    ProgressWindowSink::step();
    FrmProgress* window = FrmProgress::Instance();
    captions << window->windowTitle();
    values << window->value();
    // On the second step the window's visibility and maximum are recorded and its picture is
    // taken.
    if (++m_steps == 2) {
      visible = window->isVisible();
      maximum = window->maximum();
      shootWindow(window, m_shotName);
    }
  }
  QStringList captions;
  QList<int> values;
  bool visible = false;
  int maximum = 0;

 private:
  QString m_shotName;
  int m_steps = 0;
};

TEST_F(RuleBoxesTest, TheProgressWindowFollowsTheRuleAndClosesWithIt) {
  openReportDatabase();
  WatchedProgress balances(QStringLiteral("progress-balances"));
  // The sink passed to GetCustPrev receives the rule's progress steps.
  ASSERT_TRUE(GetCustPrev(QStringLiteral("2026-12-12"), QString(), 2, false, &balances, false));
  EXPECT_TRUE(balances.visible);
  EXPECT_EQ(balances.maximum, 6);
  EXPECT_EQ(balances.captions, QStringList(6, QStringLiteral("미수금 계산중...")));
  // Six steps advance the value from 1 to 6, matching the maximum of 6.
  EXPECT_EQ(balances.values, (QList<int>{1, 2, 3, 4, 5, 6}));
  // The window is gone once the rule returns.
  EXPECT_FALSE(FrmProgress::IsLoaded());

  ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0101', '문구')"));
  ExecOrThrow(QStringLiteral("UPDATE product_m SET classcode = '0101' WHERE code = 'P1'"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO product_m (code, name, classcode) VALUES ('P2', '공책', '0101'),"
                     " ('P3', '지우개', '0101')"));
  WatchedProgress products(QStringLiteral("progress-products"));
  ASSERT_TRUE(LoadTmpProduct(&products));
  // Three products in class 0101 give a maximum of 3.
  EXPECT_EQ(products.maximum, 3);
  EXPECT_EQ(products.captions.first(), QStringLiteral("자료 준비중(상품)..."));
  EXPECT_FALSE(FrmProgress::IsLoaded());
}

}  // namespace
