#pragma once

#include "masterdata/ui/MasterListForm.h"

// The business-place list "사업장(지점) 관리": every `office` row (hidden
// ones too) by code, searched, added, changed and deleted through the
// place editor, printed as "사업장 목록" and exported.
class FrmOffice_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmOffice_admin(QWidget* parent = nullptr);

  // The editor's callback: 1 a place was added (a new last row), 2 the
  // active row's place was changed.
  Q_INVOKABLE void SyncUpdateBPlace(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }
};
