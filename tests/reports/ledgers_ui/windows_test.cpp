// What the frame makes of the three windows' Setups, one table: how each
// opens (menu or toolbar), its caption and the right the menu asks, its
// period and filters at load, the options it restores from its own keys,
// the subtitle its paper names, its info strip and the scratch tables it
// empties as it closes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include "business/ui/ucFindBox.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "ledgers_fixture.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/ledgers/ui/FrmRPT_ledger.h"
#include "reports/ledgers/ui/FrmRPT_salebuy_dtl.h"
#include "reports/ledgers/ui/FrmRPT_salebuy_sum.h"
#include "shell/frmMain.h"

namespace {

class LedgerWindowsTest : public LedgersWindowTest {
 protected:
  void TearDown() override {
    SpreadPrinter::setPdfOutput(QString());
    LedgersWindowTest::TearDown();
  }
};

TEST_F(LedgerWindowsTest, EachWindowStandsOnTheFrameWithItsOwnValues) {
  struct Option {
    const char* name;
    const char* key;
    const char* stored;  // written before the window opens; null: none
  };
  const struct {
    const char* item;  // null: the toolbar's ledger button, answered No
    ReportForm::Setup setup;
    int busimode;
    const char* caption;
    const char* filter;  // of the customer box
    bool periodBox;
    std::vector<Option> options;
    const char* subtitle;  // printed after a query of December by 다라상회 or 김담당
    int infoPanels;
    std::vector<const char*> scratch;
  } windows[] = {
      {"mnuSLedger",
       FrmRPT_ledger::ledgerSetup(),
       1,
       "매출처 원장",
       "1",
       true,
       {{"optSUMType", "거래처원장집계방법", "2"}},
       "(검색기간:2026-12-01~2026-12-31,담당자:김담당)",
       5,
       {"salerecv", "tmp_customer"}},
      {"mnuBLedger",
       FrmRPT_ledger::ledgerSetup(),
       0,
       "매입처 원장",
       "0",
       true,
       {{"optSUMType", "거래처원장집계방법", "1"}},
       "(검색기간:2026-12-01~2026-12-31,담당자:김담당)",
       5,
       {"salerecv", "tmp_customer"}},
      {nullptr,
       FrmRPT_ledger::ledgerSetup(),
       0,
       "매입처 원장",
       "0",
       true,
       {},
       "(검색기간:2026-12-01~2026-12-31,담당자:김담당)",
       5,
       {"salerecv", "tmp_customer"}},
      {"mnuBuySaleSum",
       FrmRPT_salebuy_sum::summarySetup(),
       -1,
       "거래처별 매입매출 집계",
       "2",
       false,
       {{"chkAddVat", "매입매출집계_부가세", "0"},
        {"chkBothBOnly", "매입매출집계_동시거래처만", "1"}},
       "(검색기간:2026-12-01~2026-12-31,거래처:다라상회,부가세제외)",
       0,
       {"prevbaln"}},
      {"mnuBusiLedger",
       FrmRPT_salebuy_dtl::bookSetup(),
       -1,
       "거래처별 매입매출장",
       "2",
       false,
       {{"chkAddVat", "매입매출장_부가세", nullptr},
        {"chkBothBOnly", "매입매출장_동시거래처만", "1"}},
       "(검색기간:2026-12-01~2026-12-31,거래처:다라상회,부가세포함)",
       0,
       {"prevbaln"}},
  };
  startMain();
  for (const auto& w : windows) {
    const QString caption = QString::fromUtf8(w.caption);
    SCOPED_TRACE(w.item ? w.item : "toolbar");
    for (const Option& o : w.options)
      if (o.stored)
        SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(o.key),
                    QString::fromLatin1(o.stored));

    if (w.item) {
      const QString item = QLatin1String(w.item);
      ASSERT_TRUE(main->MenuAction(item)->isEnabled());
      // The right the menu asks is the one the window names for its side.
      const MainMenuRow* menu = FindMainMenuRow(item);
      QString rightsKey = w.setup.name;
      for (const ReportForm::Side& side : w.setup.sides)
        if (side.busimode == w.busimode) rightsKey = side.rightsKey;
      EXPECT_EQ(QLatin1String(menu->key), rightsKey);
      EXPECT_EQ(QString::fromUtf8(menu->title), caption);
      ASSERT_TRUE(openMenu(item));
    } else {
      seam.answer(vbNo);
      main->RunToolbarCommand(11);
      window = FindForm<ReportForm>(QStringLiteral("FrmRPT_ledger"));
      ASSERT_TRUE(window);
    }
    EXPECT_EQ(window->objectName(), w.setup.name);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(window->busimode(), w.busimode);
    EXPECT_EQ(window->findBox(QStringLiteral("fbCust"))->filterVal(), QLatin1String(w.filter));
    EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(window->hmDate()->endDate(), QStringLiteral("2026-12-31"));
    EXPECT_EQ(window->chkTerm() != nullptr, w.periodBox);
    if (w.periodBox) {
      EXPECT_TRUE(window->chkTerm()->isChecked());
    }
    for (const Option& o : w.options) {
      const QString stored = QString::fromLatin1(o.stored);
      if (QString::fromLatin1(o.name) == QLatin1String("optSUMType"))
        EXPECT_TRUE(
            window->optionButton(QStringLiteral("optSUMType"), stored.toInt())->isChecked());
      else  // an unwritten key is ticked by default only for VAT
        EXPECT_EQ(window->optionButton(QLatin1String(o.name))->isChecked(),
                  o.stored ? stored == QLatin1String("1")
                           : QLatin1String(o.name) == QLatin1String("chkAddVat"));
    }
    EXPECT_EQ(rows(), 0);  // restoring the options lists nothing
    EXPECT_EQ(window->infoPanel(0) != nullptr, w.infoPanels > 0);
    EXPECT_EQ(window->infoPanel(w.infoPanels - 1) != nullptr, w.infoPanels > 0);
    EXPECT_EQ(window->infoPanel(w.infoPanels), nullptr);

    if (w.infoPanels > 0)
      choose(QStringLiteral("fbUser"), QStringLiteral("03"), QStringLiteral("김담당"));
    else
      choose(QStringLiteral("fbCust"), QStringLiteral("000002"), QStringLiteral("다라상회"));
    query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
    ASSERT_GT(rows(), 0);
    const QString pdf = dir->filePath(QStringLiteral("window.pdf"));
    SpreadPrinter::setPdfOutput(pdf);
    key(Qt::Key_F7);
    const QString printed = WindowDriver::printedText(pdf);
    EXPECT_TRUE(printed.contains(QString(caption).remove(QLatin1Char(' '))));
    EXPECT_TRUE(printed.contains(QString::fromUtf8(w.subtitle))) << printed.toStdString();

    click(QStringLiteral("btnClose"));
    WindowDriver::flushDeletes();
    EXPECT_FALSE(IsFormLoaded(w.setup.name));
    for (const char* table : w.scratch)
      EXPECT_EQ(GetSQLValueOn(g_oRptConn.get(),
                              QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
                    .toInt(),
                0)
          << table;
  }
  // The toolbar's question alone.
  EXPECT_EQ(
      seam.boxTexts(),
      QStringList{QStringLiteral("매출처원장을 띄울까요? 아니오 선택시 매입처원장을 띄웁니다.")});
}

}  // namespace
