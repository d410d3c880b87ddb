#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The vehicle picker "운행차량 검색": the session place's vehicles matching
// a typed car number, driver or remark, by car number. It adds and changes
// vehicles too. Its Result is the code, U+0000 and the car number.
// SelectDelCar and the vehicle find boxes run it.
class FrmDCar_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmDCar_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 a vehicle was added (a new last row), any
  // other the active row's vehicle changed.
  Q_INVOKABLE void SyncUpdateDCar(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
