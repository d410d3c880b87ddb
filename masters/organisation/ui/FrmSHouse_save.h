#pragma once

#include "common/ui/MasterEditForm.h"

// The warehouse editor "창고 추가, 수정": one `storehouse` row, opened by the
// warehouse list and the warehouse picker. A new warehouse is stored with
// its stock rows at every place in the same save. Its callback is
// SyncUpdateSHouse.
class FrmSHouse_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmSHouse_save(QWidget* parent = nullptr);

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  bool codeOnLeave(QString& typedCode) override;
};
