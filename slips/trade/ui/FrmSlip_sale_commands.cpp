#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_panel.h"
#include "slips/trade/ui/FrmSlip_sale.h"
#include "tools/ui/standby_calls.h"

using namespace slip;

QString FrmSlip_sale::workMonth() const { return btnDate->text(); }

void FrmSlip_sale::setWorkMonth(const QString& month) { btnDate->setText(month); }

void FrmSlip_sale::cmdMoveMon_Click(int index) {
  const QString month = MoveMonth(workMonth(), index == 0 ? -1 : 1);
  setWorkMonth(month);
  // A day the new month lacks becomes its last day.
  m_sCurDay = DayInMonth(month, m_sCurDay);
  // The listing reads the sums of that day too.
  Refresh_Sheet();
}

void FrmSlip_sale::btnDate_Click() {
  m_sCurDay = DayInMonth(workMonth(), m_sCurDay);
  MonthView1->setSelectedDate(
      QDate::fromString(workMonth() + QLatin1Char('-') + m_sCurDay, QStringLiteral("yyyy-MM-dd")));
  // Centred under the date button.
  const QPoint below = btnDate->mapTo(this, QPoint(0, btnDate->height()));
  MonthView1->move(qMax(0, below.x() - (MonthView1->width() - btnDate->width()) / 2),
                   below.y() + TwipsToPx(30));
  MonthView1->show();
  MonthView1->raise();
  MonthView1->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::hideCalendar() {
  if (!MonthView1->isVisible()) return;
  MonthView1->hide();
}

void FrmSlip_sale::MonthView1_DateClick() {
  const QDate date = MonthView1->selectedDate();
  hideCalendar();
  if (!date.isValid()) return;
  const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
  m_sCurDay = text.right(2);
  sheet::Sheet& s = spList->sheet();
  if (s.rows() > 0 && s.activeRow() == s.rows()) s.setText(s.rows(), kColDay, m_sCurDay);
  if (optListDay[1]->isChecked() && text.left(7) == workMonth()) {
    spList->setFocus(Qt::OtherFocusReason);
    return;
  }
  setWorkMonth(text.left(7));
  // The listing reads the sums of that day too.
  Refresh_Sheet();
}

void FrmSlip_sale::optListDay_Click(int index) {
  if (!isVisible()) return;
  WriteSetting(Setting::SlipListMonth, QString::number(index));
  Refresh_Sheet();
}

void FrmSlip_sale::todayMonth() {
  const QString today = Seam().today().toString(QStringLiteral("yyyy-MM"));
  if (workMonth() == today) return;
  btnDate->setFocus(Qt::ShortcutFocusReason);
  setWorkMonth(today);
  m_sCurDay = DayInMonth(today, m_sCurDay);
  Refresh_Sheet();
}

void FrmSlip_sale::newCustomer() {
  fbCust->setText(QString());
  fbCust->setFocus(Qt::ShortcutFocusReason);
}

void FrmSlip_sale::chkHideSum_Click() {
  if (!isVisible()) return;
  const bool hidden = chkHideSum->isChecked();
  WriteSetting(Setting::SlipHideSum, hidden ? QStringLiteral("1") : QStringLiteral("0"));
  if (!hidden) {
    RefreshSum(GetSlipDate(-2), false);
    return;
  }
  sheet::Sheet& s = spSum->sheet();
  for (int row : {1, 2})
    for (int col : {3, 5, 7}) s.setText(row, col, QString());
}

void FrmSlip_sale::fbCust_FindComplete(bool Succ) {
  if (!Succ) {
    // The text changed or nothing was taken: no customer, no lines.
    spList->sheet().setRows(0);
    txtMemo->clear();
    ClearCurStock();
    DispCustInfo();
    return;
  }
  showMemoFlag();
  DispCustInfo();
  const TradeStop stop =
      CheckTradeStop(int(pnlInfo[4]->caption().toInt()), g_sUCode, m_iAllowTStop);
  if (stop == TradeStop::Refused) {
    MsgInfo(TradeStopText(fbCust->text()));
    // Emptying the box drops the customer (and its panel) again.
    fbCust->setText(QString());
    fbCust->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The customer was just found: a day without lines is the new slip the
  // user came to type, not a second search that found nothing.
  listLines(false);
  if (stop == TradeStop::AdminAllowed) {
    MsgInfo(TradeStopAdminText(fbCust->text()));
    spList->setFocus(Qt::OtherFocusReason);
  }
  if (hcmbSHouse->count() > 1) hcmbSHouse->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::fbUser_FindComplete(bool Succ) {
  const QString ccode = fbCust->code();
  if (!Succ || ccode.isEmpty()) return;
  if (MsgYesNo(ChangeChargeQuestion(fbCust->text(), fbUser->text()), QStringLiteral("담당자 변경"),
               true) != vbYes)
    return;
  const int changed = ChangeCharge(ccode, fbUser->code());
  if (changed > 0)
    MyFloatMsg(QStringLiteral("담당자가 변경되었습니다."), 500, 1);
  else if (changed == 0)
    MsgInfo(SaveFailedText());
}

bool FrmSlip_sale::InputFromSeeID(const QString& Telno) {
  // Only into the customer box where the user stands; a call taken off the
  // stand-by list is taken only then, so that none is lost.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || (focus != fbCust && !fbCust->isAncestorOf(focus))) return false;
  const QString number = Telno.isEmpty() ? PopStandbyCall() : Telno;
  if (number.isEmpty()) return false;
  fbCust->setText(number);
  try {
    fbCust->ProcFind();
  } catch (const DbException& e) {
    // Shown here: the caller is the caller-ID device's signal.
    ShowFormError(e.info(), QStringLiteral("InputFromSeeID"), objectName());
  }
  return true;
}

void FrmSlip_sale::takeWaitingCall() {
  if (fbCust->nameBox()->hasFocus()) InputFromSeeID(QString());
}
