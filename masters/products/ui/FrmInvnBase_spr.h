#pragma once

#include "masterdata/ui/MasterListForm.h"

class LineGrid;
struct LineEdit;
class QCheckBox;

// The opening stock "기초재고 관리" of the session's place: a warehouse and a
// class chosen on the search strip, the opening quantity and unit price of
// each visible product typed into the grid, each committed cell written at
// once. A quantity moves the opening layer and the live stock by the same
// difference and is refused once any month is closed; a price rewrites the
// opening lot's unit cost. With "잠금" ticked every change is asked first.
// Opened from the main menu and from the catalogue's "기초재고".
class FrmInvnBase_spr : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmInvnBase_spr(QWidget* parent = nullptr);

  CodeCombo* hcmbSHouse() const { return m_hcmbSHouse; }
  CodeCombo* hcmbPCls() const { return m_hcmbPCls; }
  QCheckBox* chkEditLock() const { return m_chkEditLock; }

 protected:
  GridRows listRows(const ListSearch& search, const RowLimit& limit) override;

 private:
  bool writeCell(const LineEdit& edit);
  void filterChosen();

  CodeCombo* m_hcmbSHouse;
  CodeCombo* m_hcmbPCls;
  QCheckBox* m_chkEditLock;
  LineGrid* m_lines;
};
