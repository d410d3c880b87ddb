#pragma once

#include "masterdata/ui/MasterListForm.h"

// The credit-card list "신용카드 관리": every card (hidden ones too) by
// name and code, without a search; added, changed and deleted through the
// card editor, printed as "신용카드 리스트" and exported.
class FrmCRCard_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmCRCard_admin(QWidget* parent = nullptr);

  // The editor's callback: 1 a card was added (a new last row, until the
  // next query sorts it), 2 the active row's card was changed.
  Q_INVOKABLE void SyncUpdateCRCard(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
