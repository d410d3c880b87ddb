#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The staff picker "담당자 검색": the visible users (`hidden = 0`) matching a
// typed word, by name and code, for every staff find box (SelectCharge).
// Its edit button opens only what the session may change: the
// administrator any user, any other user his own record alone.
class FrmLUser_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmLUser_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 a user was added (a new last row), 2 the
  // active row's user was changed.
  Q_INVOKABLE void SyncUpdateLUser(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
