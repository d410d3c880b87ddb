#pragma once

#include "masterdata/ui/MasterPickForm.h"

class QCheckBox;

// The customer picker "거래처 검색": the visible customers of the session's
// business place matching a typed code, name, short name or telephone
// number, on the trade sides of the caller's filter (FindRecords' second
// argument: "0" suppliers and both sides, "1" customers and both sides,
// "2" all). Result is the chosen customer's code, U+0000 and company name,
// whichever name column is shown. A customer added here starts on the
// filter's side.
class FrmCust_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmCust_sel(QWidget* parent = nullptr);

  // The editor's callback: 1 a customer was added (a new last row, whatever
  // its side), 2 the active row's customer was changed.
  Q_INVOKABLE void SyncUpdateCust(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }

  QCheckBox* chkViewCName() const { return m_chkViewCName; }
  // The trade-side filter FindRecords was given, as a whole number.
  int sideFilter() const;

 protected:
  QVariant editorPreset(int mode) const override;

 private:
  QCheckBox* m_chkViewCName;
};
