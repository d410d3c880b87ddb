#pragma once

#include "masterdata/ui/MasterListForm.h"

// The warehouse list "창고 관리": every `storehouse` row (hidden ones too)
// by name, searched, added, changed and deleted through the warehouse
// editor, printed as "창고 리스트" and exported.
class FrmSHouse_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmSHouse_admin(QWidget* parent = nullptr);

  // The editor's callback: 1 a warehouse was added (a new last row, until
  // the next query sorts it by name), 2 the active row's warehouse was
  // changed.
  Q_INVOKABLE void SyncUpdateSHouse(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
