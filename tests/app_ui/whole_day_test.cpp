// One business day told as a story, through the main window and the real
// stores: the slips typed, the money in and out, the papers of the day, an
// order delivered, stock moved and made, the month's costing and its
// closing, the evening's backup restored after a mishap. After each step
// the stored balances, stock and sales are held against the books the
// story keeps; after the closing and again after the restore, the month's
// reports too.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include "common/ui/CodeCombo.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/session_options.h"
#include "documents/ui/TickListWindow.h"
#include "platform/interaction.h"
#include "platform/ui/print_destination.h"
#include "print_qstring.h"
#include "printing/printers.h"
#include "slips/cashbook/ui/cash_book_grid.h"
#include "slips/moves/ui/FrmSlip_invnmove.h"
#include "slips/orders/ui/FrmSlip_ord.h"
#include "slips/pos/ui/FrmSlip_posrecv.h"
#include "slips/production/ui/FrmSlip_make.h"
#include "slips/trade/slip_state.h"
#include "tools/archiver/archiver_batch.h"
#include "whole_day_fixture.h"

namespace {

class WholeDay : public WholeDayTest {
 protected:
  // Purchases from C2, then sales to C1 and C2 typed in the slip: two
  // lines each, a quantity corrected, a line deleted; a counter sale paid
  // in cash.
  void slips();
  // Money received from C1 in cash and from C2 by bill, C2 paid, a cash
  // expense in the cash book.
  void receipts();
  // The day's statements and tax invoices issued and printed to a PDF.
  void documents();

  // A sales order of six 볼펜 for C1 typed from the slip's order button and
  // delivered whole.
  void order();
  // Twenty 볼펜 moved to 제2창고; three 책상 made.
  void stock();
  // The month's cost of sales at the purchase prices.
  void costing();
  // December closed on the first working day of January.
  void closing();
  // The evening's automatic backup, a mishap, and the backup restored,
  // each as the archiver's batch mode runs it once the program has ended.
  void backupAndRestore();
  // The archiver's command line run in batch mode, which is to succeed;
  // what it printed.
  QString archiver(const QStringList& arguments);

  // The ticked rows of the current paper window issued and printed
  // through its options dialog, read back from the PDF.
  QString issueAll(const char* options);
  // Each customer's number on its lines of the day, "customer number".
  static QStringList numbers(const char* column);
};

void WholeDay::slips() {
  using namespace slip;
  const QString qnt = QString::number(kColQnt);
  ASSERT_TRUE(open("mnuSlip1", "FrmSlip_sale"));
  chooseCustomer(QStringLiteral("동해"));
  grid()->setFocus(Qt::OtherFocusReason);
  // 볼펜 by the piece; 공책 by the box, five of them.
  steps({"볼펜", "<Enter>", "100", "<Enter>", "@2,7", "공책", "<Enter>", "5", "<Enter>"});
  books.payable[QStringLiteral("C2")] += 77000 + 99000;
  books.stock[{QStringLiteral("P1"), 1}] += 100;
  books.stock[{QStringLiteral("P2"), 1}] += 60;
  EXPECT_EQ(disagreement("FrmSlip_sale (매입)"), QString());
  WindowDriver::shot(window, QStringLiteral("whole_day_purchases"));
  close();

  ASSERT_TRUE(open("mnuSlip2", "FrmSlip_sale"));
  chooseCustomer(QStringLiteral("한빛"));
  grid()->setFocus(Qt::OtherFocusReason);
  steps({"볼펜", "<Enter>", "10", "<Enter>", "@2,7", "공책", "<Enter>", "2", "<Enter>"});
  // Ten 볼펜 were two too many.
  seam.answer(vbYes);  // 정말 수정하시겠습니까?
  steps({"@1," + qnt, "8", "<Enter>"});
  books.receivable[QStringLiteral("C1")] += 8800 + 52800;
  books.sales += 8800 + 52800;
  books.supply += 8000 + 48000;
  books.stock[{QStringLiteral("P1"), 1}] -= 8;
  books.stock[{QStringLiteral("P2"), 1}] -= 24;
  EXPECT_EQ(disagreement("FrmSlip_sale (매출, 한빛상사)"), QString());

  chooseCustomer(QStringLiteral("동해"));
  grid()->setFocus(Qt::OtherFocusReason);
  steps({"볼펜", "<Enter>", "5", "<Enter>", "@2,7", "공책", "<Enter>", "1", "<Enter>"});
  // The box of 공책 was never asked for.
  seam.answer(vbYes);  // 선택된 전표자료들을 정말로 삭제 하시겠습니까?
  steps({"@2," + qnt, "<F4>"});
  books.receivable[QStringLiteral("C2")] += 5500;
  books.sales += 5500;
  books.supply += 5000;
  books.stock[{QStringLiteral("P1"), 1}] -= 5;
  EXPECT_EQ(disagreement("FrmSlip_sale (매출, 동해상회)"), QString());
  WindowDriver::shot(window, QStringLiteral("whole_day_sales"));
  EXPECT_TRUE(seam.boxAnswers.empty()) << "a question the slip was to ask was not asked";
  close();

  // Three 볼펜 over the counter, 3,000 handed over in cash.
  ASSERT_TRUE(open("mnuPOS", "FrmSlip_pos"));
  for (const char* typed : {"8801111111111", "3"}) {
    typeText(QString::fromUtf8(typed));
    key(Qt::Key_Return);
  }
  then([](QDialog* d) {
    auto* recv = qobject_cast<FrmSlip_posrecv*>(d);
    ASSERT_TRUE(recv);
    EXPECT_EQ(recv->htField(2)->text(), QStringLiteral("3,000"));
    WindowDriver::type(recv, 0, QStringLiteral("3000"));
    WindowDriver::click(recv, QStringLiteral("btnOK"));
  });
  key(Qt::Key_F5);
  books.sales += 3000;
  books.supply += 3000;
  books.stock[{QStringLiteral("P1"), 1}] -= 3;
  EXPECT_EQ(disagreement("FrmSlip_pos"), QString());
  EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM receive WHERE ccode = 'C9'"
                                 " AND type = 1"))
                .toDouble(),
            3000)
      << "FrmSlip_pos: the cash received for the counter sale";
  close();
}

void WholeDay::receipts() {
  // The settlement means as a user picks it from its list.
  const auto means = [](QDialog* d, int type) {
    auto* c = d->findChild<CodeCombo*>(QStringLiteral("cmbCashType"));
    c->setFocus(Qt::TabFocusReason);
    c->hidePopup();
    c->setCurrentIndex(c->findData(type));
    QTest::keyClick(c, Qt::Key_Return);
  };
  then([this, means](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("입금전표 - 『등록』"));
    chooseCustomer(QStringLiteral("한빛"), d);
    WindowDriver::type(d, 2, QStringLiteral("30000"));
    means(d, 1);
    WindowDriver::press(d, Qt::Key_F2);
    // Continue-add: the next slip, C2's bill B-1 on hand.
    chooseCustomer(QStringLiteral("동해"), d);
    WindowDriver::type(d, 2, QStringLiteral("5500"));
    means(d, 2);
    WindowDriver::type(d, 6, QStringLiteral("B-1"));
    QTest::keyClick(WindowDriver::field(d, 6), Qt::Key_Return);
    WindowDriver::shot(d, QStringLiteral("whole_day_bill"));
    WindowDriver::press(d, Qt::Key_F2);
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  main->RunMenuCommand(QStringLiteral("mnuDeposite"));
  books.receivable[QStringLiteral("C1")] -= 30000;
  books.receivable[QStringLiteral("C2")] -= 5500;
  EXPECT_EQ(disagreement("FrmSlip_recv (입금전표)"), QString());
  EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM receive WHERE subcode = 'B-1' AND type = 2"))
                .toString(),
            QStringLiteral("C2"))
      << "FrmSlip_recv (입금전표): the bill's receipt";

  then([this, means](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("출금전표 - 『등록』"));
    chooseCustomer(QStringLiteral("동해"), d);
    WindowDriver::type(d, 2, QStringLiteral("100000"));
    means(d, 1);
    WindowDriver::press(d, Qt::Key_F2);
  });
  main->RunMenuCommand(QStringLiteral("mnuPayment"));
  books.payable[QStringLiteral("C2")] -= 100000;
  EXPECT_EQ(disagreement("FrmSlip_recv (출금전표)"), QString());

  // Parcel fare paid in cash, booked on 교통비 (the one account of that
  // name: closing the picker takes it).
  ASSERT_TRUE(open("mnuCash", "FrmSlip_inout"));
  then([](QDialog* d) { WindowDriver::click(d, QStringLiteral("btnClose")); });
  enter(2, kColAcnt, QStringLiteral("교통"));
  enter(2, kColDetail, QStringLiteral("택배비"));
  enter(2, kColOutlay, QStringLiteral("8000"));
  EXPECT_EQ(value(QStringLiteral("SELECT sdate || ' ' || ctype || ' ' || detail FROM cashbook"
                                 " WHERE acntname = '교통비' AND outlay = 8000"))
                .toString(),
            QStringLiteral("2026-12-12 1 택배비"))
      << "FrmSlip_inout: the cash expense";
  EXPECT_EQ(disagreement("FrmSlip_inout"), QString());
  WindowDriver::shot(window, QStringLiteral("whole_day_cash_book"));
  close();
}

QString WholeDay::issueAll(const char* options) {
  auto* period = window->findChild<QObject*>(QStringLiteral("hmDate"));
  period->setProperty("StartDate", QStringLiteral("2026-12-12"));
  period->setProperty("EndDate", QStringLiteral("2026-12-12"));
  click(QStringLiteral("btnQuery"));
  QTest::mouseClick(qobject_cast<TickListWindow*>(window)->ticks()->allBox(), Qt::LeftButton);
  WindowDriver::shot(window, QStringLiteral("whole_day_") + window->objectName());
  const QString pdf = dir->filePath(window->objectName() + QStringLiteral(".pdf"));
  PrintDestination::setPdfOutput(pdf);
  then([options](QDialog* d) {
    EXPECT_EQ(d->objectName(), QLatin1String(options));
    WindowDriver::click(d, QStringLiteral("btnPrint"));
  });
  click(QStringLiteral("btnPrint"));
  PrintDestination::setPdfOutput(QString());
  EXPECT_EQ(seam.boxTexts(), QStringList()) << window->objectName().toStdString();
  seam.boxes.clear();
  return WindowDriver::printedText(pdf);
}

QStringList WholeDay::numbers(const char* column) {
  QStringList out;
  DbQuery q(QStringLiteral("SELECT DISTINCT ccode, %1 FROM sale WHERE dealdate = '2026-12-12'"
                           " ORDER BY ccode, %1")
                .arg(QLatin1String(column)));
  while (q.next()) out << q.text(0) + QLatin1Char(' ') + q.text(1);
  return out;
}

void WholeDay::documents() {
  seam.boxes.clear();
  seam.printers = {QStringLiteral("사무실")};
  seam.defaultPrinter = QStringLiteral("사무실");
  ForgetCurrentPrinter();

  ASSERT_TRUE(open("mnuSpecification", "FrmPrn_sale"));
  const QString statements = issueAll("FrmPrn_saleopt");
  // One statement a customer, numbered in the list's order (동해상회, then
  // 한빛상사) after the counter's deal, which took the day's first number.
  EXPECT_EQ(numbers("deallistno"),
            (QStringList{"C1 261212000003", "C2 261212000002", "C9 261212000001"}))
      << "FrmPrn_sale: the statement numbers on the day's lines";
  for (const char* seen : {"한빛상사", "동해상회", "￦61,600", "￦5,500"})
    EXPECT_TRUE(statements.contains(QString::fromUtf8(seen)))
        << "FrmPrn_sale: the printed statements lack " << seen << "\n"
        << statements.toStdString();
  close();

  ASSERT_TRUE(open("mnuTax", "FrmPrn_tax"));
  const QString invoices = issueAll("FrmPrn_taxopt");
  // The counter's customer takes none (no VAT).
  EXPECT_EQ(numbers("taxlistno"), (QStringList{"C1 261212000002", "C2 261212000001", "C9 "}))
      << "FrmPrn_tax: the invoice numbers on the day's lines";
  // C1's supply 8,000 + 48,000 and its tax.
  for (const char* seen : {"한빛상사", "56,000", "5,600", "￦61,600", "동해상회", "￦5,500"})
    EXPECT_TRUE(invoices.contains(QString::fromUtf8(seen)))
        << "FrmPrn_tax: the printed invoices lack " << seen << "\n"
        << invoices.toStdString();
  close();
  EXPECT_EQ(disagreement("FrmPrn_tax"), QString());
}

void WholeDay::order() {
  QPointer<QWidget> slip = open("mnuSlip2", "FrmSlip_sale");
  ASSERT_TRUE(slip);
  click(QStringLiteral("btnOrdbook"));
  window = FindForm(QStringLiteral("FrmSlip_ord"));
  ASSERT_TRUE(window) << "the slip's 주문 button opened no order window";
  chooseCustomer(QStringLiteral("한빛"));
  clickCell(1, kOrdPName);
  steps({"볼펜", "<Enter>", "6", "<Enter>"});
  EXPECT_EQ(count(QStringLiteral("sale"), QStringLiteral("dealdate = '2026-12-12'")), 4)
      << "FrmSlip_ord: an order alone is no sale";
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("납품처리"));
    WindowDriver::click(d, QStringLiteral("btnOK"));
  });
  clickCell(1, kOrdState);
  EXPECT_EQ(row(1).value(kOrdState - 1), QStringLiteral("완납")) << "FrmSlip_ord: the line's state";
  books.receivable[QStringLiteral("C1")] += 6600;
  books.sales += 6600;
  books.supply += 6000;
  books.stock[{QStringLiteral("P1"), 1}] -= 6;
  EXPECT_EQ(disagreement("FrmSlip_ordsub"), QString());
  WindowDriver::shot(window, QStringLiteral("whole_day_order"));
  close();
  window = slip;
  close();
}

void WholeDay::stock() {
  ASSERT_TRUE(open("mnu_moveinvn", "FrmSlip_invnmove"));
  steps({"@1,3", "기본", "<Enter>", "@1,5", "제2", "<Enter>", "@1,7", "볼펜", "<Enter>"});
  enter(1, kMoveQnt, QStringLiteral("20"));
  books.stock[{QStringLiteral("P1"), 1}] -= 20;
  books.stock[{QStringLiteral("P1"), 2}] += 20;
  EXPECT_EQ(disagreement("FrmSlip_invnmove"), QString());
  close();

  ASSERT_TRUE(open("mnuMake_entry", "FrmSlip_make"));
  steps({"@1,4", "책상", "<Enter>"});
  // One made as the product is given; the cursor on to the quantity made.
  EXPECT_EQ(active(), std::make_pair(1, int(kMakeTotal)));
  steps({"3", "<Enter>"});
  books.stock[{QStringLiteral("F1"), 1}] += 3;
  books.stock[{QStringLiteral("A1"), 1}] -= 6;
  books.stock[{QStringLiteral("A2"), 1}] -= 12;
  EXPECT_EQ(disagreement("FrmSlip_make"), QString());
  WindowDriver::shot(window, QStringLiteral("whole_day_make"));
  close();
}

void WholeDay::costing() {
  ASSERT_TRUE(open("mnutool_salecost", "FrmTool_CalcCost"));
  // 기본매입가: each product's purchase price.
  auto* method = window->findChild<CodeCombo*>(QStringLiteral("cboCalcType"));
  method->setCurrentIndex(method->findData(2));
  auto* period = window->findChild<DateRange*>(QStringLiteral("hmDate"));
  period->setStartDate(QStringLiteral("2026-12-01"));
  period->setEndDate(QStringLiteral("2026-12-31"));
  click(QStringLiteral("btnStart"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("매출원가 계산이 완료되었습니다.")});
  seam.boxes.clear();
  // 볼펜 8 + 5 + 3 + 6 at 700, 공책 24 at 1,500.
  books.costOfSales = 22 * 700 + 24 * 1500;
  const double written =
      value(QStringLiteral("SELECT COALESCE(SUM(cost), 0) FROM sale WHERE ocode = 1"
                           " AND dealdate LIKE '2026-12-%'"))
          .toDouble();
  EXPECT_EQ(written, books.costOfSales) << "FrmTool_CalcCost: the cost of sales on the lines";
  DbQuery q(QStringLiteral("SELECT code, pcode, qnt, cost FROM sale ORDER BY code"));
  while (q.next()) {
    const double price = q.text(1) == QLatin1String("P1") ? 700 : 1500;
    EXPECT_EQ(q.number(3), q.number(2) * price)
        << "FrmTool_CalcCost: sale " << q.text(0).toStdString() << " of "
        << q.text(1).toStdString();
  }
  close();
}

void WholeDay::closing() {
  // December can be closed once January has come.
  seam.clock = QDateTime(QDate(2027, 1, 4), QTime(9, 0));
  QPointer<QDialog> dialog = qobject_cast<QDialog*>(CreateForm(QStringLiteral("FrmTool_LockMon")));
  ASSERT_TRUE(dialog) << "FrmTool_LockMon has no factory";
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("월 마감"));
    auto* year = d->findChild<QLineEdit*>(QStringLiteral("htYear"));
    auto* month = d->findChild<QLineEdit*>(QStringLiteral("htMon"));
    // The first open month proposed: the month of the day's slips.
    EXPECT_EQ(year->text() + QLatin1Char('-') + month->text(), QStringLiteral("2026-12"));
    month->setFocus(Qt::TabFocusReason);
    month->selectAll();
    WindowDriver::typeText(month, QStringLiteral("12"));
    WindowDriver::shot(d, QStringLiteral("whole_day_lockmon"));
    WindowDriver::click(d, QStringLiteral("btnLock"));
  });
  ShowModal(dialog);
  delete dialog.data();
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("마감작업이 완료 되었습니다.")});
  seam.boxes.clear();
  EXPECT_EQ(g_sLockMon, QStringLiteral("202612")) << "FrmTool_LockMon: the closed month";
  EXPECT_EQ(disagreement("FrmTool_LockMon"), QString());
}

QString WholeDay::archiver(const QStringList& arguments) {
  ArchiverBatchOptions options;
  bool batch = false;
  EXPECT_TRUE(ParseArchiverBatch(arguments, &options, &batch) && batch)
      << arguments.join(QLatin1Char(' ')).toStdString();
  // The program closes its connection before it starts the archiver.
  CloseAdoObj(g_oMainConn);
  QString printed;
  QTextStream out(&printed);
  const std::unique_ptr<MainDatabase> database = OpenArchiverDatabase();
  EXPECT_EQ(RunArchiverBatch(options, *database, out), kArchiverDone)
      << arguments.join(QLatin1Char(' ')).toStdString() << ": " << printed.toStdString();
  reopenMainDatabase();
  return printed.trimmed();
}

void WholeDay::backupAndRestore() {
  // The program's single-instance lock, which a restore takes, in a
  // runtime folder of the test's own.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QString ownRuntime = dir->filePath(QStringLiteral("runtime"));
  QDir().mkpath(ownRuntime);
  QFile::setPermissions(ownRuntime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", ownRuntime.toLocal8Bit());
  const auto restoreRuntime = qScopeGuard([&] {
    if (runtime.isNull())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", runtime);
  });

  seam.clock = QDateTime(QDate(2027, 1, 4), QTime(19, 0));
  const QString archive = archiver(
      {QStringLiteral("Pellacomp.EXE"), QStringLiteral("HDDAUTO"), QStringLiteral("--batch")});
  ASSERT_TRUE(QFileInfo::exists(archive))
      << "the backup names no archive: " << archive.toStdString();

  // The next morning the day's sales lines are gone and January's carry
  // with them; the reports show it.
  exec("DELETE FROM sale; DELETE FROM cust_base WHERE yyyymm = '202701';");
  ASSERT_NE(reportsDisagreement(QStringLiteral("lost")), QString());

  seam.clock = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
  const QString kept = archiver({QStringLiteral("Pellacomp.EXE"), QStringLiteral("UNZIP"),
                                 QStringLiteral("--batch"), QStringLiteral("--archive"), archive});
  EXPECT_TRUE(QFileInfo::exists(kept))
      << "the restore kept no archive of the damaged data: " << kept.toStdString();
  EXPECT_EQ(disagreement("Pellacomp.EXE UNZIP"), QString());
}

TEST_F(WholeDay, TheDayFromTheSlipsToTheRestoredBackup) {
  ASSERT_TRUE(startMain());
  slips();
  if (HasFatalFailure()) return;
  receipts();
  if (HasFatalFailure()) return;
  documents();
  if (HasFatalFailure()) return;
  order();
  if (HasFatalFailure()) return;
  stock();
  if (HasFatalFailure()) return;
  costing();
  if (HasFatalFailure()) return;
  closing();
  if (HasFatalFailure()) return;
  EXPECT_EQ(reportsDisagreement(QStringLiteral("closed")), QString());
  backupAndRestore();
  if (HasFatalFailure()) return;
  EXPECT_EQ(reportsDisagreement(QStringLiteral("restored")), QString());
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
