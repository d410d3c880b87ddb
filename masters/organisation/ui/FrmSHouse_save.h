#pragma once

#include "masterdata/ui/NumberedEditForm.h"

// The warehouse editor "창고 추가, 수정": one `storehouse` row, opened by the
// warehouse list and the warehouse picker. A new warehouse is stored with
// its stock rows at every place in the same save. Its callback is
// SyncUpdateSHouse.
class FrmSHouse_save : public NumberedEditForm {
  Q_OBJECT

 public:
  explicit FrmSHouse_save(QWidget* parent = nullptr);
};
