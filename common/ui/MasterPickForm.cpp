/*
 * The modal picker of a master-data entity. It has a search box, a field selector, a row limiter
 * and buttons on the top panel, and the grid in the list panel. Refresh_Sheet sends the selector's
 * fields, the typed word and the row cap to pickRows and fills the grid. A choice joins columns 1
 * and 2 of the active row into m_result and accepts the dialog. FindRecords runs a search before
 * the dialog is shown and settles a single match without it. Add and edit open the entity's editor
 * with this window as caller, and that editor's callback reaches syncUpdate.
 */
#include "common/ui/MasterPickForm.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStyle>
#include <functional>

#include "common/find_fields.h"
#include "common/ui/CommandButton.h"
#include "common/ui/FrmFindFldList.h"
#include "common/ui/HCLimit.h"
#include "common/ui/MasterEditForm.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// All in twips: the top panel's height, the inner margin and the size of the four command buttons.
constexpr int kPanelHeight = 480;  // twips
constexpr int kMargin = 45;
constexpr int kButtonWidth = 1000;
constexpr int kButtonHeight = 375;

}  // namespace

MasterPickForm::MasterPickForm(Setup setup, QWidget* parent)
    : DialogBase(setup.name, parent),
      m_setup(std::move(setup)),
      m_pnlTop(new QFrame(this)),
      m_pnlList(new QFrame(this)),
      m_txtinput(new TextField(QStringLiteral("txtinput"), m_pnlTop)),
      m_hclimit(new HCLimit(m_pnlTop)),
      m_selector(new FrmFindFldList(this)),
      m_spList(new sheet::SpreadGrid(m_pnlList)) {
  setWindowTitle(m_setup.caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  const int w = TwipsToPx(m_setup.clientWidth), h = TwipsToPx(m_setup.clientHeight);
  setFixedSize(w, h);
  m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
  m_pnlTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_pnlTop->setGeometry(0, 0, w, TwipsToPx(kPanelHeight));
  m_pnlList->setObjectName(QStringLiteral("pnlList"));
  m_pnlList->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The list panel starts 15 twips below the top panel and takes the rest of the height.
  const int listTop = TwipsToPx(kPanelHeight + 15);
  m_pnlList->setGeometry(0, listTop, w, h - listTop);
  const int m = TwipsToPx(kMargin);
  m_spList->setObjectName(QStringLiteral("spList"));
  // The grid is inset by the margin on every side, so it needs the list panel's geometry set
  // first.
  m_spList->setGeometry(m, m, m_pnlList->width() - 2 * m, m_pnlList->height() - 2 * m);
  buildTopPanel();

  SetFormLook(this, true);
  // Empty until a search or a choice sets it, so cancelling gives an empty result.
  m_result.clear();
  DesignMasterGrid(*m_spList, m_setup.columns);

  // The selector is the window's own, set up with the entity's fields.
  FindFieldList fields;
  // searchFields is optional; without it the selector gets no fields.
  if (m_setup.searchFields) m_setup.searchFields(fields);
  m_selector->setParentName(m_setup.name);
  for (const FindFieldList::Field& f : fields.fields())
    m_selector->AddFItem(f.caption, f.fieldName, f.mode);
  // Default marks go by position in the list; ReadSetting is called last, once the items and
  // default marks are in place.
  for (int i = 0; i < fields.count(); ++i)
    if (fields.field(i).checked) m_selector->SelDefFItem(i);
  m_selector->ReadSetting();

  OnEnterKey(*m_txtinput, this, [this] { SearchFromBox(); });
  OnRowCommand(*m_spList, this, [this] { ChooseRecord(); });
  // Each shortcut is scoped to the dialog and its children, so it works from the search box and
  // from the grid.
  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::Key_F2), [this] { AddRecord(); }},
      {QKeySequence(Qt::Key_F3), [this] { m_txtinput->setFocus(Qt::ShortcutFocusReason); }},
      {QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { ShowFieldSelector(); }},
  };
  for (const auto& [key, action] : keys) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  }
}

MasterPickForm::~MasterPickForm() = default;

void MasterPickForm::buildTopPanel() {
  auto* row = new QHBoxLayout(m_pnlTop);
  const int m = TwipsToPx(kMargin);
  row->setContentsMargins(m, 0, m, 0);
  row->setSpacing(m);
  auto* label = new QLabel(QStringLiteral("검색(F3):"), m_pnlTop);
  label->setObjectName(QStringLiteral("Label1"));
  row->addWidget(label);
  m_txtinput->setImeMode(ImeHangul);
  m_txtinput->setMinimumWidth(TwipsToPx(1500));
  // The search box takes the spare width, but never less than 1500 twips.
  row->addWidget(m_txtinput, 1);
  auto* fields = new CommandButton(m_pnlTop);
  fields->setObjectName(QStringLiteral("btnShowFindFld"));
  fields->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  fields->setToolTip(QStringLiteral("단축키: Shift + F3"));
  fields->setFixedSize(TwipsToPx(kButtonHeight), TwipsToPx(kButtonHeight));
  row->addWidget(fields);
  // The row limiter is fixed at its own preferred size so that the layout neither stretches nor
  // squeezes it.
  m_hclimit->setFixedSize(m_hclimit->sizeHint());
  row->addWidget(m_hclimit);
  const std::pair<const char*, const char*> captions[] = {{"btnRecAdd", "추가 F2"},
                                                          {"btnRecEdit", "수정 &E"},
                                                          {"btnSel", "선택 &S"},
                                                          {"btnClose", "닫기 &C"}};
  for (const auto& [name, caption] : captions) {
    auto* b = new CommandButton(QLatin1String(name), QString::fromUtf8(caption), m_pnlTop, 0, 0,
                                kButtonWidth, kButtonHeight);
    b->setFixedSize(TwipsToPx(kButtonWidth), TwipsToPx(kButtonHeight));
    row->addWidget(b);
  }
  // The buttons are found again by the object names given in the captions array above.
  connect(fields, &QPushButton::clicked, this, &MasterPickForm::ShowFieldSelector);
  connect(button(QStringLiteral("btnRecAdd")), &QPushButton::clicked, this,
          &MasterPickForm::AddRecord);
  connect(button(QStringLiteral("btnRecEdit")), &QPushButton::clicked, this,
          &MasterPickForm::EditRecord);
  connect(button(QStringLiteral("btnSel")), &QPushButton::clicked, this,
          &MasterPickForm::ChooseRecord);
  connect(button(QStringLiteral("btnClose")), &QPushButton::clicked, this, &QDialog::reject);
}

CommandButton* MasterPickForm::button(const QString& name) const {
  // findChild searches recursively, so it finds the buttons inside pnlTop.
  return findChild<CommandButton*>(name);
}

int MasterPickForm::FindRecords(const QString& sFWord, const QString& argument) {
  Q_UNUSED(argument);
  m_txtinput->setText(sFWord);
  Refresh_Sheet();
  const sheet::Sheet& s = m_spList->sheet();
  const int found = s.rows();
  // Exactly one match settles the result at once from row 1 (code, name); zero matches leave
  // m_result as it was.
  if (found == 1) m_result = JoinPickerResult({s.text(1, 1), s.text(1, 2)});
  // With a choice to make, Tab leads from the search box to the buttons.
  if (found > 1) m_spList->setTabStop(false);
  return found;
}

void MasterPickForm::Refresh_Sheet() {
  BusyCursor busy;
  // The row cap comes from the limiter; the word is searched in the fields currently chosen in the
  // selector.
  const MasterRows rows = pickRows(m_selector->fields(), m_txtinput->text(), LimitOf(*m_hclimit));
  FillMasterGrid(*m_spList, rows);
  // The notice appears only when the dialog is shown, so a FindRecords run before showing stays
  // silent.
  if (!rows.isEmpty())
    m_spList->setActiveCell(1, 1);
  else if (isVisible())
    MyFloatMsg(QStringLiteral("검색된 결과가 없습니다."), 500, 1);
}

void MasterPickForm::SearchFromBox() {
  Refresh_Sheet();
  // Searching from the box also shows a message box when nothing is found; otherwise the focus
  // moves to the grid.
  if (m_spList->sheet().rows() == 0)
    MsgInfo(QStringLiteral("검색된 자료가 없습니다."));
  else
    m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::ChooseRecord() {
  const int row = m_spList->activeRow();
  const sheet::Sheet& s = m_spList->sheet();
  // Rows are 1-based; an active row outside 1..rows counts as no choice.
  if (s.rows() == 0 || row < 1 || row > s.rows()) {
    MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
    return;
  }
  m_result = JoinPickerResult({s.text(row, 1), s.text(row, 2)});
  accept();
}

void MasterPickForm::AddRecord() {
  // A new record is opened with the continue box shown but unticked, anchored to the top panel;
  // the editor's callback writes the row into this grid.
  MasterEditForm::RunEditor(createEditor(), MasterEditForm::kModeNew, this, QString(),
                            MasterEditForm::ContinueAdd::Shown, m_pnlTop);
  m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::EditRecord() {
  // mayEdit may still refuse a code that was found; the focus returns to the grid in every case.
  const QString code = ActiveCode(*m_spList, m_setup.numericCode);
  if (code.isEmpty())
    MsgInfo(SelectToEditText());
  else if (mayEdit(code))
    MasterEditForm::RunEditor(createEditor(), MasterEditForm::kModeEdit, this, code,
                              MasterEditForm::ContinueAdd::Hidden, m_pnlTop);
  m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::ShowFieldSelector() { m_selector->showBelow(m_txtinput); }

int MasterPickForm::syncUpdate(QWidget* editor, int eUpdateMode) {
  const auto* form = qobject_cast<const MasterEditForm*>(editor);
  // Any widget that is not a MasterEditForm is ignored, and 0 is returned.
  if (!form) return 0;
  // Mode 1 is passed on as a new row; any other mode as a change to an existing row.
  return WriteSyncedRow(*m_spList, eUpdateMode == MasterEditForm::kModeNew, rowFromEditor(*form),
                        1);
}

void MasterPickForm::focusGridWithRows() {
  // With an empty grid the focus stays where it is, for example in the search box.
  if (m_spList->sheet().rows() > 0) m_spList->setFocus(Qt::OtherFocusReason);
}

void MasterPickForm::changeEvent(QEvent* event) {
  DialogBase::changeEvent(event);
  // Runs again each time the dialog becomes active, for example after an editor closes.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) focusGridWithRows();
}

void MasterPickForm::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  focusGridWithRows();
}

MasterPicker::MasterPicker(MasterPickForm* form, QWidget* anchor, int alignment)
    : m_form(form), m_anchor(anchor), m_alignment(alignment) {}

MasterPicker::~MasterPicker() = default;

int MasterPicker::FindRecords(const QString& word, const QString& argument) {
  return m_form->FindRecords(word, argument);
}

void MasterPicker::showModal() {
  // The form is placed only while the anchor still exists; it is shown modally either way.
  if (m_anchor) PositionFormAt(m_form.get(), m_anchor, m_alignment, 3);
  ShowModal(m_form.get());
}

QString MasterPicker::Result() const { return m_form->Result(); }
