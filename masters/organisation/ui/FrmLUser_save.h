#pragma once

#include "masterdata/ui/MasterEditForm.h"

class CodeCombo;

// The staff-user editor "사용자 추가, 수정": one `local_user` row, opened by
// the staff list, the staff picker and a staff find box that registers the
// typed login ID. Its callback is SyncUpdateLUser; the receiver reads the
// field array and the place shown in cmbBPlace.
//
// Only the administrator ("00") changes other users. Any other session, and
// the administrator on his own record, may change nothing but the password:
// the other inputs are disabled and the save writes the password alone, so
// the logged-in user's place (the session's) never changes under him.
class FrmLUser_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmLUser_save(QWidget* parent = nullptr);

  CodeCombo* cmbBPlace() const { return m_cmbBPlace; }
  // The name of the place chosen, as the lists show it.
  QString placeName() const;

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  bool codeOnLeave(QString& typedCode) override;
  QWidget* focusTarget(int field) const override;

 private:
  // Every input but the password disabled.
  void LockForNonAdmin();

  CodeCombo* m_cmbBPlace;
};
