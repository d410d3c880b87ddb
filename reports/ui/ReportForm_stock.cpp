// What the stock reports add to the report window: the second strip, the
// remembered combo, editable columns, two header rows and subtotals that
// stand without a total row.
#include <QAbstractButton>
#include <QHBoxLayout>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/session.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ui/ReportForm.h"

namespace {

constexpr sheet::Rgb kEditableColor = sheet::rgb(224, 255, 224);
const QString kComboConfig = QStringLiteral("Config");

}  // namespace

bool ReportForm::standsIn(const QString& name, const QLayout* row) const {
  const bool second = row != nullptr && row == m_secondRow;
  return m_setup.second.controls.contains(name) == second;
}

void ReportForm::buildSecondStrip() {
  if (!m_secondRow) return;
  buildDay(m_secondRow, pnlBottom());
  buildFilters(m_secondRow, pnlBottom());
  buildOptions(m_secondRow, pnlBottom(), false);
  // The window's own buttons come after its fields, then the frame's.
  m_secondButtons = new QHBoxLayout;
  m_secondButtons->setSpacing(m_secondRow->spacing());
  m_secondRow->addLayout(m_secondButtons);
}

void ReportForm::placeFrameButtons() {
  if (!m_secondRow) return;
  for (const QString& name : m_setup.second.controls) {
    CommandButton* b = button(name);
    if (!b) continue;
    m_topRow->removeWidget(b);
    b->setParent(pnlBottom());
    m_secondRow->addWidget(b);
    b->show();
  }
  m_secondRow->addStretch(1);
}

void ReportForm::restoreCombos() {
  for (const Combo& spec : m_setup.combos) {
    if (spec.key.isEmpty()) continue;
    CodeCombo* combo = m_combos.value(spec.name);
    bool number = false;
    const int index =
        GetSetting(g_sAppName, kComboConfig, spec.key, QString()).trimmed().toInt(&number);
    // No setting, or a position the list does not have: the filler's choice.
    if (number && index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
  }
}

void ReportForm::rememberCombo(const QString& name) {
  for (const Combo& spec : m_setup.combos) {
    if (spec.name != name || spec.key.isEmpty()) continue;
    SaveSetting(g_sAppName, kComboConfig, spec.key,
                QString::number(m_combos.value(name)->currentIndex()));
  }
}

void ReportForm::designStockColumns() {
  sheet::Sheet& s = spList()->sheet();
  for (int c = 1; c <= fixedCols(); ++c) {
    if (!m_setup.columns.at(c - 1).editable) continue;
    // The total and subtotal rows lock and colour themselves over this.
    s.setLocked(sheet::Range::column(c), false);
    s.setBackColor(sheet::Range::column(c), kEditableColor);
  }
  if (m_setup.headerGroups.isEmpty()) return;
  s.setHeaderRows(2);
  QList<bool> grouped(m_kindCol + 1, false);
  for (const HeaderGroup& g : m_setup.headerGroups) {
    s.setHeaderText(g.firstCol, g.text, 0);
    s.setHeaderSpan(0, g.firstCol, 1, g.lastCol - g.firstCol + 1);
    for (int c = g.firstCol; c <= g.lastCol; ++c) grouped[c] = true;
  }
  for (int c = 1; c <= m_kindCol; ++c) {
    const QString header = c <= fixedCols() ? m_setup.columns.at(c - 1).header : QString();
    if (grouped.at(c)) {
      s.setHeaderText(c, header, 1);
      // Under its group's text, the first row holds nothing of its own.
      bool first = false;
      for (const HeaderGroup& g : m_setup.headerGroups) first = first || g.firstCol == c;
      if (!first) s.setHeaderText(c, QString(), 0);
    } else {
      s.setHeaderText(c, header, 0);
      s.setHeaderSpan(0, c, 2, 1);
    }
  }
}

void ReportForm::insertSubtotals(const Subtotals& sub, bool totalRow) {
  if (sub.keyCol <= 0) return;
  SubTotalLayout layout;
  layout.groupCol = sub.keyCol;
  layout.sumCols.assign(sub.sumCols.begin(), sub.sumCols.end());
  layout.labelCol = sub.labelCol;
  layout.carryCol = sub.carryCols.value(0);
  layout.carryCol2 = sub.carryCols.value(1);
  layout.writeKey = sub.writeKey;
  layout.keyCompanionCol = sub.keyCompanionCol;
  layout.singleRowGroups = sub.singleRowGroups;
  layout.hasTotalRow = totalRow;
  layout.bold = true;
  if (InsertSubTotal(*spList(), layout) > 0) markRows(1, RowKind::Subtotal);
}
