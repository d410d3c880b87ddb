#pragma once

#include <QString>

#include "common/ui/forms.h"

class QCheckBox;
class TextField;

// "발주서 발행": prints one stored purchase order ("발주서") into the
// preview. The order editor creates it, sets OrdNo and the order's memo,
// and shows it modally; the dialog stays open after printing, so that the
// order can go out again with other settings, until it is closed.
//
// The reference line ("발주서_참조") and the price switch ("발주서_단가인쇄")
// are kept for the next order; the memo is the order's own and is never
// kept.
class FrmPrn_OrdBookopt : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmPrn_OrdBookopt(QWidget* parent = nullptr);

  void setOrdNo(int ordno) { m_ordNo = ordno; }
  int OrdNo() const { return m_ordNo; }
  void setMemo(const QString& memo);

  void PrintOrder();  // btnPrint, F7

 private:
  int m_ordNo = 0;
  TextField* m_txtReference;
  TextField* m_txtMemo;
  QCheckBox* m_chkPrnPrice;
  QString m_savedReference;
};
