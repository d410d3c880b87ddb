#pragma once

#include "masterdata/ui/MasterPickForm.h"

class QRadioButton;

// The settlement-means picker "결제구분 선택/관리" of the cash book: cash,
// the session place's bank accounts and the credit cards, filtered by type
// (optGubun: 현금, 통장, 카드, 전체). It only chooses and is shown whatever
// the count: FindRecords lists (one match is taken into Result at once).
// Result is the code, a blank, the type (1 cash, 2 bank account, 3 card),
// a blank and the name, which may itself hold blanks.
class FrmSTL_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmSTL_sel(QWidget* parent = nullptr);

  // 0 현금, 1 통장, 2 카드, 3 전체 (chosen when the picker opens).
  QRadioButton* optGubun(int index) const;

 protected:
  GridRows pickRows(const PickSearch& search, const RowLimit& limit) override;

 private:
  QRadioButton* m_optGubun[4];
};
