#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The bank-account picker "은행계좌 검색": the session place's accounts
// matching a typed word. Its Result is the code, U+0000 and the account
// number (not a name).
class FrmBBook_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmBBook_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 an account was added (a new last row), 2 the
  // active row's account was changed.
  Q_INVOKABLE void SyncUpdateBBook(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
