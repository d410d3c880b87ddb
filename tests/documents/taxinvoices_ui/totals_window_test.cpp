#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include "app/windows.h"
#include "documents/taxinvoices/ui/FrmTax_tot.h"
#include "golden_csv.h"
#include "main_window_start.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"
#include "preview_watch.h"
#include "print_qstring.h"
#include "test_database.h"

namespace {

// The totals table as the menu opens it. April 2005 at place 1: 가나상사
// bought from and sold to, 다라유통 sold to only, a direct taxable sale to
// 다라유통; at place 2 one purchase of 마바상회.
class TotalsWindowTest : public MenuWindowTest<FrmTax_tot> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    ExecOrThrow(
        QStringLiteral("INSERT INTO office (code, compname, compsn) VALUES"
                       " (2, '한빛문구 2공장', '222-22-22222')"));
    for (const auto& [code, name] :
         {std::pair{"C1", "가나상사"}, std::pair{"C2", "다라유통"}, std::pair{"C3", "마바상회"}})
      ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                                 " VALUES (?, 1, ?, ?, 2)"),
                  {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(name)});
    invoice("M1", 1, 0, 1, "C1", "2005-04-02", 12000, 1200);
    invoice("M2", 0, 0, 1, "C1", "2005-05-03", 5000, 500);
    invoice("M3", 1, 0, 0, "C2", "2005-06-30", 800, 0);
    invoice("M4", 1, 1, 1, "C2", "2005-04-20", 3000, 300);
    invoice("M5", 0, 0, 1, "C3", "2005-04-21", 7000, 700, 2);
    seam.clock = QDateTime(QDate(2005, 7, 5), QTime(10, 0));
  }

  static void invoice(const char* code, int part, int immd, int taxtype, const char* ccode,
                      const char* date, double amount, double tax, int ocode = 1) {
    ExecOrThrow(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, ocode, part, immd, taxtype,"
                               " ccode, issuedate) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                {QString::fromUtf8(code), ocode, part, immd, taxtype, QString::fromUtf8(ccode),
                 QString::fromUtf8(date)});
    ExecOrThrow(QStringLiteral("INSERT INTO taxlist_d (code, seq, pname, amount, tax)"
                               " VALUES (?, 1, '품목', ?, ?)"),
                {QString::fromUtf8(code), amount, tax});
  }

  FrmTax_tot* openTotals() {
    if (!openFromMenu(QStringLiteral("mnuTaxTot"), QStringLiteral("FrmTax_tot"))) return nullptr;
    window->hmDate()->setStartDate(QStringLiteral("2005-04-01"));
    window->hmDate()->setEndDate(QStringLiteral("2005-06-30"));
    return window;
  }
  QComboBox* combo(const char* name) const {
    return window->findChild<QComboBox*>(QLatin1String(name));
  }
};

// A customer of both sides fills all six amounts; one of sales only leaves
// the purchase cells empty and their sum 0; the other place's invoice and
// the filters' first entries take nothing away.
TEST_F(TotalsWindowTest, TheTableSumsEachCustomersSides) {
  ASSERT_TRUE(openTotals());
  click(QStringLiteral("btnQuery"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  EXPECT_TRUE(
      MatchesGolden(QStringLiteral(TAXINVOICE_TEST_DIR "/totals.csv"), SheetCsv(grid()->sheet())));
  WindowDriver::shot(window, QStringLiteral("FrmTax_tot"));
}

// "임의 발행" with "과세만": only the directly written taxable invoice; a
// choice lists at once. Another place lists that place's invoices.
TEST_F(TotalsWindowTest, TheCombosFilterAndListAtOnce) {
  ASSERT_TRUE(openTotals());
  combo("cboRoot")->setCurrentIndex(2);
  combo("cboTaxType")->setCurrentIndex(2);
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(row(1).mid(0, 8), (QStringList{"C2", "다라유통", "3000", "300", "3300", "", "", "0"}));
  combo("cboRoot")->setCurrentIndex(0);
  combo("cboTaxType")->setCurrentIndex(0);
  combo("hcmbBPlace")->setCurrentIndex(combo("hcmbBPlace")->findText("한빛문구 2공장"));
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(row(1).mid(0, 2), (QStringList{"C3", "마바상회"}));
}

// "인쇄 F7": the purchase table, then the sales table, each in the preview,
// for the period and place of the window (not its kind and VAT filters);
// both read back from paper.
TEST_F(TotalsWindowTest, PrintsThePurchaseThenTheSalesTable) {
  PrintDestination::setPdfOutput(QString());
  QTemporaryDir dir;
  QStringList titles, pdfs;
  PrintDestination::setPreviewShow([&](QPrintPreviewDialog& preview) {
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(view);
    titles << preview.windowTitle();
    preview.resize(900, 1000);
    preview.show();
    view->updatePreview();
    view->fitInView();
    WindowDriver::shot(&preview, QStringLiteral("FrmTax_tot_preview%1").arg(titles.size()));
    pdfs << dir.filePath(QStringLiteral("table%1.pdf").arg(titles.size()));
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(pdfs.last());
    view->print();
    preview.close();
  });
  ASSERT_TRUE(openTotals());
  combo("cboRoot")->setCurrentIndex(1);  // the screen's filter only
  key(Qt::Key_F7);
  RefuseUnattendedPreviews();
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  ASSERT_EQ(titles, (QStringList{"매입계산서합계표", "매출계산서합계표"}));

  const QString purchases = WindowDriver::printedText(pdfs[0]);
  const QString sales = WindowDriver::printedText(pdfs[1]);
  for (const QString& text : {purchases, sales}) {
    EXPECT_TRUE(text.contains("(2005년2기)")) << text.toStdString();
    EXPECT_TRUE(text.contains("기간:2005년04월01일-2005년06월30일")) << text.toStdString();
    EXPECT_TRUE(text.contains("작성일자:2005년07월05일")) << text.toStdString();
  }
  EXPECT_TRUE(purchases.contains("매입처별세금계산서합계표"));
  EXPECT_TRUE(purchases.contains("가나상사"));
  EXPECT_TRUE(purchases.contains("5,000"));
  EXPECT_FALSE(purchases.contains("다라유통"));
  EXPECT_FALSE(purchases.contains("마바상회"));
  EXPECT_TRUE(sales.contains("매출처별세금계산서합계표"));
  EXPECT_TRUE(sales.contains("12,000"));
  // The direct invoice counts although the screen shows 정상 발행 only.
  EXPECT_TRUE(sales.contains("3,800")) << sales.toStdString();
  EXPECT_TRUE(sales.contains("다라유통"));

  // Another place prints its own invoices under its own particulars.
  titles.clear();
  pdfs.clear();
  PrintDestination::setPreviewShow([&](QPrintPreviewDialog& preview) {
    titles << preview.windowTitle();
    pdfs << dir.filePath(QStringLiteral("place%1.pdf").arg(titles.size()));
    preview.printer()->setOutputFormat(QPrinter::PdfFormat);
    preview.printer()->setOutputFileName(pdfs.last());
    preview.findChild<QPrintPreviewWidget*>()->print();
  });
  combo("hcmbBPlace")->setCurrentIndex(combo("hcmbBPlace")->findText("한빛문구 2공장"));
  click(QStringLiteral("btnPrint"));
  RefuseUnattendedPreviews();
  ASSERT_EQ(pdfs.size(), 2);
  const QString other = WindowDriver::printedText(pdfs[0]);
  EXPECT_TRUE(other.contains("222-22-22222")) << other.toStdString();
  EXPECT_TRUE(other.contains("마바상회"));
  EXPECT_FALSE(other.contains("가나상사"));
}

}  // namespace
