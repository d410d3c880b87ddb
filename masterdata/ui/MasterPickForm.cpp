/*
 * Builds a fixed-size modal picker with a top strip (search box, field-selector button, row
 * limiter and buttons) over a grid, and runs its searches and choices. FindRecords stores the
 * argument and word, then Refresh_Sheet reads rows through pickRows inside ShowListRead, fills the
 * grid and calls afterRefresh. Choosing turns the active or marked rows into m_result through
 * resultOf, and accept closes the dialog. Add, edit and delete act on the active row's code; the
 * editor's saved record returns through syncUpdate and syncRow. MasterPicker owns one form,
 * positions it under its anchor and forwards FindRecords, showModal and Result to it.
 */
#include "masterdata/ui/MasterPickForm.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <functional>

#include "common/ui/CommandButton.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/FrmFindFldList.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Twips: the list panel starts 15 twips below the top strip and takes the rest of the client
// height.
constexpr int kPanelHeight = 480;  // twips
constexpr int kMargin = 45;
constexpr int kButtonWidth = 1000;
constexpr int kButtonHeight = 375;

}  // namespace

// The base gets setup.name before m_setup takes the Setup by move, because the base is initialized
// first; the panels come before their children in declaration order, so each child is created with
// its parent already built.
MasterPickForm::MasterPickForm(Setup setup, QWidget* parent)
    : DialogBase(setup.name, parent),
      m_setup(std::move(setup)),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_txtinput(new TextField(QStringLiteral("txtinput"), m_pnlTop)),
      m_hclimit(new HCLimit(m_pnlTop)),
      m_selector(new FrmFindFldList(this)),
      m_spList(new sheet::SpreadGrid(m_pnlList)) {
  setWindowTitle(m_setup.caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  const int w = TwipsToPx(m_setup.clientWidth), h = TwipsToPx(m_setup.clientHeight);
  setFixedSize(w, h);
  m_pnlTop->setGeometry(0, 0, w, TwipsToPx(kPanelHeight));
  const int listTop = TwipsToPx(kPanelHeight + 15);
  m_pnlList->setGeometry(0, listTop, w, h - listTop);
  m_spList->setObjectName(QStringLiteral("spList"));
  // Called by its class name because a subclass override cannot run during construction; showEvent
  // calls layoutList again virtually once the object is complete.
  MasterPickForm::layoutList();
  buildTopPanel();

  SetFormLook(this, true);
  // An empty result means nothing was chosen, which is also what a caller reads after closing
  // without a choice.
  m_result.clear();
  DesignMasterGrid(*m_spList, m_setup.columns);
  m_spList->setWrapRows(m_setup.wrapRows);

  // The selector is the window's own, set up with the entity's fields.
  m_selector->setUp(m_setup.name, m_setup.searchFields);

  OnEnterKey(*m_txtinput, this, [this] { SearchFromBox(); });
  OnRowCommand(*m_spList, this, [this] { ChooseRecord(); });
  // Space toggles the mark only in pickers that have a mark column; the event is consumed so the
  // grid does not also act on the key.
  if (m_setup.markCol > 0)
    connect(m_spList, &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
      if (e.key != Qt::Key_Space || e.mods != Qt::NoModifier) return;
      e.consumed = true;
      toggleMark(m_spList->activeRow());
    });
  // Each shortcut is registered only when its feature exists: F2 needs an editor, F4 a delete, and
  // F3 or Shift+F3 the search box.
  QList<std::pair<QKeySequence, std::function<void()>>> keys;
  if (m_setup.editor) keys.append({QKeySequence(Qt::Key_F2), [this] { AddRecord(); }});
  if (m_setup.remove) keys.append({QKeySequence(Qt::Key_F4), [this] { DeleteRecord(); }});
  if (m_setup.searchBox) {
    keys.append(
        {QKeySequence(Qt::Key_F3), [this] { m_txtinput->setFocus(Qt::ShortcutFocusReason); }});
    keys.append({QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { ShowFieldSelector(); }});
  }
  for (const auto& [key, action] : keys) {
    connect(FormKey(this, key), &QShortcut::activated, this, action);
  }
}

MasterPickForm::~MasterPickForm() = default;

void MasterPickForm::buildTopPanel() {
  QHBoxLayout* row = StripRow(m_pnlTop);
  m_topRow = row;
  auto* label = new QLabel(QStringLiteral("검색(F3):"), m_pnlTop);
  label->setObjectName(QStringLiteral("Label1"));
  row->addWidget(label);
  m_txtinput->setImeMode(ImeHangul);
  m_txtinput->setMinimumWidth(TwipsToPx(1500));
  row->addWidget(m_txtinput, 1);
  auto* fields = new CommandButton(m_pnlTop);
  fields->setObjectName(QStringLiteral("btnShowFindFld"));
  fields->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  fields->setToolTip(QStringLiteral("단축키: Shift + F3"));
  fields->setFixedSize(TwipsToPx(kButtonHeight), TwipsToPx(kButtonHeight));
  row->addWidget(fields);
  m_hclimit->setFixedSize(m_hclimit->sizeHint());
  row->addWidget(m_hclimit);
  // Without a search box the three search widgets are hidden, and the stretch keeps the limiter
  // and buttons at the right.
  if (!m_setup.searchBox) {
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(m_txtinput),
                       static_cast<QWidget*>(fields)})
      w->setVisible(false);
    row->addStretch(1);
  }
  m_hclimit->setVisible(m_setup.rowLimiter);
  const std::pair<const char*, const char*> captions[] = {{"btnRecAdd", "추가 F2"},
                                                          {"btnRecEdit", "수정 &E"},
                                                          {"btnRecDel", "삭제 F4"},
                                                          {"btnSel", "선택 &S"},
                                                          {"btnClose", "닫기 &C"}};
  for (const auto& [name, caption] : captions) {
    row->addWidget(
        StripButton(QLatin1String(name), QString::fromUtf8(caption), m_pnlTop, kButtonWidth));
  }
  // A picker that only chooses has no add or edit; most pickers delete nothing.
  button(QStringLiteral("btnRecAdd"))->setVisible(bool(m_setup.editor));
  button(QStringLiteral("btnRecEdit"))->setVisible(bool(m_setup.editor));
  button(QStringLiteral("btnRecDel"))->setVisible(bool(m_setup.remove));
  button(QStringLiteral("btnRecDel"))->setForeColor(Qt::red);
  connect(fields, &QPushButton::clicked, this, &MasterPickForm::ShowFieldSelector);
  connect(button(QStringLiteral("btnRecAdd")), &QPushButton::clicked, this,
          &MasterPickForm::AddRecord);
  connect(button(QStringLiteral("btnRecEdit")), &QPushButton::clicked, this,
          &MasterPickForm::EditRecord);
  connect(button(QStringLiteral("btnRecDel")), &QPushButton::clicked, this,
          &MasterPickForm::DeleteRecord);
  connect(button(QStringLiteral("btnSel")), &QPushButton::clicked, this,
          &MasterPickForm::ChooseRecord);
  // Closing rejects without touching m_result, so the caller reads an empty result.
  connect(button(QStringLiteral("btnClose")), &QPushButton::clicked, this, &QDialog::reject);
}

void MasterPickForm::addTopControl(QWidget* control, StripPlace place) {
  control->setParent(m_pnlTop);
  // Extra controls are placed relative to btnRecAdd, even when that button is hidden.
  AddStripControl(m_topRow, button(QStringLiteral("btnRecAdd")), control, place);
}

void MasterPickForm::layoutList() {
  const int m = TwipsToPx(kMargin);
  m_spList->setGeometry(m, m, m_pnlList->width() - 2 * m, m_pnlList->height() - 2 * m);
}

CommandButton* MasterPickForm::button(const QString& name) const {
  return findChild<CommandButton*>(name);
}

// Returns -1 when the read failed. One match fills the result from row 1 at once, more than one
// takes the grid out of the tab order, and zero leaves the result unchanged.
int MasterPickForm::FindRecords(const QString& sFWord, const QString& argument) {
  m_argument = argument;
  m_txtinput->setText(sFWord);
  Refresh_Sheet();
  if (m_readFailed) return -1;
  const int found = m_spList->sheet().rows();
  if (found == 1) m_result = resultOf(1);
  // With a choice to make, Tab leads from the search box to the buttons.
  if (found > 1) m_spList->setTabStop(false);
  return found;
}

void MasterPickForm::Refresh_Sheet() {
  const PickSearch search{m_selector->fields(), m_txtinput->text(), m_argument};
  // m_readFailed records whether the listing ended in the error box, so callers can stay silent.
  // When the Setup has no row limiter, no limiter is handed to LimitOf.
  m_readFailed = !ShowListRead(
      this, QStringLiteral("Refresh_Sheet"),
      [&] { return pickRows(search, LimitOf(m_setup.rowLimiter ? m_hclimit : nullptr)); },
      [&](const GridRows& rows) {
        FillMasterGrid(*m_spList, rows);
        afterRefresh();
        // The cursor avoids a mark column in column 1: with markCol 1 the active cell is (1, 2),
        // otherwise (1, 1).
        if (!rows.isEmpty()) m_spList->setActiveCell(1, m_setup.markCol == 1 ? 2 : 1);
      });
}

GridRows MasterPickForm::pickRows(const PickSearch& search, const RowLimit& limit) {
  // A Setup without a rows function lists nothing.
  return m_setup.rows ? m_setup.rows(search, limit) : GridRows();
}

QStringList MasterPickForm::rowFromEditor(const MasterEditForm& editor) {
  return m_setup.rowFromEditor ? m_setup.rowFromEditor(editor) : QStringList();
}

MasterEditForm* MasterPickForm::createEditor() {
  return m_setup.editor ? m_setup.editor(this) : nullptr;
}

bool MasterPickForm::mayEdit(const QString& code) {
  // With no mayEdit callback every record may be edited.
  return !m_setup.mayEdit || m_setup.mayEdit(code);
}

QString MasterPickForm::resultOf(int row) const {
  // With the default columns {1, 2} and U+0000 as the separator, the result is the code text,
  // U+0000, then the name text.
  return JoinRowTexts(*m_spList, row, m_setup.resultColumns, m_setup.resultSeparator);
}

void MasterPickForm::SearchFromBox() {
  Refresh_Sheet();
  // Focus goes to the grid only when there is something to choose. After a failed read the error
  // box has already spoken, so no second notice is shown.
  if (m_spList->sheet().rows() > 0)
    m_spList->setFocus(Qt::OtherFocusReason);
  else if (!m_readFailed)  // the error box has said it all
    MsgInfo(QStringLiteral("검색된 자료가 없습니다."));
}

void MasterPickForm::toggleMark(int row) {
  sheet::Sheet& s = m_spList->sheet();
  // Rows outside 1..rows() and pickers without a mark column are ignored. Each call flips the cell
  // between "1" and empty.
  if (m_setup.markCol <= 0 || row < 1 || row > s.rows()) return;
  s.setText(row, m_setup.markCol,
            s.isChecked(row, m_setup.markCol) ? QString() : QStringLiteral("1"),
            sheet::Source::User);
}

void MasterPickForm::ChooseRecord() {
  const int row = m_spList->activeRow();
  const sheet::Sheet& s = m_spList->sheet();
  // The active row must lie within 1..rows(); otherwise the Setup's text is shown and the dialog
  // stays open.
  if (s.rows() == 0 || row < 1 || row > s.rows()) {
    MsgInfo(m_setup.chooseRowText);
    return;
  }
  QStringList marked;
  if (marking())
    for (int r = 1; r <= s.rows(); ++r)
      if (s.isChecked(r, m_setup.markCol)) marked << resultOf(r);
  // Nothing marked: the active row is the choice.
  m_result = marked.isEmpty() ? resultOf(row) : marked.join(m_setup.rowsSeparator);
  accept();
}

void MasterPickForm::AddRecord() {
  if (!m_setup.editor || !mayAdd()) return;
  // Mode new with an empty code, opened below pnlTop with the Setup's "계속 등록하기" choice. The focus
  // returns to the grid once RunEditor comes back.
  MasterEditForm::RunEditor(createEditor(), MasterEditForm::kModeNew, this, QString(),
                            m_setup.addContinue, m_pnlTop, editorPreset(MasterEditForm::kModeNew));
  m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::EditRecord() {
  if (!m_setup.editor) return;
  const QString code = ActiveCode(*m_spList, m_setup.codeCol, m_setup.numericCode);
  // A refusal from mayEdit has already told the user why, so it falls through silently to the
  // focus.
  if (code.isEmpty())
    MsgInfo(SelectToEditText());
  else if (mayEdit(code))
    MasterEditForm::RunEditor(createEditor(), MasterEditForm::kModeEdit, this, code,
                              MasterEditForm::ContinueAdd::Hidden, m_pnlTop,
                              editorPreset(MasterEditForm::kModeEdit));
  m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::DeleteRecord() {
  if (!m_setup.remove) return;
  const QString code = ActiveCode(*m_spList, m_setup.codeCol, m_setup.numericCode);
  // A Setup confirmDelete gets the code even when it is empty and handles that case itself.
  // Otherwise the default question is only asked when a code exists.
  const bool confirmed =
      m_setup.confirmDelete ? m_setup.confirmDelete(code) : ConfirmDelete(!code.isEmpty());
  // The grid row is removed only when the store delete reports success.
  if (confirmed && m_setup.remove(code)) DeleteGridRow(*m_spList, -2, true, true);
  m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::ShowFieldSelector() {
  if (m_setup.searchBox) m_selector->showBelow(m_txtinput);
}

int MasterPickForm::syncUpdate(QWidget* editor, int eUpdateMode) {
  const auto* form = qobject_cast<const MasterEditForm*>(editor);
  // A sender that is not a MasterEditForm writes nothing and returns 0.
  if (!form) return 0;
  return syncRow(rowFromEditor(*form), eUpdateMode);
}

int MasterPickForm::syncRow(const QStringList& row, int eUpdateMode) {
  // Mode new appends the row as the last one; any other mode rewrites the existing row.
  return WriteSyncedRow(*m_spList, eUpdateMode == MasterEditForm::kModeNew, row, 1);
}

void MasterPickForm::focusGridWithRows() {
  if (m_spList->sheet().rows() > 0) m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::changeEvent(QEvent* event) {
  DialogBase::changeEvent(event);
  // Each time the dialog becomes active again, for example after an editor closes, the grid takes
  // the focus if it has rows.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) focusGridWithRows();
}

void MasterPickForm::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Lays the list out again now that a subclass layoutList can run.
  layoutList();
  focusGridWithRows();
}

MasterPicker::MasterPicker(MasterPickForm* form, QWidget* anchor, int alignment)
    : m_form(form), m_anchor(anchor), m_alignment(alignment) {}

MasterPicker::~MasterPicker() = default;

int MasterPicker::FindRecords(const QString& word, const QString& argument) {
  return m_form->FindRecords(word, argument);
}

void MasterPicker::showModal() {
  // The QPointer is null once the anchor widget is gone; the form is then shown without being
  // positioned.
  if (m_anchor) PositionFormAt(m_form.get(), m_anchor, m_alignment, 3);
  ShowModal(m_form.get());
}

QString MasterPicker::Result() const { return m_form->Result(); }
