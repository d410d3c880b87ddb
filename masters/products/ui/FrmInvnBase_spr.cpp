/*
 * Builds the opening-stock list form. listSetup describes the grid columns and find keys handed to
 * MasterListForm. The constructor adds a warehouse combo and a class combo to the search strip and
 * a lock box to the top strip. A LineGrid sends each committed cell to writeCell. listRows reads
 * both combo codes on every query, so filterChosen only has to re-query when either combo changes.
 */
#include "masters/products/ui/FrmInvnBase_spr.h"

#include <QCheckBox>
#include <QLabel>

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masters/products/opening_stock.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Columns are listed in grid order. The quantity and price columns take the decimals held in
// g_nQntDec and g_nPriDec, and the product name column merges always.
MasterListForm::Setup listSetup() {
  return {
      .name = QString::fromLatin1(OpeningStock::kFormName),
      .caption = QStringLiteral("기초재고 관리"),
      .widthTwips = 11340,
      .heightTwips = 9075,
      .columns = {{QStringLiteral("코드"), 7},
                  {QStringLiteral("상품명"), 20, ColumnKind::Text, 0, false, sheet::Merge::Always},
                  {QStringLiteral("규격"), 12},
                  {QStringLiteral("상품비고사항"), 16},
                  {QStringLiteral("기초재고수량"), 10, ColumnKind::Decimal, g_nQntDec},
                  {QStringLiteral("기초재고단가"), 10, ColumnKind::Decimal, g_nPriDec},
                  {QStringLiteral("재고코드"), 6, ColumnKind::Integer, 0, true}},
      .findKeys = OpeningStock::findKeys(),
      .defaultFindKey = 1,
      .activeCol = OpeningStock::kQnt,
      .numericCode = false,
      .print = {.title = QStringLiteral("기초재고 관리"), .margins = {0.8, 0.1, 0.5, 0.5}},
      .editButtons = false,
      .count = [] { return OpeningStock::count(); },
  };
}

}  // namespace

FrmInvnBase_spr::FrmInvnBase_spr(QWidget* parent)
    : MasterListForm(listSetup(), parent),
      m_hcmbSHouse(new CodeCombo(QStringLiteral("hcmbSHouse"), pnlBottom())),
      m_hcmbPCls(new CodeCombo(QStringLiteral("hcmbPCls"), pnlBottom())),
      m_chkEditLock(new QCheckBox(QStringLiteral("잠금"), pnlTop())) {
  sheet::SpreadGrid& grid = *spList();
  // Only these two columns are unlocked; writeCell also stores only these two and lets any other
  // column stand without writing.
  SetColLock(grid, OpeningStock::kQnt, false, false);
  SetColLock(grid, OpeningStock::kPrice, false, false);

  m_hcmbSHouse->fill(FillSHouseCombo(false, 1, 0));
  m_hcmbSHouse->setFixedWidth(TwipsToPx(1500));
  m_hcmbPCls->fill(FillPClassCombo(true, 0));
  m_hcmbPCls->setFixedWidth(TwipsToPx(1500));
  // Before the search field: "창고:", the warehouse, "대분류:", the class.
  addSearchControl(m_hcmbPCls, StripPlace::Start);
  // Added in reverse of their reading order, since each call places its control at the start of
  // the strip.
  addSearchControl(FieldCaption(QStringLiteral("대분류:")), StripPlace::Start);
  addSearchControl(m_hcmbSHouse, StripPlace::Start);
  addSearchControl(FieldCaption(QStringLiteral("창고:")), StripPlace::Start);

  m_chkEditLock->setObjectName(QStringLiteral("chkEditLock"));
  m_chkEditLock->setToolTip(
      QStringLiteral("잠글경우 수정할때 마다 물어보게 되어 실수로 인한 수정을 막아줍니다."));
  // The box starts checked only when the stored setting reads exactly "1".
  m_chkEditLock->setChecked(ReadSetting(Setting::BaseInvnLock) == QLatin1String("1"));
  addTopControl(m_chkEditLock, StripPlace::Start);
  connect(m_chkEditLock, &QCheckBox::clicked, this, [this](bool checked) {
    // Bound to clicked rather than toggled, and guarded by visibility, so only a user's click
    // while the form shows writes the setting back.
    if (isVisible()) WriteSetting(Setting::BaseInvnLock, checked ? QStringLiteral("1") : "0");
  });

  // The list's grid, its quantity and price written as they are typed.
  m_lines =
      new LineGrid(grid,
                   {.commit =
                        [this](const LineEdit& edit) {
                          // A false writeCell makes the grid restore the cell's earlier text, so a
                          // refused or failed write does not stay on screen.
                          return writeCell(edit) ? CommitOutcome::Stands : CommitOutcome::Restore;
                        }},
                   this);
  m_lines->setLockBox(m_chkEditLock);
  // A change to either combo re-queries the list, which then reads both combos afresh.
  for (CodeCombo* combo : {m_hcmbSHouse, m_hcmbPCls})
    connect(combo, &QComboBox::currentIndexChanged, this, &FrmInvnBase_spr::filterChosen);
}

GridRows FrmInvnBase_spr::listRows(const ListSearch& search, const RowLimit& limit) {
  // Both filters are read at query time: the warehouse code as an integer, the class code as text.
  const GridRows rows = OpeningStock::list(m_hcmbSHouse->code().toLongLong(),
                                           m_hcmbPCls->code().toString(), search, limit);
  ShowRecCount();
  return rows;
}

void FrmInvnBase_spr::filterChosen() {
  // Index changes made while the form is hidden do not query the list.
  if (!isVisible()) return;
  QueryList();
}

bool FrmInvnBase_spr::writeCell(const LineEdit& edit) {
  const int row = edit.row;
  const int col = edit.col;
  // Any other column stands as typed, with nothing stored.
  if (col != OpeningStock::kQnt && col != OpeningStock::kPrice) return true;
  const sheet::Sheet& s = spList()->sheet();
  // A row whose kRow cell has no leading number other than 0 is refused with the warning, and the
  // outcome restores the old text.
  if (qint64(LeadingNumber(s.text(row, OpeningStock::kRow))) == 0) {
    MsgWarn(QStringLiteral("자료처리중 오류가 발생하였습니다."));
    return false;
  }
  const QString pcode = s.text(row, OpeningStock::kCode);
  const qint64 scode = m_hcmbSHouse->code().toLongLong();
  // The quantity is sent as a difference: the new value minus the leading number of the text kept
  // before the edit. For example, 12 typed over 5 sends 7. The price below is sent whole, as the
  // new value.
  if (col == OpeningStock::kQnt)
    return OpeningStock::UpdateBaseQnt(
        pcode, s.value(row, OpeningStock::kQnt) - LeadingNumber(edit.kept), scode);
  return OpeningStock::UpdateBasePrice(pcode, s.value(row, OpeningStock::kPrice), scode);
}
