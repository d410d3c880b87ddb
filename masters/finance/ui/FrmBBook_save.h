#pragma once

#include "masterdata/ui/NumberedEditForm.h"

// The bank-account editor "은행계좌 추가, 수정": one `bankbook` row, opened
// by the account list and picker and, to register an account on the spot,
// by the receipt and payment slip. After each save it calls its opener's
// SyncUpdateBBook(Frm, eUpdateMode), which reads the account from fields
// 0 (code), 1 (number), 2 (bank), 3 (account name) and 13 (memo).
class FrmBBook_save : public NumberedEditForm {
  Q_OBJECT

 public:
  explicit FrmBBook_save(QWidget* parent = nullptr);
};
