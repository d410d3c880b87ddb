#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The business-place picker "사업장(지점) 검색": the visible places
// (`hidden = 0`) matching a typed word, by name, representative and code.
class FrmOffice_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmOffice_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 a place was added (a new last row), 2 the
  // active row's place was changed.
  Q_INVOKABLE void SyncUpdateBPlace(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
