/*
 * Shows a FindFieldList as a fixed-size dialog: one checkable item per field with its caption and
 * tick, the "전체" box ticked when all fields are, and the combo showing the match mode of the
 * current row. Every set-up call (AddFItem, SelDefFItem, ReadSetting, setUp) changes m_fields
 * first and then redraws through showFields. User actions flow the other way: ticking an item,
 * clicking the all box or picking a mode writes straight into m_fields. m_syncing marks the
 * stretches where the dialog sets its own widgets, so the signals those changes raise are not
 * taken as user input.
 */
#include "masterdata/ui/FrmFindFldList.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"

FrmFindFldList::FrmFindFldList(QWidget* parent)
    : DialogBase(QStringLiteral("FrmFindFldList"), parent),
      m_chkAll(new QCheckBox(QStringLiteral("전체(&A)"), this)),
      m_btnClose(new CommandButton(QStringLiteral("btnClose"), CloseCaption(), this, 1350, 45)),
      m_lstFindFld(new QListWidget(this)),
      m_cmbFindOP(new CodeCombo(QStringLiteral("cmbFindOP"), this)) {
  setWindowTitle(QStringLiteral("검색범위 선택"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The dialog's fixed size, given in twips and turned into pixels.
  setFixedSize(TwipsToPx(2535), TwipsToPx(3495));
  SetFormLook(this, false);

  m_chkAll->setObjectName(QStringLiteral("chkAll"));
  m_chkAll->setGeometry(TwipsToPx(90), TwipsToPx(158), TwipsToPx(1050), TwipsToPx(195));
  m_lstFindFld->setObjectName(QStringLiteral("lstFindFld(0)"));
  m_lstFindFld->setGeometry(TwipsToPx(23), TwipsToPx(450), TwipsToPx(2445), TwipsToPx(2580));
  m_cmbFindOP->setGeometry(TwipsToPx(23), TwipsToPx(3105), TwipsToPx(2445), TwipsToPx(300));
  m_cmbFindOP->setToolTip(QStringLiteral("검색연산(Ctrl+F3)"));
  m_cmbFindOP->fill(FillMatchModeCombo(0));
  setTabOrder(m_chkAll, m_lstFindFld);
  setTabOrder(m_lstFindFld, m_cmbFindOP);
  setTabOrder(m_cmbFindOP, m_btnClose);

  // Closing always accepts; the choices are already held in m_fields by then, so there is nothing
  // to confirm.
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_chkAll, &QCheckBox::clicked, this, &FrmFindFldList::onAllClicked);
  connect(m_lstFindFld, &QListWidget::itemChanged, this, &FrmFindFldList::onItemChanged);
  connect(m_lstFindFld, &QListWidget::currentRowChanged, this, &FrmFindFldList::syncModeCombo);
  connect(m_cmbFindOP, &QComboBox::activated, this, &FrmFindFldList::onModeChosen);
}

void FrmFindFldList::AddFItem(const QString& caption, const QString& FieldName,
                              const QString& opsql, bool numeric) {
  m_fields.AddFItem(caption, FieldName, opsql, numeric);
  showFields();
}

void FrmFindFldList::SelDefFItem(int Index) {
  m_fields.SelDefFItem(Index);
  showFields();
}

void FrmFindFldList::ReadSetting() {
  m_fields.ReadSetting();
  showFields();
}

void FrmFindFldList::setUp(const QString& parentName, const QList<SelectorField>& fields) {
  SetUpSelector(m_fields, parentName, fields);
  showFields();
}

int FrmFindFldList::showBelow(QWidget* searchBox) {
  PositionFormAt(this, searchBox, 0, 3);
  return ShowModal(this);
}

void FrmFindFldList::showFields() {
  // The earlier flag is saved and restored instead of being reset to false, so a call made while
  // the flag is already set doesn't clear it too early.
  const bool syncing = m_syncing;
  m_syncing = true;
  const int current = m_lstFindFld->currentRow();
  // Surplus items are removed from the end and existing ones reused, so the current row can
  // survive a redraw. Example: five items and three fields delete items 4 and 3, then rewrite
  // items 0 to 2.
  while (m_lstFindFld->count() > m_fields.count())
    delete m_lstFindFld->takeItem(m_lstFindFld->count() - 1);
  for (int i = 0; i < m_fields.count(); ++i) {
    QListWidgetItem* item = m_lstFindFld->item(i);
    if (!item) {
      item = new QListWidgetItem(m_lstFindFld);
      // Only newly created items get their flags; setCheckState below raises itemChanged, which
      // onItemChanged ignores because m_syncing is set.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    item->setText(m_fields.field(i).caption);
    item->setCheckState(m_fields.field(i).checked ? Qt::Checked : Qt::Unchecked);
  }
  m_chkAll->setChecked(m_fields.allChecked());
  // The earlier current row is restored only while it still names a field.
  if (current >= 0 && current < m_fields.count()) m_lstFindFld->setCurrentRow(current);
  m_syncing = syncing;
}

void FrmFindFldList::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  showFields();
  // The mode combo always belongs to a field: the first one unless the
  // user has chosen another.
  if (m_lstFindFld->currentRow() < 0 && m_fields.count() > 0) m_lstFindFld->setCurrentRow(0);
  // Called here as well because setCurrentRow raises currentRowChanged only when the row actually
  // changes.
  syncModeCombo();
  m_lstFindFld->setFocus(Qt::OtherFocusReason);
}

void FrmFindFldList::syncModeCombo() {
  const int row = m_lstFindFld->currentRow();
  if (row < 0 || row >= m_fields.count()) return;
  const bool syncing = m_syncing;
  m_syncing = true;
  m_cmbFindOP->setCurrentIndex(m_fields.modeIndex(row));
  m_syncing = syncing;
}

void FrmFindFldList::onItemChanged(QListWidgetItem* item) {
  // Changes made while the dialog is hidden, which is when it is set up, don't count as user
  // ticks.
  if (m_syncing || !isVisible()) return;
  const int row = m_lstFindFld->row(item);
  m_fields.setChecked(row, item->checkState() == Qt::Checked);
  const bool syncing = m_syncing;
  m_syncing = true;
  // setChecked doesn't emit clicked, so updating the all box here does not tick every field
  // through onAllClicked.
  m_chkAll->setChecked(m_fields.allChecked());
  m_syncing = syncing;
}

void FrmFindFldList::onAllClicked() {
  if (!isVisible()) return;
  // The all box's new state goes to every field, and showFields then redraws each item.
  m_fields.setAllChecked(m_chkAll->isChecked());
  showFields();
}

void FrmFindFldList::onModeChosen(int index) {
  if (m_syncing || index < 0) return;
  const int row = m_lstFindFld->currentRow();
  if (row < 0 || row >= m_fields.count()) return;
  // The mode is stored as the combo item's text, not as its index, for the current row's field.
  m_fields.setMode(row, m_cmbFindOP->itemText(index));
}

void FrmFindFldList::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl+F3 with no other modifier moves focus to the mode combo, as its tooltip says; every
  // other key goes to the base dialog.
  if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::ControlModifier) {
    m_cmbFindOP->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  DialogBase::keyPressEvent(event);
}
