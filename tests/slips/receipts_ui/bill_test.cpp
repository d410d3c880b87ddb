// A bill or cheque on the slip: looked up by its number, recorded when it
// is new, changed on paper from a stored slip.
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include "masters/finance/billnote_store.h"
#include "masters/finance/ui/FrmBNote_save.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/widget_interaction.h"
#include "recv_windows_fixture.h"

namespace {

class BillTest : public RecvWindowsTest {
 protected:
  void SetUp() override {
    RecvWindowsTest::SetUp();
    // Two receipt-side bills share the prefix "A-": the full number A-1 finds one bill, while "A-"
    // matches both and needs the picker.
    exec(QStringLiteral(
        "INSERT INTO billnote (code, ocode, part, type, amount, publisher, expiredate, bigo)"
        " VALUES ('A-1', 1, 1, 1, 1500000, '오닐', '2027-03-31', '배서'),"
        " ('A-2', 1, 1, 1, 20000, '한빛', '2027-01-31', '')"));
  }
  // Panels 0 to 3 show amount, due date, issuer and memo, going by the expected strings: the
  // amount has a trailing space, issuer and memo a leading one.
  static QStringList notePanels(QWidget* w) {
    QStringList texts;
    for (int i = 0; i < 4; ++i) texts << caption(w, QStringLiteral("pnlNoteInfo(%1)").arg(i));
    return texts;
  }
  // Enter in field 6 starts the lookup of whatever number was typed.
  static void enterNumber(FrmSlip_recv* w, const QString& number) {
    type(w, 6, number);
    QTest::keyClick(field(w, 6), Qt::Key_Return);
  }
};

TEST_F(BillTest, ANumberIsLookedUpAndABillOfSeveralIsPicked) {
  FrmSlip_recv* w = openSlip(1, 1, QStringLiteral("000001"));
  showSlip();
  type(w, 2, QStringLiteral("20000"));
  chooseMeans(w, 2);
  // A-1 matches exactly, so no picker opens and focus moves to the save button.
  enterNumber(w, QStringLiteral("A-1"));
  EXPECT_EQ(field(w, 6)->text(), QStringLiteral("A-1"));
  EXPECT_EQ(notePanels(w), (QStringList{"1,500,000 ", "2027-03-31", QStringLiteral(" 오닐"),
                                        QStringLiteral(" 배서")}));
  EXPECT_TRUE(control<QWidget>(w, QStringLiteral("btnSave"))->hasFocus());
  // Enter again while the bill is shown looks nothing up.
  QTest::keyClick(field(w, 6), Qt::Key_Return);
  EXPECT_TRUE(shown.isEmpty());
  // Typing changes the number: the bill shown is forgotten.
  field(w, 6)->setFocus();
  QTest::keyClick(field(w, 6), Qt::Key_Backspace);
  EXPECT_EQ(notePanels(w), (QStringList{"", "", "", ""}));

  // Queued before the partial number so that the picker gets this script: of its two rows, row 2
  // (A-2) is taken with Enter.
  then([](QDialog* d) {
    EXPECT_EQ(gridRows(d), 2);
    d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->setActiveCell(2, 1);
    d->findChild<QWidget*>(QStringLiteral("spList"))->setFocus();
    press(d, Qt::Key_Return);
  });
  enterNumber(w, QStringLiteral("A-"));
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmBNote_sel")});
  EXPECT_EQ(field(w, 6)->text(), QStringLiteral("A-2"));
  EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(0)")), QStringLiteral("20,000 "));
  // The picked number is stored as the receipt's subcode, and the save raises no message box.
  ASSERT_TRUE(w->Save());
  EXPECT_EQ(value(QStringLiteral("SELECT subcode FROM receive")).toString(), QStringLiteral("A-2"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(BillTest, ANewBillNeedsThePartnerFirst) {
  exec(QStringLiteral("DELETE FROM billnote"));
  FrmSlip_recv* w = openSlip(1, 0);
  showSlip();
  chooseMeans(w, 4);
  // Yes to the register question, but with no partner picked the slip only warns and sends focus
  // to the partner box, opening no editor.
  seam.answer(vbYes);
  enterNumber(w, QString());
  // Without a number only the question itself.
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("어음을 신규등록하시겠습니까?"),
                                          QStringLiteral("먼저 거래처를 선택해 주세요.")}));
  EXPECT_TRUE(cust(w)->nameBox()->hasFocus());
  EXPECT_TRUE(shown.isEmpty());

  // A household cheque of a payment is recorded as given out, of its kind.
  pickPartner(w, QStringLiteral("000002"));
  type(w, 2, QStringLiteral("5000"));
  seam.answer(vbYes);
  // For a payment, means 4 opens the editor with subtype 0 and bill type 3; F2 stores part 0, type
  // 3 and the slip's partner.
  then([](QDialog* d) {
    auto* e = static_cast<FrmBNote_save*>(d);
    EXPECT_TRUE(e->optNoteSubType(0)->isChecked());
    EXPECT_EQ(e->cboType()->code().toInt(), 3);
    type(d, kBNoteNumber, QStringLiteral("가계-9"));
    press(d, Qt::Key_F2);
  });
  enterNumber(w, QString());
  EXPECT_EQ(field(w, 6)->text(), QStringLiteral("가계-9"));
  EXPECT_TRUE(control<QWidget>(w, QStringLiteral("btnSave"))->hasFocus());
  EXPECT_EQ(value(QStringLiteral("SELECT part || ' ' || type || ' ' || ccode FROM billnote"
                                 " WHERE code = ?"),
                  {QStringLiteral("가계-9")}),
            QStringLiteral("0 3 000002"));

  // The editor closed without saving: back to the number.
  seam.answer(vbYes);
  // Closing the editor leaves the number field focused and records nothing, so billnote still
  // holds only 가계-9.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  enterNumber(w, QStringLiteral("X-1"));
  EXPECT_TRUE(field(w, 6)->hasFocus());
  EXPECT_EQ(count(QStringLiteral("billnote")), 1);
}

TEST_F(BillTest, AStoredBillSlipChangesItsBillOnPaper) {
  RecvRow r = row("000001", 1500000, 0, kCashBill);
  r.subcode = QStringLiteral("A-1");
  // A stored receipt of 1,500,000 paid by bill A-1; mode 2 with its code opens it for change, as
  // the title check shows.
  const qint64 code = insert(1, r);
  FrmSlip_recv* w = openSlip(2, 1, QString::number(code));
  showSlip();
  EXPECT_EQ(field(w, 6)->text(), QStringLiteral("A-1"));
  EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(0)")), QStringLiteral("1,500,000 "));
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("어음(수표) - 『수정』"));
    type(d, kBNoteMemo, QStringLiteral("연장"));
    press(d, Qt::Key_F2);
  });
  // The edit button opens the bill editor in change mode; once saved, the new memo shows in panel
  // 3 and focus goes to save.
  click(w, QStringLiteral("bntEditBNote"));
  EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(3)")), QStringLiteral(" 연장"));
  EXPECT_TRUE(control<QWidget>(w, QStringLiteral("btnSave"))->hasFocus());
  // Moved to another day, the slip takes its bill along.
  exec(QStringLiteral("UPDATE billnote SET dealdate = '2026-12-10' WHERE code = 'A-1'"));
  w->hdField(0)->setText(QStringLiteral("2026-12-11"));
  ASSERT_TRUE(w->Save());
  EXPECT_EQ(billDate(QStringLiteral("A-1")), QStringLiteral("2026-12-11"));
}

// The question as the program shows it, through the desktop's boxes.
TEST_F(BillTest, TheQuestionForANumberNotFound) {
  WidgetInteraction windows;
  // Real desktop boxes replace the scripted seam; the seam returned here is put back at the end so
  // later code talks to the script again.
  Interaction* scripted = InstallSeam(&windows);
  FrmSlip_recv* w = openSlip(1, 1, QStringLiteral("000001"));
  showSlip();
  chooseMeans(w, 2);
  QString asked;
  // A zero-interval timer polls until the modal box is visible, then stops itself, keeps the text,
  // takes a screenshot and presses Escape, which declines to register.
  auto* timer = new QTimer(w);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [&asked, timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer->stop();
    asked = box->text();
    shot(box, QStringLiteral("bill_question_box"));
    QTest::keyClick(box, Qt::Key_Escape);
  });
  timer->start();
  enterNumber(w, QStringLiteral("Z-9"));
  InstallSeam(scripted);
  EXPECT_TRUE(asked.contains(QStringLiteral("『Z-9』와 동일한 어음을 찾을 수 없습니다.")));
  EXPECT_TRUE(asked.contains(QStringLiteral("어음을 신규등록하시겠습니까?")));
  // Declined, so no editor window opened.
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
