#pragma once

#include "masterdata/ui/DocPickForm.h"

// "임의발행한 계산서 검색": the picker of the direct-invoice window. It lists
// the invoices written directly at the session's business place for one
// side, one row an invoice with its sums and its smallest item ("볼트
// 외2건"), and hands back the chosen invoice's code.
class FrmTax_immd_sel : public DocPickForm {
  Q_OBJECT

 public:
  explicit FrmTax_immd_sel(QWidget* parent = nullptr);

  // 0 purchase invoices, 1 sales invoices; another side keeps the caption.
  void InitForm(int busimode);
  int side() const { return m_side; }

 private:
  int m_side = 1;
};
