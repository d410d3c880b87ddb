// The class grid of the catalogue: the classes by name, a name typed into
// the last, empty row adds a class, a changed name renames it, F4 deletes
// the class of the active row. Moving to another row shows its products.
#include <QAbstractButton>

#include "common/ui/busy_cursor.h"
#include "common/ui/cell_commit.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "masterdata/master_store.h"
#include "masters/products/catalogue.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

enum ClassColumn { kClassCode = 1, kClassName = 2, kClassCount = 3 };

}  // namespace

void FrmProd_admin::designClassGrid() {
  sheet::SpreadGrid& grid = *m_spCList;
  sheet::Sheet& s = grid.sheet();
  s.setCols(3);
  const std::pair<const char*, double> columns[] = {{"코드", 5}, {"대분류명", 15}, {"건수", 5}};
  for (int c = 1; c <= 3; ++c) {
    s.setHeaderText(c, QString::fromUtf8(columns[c - 1].first));
    s.setColumnWidth(c, columns[c - 1].second);
  }
  s.setRowHeaderWidth(3);
  CommonSpreadDesign(grid, false, true, true, true, true);
  SetColLock(grid, kClassCode, true, true);
  SetColLock(grid, kClassCount, false, true);
  s.setColumnHidden(kClassCount, true);
  // Sorting by a header leaves the row for a new class last.
  s.setPinnedBottomRows(1);
  m_classCommit = new CellCommit(
      grid, [this](int row, int col) { return writeClassCell(row, col); }, this);
  connect(&s, &sheet::Sheet::activeCellChanged, this,
          [this](int row, int) { onClassCellChanged(row); });
  // Working in the grid, the active cell; elsewhere, the class shown as a row.
  connect(&grid, &sheet::SpreadGrid::focusChanged, this, [this](bool focused) {
    m_spCList->setSelectMode(focused ? sheet::SpreadGrid::Select::Cell
                                     : sheet::SpreadGrid::Select::Row);
  });
}

void FrmProd_admin::FillClassList() {
  BusyCursor busy;
  sheet::Sheet& s = m_spCList->sheet();
  const int remembered = m_spCList->activeRow();
  const QList<Catalogue::ProductClass> classes = Catalogue::ClassList();
  m_building = true;
  {
    sheet::Sheet::UpdateBlocker batch(s);
    s.setRows(0);
    s.setRows(int(classes.size()) + 1);
    for (int r = 0; r < classes.size(); ++r) {
      s.setText(r + 1, kClassCode, classes.at(r).code);
      s.setText(r + 1, kClassName, classes.at(r).name);
    }
  }
  if (!classes.isEmpty())
    m_spCList->setActiveCell(remembered >= 1 && remembered <= s.rows() ? remembered : 1,
                             kClassName);
  m_building = false;
  m_classRow = m_spCList->activeRow();
}

QString FrmProd_admin::currentClass() const {
  const sheet::Sheet& s = m_spCList->sheet();
  const int row = m_spCList->activeRow();
  if (s.rows() <= 1 || row < 1 || row > s.rows()) return QString();
  return s.text(row, kClassCode);
}

void FrmProd_admin::onClassCellChanged(int row) {
  if (m_building || row < 1 || row == m_classRow) return;
  m_classRow = row;
  FillProdTree(m_spCList->sheet().text(row, kClassCode));
}

bool FrmProd_admin::writeClassCell(int row, int col) {
  if (col != kClassName) return true;
  sheet::Sheet& s = m_spCList->sheet();
  const QString name = s.text(row, kClassName);
  if (row == s.rows()) {
    QString code;
    if (!Catalogue::SavePClass(code, name, 1)) return false;
    s.setText(row, kClassCode, code);
    s.setRows(s.rows() + 1);
    return true;
  }
  // A stored name is changed only when the user means it.
  if (!ReallyEdit(*m_spCList, m_classCommit->keptText(), col, row)) return false;
  QString code = s.text(row, kClassCode);
  return Catalogue::SavePClass(code, name, 2);
}

void FrmProd_admin::DeleteClass() {
  const QString code = currentClass();
  m_spCList->setSelectMode(sheet::SpreadGrid::Select::Row);
  if (code.isEmpty()) {
    MsgInfo(SelectToDeleteText());
  } else if (Catalogue::MayDeleteClass(code) &&
             MsgYesNo(ReallyDeleteText(), QString(), false) == vbYes &&
             Catalogue::DeletePClass(code)) {
    m_building = true;
    DeleteGridRow(*m_spCList, -2, true, true);
    sheet::Sheet& s = m_spCList->sheet();
    s.setRows(s.rows() + 1);  // the row for a new class again
    m_building = false;
    // Another class stands in the active row now.
    m_classRow = m_spCList->activeRow();
    FillProdTree(currentClass());
  }
  m_spCList->setSelectMode(sheet::SpreadGrid::Select::Cell);
  m_spCList->setFocus(Qt::OtherFocusReason);
}

void FrmProd_admin::RefreshClasses() {
  FillClassList();
  FillProdTree(currentClass());
}
