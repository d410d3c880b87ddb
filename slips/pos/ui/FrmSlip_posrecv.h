#pragma once

#include <QtGlobal>

#include "common/ui/forms.h"
#include "slips/pos/pos_settlement.h"

class CommandButton;
class QCheckBox;
class QComboBox;
class TextField;

// "입금 전표(POS용)": the payment of one saved counter deal, modal over the
// counter. The cashier types the amount handed over (htField(0)) or swipes
// or types a card (htField(1)) with its instalments, and finishes one of
// three ways: "확인" (the card approved first, the drawer opened when its
// box is ticked, the card slip printed), "간이    영수증" (cash, the simple
// receipt) or "현금    영수증" (cash, approved as a cash receipt). Each
// writes the deal's one receipt row and closes; a refusal or a failure
// leaves the window open as it was. What it does lives in PosSettlement;
// the window holds the fields, and disables card and amount while the
// terminal's answer binds them (locked()).
//
//   FrmSlip_posrecv recv(deal, this);
//   PositionFormAt(&recv, grid, 2, 3, 0, -gridHeight);
//   ShowModal(&recv);
//   if (recv.Succ()) …
class FrmSlip_posrecv : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmSlip_posrecv(const PosDeal& deal, QWidget* parent = nullptr);
  ~FrmSlip_posrecv() override;

  bool Succ() const { return m_settlement.Succ(); }
  qint64 savecode() const { return m_settlement.savecode(); }

  // 0 입금액, 1 카드번호, 2 받을금액, 3 거스름돈.
  TextField* htField(int index) const;
  QComboBox* cmbCardDiv() const { return m_cmbCardDiv; }
  QCheckBox* chkOpenCashDrawer() const { return m_chkOpenCashDrawer; }
  CommandButton* button(const QString& name) const;

  // The buttons.
  void btnOK_Click();
  void btnRcpt_Click();
  void btnCashRcpt_Click();
  void btnTermNo_Click();

 protected:
  // "취소" and the close box: PosSettlement::mayClose.
  bool queryUnload() override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void receivedEdited();
  void cardEdited();
  // After a way was tried: closed when it wrote the receipt, else the
  // fields as the settlement now allows.
  void finished();
  void showLock();

  PosSettlement m_settlement;
  TextField* m_htReceived;
  TextField* m_htCard;
  TextField* m_htDue;
  TextField* m_htChange;
  QComboBox* m_cmbCardDiv;
  QCheckBox* m_chkOpenCashDrawer;
  bool m_showing = false;  // the window writes its own fields
};
