#pragma once

#include "masterdata/ui/NumberedEditForm.h"

// The business-place editor "사업장(지점) 추가, 수정": one `office` row,
// opened by the place list, the place picker and, while place 1 still
// carries the sample database's name, by the main window at start. Its
// callback is SyncUpdateBPlace; saving the session's own place under a new
// name renames the session and the main window's place panel at once.
class FrmOffice_save : public NumberedEditForm {
  Q_OBJECT

 public:
  explicit FrmOffice_save(QWidget* parent = nullptr);
};
