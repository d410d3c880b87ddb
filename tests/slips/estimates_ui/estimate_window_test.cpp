#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>

#include "core/session_options.h"
#include "estimate_window_fixture.h"
#include "pdf_layout.h"
#include "platform/interaction.h"
#include "platform/ui/print_destination.h"
#include "printing/printers.h"
#include "test_database.h"

namespace {

// A user types an estimate from the menu to its second line: the customer
// with its phone and fax, the content before the first line, a product by
// name with Enter, its quantity; what the database holds after each step.
TEST_F(EstimateWindowTest, AnEstimateTypedFromTheMenu) {
  open();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("견적서"));
  // No lines before a customer is found.
  EXPECT_EQ(list()->sheet().rows(), 0);
  EXPECT_FALSE(child<CommandButton>(QStringLiteral("btnRecDel"))->isEnabled());
  EXPECT_TRUE(child<CommandButton>(QStringLiteral("btnMoveSale"))->isVisible());
  EXPECT_FALSE(child<CommandButton>(QStringLiteral("btnMoveSale"))->isEnabled());

  chooseCustomer(QStringLiteral("한빛"));
  EXPECT_EQ(caption(QStringLiteral("pnlInfo(0)")), QStringLiteral("02-555-0101"));
  EXPECT_EQ(caption(QStringLiteral("pnlInfo(1)")), QStringLiteral("02-555-0102"));
  EXPECT_EQ(list()->sheet().rows(), 1);

  type(window, 3, QStringLiteral("사무용품 '연간' 견적"));
  child<QRadioButton>(QStringLiteral("OptVat(1)"))->click();
  list()->setFocus(Qt::OtherFocusReason);
  list()->setActiveCell(1, 1);
  keys({QStringLiteral("볼펜"), QStringLiteral("<Enter>")});
  ASSERT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  const QString code = caption(QStringLiteral("lblCode"));
  EXPECT_EQ(code, QStringLiteral("261212000001"));
  EXPECT_EQ(stored(code), QStringList{QStringLiteral("볼펜 q1 p1000 a1000")});
  const std::optional<estimate::Header> h = estimate::ReadHeader(code);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title, QStringLiteral("사무용품 '연간' 견적"));
  EXPECT_EQ(h->vattype, 0);
  EXPECT_EQ(h->amount, 1000);
  EXPECT_EQ(field(window, 4)->text(), QStringLiteral("1,000"));
  EXPECT_EQ(child<QLabel>(QStringLiteral("lblHanKum"))->text(), QStringLiteral("일금 일천 원정"));
  // Enter led from the product to its quantity.
  EXPECT_EQ(active(), std::make_pair(1, 3));

  keys({QStringLiteral("3"), QStringLiteral("<Enter>")});
  EXPECT_EQ(stored(code), QStringList{QStringLiteral("볼펜 q3 p1000 a3000")});
  EXPECT_EQ(estimate::ReadHeader(code)->amount, 3000);
  EXPECT_EQ(field(window, 4)->text(), QStringLiteral("3,000"));
  // And from the quantity to the next line.
  EXPECT_EQ(active(), std::make_pair(2, 1));
  keys({QStringLiteral("공책"), QStringLiteral("<Enter>"), QStringLiteral("2"),
        QStringLiteral("<Enter>")});
  EXPECT_EQ(stored(code), (QStringList{QStringLiteral("볼펜 q3 p1000 a3000"),
                                       QStringLiteral("공책 q2 p2000 a4000")}));
  EXPECT_EQ(estimate::ReadHeader(code)->amount, 7000);
  EXPECT_EQ(gridRow(window, 2).mid(0, 6),
            (QStringList{QStringLiteral("공책"), QStringLiteral("A4"), QStringLiteral("2"),
                         QStringLiteral("EA"), QStringLiteral("2000"), QStringLiteral("4000")}));
  shot(QStringLiteral("FrmSlip_esti"));

  // A header field once the estimate exists: written when it loses the focus.
  type(window, 0, QStringLiteral("구매팀 O'Neil"));
  list()->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(estimate::ReadHeader(code)->refer, QStringLiteral("구매팀 O'Neil"));

  // The terms of payment typed into its list box; Enter goes on to the
  // next field and writes it.
  auto* pay = child<QComboBox>(QStringLiteral("cboField(0)"));
  pay->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  pay->hidePopup();
  QCoreApplication::processEvents();
  typeToFocus(QStringLiteral("어음"));
  keyToFocus(Qt::Key_Return);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), pay);
  EXPECT_EQ(estimate::ReadHeader(code)->paytype, QStringLiteral("어음"))
      << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// Typing into the entry row before the product, and a cell whose write
// fails: the kept text comes back, nothing is half-written.
TEST_F(EstimateWindowTest, RefusedAndFailedCellsGetTheirTextBack) {
  openFor();
  list()->setActiveCell(1, 1);
  keys({QStringLiteral("볼펜"), QStringLiteral("<Enter>"), QStringLiteral("2"),
        QStringLiteral("<Enter>")});
  const QString code = caption(QStringLiteral("lblCode"));
  ASSERT_EQ(stored(code), QStringList{QStringLiteral("볼펜 q2 p1000 a2000")});

  keys({QStringLiteral("@2,5"), QStringLiteral("700"), QStringLiteral("<Enter>")});
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("품목을 먼저 입력하세요.")});
  EXPECT_EQ(list()->sheet().text(2, 5), QString());
  EXPECT_EQ(estimate::ReadLines(code).size(), 1u);

  seam.boxes.clear();
  ASSERT_TRUE(
      RefuseWritesWhere(QStringLiteral("estimate_m"), QStringLiteral("UPDATE"),
                        QStringLiteral("NEW.amount <> OLD.amount OR NEW.title <> OLD.title"),
                        QStringLiteral("disk full")));
  keys({QStringLiteral("@1,3"), QStringLiteral("5"), QStringLiteral("<Enter>")});
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.startsWith(QStringLiteral("자료를 수정하는 중 오류가 발생했습니다.")));
  EXPECT_EQ(stored(code), QStringList{QStringLiteral("볼펜 q2 p1000 a2000")});
  EXPECT_EQ(list()->sheet().text(1, 3), QStringLiteral("2"));
  EXPECT_EQ(list()->sheet().text(1, 6).remove(QLatin1Char(',')), QStringLiteral("2000"));
  EXPECT_EQ(field(window, 4)->text(), QStringLiteral("2,000"));

  // A header field whose write fails shows what is stored again.
  seam.boxes.clear();
  type(window, 3, QStringLiteral("잃으면 안 되는 제목"));
  list()->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.startsWith(QStringLiteral("자료를 수정하는 중 오류가 발생했습니다.")));
  EXPECT_EQ(field(window, 3)->text(), QString());
  EXPECT_EQ(estimate::ReadHeader(code)->title, QString());
}

// F4 deletes a line after its question; "전체삭제" the whole estimate.
TEST_F(EstimateWindowTest, F4DeletesALineAndTheButtonTheEstimate) {
  openFor();
  list()->setActiveCell(1, 1);
  keys({QStringLiteral("볼펜"), QStringLiteral("<Enter>"), QStringLiteral("2"),
        QStringLiteral("<Enter>"), QStringLiteral("공책"), QStringLiteral("<Enter>"),
        QStringLiteral("1"), QStringLiteral("<Enter>")});
  const QString code = caption(QStringLiteral("lblCode"));
  ASSERT_EQ(estimate::ReadHeader(code)->amount, 4000);

  // On the entry row there is nothing to delete.
  keys({QStringLiteral("@3,1"), QStringLiteral("<F4>")});
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("삭제할 행을 먼저 선택하세요.")});
  seam.clear();
  seam.answer(vbNo);
  keys({QStringLiteral("@1,3"), QStringLiteral("<F4>")});
  EXPECT_EQ(estimate::ReadLines(code).size(), 2u);
  seam.answer(vbYes);
  keys({QStringLiteral("<F4>")});
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("선택된 내역을 삭제하시겠습니까?"),
                                          QStringLiteral("선택된 내역을 삭제하시겠습니까?")}));
  EXPECT_EQ(stored(code), QStringList{QStringLiteral("공책 q1 p2000 a2000")});
  EXPECT_EQ(estimate::ReadHeader(code)->amount, 2000);
  EXPECT_EQ(field(window, 4)->text(), QStringLiteral("2,000"));
  EXPECT_EQ(list()->sheet().rows(), 2);

  seam.clear();
  seam.answer(vbYes);
  click(window, QStringLiteral("btnRecDel"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("견적서 삭제"));
  EXPECT_FALSE(estimate::ReadHeader(code));
  EXPECT_EQ(count(QStringLiteral("estimate_d")), 0);
  EXPECT_EQ(caption(QStringLiteral("lblCode")), QString());
  EXPECT_EQ(list()->sheet().rows(), 0);
}

// The print options are saved as they are clicked, and read at opening.
TEST_F(EstimateWindowTest, ThePrintOptionsAreSavedOnClick) {
  open();
  child<QCheckBox>(QStringLiteral("chkNoPrnNorm"))->click();
  child<QCheckBox>(QStringLiteral("chkPrnNo"))->click();
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("인쇄시규격숨김")),
            QStringLiteral("1"));
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("견적번호인쇄")),
            QStringLiteral("0"));
  EXPECT_FALSE(HasSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("견적년월만인쇄")));
  click(window, QStringLiteral("btnClose"));
  flushDeletes();
  open();
  EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chkNoPrnNorm"))->isChecked());
  EXPECT_FALSE(child<QCheckBox>(QStringLiteral("chkPrnDate"))->isChecked());
  EXPECT_FALSE(child<QCheckBox>(QStringLiteral("chkPrnNo"))->isChecked());
}

class EstimatePrintWindowTest : public EstimateWindowTest {
 protected:
  void SetUp() override {
    EstimateWindowTest::SetUp();
    ForgetCurrentPrinter();
    pdf = dir->filePath(QStringLiteral("estimate.pdf"));
    PrintDestination::setPdfOutput(pdf);
  }
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    EstimateWindowTest::TearDown();
  }
  // The printed page as a picture, when BELMOOR_SHOT_DIR names a folder.
  void pageShot(const QString& name) const {
    const QString folder = qEnvironmentVariable("BELMOOR_SHOT_DIR");
    if (!folder.isEmpty())
      PdfLayout::PageImage(pdf, 1, 100).save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }
  QString pdf;
};

// F7 prints what the window shows; the delivery note is offered only for an
// estimate marked transferred.
TEST_F(EstimatePrintWindowTest, F7PrintsTheEstimateAndTheDeliveryNoteWhenTransferred) {
  openFor();
  keys({QStringLiteral("<F7>")});
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral(
                "등록된 견적 내역이 없습니다. 견적 내역을 등록하신 후 인쇄를 하세요.")});
  EXPECT_FALSE(QFile::exists(pdf));
  seam.clear();

  child<QRadioButton>(QStringLiteral("OptVat(1)"))->click();
  list()->setFocus(Qt::OtherFocusReason);
  list()->setActiveCell(1, 1);
  keys({QStringLiteral("볼펜"), QStringLiteral("<Enter>"), QStringLiteral("4"),
        QStringLiteral("<Enter>"), QStringLiteral("공책"), QStringLiteral("<Enter>"),
        QStringLiteral("4"), QStringLiteral("<Enter>")});
  const QString code = caption(QStringLiteral("lblCode"));
  EXPECT_FALSE(child<CommandButton>(QStringLiteral("btnPrnSale"))->isEnabled());
  keys({QStringLiteral("<F7>")});
  ASSERT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  QString printed = printedText(pdf);
  for (const QString& t : {QStringLiteral("한빛상사귀하"), QStringLiteral("견적번호:") + code,
                           QStringLiteral("견적금액:일금일만이천원정(₩12,000)VAT별도"),
                           QStringLiteral("볼펜"), QStringLiteral("0.5mm"), QStringLiteral("4,000"),
                           QStringLiteral("8,000"), QStringLiteral("12,000")})
    EXPECT_TRUE(printed.contains(t)) << t.toStdString() << "\n" << printed.toStdString();
  pageShot(QStringLiteral("estimate_document"));

  // Marked transferred in a stored file: shown again, the delivery note.
  ExecOrThrow(QStringLiteral("UPDATE estimate_m SET state = 1 WHERE code = ?"), {code});
  window->DispData(code);
  auto* prnSale = child<CommandButton>(QStringLiteral("btnPrnSale"));
  ASSERT_TRUE(prnSale->isEnabled());
  QFile::remove(pdf);
  click(window, QStringLiteral("btnPrnSale"));
  ASSERT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  printed = printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("납품서"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("납품일자:2026-12-12"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("합계금액:일금일만이천원정(₩12,000)VAT별도")));
  pageShot(QStringLiteral("delivery_note_document"));
}

// A document run that fails is one box; the window stays as it was.
TEST_F(EstimatePrintWindowTest, AFailedRunIsOneBoxAndTheWindowStays) {
  openFor();
  list()->setActiveCell(1, 1);
  keys({QStringLiteral("볼펜"), QStringLiteral("<Enter>")});
  const QString code = caption(QStringLiteral("lblCode"));
  // A place without its row cannot be the supplier.
  g_iOCode = 9;
  seam.clear();
  keys({QStringLiteral("<F7>")});
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(window);
  EXPECT_EQ(caption(QStringLiteral("lblCode")), code);
}

}  // namespace
