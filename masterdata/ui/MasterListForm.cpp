/*
 * A master-data list window driven by its Setup. The constructor builds a top strip (row limiter,
 * record count, print, Excel, help, close) and a search strip (find key, match mode, search word,
 * query, add, edit, delete), then designs the grid from the Setup's columns and binds the function
 * keys. What is listed, counted, edited and deleted comes from the Setup's callbacks, each with a
 * fallback when unset. Refresh_Sheet writes rows into the grid as they are read. AddRecord and
 * EditRecord open an editor through RunEditor, and syncUpdate turns an editor's save into one
 * written row.
 */
#include "masterdata/ui/MasterListForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <optional>

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "common/ui/appended_rows.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "masterdata/master_store.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Sizes in twips: both strips are 480 high with a gap of 15, and the record-count panel is 375
// high.
constexpr int kStripHeight = 480;  // twips
constexpr int kStripGap = 15;
constexpr int kButtonHeight = 375;

GridWindow::Frame frameOf(const MasterListForm::Setup& setup) {
  return {.name = setup.name,
          .caption = setup.caption,
          .widthTwips = setup.widthTwips,
          .heightTwips = setup.heightTwips,
          .topTwips = kStripHeight,
          .bottom = GridWindow::Bottom::UnderTop,
          .bottomTwips = kStripHeight,
          .gapTwips = kStripGap,
          .print = setup.print};
}

}  // namespace

// The strip widgets are parented to pnlTop() and pnlBottom(), which the GridWindow base has
// already built. frameOf reads `setup` before it is moved into m_setup. The count label gets its
// parent in buildTopStrip.
MasterListForm::MasterListForm(Setup setup, QWidget* parent)
    : GridWindow(frameOf(setup), parent),
      m_setup(std::move(setup)),
      m_hclimit(new HCLimit(pnlTop())),
      m_lblRecCount(new QLabel(QStringLiteral("0"))),
      m_cmbFindKey(new CodeCombo(QStringLiteral("cmbFindKey"), pnlBottom())),
      m_cmbFindOP(new CodeCombo(QStringLiteral("cmbFindOP"), pnlBottom())),
      m_htName(new TextField(QStringLiteral("htName"), pnlBottom())) {
  // The strips are built first because the visibility switches below look up the label, the count
  // panel and the buttons by object name.
  sheet::SpreadGrid* grid = addListGrid();
  buildTopStrip();
  buildSearchStrip();

  SetFormLook(this, true);
  DesignMasterGrid(*grid, m_setup.columns);
  restoreLayout();
  FillFindKeyCombo();
  m_cmbFindOP->fill(FillMatchModeCombo(0));

  const bool search = m_setup.searchControls;
  for (QWidget* w : {static_cast<QWidget*>(m_cmbFindKey), static_cast<QWidget*>(m_cmbFindOP),
                     static_cast<QWidget*>(m_htName)})
    w->setVisible(search);
  // findChild returns null when no such label exists, hence the check.
  if (auto* label = pnlBottom()->findChild<QLabel*>(QStringLiteral("Label1(0)")))
    label->setVisible(search);
  m_hclimit->setVisible(m_setup.rowLimiter);
  if (auto* count = pnlTop()->findChild<QFrame*>(QStringLiteral("pnlRecCount")))
    count->setVisible(m_setup.recordCount);
  if (!m_setup.remove) button(QStringLiteral("btnRecDel"))->setVisible(false);
  for (const char* name : {"btnRecAdd", "btnRecEdit"})
    button(QLatin1String(name))->setVisible(m_setup.editButtons);

  OnEnterKey(*m_htName, this, [this] { QueryList(); });
  if (m_setup.editButtons) OnRowCommand(*grid, this, [this] { EditRecord(); });

  // These keys are bound whatever the Setup says. AddRecord, EditRecord and DeleteRecord check the
  // Setup themselves, so F2 or F4 does nothing on a list without those buttons. F5 refreshes
  // without moving the focus, unlike the query button.
  addKey(QKeySequence(Qt::Key_F2), [this] { AddRecord(); });
  addKey(QKeySequence(Qt::Key_F4), [this] { DeleteRecord(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { PrintList(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
  const std::pair<QKeySequence, QWidget*> searchKeys[] = {
      {QKeySequence(Qt::Key_F3), m_htName},
      {QKeySequence(Qt::SHIFT | Qt::Key_F3), m_cmbFindKey},
      {QKeySequence(Qt::CTRL | Qt::Key_F3), m_cmbFindOP}};
  for (const auto& [key, target] : searchKeys) {
    // Without search controls the loop stops at once and no F3 key is bound.
    if (!search) break;
    addKey(key, [widget = target] { widget->setFocus(Qt::ShortcutFocusReason); });
  }
}

void MasterListForm::buildTopStrip() {
  QFrame* strip = pnlTop();
  QHBoxLayout* row = StripRow(strip);
  m_topRow = row;
  m_hclimit->setFixedSize(m_hclimit->sizeHint());
  row->addWidget(m_hclimit);

  auto* count = new QFrame(strip);
  count->setObjectName(QStringLiteral("pnlRecCount"));
  count->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* countRow = new QHBoxLayout(count);
  countRow->setContentsMargins(TwipsToPx(60), 0, TwipsToPx(60), 0);
  auto* caption = new QLabel(QStringLiteral("전체 자료수:"), count);
  caption->setObjectName(QStringLiteral("lblRC"));
  m_lblRecCount->setParent(count);
  m_lblRecCount->setObjectName(QStringLiteral("lblRecCount"));
  m_lblRecCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_lblRecCount->setMinimumWidth(TwipsToPx(600));
  countRow->addWidget(caption);
  countRow->addWidget(m_lblRecCount);
  count->setFixedHeight(TwipsToPx(kButtonHeight));
  row->addWidget(count);
  row->addStretch(1);

  CommandButton* print =
      StripButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), strip);
  CommandButton* excel =
      StripButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), strip);
  CommandButton* help = StripButton(QStringLiteral("btnHelp"), QStringLiteral("도움말    "), strip);
  CommandButton* close = StripButton(QStringLiteral("btnClose"), CloseCaption(), strip);
  for (CommandButton* b : {print, excel, help, close}) row->addWidget(b);
  connect(print, &QPushButton::clicked, this, &MasterListForm::PrintList);
  connect(excel, &QPushButton::clicked, this, &MasterListForm::ExportList);
  connect(help, &QPushButton::clicked, this,
          [] { MsgInfo(QStringLiteral("준비된 도움말이 없습니다.")); });
  connect(close, &QPushButton::clicked, this, &MasterListForm::closeWindow);
}

void MasterListForm::buildSearchStrip() {
  QFrame* strip = pnlBottom();
  QHBoxLayout* row = StripRow(strip);
  m_searchRow = row;
  auto* label = new QLabel(QStringLiteral("검색(F3):"), strip);
  label->setObjectName(QStringLiteral("Label1(0)"));
  row->addWidget(label);
  m_cmbFindKey->setToolTip(QStringLiteral("검색구분(Shift+F3)"));
  m_cmbFindKey->setFixedWidth(TwipsToPx(1350));
  m_cmbFindOP->setToolTip(QStringLiteral("검색연산(Ctrl+F3)"));
  m_cmbFindOP->setFixedWidth(TwipsToPx(2100));
  m_htName->setToolTip(QStringLiteral("검색어(F3)"));
  m_htName->setImeMode(ImeHangul);
  m_htName->setMinimumWidth(TwipsToPx(1200));
  row->addWidget(m_cmbFindKey);
  row->addWidget(m_cmbFindOP);
  row->addWidget(m_htName, 1);
  // Without the search controls the buttons keep to the right.
  if (!m_setup.searchControls) row->addStretch(1);

  AddStripButtons(row, strip, this,
                  {{"btnQuery", "조회 F5  ", &MasterListForm::QueryList},
                   {"btnRecAdd", "추가 F2  ", &MasterListForm::AddRecord},
                   {"btnRecEdit", "수정 &E   ", &MasterListForm::EditRecord},
                   {"btnRecDel", "삭제 F4  ", &MasterListForm::DeleteRecord}});
  button(QStringLiteral("btnRecDel"))->setForeColor(Qt::red);
}

void MasterListForm::addTopControl(QWidget* control, StripPlace place) {
  control->setParent(pnlTop());
  AddStripControl(m_topRow, button(QStringLiteral("btnPrint")), control, place);
}

void MasterListForm::addSearchControl(QWidget* control, StripPlace place) {
  control->setParent(pnlBottom());
  AddStripControl(m_searchRow, button(QStringLiteral("btnQuery")), control, place);
}

void MasterListForm::FillFindKeyCombo() {
  m_cmbFindKey->clear();
  // Each find key's columns become its entry's code, which Refresh_Sheet hands to the query as the
  // search column.
  for (const FindKey& key : m_setup.findKeys) m_cmbFindKey->addCodeItem(key.caption, key.columns);
  m_cmbFindKey->setCurrentIndex(m_setup.defaultFindKey);
  m_cmbFindKey->SetListSize(1900, 5000);
}

void MasterListForm::ShowRecCount() { m_lblRecCount->setText(QString::number(recordCount())); }

void MasterListForm::Refresh_Sheet() {
  const int remembered = spList()->activeRow();
  const int key = m_cmbFindKey->currentIndex();
  // The search word is sent only when the search controls are shown. A key counts as numeric only
  // when its index is a valid entry, so an empty combo (index -1) searches as text. The limit
  // applies only with the row limiter.
  const ListSearch search{
      m_cmbFindKey->code().toString(), m_setup.searchControls ? m_htName->text() : QString(),
      m_cmbFindOP->currentText(),
      key >= 0 && key < m_setup.findKeys.size() && m_setup.findKeys.at(key).numeric};
  const RowLimit limit = LimitOf(m_setup.rowLimiter ? m_hclimit : nullptr);
  BusyCursor busy;
  sheet::Sheet& s = spList()->sheet();
  // Each row goes into the grid as it is read, under one update begun with
  // the first row: a read that fails at once shows its box over the rows
  // listed before, as the grid stood.
  std::optional<sheet::Sheet::UpdateBlocker> batch;
  std::optional<AppendedRows> rows;
  const bool read = ReadOrShowError(
      [&] {
        eachListRow(search, limit, [&](const QStringList& texts) {
          if (!rows) {
            batch.emplace(s);
            s.setRows(0);
            rows.emplace(s);
          }
          WriteMasterRow(*spList(), rows->next(), texts);
        });
      },
      QStringLiteral("Refresh_Sheet"), this);
  const int count = read && rows ? rows->last() : 0;
  rows.reset();
  // None read, or a read that failed: an empty list.
  if (count == 0) s.setRows(0);
  batch.reset();
  // The remembered row is restored while it still exists: row 7 with 10 rows read stays at 7, and
  // with 5 rows read the list goes to row 1.
  if (count > 0)
    spList()->setActiveCell(remembered >= 1 && remembered <= count ? remembered : 1,
                            m_setup.activeCol);
  // "Nothing found" is told only after a read that worked, because ReadOrShowError has already
  // shown a failed read's message.
  if (read && count == 0) TellNothingFound(this);
}

QString MasterListForm::GetSelCode() const {
  return ActiveCode(*spList(), m_setup.codeCol, m_setup.numericCode);
}

void MasterListForm::focusGrid() { spList()->setFocus(Qt::OtherFocusReason); }

void MasterListForm::focusOnOpen() {
  // The search word takes the focus when it is shown and either the Setup asks for it or the list
  // is empty; otherwise the grid takes it.
  const bool toSearch = m_setup.searchControls &&
                        (m_setup.openFocus == OpenFocus::Search || spList()->sheet().rows() == 0);
  if (toSearch)
    m_htName->setFocus(Qt::OtherFocusReason);
  else
    focusGrid();
}

void MasterListForm::focusWindow() {
  // The main window gives the window the focus as it opens it.
  focusOnOpen();
}

void MasterListForm::QueryList() {
  Refresh_Sheet();
  // After an empty result the focus stays where it was.
  if (spList()->sheet().rows() > 0) focusGrid();
}

void MasterListForm::AddRecord() {
  // F2 reaches this even when the add button is hidden or disabled, hence the checks. The editor
  // opens below the search strip with its continue box ticked, so several records can be added in
  // a row.
  if (!m_setup.editButtons || !button(QStringLiteral("btnRecAdd"))->isEnabled()) return;
  MasterEditForm::RunEditor(createEditor(), MasterEditForm::kModeNew, this, QString(),
                            MasterEditForm::ContinueAdd::Ticked, pnlBottom(),
                            editorPreset(MasterEditForm::kModeNew));
  focusGrid();
}

void MasterListForm::EditRecord() {
  if (!m_setup.editButtons) return;
  const QString code = GetSelCode();
  // An empty code (no rows, or a numeric code of 0) is refused with a notice before any editor is
  // made. An edit opens below the top strip with no continue box.
  if (code.isEmpty()) {
    MsgInfo(SelectToEditText());
    focusGrid();
    return;
  }
  MasterEditForm::RunEditor(createEditor(), MasterEditForm::kModeEdit, this, code,
                            MasterEditForm::ContinueAdd::Hidden, pnlTop(),
                            editorPreset(MasterEditForm::kModeEdit));
  focusGrid();
}

void MasterListForm::DeleteRecord() {
  CommandButton* del = button(QStringLiteral("btnRecDel"));
  if (!m_setup.remove || !del->isEnabled()) return;
  const QString code = GetSelCode();
  // The row leaves the grid and the count is read again only when the user confirms and the store
  // deletes; the focus returns to the grid either way.
  if (confirmDelete(code) && DeleteRec(code)) {
    DeleteGridRow(*spList(), -2, true, true);
    ShowRecCount();
  }
  focusGrid();
}

int MasterListForm::syncUpdate(QWidget* editor, int eUpdateMode) {
  // The editor hands itself in. Anything that is not a MasterEditForm is ignored and 0 is
  // returned.
  const auto* form = qobject_cast<const MasterEditForm*>(editor);
  if (!form) return 0;
  return syncRow(rowFromEditor(*form), eUpdateMode);
}

int MasterListForm::syncRow(const QStringList& texts, int eUpdateMode) {
  // Mode 1 appends the record as a new last row and reads the count again. Any other mode, such as
  // 2 after an edit, rewrites the active row.
  const bool added = eUpdateMode == MasterEditForm::kModeNew;
  const int row = WriteSyncedRow(*spList(), added, texts, m_setup.activeCol);
  if (added) ShowRecCount();
  return row;
}

GridRows MasterListForm::listRows(const ListSearch& search, const RowLimit& limit) {
  return m_setup.rows ? m_setup.rows(search, limit) : GridRows();
}

void MasterListForm::eachListRow(const ListSearch& search, const RowLimit& limit,
                                 const GridRowSink& each) {
  // The whole list is read through listRows before the first row is handed on.
  for (const QStringList& row : listRows(search, limit)) each(row);
}

int MasterListForm::recordCount() { return m_setup.count ? m_setup.count() : 0; }

QStringList MasterListForm::rowFromEditor(const MasterEditForm& editor) {
  return m_setup.rowFromEditor ? m_setup.rowFromEditor(editor) : QStringList();
}

MasterEditForm* MasterListForm::createEditor() {
  return m_setup.editor ? m_setup.editor(this) : nullptr;
}

bool MasterListForm::confirmDelete(const QString& code) {
  // Without a check of its own, ConfirmDelete is asked, told whether a code exists.
  return m_setup.confirmDelete ? m_setup.confirmDelete(code) : ConfirmDelete(!code.isEmpty());
}

bool MasterListForm::DeleteRec(const QString& code) {
  return m_setup.remove && m_setup.remove(code);
}

void MasterListForm::firstShown() {
  // The entity's own queries run once the window exists whole.
  ShowRecCount();
  Refresh_Sheet();
  focusOnOpen();
  // Once the window stands: the editor is modal. A list closed meanwhile
  // opens none.
  if (m_setup.addWhenEmpty && spList()->sheet().rows() == 0)
    QTimer::singleShot(0, this, [this] {
      // AddRecord still applies its own checks, so a list without edit buttons opens nothing.
      if (isVisible()) AddRecord();
    });
}
