#pragma once

#include "masterdata/ui/MasterListForm.h"

// The vehicle list "운행차량 관리": the session place's vehicles by car
// number, searched, added, changed and deleted through the vehicle editor,
// printed as "운행차량 리스트" and exported. The record count counts the
// vehicles of every place; a place without vehicles opens the editor at
// once. Its menu item shows while delivery vehicles are switched on.
class FrmDCar_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmDCar_admin(QWidget* parent = nullptr);

  // The editor's callback: 1 a vehicle was added (a new last row, until
  // the next query sorts it), any other the active row's vehicle changed.
  Q_INVOKABLE void SyncUpdateDCar(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
