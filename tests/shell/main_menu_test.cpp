#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "core/database.h"
#include "core/session.h"
#include "main_fixture.h"
#include "platform/settings_store.h"

namespace {

const QString kRefused = QStringLiteral("해당메뉴 사용권한이 없습니다.");

using MainMenuTest = MainWindowTest;

}  // namespace

// Every row of the menu: a command whose window exists registers its key
// (upper-cased) with its title and opens that window the row's way; one
// whose window is not part of the program yet is grey, registers nothing
// and opens nothing.
TEST_F(MainMenuTest, EveryRowRegistersItsKeyAndOpensItsWindowItsWay) {
  openMain();
  int opened = 0;
  int grey = 0;
  for (const MainMenuRow& row : MainMenuRows()) {
    if (!row.item || row.pattern == 'M' || row.pattern == 'E') continue;
    const QString item = QString::fromLatin1(row.item);
    const QString window = QString::fromLatin1(row.window);
    const QString key = QString::fromLatin1(row.key);
    SCOPED_TRACE(item.toStdString());
    QAction* action = main->MenuAction(item);
    ASSERT_NE(action, nullptr);
    modalShown.clear();
    const bool built = HasFormFactory(window) || window == QLatin1String("frmOptions");
    // A hidden item counts as disabled whatever its window.
    EXPECT_EQ(action->isEnabled(), built && action->isVisible());
    main->RunMenuCommand(item);
    flushDeletes();
    if (!built) {
      ++grey;
      EXPECT_FALSE(registeredTitle(key).isValid());
      EXPECT_EQ(loadedCount(window), 0);
      EXPECT_TRUE(modalShown.isEmpty());
      continue;
    }
    ++opened;
    EXPECT_EQ(registeredTitle(key).toString(), QString::fromUtf8(row.title));
    switch (row.pattern) {
      case 'A':
        ASSERT_EQ(loadedCount(window), 1);
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(loaded(window)->parentWidget()), nullptr);
        break;
      case 'B':
        ASSERT_EQ(loadedCount(window), 1);
        EXPECT_EQ(loaded(window)->initCalls, (QList<QPair<int, int>>{{row.side, row.kind}}));
        break;
      default:  // 'C' and 'D': modal
        EXPECT_EQ(modalShown, QStringList{window});
        break;
    }
  }
  // The fixture's windows cover every way of opening, and most are unbuilt.
  EXPECT_GE(opened, 14);
  EXPECT_GE(grey, 40);
}

// What the menu shows and registers, as the users and the rights list know
// it: captions with their inner blanks and access keys, shortcuts, and the
// keys whose spelling differs from the window's.
TEST_F(MainMenuTest, CaptionsShortcutsKeysAndTitles) {
  struct Case {
    const char* item;
    const char* caption;
    const char* shortcut;
    const char* key;
    const char* title;
  };
  const Case cases[] = {
      {"mnuSHouse", "창   고(차량) 관리(&H)", "", "FrmSHouse_admin", "창고 관리"},
      {"mnuProduct", "상   품         관리(&P)", "", "FrmProd_admin", "품목 관리"},
      {"mnuQLTYDC", "재질별         연산설정", "", "FrmQltyDC", "재질별 할인설정"},
      {"mnuSlip1", "매입전표    등록(&S)", "Ctrl+B", "FrmSlip_sale_B", "매입전표"},
      {"mnuSlip2", "매출전표    등록(&I)", "Ctrl+S", "FrmSlip_sale_S", "매출전표"},
      {"mnuPayment", "출금전표    등록(&P)", "Ctrl+P", "FrmSlip_recv_B", "출금전표"},
      {"mnuDirectTax_B", "매입계산서 임의발행", "", "FrmTax_immd_U", "매입 세금계산서 임의발행"},
      {"mnuSpecification", "거래명세표 발행(&F)", "Ctrl+G", "FrmPrn_Sale", "거래명세표 발행"},
      {"mnuTaxTot", "세금계산서 합계표", "Ctrl+M", "FrmTax_tot", "계산서 합계표"},
      {"mnuSaleRPT_mon", "월     별    매 출 현 황(&7)", "", "FrmRPT_sale_month_S",
       "월별 매출현황"},
      {"mnuSubulList", "수불                현황(&3)", "", "FrmRPT_invnIO", "수불 현황"},
      {"mnuShortageProduct", "적정보유량 미달현황(4)", "", "FrmRPT_safeInvn",
       "적정보유량 미달 현황"},
      {"mnuStock", "일별    재고      현황(&1)", "", "FrmRPT_Invn", "일별 재고 현황"},
      {"mnuCashBook", "현금 출납장(&3)", "", "FrmRPT_fund_dtl1", "현금출납장"},
      {"mnuCartageList_Sale", "차량 운행 현황(매출)", "", "FrmRPT_Cartage_S",
       "차량 운행 현황(매출)"},
      {"mnuSpecialUnitList_Buy", "매입 특별단가 리스트", "", "FrmRPT_spec_price_B",
       "특별단가리스트(매입)"},
      {"mnuSpecialDCList_Sale", "매출 특별할인 리스트", "", "FrmRPT_spec_DC_S",
       "특별할인리스트(매출)"},
      {"mnuOrdbook_S", "수주       관리", "Ctrl+D", "FrmSlip_ord_S", "수주관리"},
      {"mnuDataRecovery", "데이터 점검 및 복구", "", "FrmTool_Repair", "자료복구"},
      {"mnuFile_NetWork", "네트워크 설정", "", "FrmNTSetup", "네트워크 설정"},
      {"mnuOptions", "환   경         설정(&O)", "", "frmOptions", "환경설정창"},
      {"mnuHomePage", "홈페이지(&H) ", "", "", ""},
      {"mnuAbout", "프로그램    안내(&G)", "", "", ""},
  };
  openMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* action = main->MenuAction(QString::fromLatin1(c.item));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
    const MainMenuRow* row = FindMainMenuRow(QString::fromLatin1(c.item));
    EXPECT_STREQ(row->key, c.key);
    EXPECT_STREQ(row->title, c.title);
  }

  QStringList shown;
  for (QAction* a : main->menuBar()->actions())
    if (a->isVisible()) shown << a->text();
  EXPECT_EQ(shown,
            (QStringList{" 기초등록(&1) ", " 매입관리(&2) ", " 매출관리(&3) ", " 생산관리(&4) ",
                         " 보고서(&R) ", " 보조관리(&T) ", " 네트워크(&N) ", " 원격지원(&E) ",
                         " 창(&W) ", " 도움말(&H) ", " 종료(&X) "}));
}

TEST_F(MainMenuTest, HiddenItemsAndUnbuiltWindowsOfferNothing) {
  openMain();
  EXPECT_FALSE(main->MenuAction(QStringLiteral("mnuOrdRoot"))->isVisible());
  for (const char* item : {"mnuOrdbook_b", "mnuOrdbook_S", "mnuOrdbook_list_B", "mnuOrd_notice",
                           "mnuBase_lockmon", "mnuView_Help"})
    EXPECT_FALSE(main->MenuAction(QString::fromLatin1(item))->isVisible()) << item;
  // Windows of later areas are grey.
  for (const char* item : {"mnuSHouse", "mnuCash", "mnuDay"})
    EXPECT_FALSE(main->MenuAction(QString::fromLatin1(item))->isEnabled()) << item;

  EXPECT_FALSE(main->ToolbarAction(13)->isVisible());
  EXPECT_TRUE(main->ToolbarAction(12)->isVisible());
  EXPECT_FALSE(main->ToolbarAction(9)->isEnabled());  // the expense entry is not built
  EXPECT_TRUE(main->ToolbarAction(5)->isEnabled());
  // Nothing of a grey command happens through the toolbar either.
  main->RunToolbarCommand(9);
  EXPECT_FALSE(registeredTitle(QStringLiteral("FrmSlip_inout")).isValid());
}

// The two trade sides share one window: opening one side replaces the
// other's by a fresh window; a plain window is brought forward as it is.
TEST_F(MainMenuTest, SideWindowsReopenPlainWindowsComeForward) {
  openMain();
  main->RunMenuCommand(QStringLiteral("mnuSlip1"));
  FakeForm* purchase = loaded(QStringLiteral("FrmSlip_sale"));
  ASSERT_NE(purchase, nullptr);
  QPointer<FakeForm> purchaseGuard(purchase);

  main->RunMenuCommand(QStringLiteral("mnuSlip2"));
  flushDeletes();
  EXPECT_TRUE(purchaseGuard.isNull());
  ASSERT_EQ(loadedCount(QStringLiteral("FrmSlip_sale")), 1);
  FakeForm* sale = loaded(QStringLiteral("FrmSlip_sale"));
  EXPECT_EQ(sale->initCalls, (QList<QPair<int, int>>{{1, 0}}));

  // Unsaved input the user keeps: the window stays, nothing is reopened.
  sale->refuseClose = true;
  main->RunMenuCommand(QStringLiteral("mnuSlip1"));
  flushDeletes();
  EXPECT_EQ(loaded(QStringLiteral("FrmSlip_sale")), sale);
  EXPECT_EQ(sale->initCalls.size(), 1);
  sale->refuseClose = false;

  main->RunMenuCommand(QStringLiteral("mnuBuyer"));
  FakeForm* customers = loaded(QStringLiteral("FrmCust_admin"));
  ASSERT_NE(customers, nullptr);
  customers->setWindowTitle(QStringLiteral("changed by the user"));
  main->RunMenuCommand(QStringLiteral("mnuSlip2"));
  main->RunMenuCommand(QStringLiteral("mnuBuyer"));
  EXPECT_EQ(loaded(QStringLiteral("FrmCust_admin")), customers);
  EXPECT_EQ(loadedCount(QStringLiteral("FrmCust_admin")), 1);
  EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), customers);
}

// The receipt editor opens modal, as a new slip of its side with its
// continue box ticked and shown, centred under the toolbar.
TEST_F(MainMenuTest, ReceiptEditorOpensModalBelowTheToolbar) {
  openMain();
  QStringList modes;
  bool continueTicked = false;
  QPoint topCentre;
  onModal = [&](QDialog* d) {
    auto* editor = qobject_cast<FakeDialog*>(d);
    modes = editor->modeCalls;
    continueTicked = editor->chkContinueAdd->isChecked() && !editor->chkContinueAdd->isHidden();
    topCentre = QPoint(editor->geometry().center().x(), editor->frameGeometry().top());
    return int(QDialog::Accepted);
  };
  main->RunMenuCommand(QStringLiteral("mnuDeposite"));
  EXPECT_EQ(modes, QStringList{QStringLiteral("1/1/")});
  EXPECT_TRUE(continueTicked);
  QToolBar* toolbar = main->Toolbar1();
  const QPoint barBottom = toolbar->mapToGlobal(QPoint(toolbar->width() / 2, toolbar->height()));
  EXPECT_NEAR(topCentre.x(), barBottom.x(), 2);
  EXPECT_NEAR(topCentre.y(), barBottom.y(), 2);
  flushDeletes();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSlip_recv")));

  main->RunMenuCommand(QStringLiteral("mnuPayment"));
  EXPECT_EQ(modes, QStringList{QStringLiteral("1/0/")});
}

// A staff user without the right is refused the same way whichever path
// asks for the sales slip; once granted, every path opens it.
TEST_F(MainMenuTest, StaffRefusedFromMenuShortcutToolbarAndStartScreen) {
  loginAsStaff(QStringLiteral("01"));
  // A null action: the start screen of the window's own start.
  const std::vector<std::pair<const char*, std::function<void()>>> paths = {
      {"menu", [this] { main->MenuAction(QStringLiteral("mnuSlip2"))->trigger(); }},
      {"shortcut", [this] { QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier); }},
      {"toolbar",
       [this] {
         QTest::mouseClick(main->Toolbar1()->widgetForAction(main->ToolbarAction(5)),
                           Qt::LeftButton);
       }},
      {"start screen", nullptr},
  };
  for (bool granted : {false, true}) {
    if (granted) grant(QStringLiteral("01"), QStringLiteral("FrmSlip_sale_S"));
    for (const auto& [name, run] : paths) {
      SCOPED_TRACE(std::string(name) + (granted ? ", granted" : ", refused"));
      setConfig(QStringLiteral("시작화면"), run ? QStringLiteral("0") : QStringLiteral("2"));
      seam.clear();
      openMain();
      if (run) run();
      flushDeletes();
      EXPECT_EQ(loadedCount(QStringLiteral("FrmSlip_sale")), granted ? 1 : 0);
      EXPECT_EQ(seam.boxTexts(), granted ? QStringList() : QStringList{kRefused});
      delete main.data();
      flushDeletes();
    }
  }
}

// The start screen runs its command as a menu click; a value naming no
// screen opens nothing.
TEST_F(MainMenuTest, StartScreenChoosesTheCommand) {
  struct Case {
    const char* value;  // null: the key is missing
    const char* opens;  // window, or null for none
    int side;
  };
  const Case cases[] = {{"0", nullptr, 0},        {"7", nullptr, 0},
                        {"abc", nullptr, 0},      {"", nullptr, 0},
                        {"-1", nullptr, 0},       {"5", "FrmSlip_pos", 0},
                        {"1", "FrmSlip_sale", 0}, {nullptr, "FrmSlip_sale", 1},
                        {"3", "FrmSlip_recv", 1}, {"4", "FrmSlip_recv", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    if (c.value)
      setConfig(QStringLiteral("시작화면"), QString::fromUtf8(c.value));
    else
      SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시작화면"),
                  QStringLiteral("2"));
    QStringList modes;
    modalShown.clear();
    onModal = [&](QDialog* d) {
      if (auto* editor = qobject_cast<FakeDialog*>(d)) modes = editor->modeCalls;
      return 0;
    };
    openMain();
    const QString opens = c.opens ? QString::fromLatin1(c.opens) : QString();
    int open = 0;
    for (QWidget* form : LoadedForms())
      if (form != main && form->isVisible()) ++open;
    if (opens.isEmpty()) {
      EXPECT_EQ(open, 0);
      EXPECT_TRUE(modalShown.isEmpty());
    } else if (opens == QLatin1String("FrmSlip_recv")) {
      EXPECT_EQ(modalShown, QStringList{opens});
      EXPECT_EQ(modes, QStringList{QStringLiteral("1/%1/").arg(c.side)});
    } else {
      ASSERT_EQ(loadedCount(opens), 1);
      if (opens == QLatin1String("FrmSlip_sale")) {
        EXPECT_EQ(loaded(opens)->initCalls, (QList<QPair<int, int>>{{c.side, 0}}));
      }
    }
    delete main.data();
    flushDeletes();
  }
}

TEST_F(MainMenuTest, DeliveryVehicleItemsFollowTheSetting) {
  for (const char* value : {"1", "0", ""}) {
    SCOPED_TRACE(value);
    SaveSetting(g_sAppName, QStringLiteral("Registration"), QStringLiteral("DelCarUse"),
                QString::fromLatin1(value));
    openMain();
    const bool inUse = QString::fromLatin1(value) == QLatin1String("1");
    EXPECT_EQ(g_bDelCarUse, inUse);
    for (const char* item : {"mnuDelCar", "mnuCartageList_Sale", "mnuCartageList_Buy"})
      EXPECT_EQ(main->MenuAction(QString::fromLatin1(item))->isVisible(), inUse) << item;
    // The separator below each group goes with it; the others stay.
    for (const char* item : {"mnuDelCar", "mnuCartageList_Buy"}) {
      QAction* a = main->MenuAction(QString::fromLatin1(item));
      const QList<QAction*> siblings =
          a->associatedObjects().isEmpty()
              ? QList<QAction*>()
              : qobject_cast<QMenu*>(a->associatedObjects().first())->actions();
      const qsizetype at = siblings.indexOf(a);
      ASSERT_GE(at, 0);
      ASSERT_TRUE(siblings[at + 1]->isSeparator());
      EXPECT_EQ(siblings[at + 1]->isVisible(), inUse);
      if (at > 0 && siblings[at - 1]->isSeparator()) {
        EXPECT_TRUE(siblings[at - 1]->isVisible());
      }
    }
    delete main.data();
  }
}

// The window list names the open child windows; choosing one brings it
// forward; "모든 창 닫기" closes them all.
TEST_F(MainMenuTest, WindowListAndCloseAll) {
  openMain();
  main->RunMenuCommand(QStringLiteral("mnuBuyer"));
  main->RunMenuCommand(QStringLiteral("mnuSlip2"));
  QMenu* windows = main->findChild<QMenu*>(QStringLiteral("mnu_window"));
  ASSERT_NE(windows, nullptr);
  emit windows->aboutToShow();
  QStringList entries;
  for (QAction* a : windows->actions())
    if (!a->isSeparator()) entries << a->text();
  EXPECT_EQ(entries, (QStringList{"모든 창 닫기(&C)", "&1 FrmCust_admin", "&2 FrmSlip_sale"}));

  windows->actions().at(2)->trigger();  // the customer list
  EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(),
            QStringLiteral("FrmCust_admin"));

  main->RunMenuCommand(QStringLiteral("mnuAllWinClose"));
  flushDeletes();
  EXPECT_EQ(loadedCount(QStringLiteral("FrmCust_admin")), 0);
  EXPECT_EQ(loadedCount(QStringLiteral("FrmSlip_sale")), 0);
  EXPECT_TRUE(main->isVisible());
}
