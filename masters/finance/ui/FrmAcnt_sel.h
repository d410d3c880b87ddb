#pragma once

#include "masterdata/ui/MasterPickForm.h"

class QRadioButton;

// The account picker "계정선택/관리" of the cash book: lists the income and
// expense accounts of a section (optGubun: 전체, 수입, 지출), adds, changes
// and deletes them, and hands back the one chosen. Its callers show it
// whatever the count: FindRecords only lists (one match is taken into
// Result at once), Result is the code, a blank and the name.
class FrmAcnt_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmAcnt_sel(QWidget* parent = nullptr);

  int FindRecords(const QString& sFWord, const QString& argument = QString()) override;

  // The editor's callback: 1 an account was added (a new last row), 2 the
  // active row's account was changed; the row is shown whatever section
  // is chosen, until the next listing.
  Q_INVOKABLE void SyncUpdateACNT(int code, const QString& name, int gubun, int eUpdateMode);

  // 0 수입, 1 지출, 2 전체 (chosen when the picker opens).
  QRadioButton* optGubun(int index) const;

 protected:
  GridRows pickRows(const PickSearch& search, const RowLimit& limit) override;
  void afterRefresh() override;

 private:
  bool confirmDelete(const QString& code);

  QRadioButton* m_optGubun[3];
};
