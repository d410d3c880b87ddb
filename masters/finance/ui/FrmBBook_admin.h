#pragma once

#include "masterdata/ui/MasterListForm.h"

// The bank-account list "은행계좌 관리": the session place's accounts by
// bank and number, searched, added, changed and deleted through the
// account editor, printed as "계좌 리스트" and exported. The record count
// counts the accounts of every place. A place without accounts opens the
// editor at once.
class FrmBBook_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmBBook_admin(QWidget* parent = nullptr);

  // The editor's callback: 1 an account was added (a new last row, until
  // the next query sorts it), 2 the active row's account was changed.
  Q_INVOKABLE void SyncUpdateBBook(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
