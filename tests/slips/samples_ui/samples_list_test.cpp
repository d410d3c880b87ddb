// What the dispatch window lists, how it sorts, prints and exports, and the
// dispatch types kept through "...".
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateRange.h"
#include "common/ui/forms.h"
#include "masterdata/ui/frmCommSprEdit.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "samples_window_fixture.h"

namespace {

// Helpers that reach the window's controls by object name, read the listed codes, click column
// headers and search with find boxes.
class SamplesListTest : public SamplesWindowTest {
 protected:
  template <typename T>
  T* control(const char* name) const {
    // Null when no child has that name or it is of another type.
    return window->findChild<T*>(QLatin1String(name));
  }
  // The codes of the listed dispatches, the entry row's empty code last.
  QStringList codes() const {
    QStringList list;
    // Grid columns start at 1 while row() returns a list starting at 0, hence the -1.
    for (int r = 1; r <= rows(); ++r) list << row(r)[kSampCode - 1];
    return list;
  }
  void clickHeader(int col) {
    // Grid column col is header section col - 1; the click lands in the middle of that section.
    QHeaderView* header = grid()->findChild<QTableView*>()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  // Types into a find box and searches with Enter.
  static void find(ucFindBox* box, const QString& word) {
    box->nameBox()->setFocus();
    // Selecting everything first makes the typed word replace what the box held.
    box->nameBox()->selectAll();
    WindowDriver::typeText(box->nameBox(), word);
    QTest::keyClick(box->nameBox(), Qt::Key_Return);
  }
};

TEST_F(SamplesListTest, TheListFollowsPeriodTypeCustomerAndProduct) {
  // The default period is December, so november is not listed at first.
  const QString a = dispatch("2026-12-03", 1, 2, "000001", "P00001", 1);
  const QString b = dispatch("2026-12-05", 2, 3, "000002", "P00002", 1);
  const QString november = dispatch("2026-11-30", 1, 2, "000001", "P00001", 1);
  // An ordinary sale line is no dispatch.
  exec(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, tcode)"
                     " VALUES ('261204000001', 1, '000001', 1, 'P00001', 3, '2026-12-04', 1)"));
  ASSERT_TRUE(openSamples());
  EXPECT_EQ(codes(), (QStringList{a, b, QString()}));

  // A type chosen lists at once.
  auto* types = control<CodeCombo>("cboSaleType");
  // Type 3 is the only type of b.
  types->setCurrentIndex(types->findText(QStringLiteral("증정")));
  EXPECT_EQ(codes(), (QStringList{b, QString()}));
  // Index 0 lists every type again.
  types->setCurrentIndex(0);
  EXPECT_EQ(codes(), (QStringList{a, b, QString()}));

  // The find boxes and the period wait for the query.
  auto* customer = control<ucFindBox>("fbCust");
  find(customer, QStringLiteral("가나"));
  EXPECT_EQ(customer->code(), QStringLiteral("000001"));
  // Finding the customer sets its code but does not list again until F5.
  EXPECT_EQ(codes(), (QStringList{a, b, QString()}));
  WindowDriver::press(window, Qt::Key_F5);
  EXPECT_EQ(codes(), (QStringList{a, QString()}));
  // The customer is cleared first so that the query filters by product alone; P00002 is the
  // product of b only.
  customer->setText(QString());
  find(control<ucFindBox>("fbProd"), QStringLiteral("복사"));
  click(QStringLiteral("btnQuery"));
  EXPECT_EQ(codes(), (QStringList{b, QString()}));
  control<ucFindBox>("fbProd")->setText(QString());

  // F3 goes to the period.
  WindowDriver::press(window, Qt::Key_F3);
  auto* period = control<DateRange>("hmDate");
  EXPECT_TRUE(period->startField()->isAncestorOf(QApplication::focusWidget()));
  period->setPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
  WindowDriver::press(window, Qt::Key_F5);
  EXPECT_EQ(codes(), (QStringList{november, QString()}));
  period->setPeriod(QDate(2026, 10, 1), QDate(2026, 10, 31));
  seam.notices.clear();
  WindowDriver::press(window, Qt::Key_F5);
  // An empty period leaves only the entry row, raises a notice instead of a message box.
  EXPECT_EQ(codes(), QStringList{QString()});
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SamplesListTest, SortingKeepsTheEntryRowLastAndItsProductMakesOneNewDispatch) {
  // All three use P00002; first and third go to customer 000002, second to 000001.
  const QString first = dispatch("2026-12-01", 1, 2, "000002", "P00002", 1);
  const QString second = dispatch("2026-12-02", 1, 2, "000001", "P00002", 1);
  const QString third = dispatch("2026-12-03", 1, 2, "000002", "P00002", 1);
  ASSERT_TRUE(openSamples());
  clickHeader(kSampCName);
  // Ascending by customer name puts second first, while first and third keep their order; the
  // second click reverses all three.
  EXPECT_EQ(codes(), (QStringList{second, first, third, QString()}));
  clickHeader(kSampCName);
  EXPECT_EQ(codes(), (QStringList{first, third, second, QString()}));

  // The last row is still the entry row: its product stores a new dispatch
  // and takes stock once.
  clickCell(4, kSampCName);
  typeText(QStringLiteral("가나"));
  key(Qt::Key_Return);
  typeText(QStringLiteral("볼펜"));
  key(Qt::Key_Return);
  EXPECT_EQ(stored().size(), 4);
  // The three sorted dispatches give P00002 -3; the new one gives P00001 -1.
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-1 1/1/P00002=-3"));
  ASSERT_EQ(rows(), 5);
  // The new code is the entry date 2026-12-12 as yyMMdd, then 00 and serial 0001; the entry row
  // moves to row 5.
  EXPECT_EQ(row(4)[kSampCode - 1], QStringLiteral("261212000001"));
  EXPECT_EQ(row(5)[kSampCode - 1], QString());
  // Up from the entry row goes to the quantity of the dispatch above it.
  EXPECT_EQ(active(), std::make_pair(4, int(kSampQnt)));
  key(Qt::Key_Return);
  EXPECT_EQ(active(), std::make_pair(5, int(kSampPName)));
  key(Qt::Key_Up);
  EXPECT_EQ(active(), std::make_pair(4, int(kSampQnt)));
  // Down into the entry row lands on its product.
  clickCell(4, kSampSName);
  // Down from another column of the dispatch lands on the entry row's product, not on the same
  // column.
  key(Qt::Key_Down);
  EXPECT_EQ(active(), std::make_pair(5, int(kSampPName)));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SamplesListTest, TheDispatchTypesAreKeptThroughTheButton) {
  ASSERT_TRUE(openSamples());
  // The handler runs on the next modal dialog: typing into row 3, below the two types from SetUp,
  // adds a type.
  then([](QDialog* d) {
    auto* editor = qobject_cast<frmCommSprEdit*>(d);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("출고구분"));
    sheet::SpreadGrid* list = editor->grid();
    // The ordinary sale is not among them.
    ASSERT_EQ(list->sheet().rows(), 3);
    list->setFocus();
    list->setActiveCell(3, 1);
    WindowDriver::typeText(QApplication::focusWidget(), QStringLiteral("전시"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  auto* types = control<CodeCombo>("cboSaleType");
  // A type other than all is chosen before the button; once the editor closes, the list is
  // reloaded and the choice goes back to index 0.
  types->setCurrentIndex(types->findText(QStringLiteral("증정")));
  click(QStringLiteral("btnType"));
  EXPECT_EQ(CountRows(QStringLiteral("saletype"), QStringLiteral("name = '전시'")), 1);
  QStringList items;
  for (int i = 0; i < types->count(); ++i) items << types->itemText(i);
  EXPECT_EQ(items, (QStringList{QStringLiteral("전체"), QStringLiteral("샘플"),
                                QStringLiteral("전시"), QStringLiteral("증정")}));
  EXPECT_EQ(types->currentIndex(), 0);
  // Exactly one modal dialog was shown, and it was the types editor.
  EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmCommSprEdit")});
}

TEST_F(SamplesListTest, ThePrintButtonPrintsAndF8Exports) {
  dispatch("2026-12-03", 1, 2, "000001", "P00001", 7, "전시용");
  ASSERT_TRUE(openSamples());
  const QString pdf = dir->filePath(QStringLiteral("samples.pdf"));
  // Printing goes to this PDF until the output is reset to an empty path below, so later prints
  // are not redirected.
  SpreadPrinter::setPdfOutput(pdf);
  // F7 is shown on the button but prints nothing.
  WindowDriver::press(window, Qt::Key_F7);
  // The file is still absent after F7, so F7 printed nothing.
  EXPECT_FALSE(QFile::exists(pdf));
  click(QStringLiteral("btnPrint"));
  SpreadPrinter::setPdfOutput(QString());
  const QString printed = WindowDriver::printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("샘플출고"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("벨무어상사")));
  EXPECT_TRUE(printed.contains(QStringLiteral("가나상사")));
  EXPECT_TRUE(printed.contains(QStringLiteral("전시용")));

  // The question F8 raises before exporting is answered yes ahead of time; seam.documents records
  // the exported path.
  seam.answer(vbYes);
  WindowDriver::press(window, Qt::Key_F8);
  ASSERT_EQ(seam.documents.size(), 1);
  EXPECT_TRUE(seam.documents[0].endsWith(QStringLiteral(".xlsx")));
  EXPECT_TRUE(QFile::exists(seam.documents[0]));
}

TEST_F(SamplesListTest, BothWindowsOpenByTheirDesignNames) {
  // The slip editor's F7 and the stock report reach them by name alone.
  std::unique_ptr<QWidget> samples(CreateForm(QStringLiteral("FrmSlip_samp")));
  EXPECT_TRUE(qobject_cast<FrmSlip_samp*>(samples.get()));
  std::unique_ptr<QWidget> adjustment(CreateForm(QStringLiteral("FrmSlip_invn")));
  ASSERT_TRUE(adjustment);
  // invokeMethod succeeds only if SetFormMode is invokable through the meta-object with these
  // three argument types.
  EXPECT_TRUE(QMetaObject::invokeMethod(adjustment.get(), "SetFormMode", Q_ARG(int, 1),
                                        Q_ARG(QWidget*, nullptr),
                                        Q_ARG(QString, QStringLiteral("P00001"))));
  EXPECT_EQ(adjustment->windowTitle(), QStringLiteral("재고조정 - 『신규입력』"));
}

}  // namespace
