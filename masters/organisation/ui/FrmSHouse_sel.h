#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The warehouse picker "창고 검색": the visible warehouses (`hidden = 0`)
// matching a typed word, by name and code. SelectSHouse opens it for the
// warehouse cells of the stock-move, production and dispatch grids.
class FrmSHouse_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmSHouse_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 a warehouse was added (a new last row), 2 the
  // active row's warehouse was changed.
  Q_INVOKABLE void SyncUpdateSHouse(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
