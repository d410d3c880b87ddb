#pragma once

#include <QList>
#include <QString>

#include "common/ui/forms.h"

class CodeCombo;
class DateField;
class QLabel;
class QRadioButton;
class TextField;

// "납품처리": one order line delivered in full or in part. The dialog shows
// the line; the user types the quantity delivered (above 0 and at most the
// line's), picks the warehouse and decides what becomes of the rest: 완납
// (nothing left), 취소 (cancelled), 보관 (kept as a new order without a due
// date) or 연기 (postponed to a date as a new order). OK writes it all in one
// transaction (DeliverOrderLine): on a refusal or failure nothing stays
// and the dialog stays open, so that OK again makes exactly one delivery.
//
// The order editor opens it from a line's "미납" button:
//
//   FrmSlip_ordsub sub(this);
//   sub.InitForm(side);
//   sub.DispRec(ordno, seq);
//   ShowModal(&sub);
//   sub.Result()  // "" nothing done; else the state digit, a blank and the
//                 // rest in plain digits: "3 7" (보관, 7 kept), "1 0"
class FrmSlip_ordsub : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmSlip_ordsub(QWidget* parent = nullptr);

  // The trade side (0 purchase order, 1 sales order) of the opener. The
  // delivery itself takes the side the stored order has.
  void InitForm(int busimode) { m_busimode = busimode; }
  // Shows line `seq` of order `ordno`; a line that is not there leaves the
  // window empty.
  void DispRec(int ordno, int seq);
  QString Result() const { return m_result; }

  void btnOK_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void quantityLeft();  // the rest and the options it allows
  void optionChosen();  // the postponement date only for 연기
  double remainder() const;
  int chosenState() const;

  int m_busimode = 1;
  QString m_result;
  int m_ordNo = 0;
  int m_seq = 0;
  double m_ordqnt = 0;
  QString m_deliveryDate;
  QList<QLabel*> m_lblField;
  TextField* m_txtDelQnt;
  CodeCombo* m_cmbSHouse;
  QList<QRadioButton*> m_option;
  QLabel* m_lblRemaind;
  DateField* m_hdDate;
};
