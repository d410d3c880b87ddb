#pragma once

#include "common/ui/forms.h"
#include "masterdata/code_table.h"

class CommandButton;
class LineGrid;
class QCheckBox;
class QFrame;

namespace sheet {
class SpreadGrid;
}

// The code-table editor: one small table of a numeric key and a name
// (materials, sale types) edited straight in a grid. A name typed into the
// empty last row is added, a changed name is written at once, F4 deletes
// the active record unless other rows use it. The caller creates it, calls
// SetFormMode, shows it with ShowModal and refills its own combo afterwards.
class frmCommSprEdit : public DialogBase {
  Q_OBJECT

 public:
  explicit frmCommSprEdit(QWidget* parent = nullptr);

  void SetFormMode(const QString& sTitle, const QString& sTblName, const QString& sFld_Code,
                   const QString& sFld_Name, const QString& sFilter);

  // F5: the list again, on the row it was on.
  void Refresh_Sheet();
  // F4: deletes the record of the active row after the question.
  void DeleteActiveRecord();
  void Print();
  void ExportExcel();

  sheet::SpreadGrid* grid() const { return m_spList; }
  QCheckBox* lockBox() const { return m_chkEditLock; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A typed name written at once; false keeps nothing.
  bool writeName(int row);

  CodeTableEditor m_editor;
  QFrame* m_pnlTop;
  QCheckBox* m_chkEditLock;
  CommandButton* m_btnRecDel;
  CommandButton* m_btnPrint;
  CommandButton* m_btnExcel;
  CommandButton* m_btnClose;
  QFrame* m_pnlList;
  sheet::SpreadGrid* m_spList;
  LineGrid* m_lines;
};
