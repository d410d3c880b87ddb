/*
 * Drives the options dialog the way a user would and checks what ends up in the settings store,
 * the options table and the session globals. The fixture loads the options once in SetUp, then
 * installs caller-ID port callbacks that log "open" or "close" with the port number stored at the
 * moment of each call. Helpers find child widgets by object name, switch tab pages, click buttons
 * and read back stored values. Each test builds the dialog with open(), and TearDown deletes it.
 * Message boxes and notices are captured by the seam, so tests compare them against the texts
 * below.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "shell/frmOptions.h"

namespace {

// Exact message-box texts the dialog shows; tests compare captured boxes against these strings.
const QString kBoxNotice =
    QStringLiteral("프로그램을 다시 시작하셔야 박스관리가 제대로 적용됩니다.");
const QString kNoPurchaseKind = QStringLiteral("매입가능 품목은 최소 하나이상 선택되어야 합니다.");
const QString kNoSaleKind = QStringLiteral("매출가능 품목은 최소 하나이상 선택되어야 합니다.");
const QString kCloseQuestion =
    QStringLiteral("변경된 내용이 저장되지 않았습니다. 정말 닫으시겠습니까?");

class OptionsTest : public ProgramFolderTest {
 protected:
  // Loads the stored options into the session globals before each test. Tests that write settings
  // afterwards can then show that opening the dialog reads them again.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(ReadOptions());
    // The main window's caller-ID ports, as the dialog reaches them; each
    // call notes the port numbers stored at that moment.
    SetMainSeeIDActions(
        [this] { portCalls << QStringLiteral("open ") + config(QStringLiteral("OpenSeeIDPort1")); },
        [this] {
          // The port is read when the callback runs, not when it is installed. A close logged
          // before apply stores the new number therefore shows the old one.
          portCalls << QStringLiteral("close ") + config(QStringLiteral("OpenSeeIDPort1"));
        });
  }
  void TearDown() override {
    // The QPointer becomes null if the dialog was already destroyed, and deleting null does
    // nothing.
    delete dialog.data();
    // Removes the callbacks, since they capture this fixture and would outlive it.
    SetMainSeeIDActions({}, {});
    ProgramFolderTest::TearDown();
  }

  QString config(const QString& key, const QString& section = QStringLiteral("Config")) {
    return GetSetting(g_sAppName, section, key, QStringLiteral("<none>"));
  }
  void setConfig(const QString& key, const QString& value) {
    SaveSetting(g_sAppName, QStringLiteral("Config"), key, value);
  }
  QString option(const QString& key) {
    // The key is a bound parameter, so Korean option names pass through unchanged.
    return GetSQLValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {key})
        .toString();
  }
  // Counts the options rows that carry the given name.
  int optionRows(const QString& key) {
    return CountRows(QStringLiteral("options"), QStringLiteral("optname = ?"), {key});
  }
  // A failed write fails the test at this point instead of leaving the expected state unset.
  void setOption(const QString& key, const QString& value) { ASSERT_TRUE(SetOption(key, value)); }

  // The dialog is shown so that isVisible can tell closing from staying open. The fixture owns it
  // until TearDown.
  void open() {
    dialog = new frmOptions;
    dialog->show();
  }
  // A missing widget records a failure naming it. T defaults to a button because most lookups are
  // clicked or checked.
  template <typename T = QAbstractButton>
  T* control(const QString& name) {
    T* c = dialog->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  // Only the visible page's frame is enabled, so a test switches here before clicking that page's
  // controls.
  void page(int index) {
    control<QTabWidget>(QStringLiteral("tbsOptions"))->setCurrentIndex(index);
  }
  // A click of the user's.
  void click(const QString& name) { control(name)->click(); }
  bool checked(const QString& name) { return control(name)->isChecked(); }
  // The Apply button is enabled only while there are unsaved changes.
  QPushButton* apply() { return control<QPushButton>(QStringLiteral("btnApply")); }

  QPointer<frmOptions> dialog;
  QStringList portCalls;
};

// With the options table emptied, opening inserts each missing row with its default. Filter 7
// ticks all three product kinds (1+2+4). Alert 3 ticks both stock boxes. Storing defaults is not a
// change, so Apply stays disabled and no box appears.
TEST_F(OptionsTest, OpeningStoresMissingRowsWithTheirDefaults) {
  ExecuteSQL(QStringLiteral("DELETE FROM options"));
  open();
  const QList<std::pair<QString, QString>> expected{
      {QStringLiteral("특별단가사용"), QStringLiteral("1")},
      {QStringLiteral("특별DC사용"), QStringLiteral("1")},
      {QStringLiteral("기능제한_전표수정"), QStringLiteral("0")},
      {QStringLiteral("기능제한_거래중지"), QStringLiteral("0")},
      {QStringLiteral("박스직접입력"), QStringLiteral("0")},
      {QStringLiteral("전표수정로그기록"), QStringLiteral("0")},
      {QStringLiteral("자기전표만보기"), QStringLiteral("0")},
      {QStringLiteral("일괄DC적용방식"), QStringLiteral("0")},
      {QStringLiteral("전표단가입력방식"), QStringLiteral("0")},
      {QStringLiteral("전표DC입력방식"), QStringLiteral("0")},
      {QStringLiteral("매입상품검색필터"), QStringLiteral("7")},
      {QStringLiteral("매출상품검색필터"), QStringLiteral("7")},
      {QStringLiteral("적정재고부족알림"), QStringLiteral("3")},
      {QStringLiteral("기초단가변경_1"), QStringLiteral("0")}};
  for (const auto& [key, value] : expected) EXPECT_EQ(option(key), value) << key.toStdString();
  EXPECT_TRUE(checked(QStringLiteral("OptSpecPri(1)")));
  EXPECT_TRUE(checked(QStringLiteral("chkStockAlert(0)")));
  EXPECT_TRUE(checked(QStringLiteral("chkStockAlert(1)")));
  EXPECT_TRUE(checked(QStringLiteral("chkShowJego")));
  EXPECT_TRUE(checked(QStringLiteral("optStartForm(2)")));
  EXPECT_FALSE(apply()->isEnabled());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// These writes happen after SetUp read the options, so the globals still hold the old values until
// the dialog opens.
TEST_F(OptionsTest, ShowsWhatTheStoresHoldNowAndTheSessionFollows) {
  // Another workstation changed the shared settings after this one started.
  setOption(QStringLiteral("부가세소수처리"), QStringLiteral("2"));
  // Sale filter 5 is 1+4: finished and raw ticked, semi-finished not.
  setOption(QStringLiteral("매출상품검색필터"), QStringLiteral("5"));
  // Alert 2 ticks only the out-of-stock box.
  setOption(QStringLiteral("적정재고부족알림"), QStringLiteral("2"));
  setOption(QStringLiteral("단가소수점수"), QStringLiteral("5"));
  setOption(QStringLiteral("수량소수점수"), QStringLiteral("3"));
  setConfig(QStringLiteral("시작화면"), QStringLiteral("5"));
  // A port value with a trailing letter is shown by its digits, "3". An empty value is shown as
  // "0".
  setConfig(QStringLiteral("OpenSeeIDPort1"), QStringLiteral("3x"));
  setConfig(QStringLiteral("OpenSeeIDPort2"), QString());
  ASSERT_EQ(g_nVATRound, 0);

  open();
  EXPECT_EQ(g_nVATRound, 2);
  EXPECT_EQ(g_iPTypeFilter[1], 5);
  EXPECT_TRUE(checked(QStringLiteral("optTaxCalcType(2)")));
  EXPECT_TRUE(checked(QStringLiteral("chkFilterPType2(0)")));
  EXPECT_FALSE(checked(QStringLiteral("chkFilterPType2(1)")));
  EXPECT_TRUE(checked(QStringLiteral("chkFilterPType2(2)")));
  EXPECT_FALSE(checked(QStringLiteral("chkStockAlert(0)")));
  EXPECT_TRUE(checked(QStringLiteral("chkStockAlert(1)")));
  EXPECT_TRUE(checked(QStringLiteral("optStartForm(5)")));
  // The quantity combo shows stored value 3 as index 3. The unit-price value 5 has no entry, so
  // that combo shows nothing (-1).
  EXPECT_EQ(control<QComboBox>(QStringLiteral("cmbDecNum(0)"))->currentIndex(), 3);
  EXPECT_EQ(control<QComboBox>(QStringLiteral("cmbDecNum(1)"))->currentIndex(), -1);
  EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtCIDPortNo(0)"))->text(), QStringLiteral("3"));
  EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtCIDPortNo(1)"))->text(), QStringLiteral("0"));
  EXPECT_FALSE(apply()->isEnabled());
}

// Cancel with nothing changed asks no question, touches no port and leaves the stored port as it
// was.
TEST_F(OptionsTest, ClosingWithoutAChangeAsksAndStoresNothing) {
  open();
  const QString settingsBefore = config(QStringLiteral("OpenSeeIDPort1"));
  control<QPushButton>(QStringLiteral("btnCancel"))->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_TRUE(portCalls.isEmpty());
  EXPECT_EQ(config(QStringLiteral("OpenSeeIDPort1")), settingsBefore);
}

// All purchase kinds are unticked, and two of the three sale kinds.
TEST_F(OptionsTest, ApplyStopsAtAPurchaseSideWithoutProductKinds) {
  open();
  click(QStringLiteral("optTaxCalcType(1)"));
  click(QStringLiteral("chkBoxUse"));
  page(1);
  // Each kind starts ticked (default 7), so one click per box clears it.
  for (int k = 0; k < 3; ++k) click(QStringLiteral("chkFilterPType(%1)").arg(k));
  click(QStringLiteral("chkFilterPType2(0)"));
  click(QStringLiteral("chkFilterPType2(1)"));

  // OK first shows the restart notice for box use, then refuses the empty purchase side. The
  // dialog stays open with Apply still enabled.
  control<QPushButton>(QStringLiteral("btnOK"))->click();
  EXPECT_EQ(seam.boxTexts(), (QStringList{kBoxNotice, kNoPurchaseKind}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(apply()->isEnabled());
  // What came before the product kinds is stored; both kind groups are not.
  EXPECT_EQ(option(QStringLiteral("부가세소수처리")), QStringLiteral("1"));
  EXPECT_EQ(g_nVATRound, 1);
  EXPECT_EQ(config(QStringLiteral("박스관리여부")), QStringLiteral("1"));
  EXPECT_EQ(g_nBoxUse, 1);
  EXPECT_EQ(option(QStringLiteral("매입상품검색필터")), QStringLiteral("7"));
  EXPECT_EQ(option(QStringLiteral("매출상품검색필터")), QStringLiteral("7"));
  EXPECT_TRUE(seam.notices.isEmpty());

  // Ticking raw gives purchase 4. Sale still has only raw ticked, also 4. Box use is already
  // stored, so no notice repeats.
  seam.boxes.clear();
  click(QStringLiteral("chkFilterPType(2)"));
  control<QPushButton>(QStringLiteral("btnOK"))->click();
  EXPECT_TRUE(seam.boxes.isEmpty());  // the earlier groups are not stored twice
  EXPECT_EQ(option(QStringLiteral("매입상품검색필터")), QStringLiteral("4"));
  EXPECT_EQ(option(QStringLiteral("매출상품검색필터")), QStringLiteral("4"));
  EXPECT_EQ(g_iPTypeFilter[0], 4);
  EXPECT_EQ(g_iPTypeFilter[1], 4);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
  EXPECT_FALSE(dialog->isVisible());
  // The refused apply had already passed the ports: closed and reopened twice.
  EXPECT_EQ(portCalls,
            (QStringList{QStringLiteral("close <none>"), QStringLiteral("open <none>"),
                         QStringLiteral("close <none>"), QStringLiteral("open <none>")}));
}

// Unticking semi-finished leaves purchase 1+4 = 5, which is stored. The empty sale side is then
// refused and keeps its 7.
TEST_F(OptionsTest, ASaleSideWithoutProductKindsIsRefusedAfterThePurchaseSide) {
  open();
  page(1);
  click(QStringLiteral("chkFilterPType(1)"));
  for (int k = 0; k < 3; ++k) click(QStringLiteral("chkFilterPType2(%1)").arg(k));
  apply()->click();
  EXPECT_EQ(seam.boxTexts(), QStringList{kNoSaleKind});
  EXPECT_EQ(option(QStringLiteral("매입상품검색필터")), QStringLiteral("5"));
  EXPECT_EQ(option(QStringLiteral("매출상품검색필터")), QStringLiteral("7"));
  EXPECT_TRUE(apply()->isEnabled());
}

// Product kinds ticked (finished, semi-finished, raw) → the stored sum.
struct KindCase {
  // Weights 1, 2 and 4 for the three checkboxes, in index order. For example, semi + raw = 2 + 4 =
  // 6.
  bool finished, semi, raw;
  const char* stored;
};

// Names each case in the gtest output by the value it should store.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "stores " << c.stored; }

class ProductKindsTest : public OptionsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ProductKindsTest, StoresTheSumOfTheTickedKinds) {
  const KindCase c = GetParam();
  open();
  page(1);
  // Only boxes that differ from the wanted state are clicked, starting from the stored default of
  // all ticked.
  const bool want[3] = {c.finished, c.semi, c.raw};
  for (int k = 0; k < 3; ++k)
    if (checked(QStringLiteral("chkFilterPType(%1)").arg(k)) != want[k])
      click(QStringLiteral("chkFilterPType(%1)").arg(k));
  apply()->click();
  EXPECT_EQ(option(QStringLiteral("매입상품검색필터")), QString::fromLatin1(c.stored));
  // The global holds the same sum as a short.
  EXPECT_EQ(g_iPTypeFilter[0], QString::fromLatin1(c.stored).toShort());
}

// No case clears every box, because that is refused.
INSTANTIATE_TEST_SUITE_P(Sums, ProductKindsTest,
                         ::testing::Values(KindCase{false, false, true, "4"},
                                           KindCase{true, true, false, "3"},
                                           KindCase{true, false, false, "1"},
                                           KindCase{false, true, true, "6"}));

// Stock-alert boxes (below safety stock, out of stock) → the stored number.
struct AlertCase {
  // Below safety stock counts 1, out of stock counts 2, so both together store 3.
  bool below, out;
  const char* stored;
};

void PrintTo(const AlertCase& c, std::ostream* os) { *os << "stores " << c.stored; }

class StockAlertTest : public OptionsTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(StockAlertTest, StoresBothBoxesAsOneNumber) {
  const AlertCase c = GetParam();
  // Stored 0 means both boxes start unticked, and clicking ticks them.
  setOption(QStringLiteral("적정재고부족알림"), QStringLiteral("0"));
  open();
  page(1);
  // One click on one box is enough to store both.
  if (c.below) click(QStringLiteral("chkStockAlert(0)"));
  if (c.out) click(QStringLiteral("chkStockAlert(1)"));
  // Two clicks on one box leave both unticked but mark a change, so apply stores 0.
  if (!c.below && !c.out) {
    click(QStringLiteral("chkStockAlert(1)"));
    click(QStringLiteral("chkStockAlert(1)"));
  }
  apply()->click();
  EXPECT_EQ(option(QStringLiteral("적정재고부족알림")), QString::fromLatin1(c.stored));
  EXPECT_EQ(g_nStockAlert, QString::fromLatin1(c.stored).toInt());
}

INSTANTIATE_TEST_SUITE_P(Sums, StockAlertTest,
                         ::testing::Values(AlertCase{true, true, "3"}, AlertCase{false, true, "2"},
                                           AlertCase{true, false, "1"},
                                           AlertCase{false, false, "0"}));

// Each apply closes the ports with the stored number, stores the new one and reopens.
TEST_F(OptionsTest, PortsCloseWithTheOldNumbersAndOpenWithTheNewOnEveryApply) {
  setConfig(QStringLiteral("OpenSeeIDPort1"), QStringLiteral("1"));
  open();
  page(2);
  QLineEdit* port = control<QLineEdit>(QStringLiteral("txtCIDPortNo(0)"));
  port->selectAll();
  // The field drops the letter and keeps "5".
  QTest::keyClicks(port, QStringLiteral("5a"));  // only digits are taken
  EXPECT_EQ(port->text(), QStringLiteral("5"));
  apply()->click();
  EXPECT_EQ(portCalls, (QStringList{QStringLiteral("close 1"), QStringLiteral("open 5")}));

  page(0);
  // A change unrelated to ports still closes and reopens them with the unchanged 5.
  click(QStringLiteral("optMPriCalcType(3)"));
  apply()->click();
  EXPECT_EQ(portCalls.mid(2), (QStringList{QStringLiteral("close 5"), QStringLiteral("open 5")}));
  EXPECT_EQ(option(QStringLiteral("원단위처리")), QStringLiteral("3"));
  EXPECT_EQ(g_nWonRound, 3);
}

TEST_F(OptionsTest, AnOpenSlipEditorIsToldItsSettings) {
  // Stands in for an open sale-slip editor. Apply passes it settings as dynamic properties.
  FormBase editor(QStringLiteral("FrmSlip_sale"));
  ConnectEditorSettings(&editor);
  open();
  click(QStringLiteral("OptSpecPri(0)"));
  click(QStringLiteral("OptSpecDC(0)"));
  click(QStringLiteral("chkEditLog"));
  click(QStringLiteral("chkAdminAllow(1)"));
  page(1);
  click(QStringLiteral("chkSkipQnt"));
  click(QStringLiteral("chkSlipNoLock"));
  click(QStringLiteral("optAutoMvCol(2)"));
  click(QStringLiteral("OptDCBatch(1)"));
  click(QStringLiteral("OptPriceType(1)"));
  // This box starts ticked, so the click stores 0.
  click(QStringLiteral("chkShowJego"));
  click(QStringLiteral("chkDelCarUse"));
  apply()->click();

  const QList<std::pair<const char*, int>> told{
      {"m_iUseSpecPri", 0}, {"m_iUseSpecDC", 0},   {"m_iEditLog", 1},
      {"m_iAllowTStop", 1}, {"m_iSkipQnt", 1},     {"m_iNoLOCK", 1},
      {"m_iAutoMVCol", 2},  {"m_iTypeBatchDC", 1}, {"m_iInputTypePri", 1}};
  for (const auto& [name, value] : told) EXPECT_EQ(editor.property(name), QVariant(value)) << name;
  // Settings the editor reads only when it opens, and those it does not keep, are not told.
  for (const char* name : {"m_iAllowEditSale", "m_iInputTypeDC", "m_iViewOnlyMine"})
    EXPECT_FALSE(editor.property(name).isValid()) << name;
  // Exactly the nine listed properties were set and no others.
  EXPECT_EQ(editor.dynamicPropertyNames().size(), told.size());

  EXPECT_EQ(option(QStringLiteral("특별단가사용")), QStringLiteral("0"));
  EXPECT_EQ(config(QStringLiteral("전표에재고량보기")), QStringLiteral("0"));
  EXPECT_EQ(config(QStringLiteral("전표_수량NextPos")), QStringLiteral("2"));
  // This setting is stored in the Registration section, not in Config, and also sets the global.
  EXPECT_EQ(config(QStringLiteral("DelCarUse"), QStringLiteral("Registration")),
            QStringLiteral("1"));
  EXPECT_TRUE(g_bDelCarUse);
}

TEST_F(OptionsTest, WithoutASlipEditorTheSettingsAreOnlyStored) {
  open();
  click(QStringLiteral("OptSpecPri(0)"));
  page(1);
  click(QStringLiteral("chkSkipQnt"));
  apply()->click();
  EXPECT_EQ(option(QStringLiteral("특별단가사용")), QStringLiteral("0"));
  EXPECT_EQ(config(QStringLiteral("전표수량Skip")), QStringLiteral("1"));
  // Apply stores the settings without opening a slip editor.
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSlip_sale")));
}

TEST_F(OptionsTest, DecimalsComboStoresItsIndexAndLeavesAnUnshownValue) {
  setOption(QStringLiteral("단가소수점수"), QStringLiteral("5"));
  open();
  QComboBox* quantity = control<QComboBox>(QStringLiteral("cmbDecNum(0)"));
  // The combo stores its index. Two Down keys move it from the first entry to index 2.
  QTest::keyClick(quantity, Qt::Key_Down);
  QTest::keyClick(quantity, Qt::Key_Down);
  apply()->click();
  EXPECT_EQ(option(QStringLiteral("수량소수점수")), QStringLiteral("2"));
  EXPECT_EQ(g_nQntDec, 2);
  // The unit-price combo shows no entry, so apply leaves its stored 5 alone.
  EXPECT_EQ(option(QStringLiteral("단가소수점수")), QStringLiteral("5"));
}

TEST_F(OptionsTest, BoxInputIsGreyedWhileBoxesAreNotManaged) {
  open();
  QAbstractButton* boxInput = control(QStringLiteral("chkBoxInput"));
  // Box input is greyed until box use is ticked.
  EXPECT_FALSE(boxInput->isEnabled());
  click(QStringLiteral("chkBoxUse"));
  EXPECT_TRUE(boxInput->isEnabled());
  click(QStringLiteral("chkBoxInput"));
  apply()->click();
  // By the time apply has run, each of the two box settings has brought the restart notice.
  EXPECT_EQ(seam.boxTexts(), (QStringList{kBoxNotice, kBoxNotice}));
  EXPECT_EQ(option(QStringLiteral("박스직접입력")), QStringLiteral("1"));
  EXPECT_EQ(g_bBoxInput, 1);
}

TEST_F(OptionsTest, ClosingWithChangesAsksOnceAndNoKeepsThem) {
  open();
  click(QStringLiteral("optStartForm(0)"));
  // The answer to the next question box is scripted; No keeps the dialog open.
  seam.answer(vbNo);
  control<QPushButton>(QStringLiteral("btnCancel"))->click();
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, kCloseQuestion);
  // The question defaults to its second button, so pressing Enter does not discard changes.
  EXPECT_NE(seam.boxes[0].style & vbDefaultButton2, 0);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(checked(QStringLiteral("optStartForm(0)")));

  // The window's own close button asks the same question, once.
  seam.answer(vbYes);
  dialog->close();
  // Only one more question came, and Yes closes the dialog without storing the start form.
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(config(QStringLiteral("시작화면")), QStringLiteral("<none>"));
}

// Each page's frame is enabled only while its tab is current.
TEST_F(OptionsTest, OnlyTheVisiblePageTakesInput) {
  open();
  EXPECT_TRUE(control<QWidget>(QStringLiteral("fraTabRound(0)"))->isEnabled());
  EXPECT_FALSE(control<QWidget>(QStringLiteral("fraTabRound(1)"))->isEnabled());
  page(1);
  EXPECT_FALSE(control<QWidget>(QStringLiteral("fraTabRound(0)"))->isEnabled());
  EXPECT_TRUE(control<QWidget>(QStringLiteral("fraTabRound(1)"))->isEnabled());
}

}  // namespace
