/*
 * Builds the dialog that edits a small code table in a grid. A top strip holds the lock box and
 * the delete, print, Excel and close buttons, and a list panel holds the grid that a LineGrid
 * manages. CodeTableEditor keeps the table settings given by SetFormMode and does the loading,
 * saving and deleting, while this class moves rows between it and the grid. The first show loads
 * the list, each committed name is written through writeName, and F4, F5, F7 and F8 reach the same
 * slots as the buttons.
 */
#include "masterdata/ui/frmCommSprEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QShortcut>

#include "common/ui/CommandButton.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

using sheet::SpreadGrid;

namespace {

constexpr int kNameCol = 1;
constexpr int kCodeCol = 2;
constexpr int kGridMargin = 45;  // twips around the grid inside its panel

}  // namespace

frmCommSprEdit::frmCommSprEdit(QWidget* parent)
    : DialogBase(QStringLiteral("frmCommSprEdit"), parent),
      m_pnlTop(new QFrame(this)),
      m_chkEditLock(new QCheckBox(QStringLiteral("잠금"), m_pnlTop)),
      m_btnRecDel(new CommandButton(QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "),
                                    m_pnlTop, 855, 45)),
      m_btnPrint(new CommandButton(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "),
                                   m_pnlTop, 2025, 45)),
      m_btnExcel(new CommandButton(QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "),
                                   m_pnlTop, 3195, 45)),
      m_btnClose(new CommandButton(QStringLiteral("btnClose"), CloseCaption(), m_pnlTop, 4365, 45)),
      m_pnlList(new QFrame(this)),
      m_spList(new SpreadGrid(m_pnlList)) {
  // This title stands only until SetFormMode sets the real one.
  setWindowTitle(QStringLiteral("xxx"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setMinimumSize(TwipsToPx(4500), TwipsToPx(4500));
  resize(TwipsToPx(5550), TwipsToPx(8670));

  m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
  m_pnlTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_chkEditLock->setObjectName(QStringLiteral("chkEditLock"));
  m_chkEditLock->setGeometry(TwipsToPx(90), TwipsToPx(120), TwipsToPx(690), TwipsToPx(225));
  m_chkEditLock->setToolTip(
      QStringLiteral("잠글경우 수정할때 마다 물어보게 되어 실수로 인한 수정을 막아줍니다."));
  m_btnRecDel->setForeColor(Qt::red);
  m_pnlList->setObjectName(QStringLiteral("pnlList"));
  m_pnlList->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_spList->setObjectName(QStringLiteral("spList"));

  SetFormLook(this, true);
  // The names typed in place, each written at once; the last row takes a new one.
  m_lines = new LineGrid(
      *m_spList,
      {.columns = {{.col = kNameCol, .header = QStringLiteral("name"), .width = 40},
                   {.col = kCodeCol,
                    .header = QStringLiteral("code"),
                    .width = 8,
                    .locked = true,
                    .hidden = true,
                    .commit = CommitRule::None}},
       .entryRow = true,
       .keyCol = kCodeCol,
       .commit =
           [this](const LineEdit& edit) {
             // Only a name cell is written, and edits in any other column stand as they are. A
             // failed write answers Restore instead of Stands.
             return edit.col != kNameCol || writeName(edit.row) ? CommitOutcome::Stands
                                                                : CommitOutcome::Restore;
           }},
      this);
  m_lines->setLockBox(m_chkEditLock);
  m_spList->sheet().setRowHeaderWidth(3);
  // The box starts from the shared lock setting.
  m_chkEditLock->setChecked(CodeTableEditor::editLock());

  // setChecked does not emit clicked, so only a user's click on the shown dialog changes the
  // shared setting.
  connect(m_chkEditLock, &QCheckBox::clicked, this, [this](bool checked) {
    if (isVisible()) CodeTableEditor::setEditLock(checked);
  });
  connect(m_btnRecDel, &QPushButton::clicked, this, &frmCommSprEdit::DeleteActiveRecord);
  connect(m_btnPrint, &QPushButton::clicked, this, &frmCommSprEdit::Print);
  connect(m_btnExcel, &QPushButton::clicked, this, &frmCommSprEdit::ExportExcel);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
  // Each function key maps to the slot its button uses; F5 has no button.
  const std::pair<Qt::Key, void (frmCommSprEdit::*)()> keys[] = {
      {Qt::Key_F4, &frmCommSprEdit::DeleteActiveRecord},
      {Qt::Key_F5, &frmCommSprEdit::Refresh_Sheet},
      {Qt::Key_F7, &frmCommSprEdit::Print},
      {Qt::Key_F8, &frmCommSprEdit::ExportExcel}};
  for (const auto& [key, action] : keys)
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, action);
}

void frmCommSprEdit::SetFormMode(const QString& sTitle, const QString& sTblName,
                                 const QString& sFld_Code, const QString& sFld_Name,
                                 const QString& sFilter) {
  setWindowTitle(sTitle);
  m_editor.SetFormMode(sTitle, sTblName, sFld_Code, sFld_Name, sFilter);
}

void frmCommSprEdit::Refresh_Sheet() {
  BusyCursor busy;
  sheet::Sheet& s = m_spList->sheet();
  // The active row is taken before the reload, so the cursor can be put back near it.
  const int remembered = m_spList->activeRow();
  const QList<CodeTableEditor::Row> rows = m_editor.loadList(isVisible());
  m_lines->load(int(rows.size()), [&](int row, int i) {
    // The hidden code column carries the key that later writes and deletes read back.
    s.setText(row, kCodeCol, QString::number(rows.at(i).code));
    s.setText(row, kNameCol, rows.at(i).name);
  });
  // rowAfterReload picks a row from the remembered one and the new row count. A result of 0 or
  // less puts the cursor on row 1, in the name column.
  const int active = CodeTableEditor::rowAfterReload(remembered, int(rows.size()));
  m_spList->setActiveCell(active > 0 ? active : 1, kNameCol);
}

bool frmCommSprEdit::writeName(int row) {
  sheet::Sheet& s = m_spList->sheet();
  // A code of 0 means the row has no stored record, so this save adds one. The new key is read
  // back from `code` after saveName and written into the hidden column.
  qint64 code = CodeTableEditor::codeOfCell(s.text(row, kCodeCol));
  const bool adding = code == 0;
  if (!m_editor.saveName(code, s.text(row, kNameCol))) return false;
  if (adding) {
    s.setText(row, kCodeCol, QString::number(code));
    // Writing the entry row turns it into a data row, so a fresh entry row is appended below it.
    if (m_lines->isEntry(row)) m_lines->appendEntryRow();
  }
  return true;
}

void frmCommSprEdit::DeleteActiveRecord() {
  const qint64 code = CodeTableEditor::codeOfCell(GetCellText(*m_spList, kCodeCol, -2));
  bool confirmed = false;
  // With no stored code the question is still shown, but confirmed stays false, so nothing is
  // deleted.
  if (code == 0) {
    CodeTableEditor::confirmDelete(code);
  } else {
    // The whole row stands out while the question is asked.
    const SpreadGrid::Select mode = m_spList->selectMode();
    m_spList->setSelectMode(SpreadGrid::Select::Row);
    confirmed = CodeTableEditor::confirmDelete(code);
    // The former select mode comes back whatever the answer.
    m_spList->setSelectMode(mode);
  }
  // The grid row is removed only when the user agreed and the database delete succeeded.
  if (confirmed && m_editor.deleteRecord(code)) {
    m_lines->removeRow(m_spList->activeRow());
    MyFloatMsg(DeletedText());
  }
  // Focus returns to the grid after the question or the floating message.
  m_spList->setFocus(Qt::OtherFocusReason);
}

void frmCommSprEdit::Print() {
  SpreadPrinter::PrintSheet(*m_spList, objectName(), windowTitle(), g_sOName, QString(), 1, 0.8,
                            0.1, 0.5, 0.5);
}

void frmCommSprEdit::ExportExcel() {
  ExportToExcelFile(*m_spList, QStringLiteral("Sheet1"), false);
}

void frmCommSprEdit::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Only an empty grid is loaded on show, so showing the dialog again keeps the rows and the
  // position; F5 reloads on demand.
  if (m_spList->sheet().rows() == 0) Refresh_Sheet();
}

void frmCommSprEdit::resizeEvent(QResizeEvent* event) {
  DialogBase::resizeEvent(event);
  const int w = width();
  // The strip is 480 twips tall and the list starts 15 twips lower, with the grid 45 twips inside
  // the panel. qMax keeps sizes from going negative when the window is smaller than the margins.
  m_pnlTop->setGeometry(0, 0, w, TwipsToPx(480));
  const int listTop = TwipsToPx(495);
  m_pnlList->setGeometry(0, listTop, w, qMax(0, height() - listTop));
  const int margin = TwipsToPx(kGridMargin);
  m_spList->setGeometry(margin, margin, qMax(0, m_pnlList->width() - 2 * margin),
                        qMax(0, m_pnlList->height() - 2 * margin));
}
