#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The credit-card picker "신용카드 검색": the visible cards matching a typed
// code or name, without a row limit. A card is chosen with Enter or a
// double click; its Result is the code, U+0000 and the card's name.
class FrmCRCard_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmCRCard_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 a card was added (a new last row), 2 the
  // active row's card was changed.
  Q_INVOKABLE void SyncUpdateCRCard(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
