// The stock-adjustment dialog as the stock report opens it: SetFormMode,
// typed fields, F2 or 닫기, the callback on the opener.
#include <QApplication>
#include <QTest>
#include <functional>

#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/ui/late_call.h"
#include "samples_window_fixture.h"
#include "slips/samples/ui/FrmSlip_invn.h"

namespace {

// An opener as the stock report is: called back after each save, it reads
// what the dialog holds at that moment.
class Opener : public QWidget {
  Q_OBJECT

 public:
  // The dialog reaches this method by name after each save, which is why it is Q_INVOKABLE. It
  // records "mode|date|warehouse|quantity|cost" as the dialog's fields show them at that moment.
  // For example, a new -3 at 1100 in warehouse 2 gives "1|2026-12-12|2|-3|1,100", with the cost
  // shown grouped.
  Q_INVOKABLE void SyncUpdateInvnEdit(QWidget* Frm, int eUpdateMode) {
    auto* dialog = qobject_cast<FrmSlip_invn*>(Frm);
    ASSERT_TRUE(dialog);
    calls << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(eUpdateMode)
                 .arg(dialog->hdField(0)->text(), dialog->hcmbSHouse()->code().toString(),
                      dialog->htField(0)->text(), dialog->htField(1)->text());
  }
  // One entry per callback, in the order the dialog made them.
  QStringList calls;
};

// An opener of another kind, which has no such method.
class Stranger : public QWidget {
  Q_OBJECT
};

class AdjustmentDialogTest : public SamplesWindowTest {
 protected:
  void SetUp() override {
    SamplesWindowTest::SetUp();
    // Months up to 2026-11 are closed for every case in this fixture.
    WriteSetting(Setting::LockMon, QStringLiteral("202611"));
    // No message box may appear while a write transaction is open.
    seam.onBox = [](const ScriptedSeam::Box&) { EXPECT_EQ(txLevel(), 0); };
  }
  // Inserts the row directly at place 1 and returns its generated code. It posts no stock, so each
  // case sets the stock it expects by hand.
  static qint64 stored(const char* date, int scode, double qnt) {
    return GetSQLValue(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt,"
                                      " price, bigo) VALUES (?, 1, ?, 'P00001', ?, 1000, '실사')"
                                      " RETURNING code"),
                       {QLatin1String(date), scode, qnt})
        .toLongLong();
  }
  // Works like the stored-adjustment listing but leaves out the place:
  // "date|warehouse|product|quantity|price|remark".
  static QString adjustments() {
    QStringList rows;
    DbQuery q(
        QStringLiteral("SELECT dealdate, scode, pcode, qnt, price, bigo FROM invn_edit"
                       " ORDER BY code"));
    while (q.next())
      rows << QStringList{q.text(0),
                          QString::number(qint64(q.number(1))),
                          q.text(2),
                          NumberToText(q.number(3)),
                          NumberToText(q.number(4)),
                          q.text(5)}
                  .join(QLatin1Char('|'));
    return rows.join(QLatin1Char(' '));
  }
};

struct Case {
  const char* name;
  std::function<qint64()> setup;  // an adjustment stored first, its code (0 none)
  // Mode 1 opens on a product code and mode 2 on a stored adjustment's code. SetFormMode is called
  // that way below.
  int mode;                       // 1 new (of P00001), 2 the stored one
  // Runs while the dialog is shown modally. Field index 0 is the quantity, 1 the cost and 2 the
  // remark, as htField(0..2) shows them.
  std::function<void(QDialog*)> user;
  bool saved;
  QStringList boxes;
  const char* rows;
  const char* stocks;
  QStringList calls;
};

// Each case starts from a stock of 10 in warehouse 1. When the case stores +5, that 5 is part of
// the 10.
TEST_F(AdjustmentDialogTest, TheDialogSavesPostsAndCallsItsOpenerBack) {
  // Stock as it stands before each case, a stored adjustment included: 10
  // in warehouse 1, none in 2.
  const auto plus5 = [] { return stored("2026-12-10", 1, 5); };
  const Case cases[] = {
      {"a new adjustment of -3 in warehouse 2",
       nullptr,
       1,
       [](QDialog* d) {
         auto* dialog = static_cast<FrmSlip_invn*>(d);
         dialog->hcmbSHouse()->selectCode(2);
         WindowDriver::type(d, 0, QStringLiteral("-3"));
         WindowDriver::type(d, 1, QStringLiteral("1100"));
         WindowDriver::type(d, 2, QStringLiteral("파손 'A'"));
         WindowDriver::press(d, Qt::Key_F2);
       },
       true,
       {},
       "2026-12-12|2|P00001|-3|1100|파손 'A'",
       "1/1/P00001=10 1/2/P00001=-3",
       {QStringLiteral("1|2026-12-12|2|-3|1,100")}},
      {"+5 changed to +2",
       plus5,
       2,
       [](QDialog* d) {
         // 10 - 5 + 2 = 7: the stored +5 is taken back before the +2 is posted.
         WindowDriver::type(d, 0, QStringLiteral("2"));
         // Saves with the button, where the other cases press F2.
         WindowDriver::click(d, QStringLiteral("btnSave"));
       },
       true,
       {},
       "2026-12-10|1|P00001|2|1000|실사",
       "1/1/P00001=7",
       {QStringLiteral("2|2026-12-10|1|2|1,000")}},
      {"+5 moved to warehouse 2 as +2",
       plus5,
       2,
       [](QDialog* d) {
         static_cast<FrmSlip_invn*>(d)->hcmbSHouse()->selectCode(2);
         WindowDriver::type(d, 0, QStringLiteral("2"));
         // Warehouse 1 keeps 10 - 5 = 5, and warehouse 2 gets the +2.
         WindowDriver::press(d, Qt::Key_F2);
       },
       true,
       {},
       "2026-12-10|2|P00001|2|1000|실사",
       "1/1/P00001=5 1/2/P00001=2",
       {QStringLiteral("2|2026-12-10|2|2|1,000")}},
      {"a zero quantity",
       nullptr,
       1,
       [](QDialog* d) {
         WindowDriver::type(d, 0, QStringLiteral("0"));
         WindowDriver::press(d, Qt::Key_F2);
       },
       false,
       {QStringLiteral("[조정수량]은(는) 필수 입력 사항입니다.")},
       "",
       "1/1/P00001=10",
       {}},
      {"an empty quantity",
       nullptr,
       1,
       [](QDialog* d) {
         // An empty quantity is refused with the same box as 0.
         WindowDriver::type(d, 0, QString());
         WindowDriver::press(d, Qt::Key_F2);
       },
       false,
       {QStringLiteral("[조정수량]은(는) 필수 입력 사항입니다.")},
       "",
       "1/1/P00001=10",
       {}},
      {"a new date in the closed month",
       nullptr,
       1,
       [](QDialog* d) {
         static_cast<FrmSlip_invn*>(d)->hdField(0)->setText(QStringLiteral("2026-11-30"));
         WindowDriver::type(d, 0, QStringLiteral("4"));
         WindowDriver::press(d, Qt::Key_F2);
       },
       false,
       {QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.")},
       "",
       "1/1/P00001=10",
       {}},
      {"an adjustment of the closed month",
       [] { return stored("2026-11-15", 1, 5); },
       2,
       [](QDialog* d) {
         // The stored date 2026-11-15 is closed, so even moving the adjustment to December is
         // refused.
         static_cast<FrmSlip_invn*>(d)->hdField(0)->setText(QStringLiteral("2026-12-01"));
         WindowDriver::type(d, 0, QStringLiteral("1"));
         WindowDriver::press(d, Qt::Key_F2);
       },
       false,
       {QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.")},
       "2026-11-15|1|P00001|5|1000|실사",
       "1/1/P00001=10",
       {}},
      {"closing writes nothing",
       nullptr,
       1,
       [](QDialog* d) {
         WindowDriver::type(d, 0, QStringLiteral("4"));
         // Closing after typing writes nothing and makes no callback.
         WindowDriver::click(d, QStringLiteral("btnClose"));
       },
       false,
       {},
       "",
       "1/1/P00001=10",
       {}},
      {"an adjustment that is not there",
       [] { return qint64(99); },
       2,
       [](QDialog* d) {
         // No adjustment has code 99. Loading leaves the fields cleared, and the save then fails
         // with a box while the dialog stays open.
         auto* dialog = static_cast<FrmSlip_invn*>(d);
         // Left as cleared at loading.
         EXPECT_EQ(dialog->lblPInfo(0)->caption(), QString());
         EXPECT_EQ(dialog->htField(0)->text(), QStringLiteral("0"));
         WindowDriver::type(d, 0, QStringLiteral("4"));
         WindowDriver::press(d, Qt::Key_F2);
       },
       false,
       {QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")},
       "",
       "1/1/P00001=10",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec(QStringLiteral("DELETE FROM invn_edit"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    exec(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES"
                       " (1, 1, 'P00001', 10)"));
    // Runs before the dialog exists, so the stored row is there when SetFormMode loads it.
    const qint64 code = c.setup ? c.setup() : 0;
    // Only the boxes and notices of this case are compared.
    seam.clear();
    Opener opener;
    bool open = true;
    // Queued before ShowModal, this runs once the dialog is up. Whether the dialog is still
    // visible afterwards tells a refusal from a close.
    then([&](QDialog* d) {
      c.user(d);
      open = d->isVisible();
    });
    FrmSlip_invn dialog;
    dialog.SetFormMode(c.mode, &opener,
                       c.mode == 1 ? QStringLiteral("P00001") : QString::number(code));
    ShowModal(&dialog);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.saved);
    // A refusal leaves the dialog open; only a save or 닫기 closes it.
    EXPECT_EQ(open, !c.saved && !QString::fromUtf8(c.name).startsWith(QLatin1String("closing")));
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(adjustments(), QString::fromUtf8(c.rows));
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    EXPECT_EQ(opener.calls, c.calls);
    EXPECT_EQ(seam.notices.contains(QStringLiteral("자료가 저장되었습니다.")), c.saved);
    // Every save, refusal and failure leaves no transaction open.
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(AdjustmentDialogTest, ItShowsTheProductAndLoadsAStoredAdjustment) {
  FrmSlip_invn fresh;
  // No opener is given here, so no callback is expected.
  fresh.SetFormMode(1, nullptr, QStringLiteral("P00002"));
  EXPECT_EQ(fresh.windowTitle(), QStringLiteral("재고조정 - 『신규입력』"));
  EXPECT_EQ(fresh.lblPInfo(0)->caption(), QStringLiteral("P00002"));
  EXPECT_EQ(fresh.lblPInfo(1)->caption(), QStringLiteral("복사지(10kg)"));
  // The new dialog starts with the same date the new adjustments above were stored with, warehouse
  // 1, quantity and cost 0, and an empty remark.
  EXPECT_EQ(fresh.hdField(0)->text(), QStringLiteral("2026-12-12"));
  EXPECT_EQ(fresh.hcmbSHouse()->code().toInt(), 1);
  EXPECT_EQ(fresh.htField(0)->text(), QStringLiteral("0"));
  EXPECT_EQ(fresh.htField(1)->text(), QStringLiteral("0"));
  EXPECT_EQ(fresh.htField(2)->text(), QString());
  // As the report prepares it: the row's warehouse and cost, both fixed.
  fresh.hcmbSHouse()->selectCode(2);
  fresh.htField(1)->setValue(1200);
  fresh.hcmbSHouse()->setEnabled(false);
  fresh.htField(1)->setEnabled(false);
  then([](QDialog* d) {
    WindowDriver::type(d, 0, QStringLiteral("6"));
    shot(d, QStringLiteral("adjustment_new"));
    WindowDriver::press(d, Qt::Key_F2);
  });
  ShowModal(&fresh);
  // The cost set by the report is stored even though the user could not change it. The remark
  // stays empty.
  EXPECT_EQ(adjustments(), QStringLiteral("2026-12-12|2|P00002|6|1200|"));
  EXPECT_EQ(stocks(), QStringLiteral("1/2/P00002=6"));

  const qint64 code = stored("2026-12-10", 2, -4);
  FrmSlip_invn change;
  change.SetFormMode(2, nullptr, QString::number(code));
  EXPECT_EQ(change.windowTitle(), QStringLiteral("재고조정 - 『수정』"));
  EXPECT_EQ(change.lblPInfo(0)->caption(), QStringLiteral("P00001"));
  EXPECT_EQ(change.lblPInfo(1)->caption(), QStringLiteral("볼펜"));
  EXPECT_EQ(change.hdField(0)->text(), QStringLiteral("2026-12-10"));
  EXPECT_EQ(change.hcmbSHouse()->code().toInt(), 2);
  EXPECT_EQ(change.htField(0)->text(), QStringLiteral("-4"));
  // A stored cost is shown grouped, with a comma.
  EXPECT_EQ(change.htField(1)->text(), QStringLiteral("1,000"));
  EXPECT_EQ(change.htField(2)->text(), QStringLiteral("실사"));
  change.show();
  // Saves an image of the loaded dialog under this name.
  shot(&change, QStringLiteral("adjustment_change"));
}

// The opener is named as the stock report is, but has no SyncUpdateInvnEdit method.
TEST_F(AdjustmentDialogTest, AnOpenerWithoutTheCallbackIsReported) {
  QStringList faults;
  SetMissingCallHook([&](const QString& what) { faults << what; });
  Stranger stranger;
  stranger.setObjectName(QStringLiteral("FrmRPT_invn"));
  FrmSlip_invn dialog;
  dialog.SetFormMode(1, &stranger, QStringLiteral("P00001"));
  then([](QDialog* d) {
    WindowDriver::type(d, 0, QStringLiteral("1"));
    WindowDriver::press(d, Qt::Key_F2);
  });
  ShowModal(&dialog);
  // Puts back the hook that fails the test, so later tests still catch a missing callback.
  SetMissingCallHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
  // Saved all the same; the fault is the program's, told where it is seen.
  EXPECT_EQ(adjustments(), QStringLiteral("2026-12-12|1|P00001|1|0|"));
  EXPECT_EQ(
      faults,
      QStringList{QStringLiteral("FrmRPT_invn has no method SyncUpdateInvnEdit(QWidget*,int)")});
}

}  // namespace

#include "adjustment_dialog_test.moc"
