#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/session.h"
#include "documents/taxinvoices/tax_direct.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"
#include "documents/taxinvoices/ui/FrmTax_immd.h"
#include "documents/taxinvoices/ui/FrmTax_immd_sel.h"
#include "main_window_start.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "test_database.h"

namespace {

// The direct-invoice window as the menu opens it: two sales customers, a
// supplier, and three products in a class with prices at place 1 (볼트
// sold at 1,000 and bought at 600, 너트 at 123, 와셔 at nothing), as the
// product editor saves them. Today is 2026-06-10.
class TaxDirectWindowTest : public MenuWindowTest<FrmTax_immd> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0001', '철물')"));
    for (const auto& [code, name, part] :
         {std::tuple{"C1", "가나상사", 1}, std::tuple{"C2", "다라유통", 1},
          std::tuple{"B1", "마바공업", 0}})
      ExecOrThrow(
          QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                         " VALUES (?, 1, ?, ?, ?)"),
          {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(name), part});
    for (const auto& [code, name, unit, buy, sale] :
         {std::tuple{"P1", "볼트", "EA", 600.0, 1000.0},
          std::tuple{"P2", "너트", "봉", 80.0, 123.0}, std::tuple{"P3", "와셔", "개", 0.0, 0.0}}) {
      ExecOrThrow(QStringLiteral("INSERT INTO product_m (code, name, unit, classcode)"
                                 " VALUES (?, ?, ?, '0001')"),
                  {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(unit)});
      ExecOrThrow(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                                 " VALUES (?, 1, ?, ?)"),
                  {QString::fromUtf8(code), buy, sale});
    }
    seam.clock = QDateTime(QDate(2026, 6, 10), QTime(10, 0));
  }

  FrmTax_immd* open(bool sales = true) {
    return openFromMenu(sales ? QStringLiteral("mnuDirectTax_S") : QStringLiteral("mnuDirectTax_B"),
                        QStringLiteral("FrmTax_immd"));
  }
  template <typename T>
  T* child(const QString& name) const {
    return window->findChild<T*>(name);
  }
  // Chooses the customer as a user does: its name typed, Enter.
  void chooseCustomer(const QString& name) {
    auto* box = child<QWidget>(QStringLiteral("fbCust"));
    auto* edit = box->findChild<QWidget*>(QStringLiteral("txtName"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    typeText(name);
    key(Qt::Key_Return);
  }
  // Steps: text typed where the focus is, "<Enter>", "<Up>", "<F4>", "@r,c"
  // a click on a cell.
  void keys(const QStringList& steps) {
    static const QHash<QString, int> names{{QStringLiteral("<Enter>"), Qt::Key_Return},
                                           {QStringLiteral("<Up>"), Qt::Key_Up},
                                           {QStringLiteral("<Tab>"), Qt::Key_Tab},
                                           {QStringLiteral("<BS>"), Qt::Key_Backspace},
                                           {QStringLiteral("<F4>"), Qt::Key_F4}};
    for (const QString& step : steps) {
      if (step.startsWith(QLatin1Char('@'))) {
        const QStringList at = step.mid(1).split(QLatin1Char(','));
        clickCell(at.value(0).toInt(), at.value(1).toInt());
      } else if (names.contains(step)) {
        key(names.value(step));
      } else {
        typeText(step);
      }
    }
  }
  // "seq date item unit qnt price amount tax" per stored line.
  static QStringList stored(const QString& code) {
    QStringList out;
    DbQuery r(QStringLiteral("SELECT seq, dealdate, pname, unit, qnt, price, amount, tax"
                             " FROM taxlist_d WHERE code = ? ORDER BY seq"),
              {code});
    while (r.next()) {
      QStringList f;
      for (int i = 0; i < 8; ++i) f << (i >= 4 ? QString::number(r.number(i)) : r.text(i));
      out << f.join(QLatin1Char(' '));
    }
    return out;
  }
  // The grid's stored rows in the same form.
  QStringList shown() const {
    QStringList out;
    for (int r = 1; r < rows(); ++r) {
      const QStringList cells = row(r);
      out << QStringList{cells.value(7), cells.value(0), cells.value(1), cells.value(2),
                         cells.value(3), cells.value(4), cells.value(5), cells.value(6)}
                 .join(QLatin1Char(' '))
                 .remove(QLatin1Char(','));
    }
    return out;
  }
  QString total(int i) const {
    return child<CaptionPanel>(QStringLiteral("pnlTot(%1)").arg(i))->caption().trimmed();
  }
  QString fieldText(const char* name) const {
    return child<QLineEdit>(QLatin1String(name))->text();
  }
};

// From the menu, with the keyboard alone: the numbers proposed, a customer,
// an item, Enter, a quantity, Enter and the next item; the first item
// stored the invoice (dated and numbered as the fields held them) with its
// line; the grid, the totals and the database agree, also after the
// invoice is loaded again.
TEST_F(TaxDirectWindowTest, TypedLinesAreStoredAsTheyAreShown) {
  ASSERT_TRUE(open());
  EXPECT_EQ(window->windowTitle(), "매출 계산서 임의발행");
  EXPECT_EQ(fieldText("htTaxSn"), "000001");
  EXPECT_EQ(fieldText("htBookNo"), "001");
  EXPECT_EQ(fieldText("htisueNo"), "001");
  EXPECT_EQ(rows(), 0);  // no entry row before a customer
  chooseCustomer(QStringLiteral("가나"));
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(active(), std::pair(1, int(kImItem)));
  keys({"볼트", "<Enter>", "3", "<Enter>", "너트", "<Enter>"});
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  const QString code = window->code();
  ASSERT_EQ(code, "260610000001");
  EXPECT_EQ(child<QLabel>(QStringLiteral("lblCode"))->text(), code);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT taxsn || '/' || bookno || '/' || issueno || '/' ||"
                                    " part || '/' || immd || '/' || ccode || '/' || issuedate"
                                    " FROM taxlist_m")),
            "1/1/1/1/1/C1/2026-06-10");
  const QStringList lines = {"1 2026-06-10 볼트 EA 3 1000 2727 273",
                             "2 2026-06-10 너트 봉 1 123 112 11"};
  EXPECT_EQ(stored(code), lines);
  EXPECT_EQ(shown(), lines);
  EXPECT_EQ(active(), std::pair(2, int(kImQnt)));
  EXPECT_EQ(total(0), "2,839");
  EXPECT_EQ(total(1), "284");
  EXPECT_EQ(total(2), "3,123");
  WindowDriver::shot(window, QStringLiteral("FrmTax_immd"));

  window->DispData(code);
  EXPECT_EQ(shown(), lines);
  EXPECT_EQ(total(2), "3,123");
}

// The keyboard flow and the entry row's rules, each case on a fresh
// invoice of 가나상사 with one line of 볼트 (quantity 1) stored: where the
// cursor ends and what is stored then.
TEST_F(TaxDirectWindowTest, TheEntryRowTable) {
  struct Case {
    const char* name;
    QStringList steps;
    QList<int> answers = {};
    std::pair<int, int> active;
    QStringList lines;
    QStringList boxes = {};
  } cases[] = {
      {"Up from the entry row: the quantity above",
       {"@2,2", "<Up>", "4", "<Enter>"},
       {},
       {2, kImItem},
       {"1 볼트 4 3636 364"}},
      {"a quantity on the entry row before any item",
       {"@2,2", "@2,4", "5", "<Enter>"},
       {},
       {2, kImItem},
       {"1 볼트 1 909 91"},
       {"품목을 먼저 입력하세요."}},
      {"an unregistered item: quantity 1, no price",
       {"@2,2", "볼트세트", "<Enter>"},
       {vbNo},
       {2, kImQnt},
       {"1 볼트 1 909 91", "2 볼트세트 1 0 0"}},
      {"the search cancelled leaves the entry row",
       {"@2,2", "없는것", "<Enter>"},
       {vbCancel},
       {2, kImItem},
       {"1 볼트 1 909 91"}},
      {"a supply amount typed is written alone",
       {"@1,6", "900", "<Enter>"},
       {},
       {},
       {"1 볼트 1 900 91"}},
      {"an emptied price writes 0", {"@1,5", "7", "<BS>", "<Enter>"}, {}, {}, {"1 볼트 1 0 0"}},
  };
  ASSERT_TRUE(open());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    click(QStringLiteral("btnNew"));
    chooseCustomer(QStringLiteral("가나"));
    keys({"볼트", "<Enter>"});
    ASSERT_EQ(rows(), 2);
    seam.clear();
    for (int answer : c.answers) seam.answer(answer);
    keys(c.steps);
    if (c.active.first > 0) {
      EXPECT_EQ(active(), c.active);
    }
    QStringList lines;
    DbQuery r(QStringLiteral("SELECT seq, pname, qnt, amount, tax FROM taxlist_d"
                             " WHERE code = ? ORDER BY seq"),
              {window->code()});
    while (r.next())
      lines << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.text(0), r.text(1))
                   .arg(r.number(2))
                   .arg(r.number(3))
                   .arg(r.number(4));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(seam.boxTexts().filter(QStringLiteral("품목을")), c.boxes);
  }
}

// Customer text edited after the choice forgets the code: the first item is
// refused and nothing is stored; choosing again stores it.
TEST_F(TaxDirectWindowTest, NoInvoiceWithoutACustomer) {
  ASSERT_TRUE(open());
  chooseCustomer(QStringLiteral("가나"));
  auto* edit = child<QWidget>(QStringLiteral("fbCust"))->findChild<QWidget*>("txtName");
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);
  typeText(QStringLiteral("x"));
  clickCell(1, kImItem);
  keys({"볼트", "<Enter>"});
  EXPECT_EQ(seam.boxTexts(), QStringList{"거래처를 선택하세요."});
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 0);
  EXPECT_EQ(row(1).value(kImItem - 1), "");
  EXPECT_TRUE(window->code().isEmpty());
}

// After every line is deleted with F4 the next line joins the same invoice;
// a second customer then starts another invoice with its own numbers.
TEST_F(TaxDirectWindowTest, DeletingLinesKeepsTheInvoice) {
  ASSERT_TRUE(open());
  chooseCustomer(QStringLiteral("가나"));
  keys({"볼트", "<Enter>", "2", "<Enter>", "너트", "<Enter>"});
  const QString code = window->code();
  seam.answer(vbYes);
  seam.answer(vbYes);
  keys({"@2,2", "<F4>", "@1,2", "<F4>"});
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(stored(code), QStringList());
  keys({"@1,2", "와셔", "<Enter>"});
  EXPECT_EQ(window->code(), code);
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 1);
  EXPECT_EQ(stored(code), QStringList{"1 2026-06-10 와셔 개 1 0 0 0"});

  chooseCustomer(QStringLiteral("다라"));
  EXPECT_TRUE(window->code().isEmpty());
  EXPECT_EQ(fieldText("htTaxSn"), "000002");
  EXPECT_EQ(rows(), 1);
  keys({"볼트", "<Enter>"});
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT ccode FROM taxlist_m ORDER BY code")), "C1,C2");
}

// A write the database refuses: the cell and the header field get back what
// is stored, with the save-failure message; the stored rows are unchanged.
TEST_F(TaxDirectWindowTest, RefusedWritesShowWhatIsStored) {
  ASSERT_TRUE(open());
  chooseCustomer(QStringLiteral("가나"));
  keys({"볼트", "<Enter>", "3", "<Enter>"});
  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_d"), QStringLiteral("UPDATE")));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("taxlist_m"), QStringLiteral("UPDATE")));
  seam.clear();
  keys({"@1,4", "5", "<Enter>"});
  EXPECT_EQ(row(1).mid(3, 4), (QStringList{"3", "1000", "2727", "273"}));
  auto* bigo = child<TextField>(QStringLiteral("htField(5)"));
  bigo->setFocus();
  typeText(QStringLiteral("메모"));
  clickCell(1, kImItem);
  EXPECT_EQ(bigo->text(), "");
  ASSERT_EQ(seam.boxes.size(), 2);
  for (const auto& box : seam.boxes)
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("수정된 내용이 없거나")))
        << box.text.toStdString();
  EXPECT_EQ(stored(window->code()), QStringList{"1 2026-06-10 볼트 EA 3 1000 2727 273"});
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT bigo FROM taxlist_m")), "");
}

// Header fields left with a change are written; the tax-free box too, with
// its warning while the lines carry VAT.
TEST_F(TaxDirectWindowTest, HeaderFieldsAreWrittenAsTheyAreLeft) {
  ASSERT_TRUE(open());
  chooseCustomer(QStringLiteral("가나"));
  keys({"볼트", "<Enter>"});
  auto* serial = child<TextField>(QStringLiteral("htTaxSn"));
  serial->setFocus();
  serial->selectAll();
  typeText(QStringLiteral("12"));
  auto* bigo = child<TextField>(QStringLiteral("htField(5)"));
  bigo->setFocus();
  typeText(QStringLiteral("O'Neil"));
  clickCell(1, kImItem);
  QTest::mouseClick(child<QCheckBox>(QStringLiteral("chkFreeTax")), Qt::LeftButton);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT bigo FROM taxlist_m")), "O'Neil");
  EXPECT_EQ(value(QStringLiteral("SELECT taxsn FROM taxlist_m")).toInt(), 12);
  EXPECT_EQ(value(QStringLiteral("SELECT taxtype FROM taxlist_m")).toInt(), 0);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{"면세계산서인데 세액이 입력되어 있습니다.\r\n이 세액은 합계표등에 "
                        "적용되지 않을 수도 있습니다."});
  EXPECT_FALSE(child<QRadioButton>(QStringLiteral("OptVat(0)"))->isEnabled());
}

// 전체삭제 asks, deletes the invoice with its lines and starts a new one;
// answered No nothing goes.
TEST_F(TaxDirectWindowTest, DeletingTheWholeInvoice) {
  ASSERT_TRUE(open());
  click(QStringLiteral("btnRecDel"));  // disabled: nothing stored
  EXPECT_TRUE(seam.boxes.isEmpty());
  chooseCustomer(QStringLiteral("가나"));
  keys({"볼트", "<Enter>", "@2,2", "너트", "<Enter>"});
  seam.answer(vbNo);
  click(QStringLiteral("btnRecDel"));
  EXPECT_EQ(count(QStringLiteral("taxlist_d")), 2);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, "계산서 삭제");
  seam.answer(vbYes);
  click(QStringLiteral("btnRecDel"));
  EXPECT_EQ(count(QStringLiteral("taxlist_m")), 0);
  EXPECT_EQ(count(QStringLiteral("taxlist_d")), 0);
  EXPECT_TRUE(window->code().isEmpty());
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(fieldText("htTaxSn"), "000001");
}

// The purchase side: its caption, no number panel, the purchase price
// proposed, F7 and the print button doing nothing; on the sales side F7
// hands the day, the customer and the direct mode to the print window.
TEST_F(TaxDirectWindowTest, PrintFollowsTheSide) {
  ASSERT_TRUE(open(false));
  EXPECT_EQ(window->windowTitle(), "매입 계산서 임의발행");
  EXPECT_FALSE(child<QWidget>(QStringLiteral("pnlOptCtin(2)"))->isVisible());
  chooseCustomer(QStringLiteral("마바"));
  keys({"볼트", "<Enter>"});
  EXPECT_EQ(stored(window->code()), QStringList{"1 2026-06-10 볼트 EA 1 600 545 55"});
  EXPECT_EQ(value(QStringLiteral("SELECT part FROM taxlist_m")).toInt(), 0);
  WindowDriver::shot(window, QStringLiteral("FrmTax_immd_purchase"));
  WindowDriver::press(window, Qt::Key_F7);
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmPrn_tax")));

  ASSERT_TRUE(open(true));
  chooseCustomer(QStringLiteral("가나"));
  keys({"볼트", "<Enter>"});
  // The print window lists that day's direct invoice, ticks it and offers
  // its print options at once.
  then([](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmPrn_taxopt"));
    d->reject();
  });
  WindowDriver::press(window, Qt::Key_F7);
  QApplication::processEvents();
  auto* print = FindForm<FrmPrn_tax>(QStringLiteral("FrmPrn_tax"));
  ASSERT_TRUE(print);
  EXPECT_EQ(print->immdMode(), 1);
  auto* period = print->findChild<QObject*>(QStringLiteral("hmDate"));
  EXPECT_EQ(period->property("StartDate").toString(), "2026-06-10");
  EXPECT_EQ(period->property("EndDate").toString(), "2026-06-10");
  EXPECT_EQ(print->findChild<QObject*>(QStringLiteral("fbCust"))->property("code").toString(),
            "C1");
}

// The picker of each side: its caption and customer filter, the direct
// invoices of that side only, one row each with its sums, total and "볼트
// 외2건", and nothing said when the first listing finds nothing.
TEST_F(TaxDirectWindowTest, ThePickerListsTheSidesDirectInvoices) {
  startMain();
  DirectTaxHeader h;
  h.ccode = QStringLiteral("C1");
  h.issuedate = QStringLiteral("2026-06-03");
  h.ocode = 1;
  const auto line = [](const char* item, double amount) {
    return DirectTaxLine{0,
                         QStringLiteral("2026-06-03"),
                         QString::fromUtf8(item),
                         QString(),
                         1,
                         amount,
                         amount,
                         amount / 10};
  };
  const QString three = SaveDirectLine(QString(), h, line("와셔", 100)).code;
  SaveDirectLine(three, h, line("볼트", 200));
  SaveDirectLine(three, h, line("육각너트", 300));
  h.part = 0;
  h.ccode = QStringLiteral("B1");
  SaveDirectLine(QString(), h, line("구매", 1000));

  FrmTax_immd_sel picker;
  picker.InitForm(0);
  EXPECT_EQ(picker.windowTitle(), "임의발행한 매입계산서 검색");
  EXPECT_EQ(picker.fbCust()->property("FilterVal").toString(), "0");
  picker.InitForm(1);
  EXPECT_EQ(picker.windowTitle(), "임의발행한 매출계산서 검색");
  EXPECT_EQ(picker.fbCust()->property("FilterVal").toString(), "1");
  picker.DoReport();
  ASSERT_EQ(WindowDriver::gridRows(&picker), 1);
  EXPECT_EQ(WindowDriver::gridRow(&picker, 1),
            (QStringList{"2026-06-03", "가나상사", "600", "60", "660", "볼트 외2건", three}));

  picker.htDate()->setStartDate(QStringLiteral("2026-05-01"));
  picker.htDate()->setEndDate(QStringLiteral("2026-05-31"));
  picker.DoReport();
  EXPECT_EQ(WindowDriver::gridRows(&picker), 0);
  EXPECT_TRUE(seam.notices.isEmpty());
}

// "검색 F3" opens the picker of the window's side under the button; the
// invoice chosen there is shown with its header and lines, ready for the
// next line.
TEST_F(TaxDirectWindowTest, FindLoadsTheChosenInvoice) {
  ASSERT_TRUE(open());
  chooseCustomer(QStringLiteral("가나"));
  keys({"볼트", "<Enter>", "3", "<Enter>", "너트", "<Enter>"});
  const QString code = window->code();
  const QStringList lines = shown();
  click(QStringLiteral("btnNew"));
  ASSERT_EQ(rows(), 0);
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("임의발행한 매출계산서 검색"));
    ASSERT_EQ(WindowDriver::gridRows(d), 1);
    WindowDriver::shot(d, QStringLiteral("FrmTax_immd_sel"));
    WindowDriver::click(d, QStringLiteral("btnSel"));
  });
  WindowDriver::press(window, Qt::Key_F3);
  EXPECT_EQ(window->code(), code);
  EXPECT_EQ(child<QWidget>(QStringLiteral("fbCust"))->property("code").toString(), "C1");
  EXPECT_EQ(shown(), lines);
  EXPECT_EQ(active(), std::pair(3, int(kImItem)));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
}

}  // namespace
