#pragma once

#include "masterdata/ui/MasterEditForm.h"

class CodeCombo;

// The account editor "계정등록 및 수정": one income or expense account,
// opened by the account picker. It has no AddedRec; after each save it
// calls its opener's SyncUpdateACNT(code, name, gubun, eUpdateMode) with
// the values: the account's code, its name, its section (0 income, 1
// expense) and its mode. A new account takes the code the database gives.
class FrmAcnt_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmAcnt_save(QWidget* parent = nullptr);

  // "수입" (0), "지출" (1): the index is the section.
  CodeCombo* cboGubun() const { return m_cboGubun; }
  // The code of the account in hand: 0 for a new one until it is saved.
  qint64 code() const { return m_code; }

  void ClearFields() override;

 protected:
  // Also hides and clears the continue box: an edit saves one account.
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  void callBack(QObject& caller, int mode) override;

 private:
  CodeCombo* m_cboGubun;
  qint64 m_code = 0;
};
