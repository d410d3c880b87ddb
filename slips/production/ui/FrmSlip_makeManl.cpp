/*
 * Sets by hand how much of each component one production entry uses per unit made. The constructor
 * lays out a search field, a close button and a line grid in which only the quantity column takes
 * typing. Each committed quantity goes through commitUnit to runManualWrite, which stores it at
 * once as one user action and marks the dialog changed. InitForm must run first: it reads the
 * entry's product, and without a product Refresh_Sheet lists nothing. When the dialog closes,
 * queryUnload runs the closing write once if anything was changed.
 */
#include "slips/production/ui/FrmSlip_makeManl.h"

#include <QLabel>
#include <QShortcut>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_look.h"
#include "common/ui/line_grid.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/production/component_consumption.h"
#include "slips/production/production_entries.h"

namespace {

// A column of the product's own values: shown, never typed.
LineColumn manlShown(int col, const char* header, double width, sheet::Merge merge) {
  // The product's own columns are locked and use CommitRule::None, so only kManlUnit ever reaches
  // commitUnit.
  return {.col = col,
          .header = QString::fromUtf8(header),
          .width = width,
          .locked = true,
          .merge = merge,
          .commit = CommitRule::None};
}

// One change of the dialog as one user action, its refusal told after the
// rollback.
bool runManualWrite(const QString& procedure, const std::function<ManualWrite()>& write) {
  // Done counts as success. Any other ManualWrite becomes a refusal whose message is held in a
  // callback and not shown inside the write. The bool returned by RunWriteAction is what callers
  // treat as saved.
  return RunWriteAction({procedure, QStringLiteral("FrmSlip_makeManl"), ActionHolder::Form},
                        [&]() -> WriteEnd {
                          const ManualWrite result = write();
                          if (result == ManualWrite::Done) return true;
                          return WriteEnd::Refused([result] { TellManualWrite(result); });
                        });
}

}  // namespace

FrmSlip_makeManl::FrmSlip_makeManl(QWidget* parent)
    : DialogBase(QStringLiteral("FrmSlip_makeManl"), parent),
      m_txtinput(new TextField(QStringLiteral("txtinput"), this)),
      m_spList(new sheet::SpreadGrid(this)) {
  setWindowTitle(QStringLiteral("생산소요량 수동설정"));
  setFixedSize(TwipsToPx(8400), TwipsToPx(6600));
  // Every figure is in twips and converted by TwipsToPx. The default height of 315 twips is the
  // one-line height shared by the labels and the search field.
  auto place = [](QWidget* w, int left, int top, int width, int height = 315) {
    w->setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
  };
  auto* header =
      new QLabel(QStringLiteral("- 제품 하나(1대) 생산에 필요한 소요수량을 입력하세요."), this);
  header->setObjectName(QStringLiteral("lblHeader"));
  place(header, 90, 90, 5400);
  auto* search = new QLabel(QStringLiteral("검색(F3):"), this);
  search->setObjectName(QStringLiteral("lblSearch"));
  place(search, 90, 480, 900);
  place(m_txtinput, 990, 480, 3000);
  m_txtinput->setImeMode(ImeHangul);
  auto* btnClose =
      new CommandButton(QStringLiteral("btnClose"), CloseCaption(), this, 7080, 450, 1215, 375);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  m_spList->setObjectName(QStringLiteral("spList"));
  place(m_spList, 90, 930, 8220, 5580);
  SetFormLook(this, true);

  // The grid has no key or entry-row settings, so its rows come only from load in Refresh_Sheet.
  // Every committed cell goes to commitUnit.
  m_lines = new LineGrid(*m_spList,
                         {.columns = {manlShown(kManlCode, "코드", 7, sheet::Merge::None),
                                      manlShown(kManlClass, "대분류", 12, sheet::Merge::Always),
                                      manlShown(kManlName, "품목명", 20, sheet::Merge::Restricted),
                                      manlShown(kManlNorm, "규격", 14, sheet::Merge::None),
                                      {.col = kManlUnit,
                                       .header = QStringLiteral("소요수량"),
                                       .width = 10,
                                       .kind = sheet::CellKind::Number,
                                       .decimals = g_nBomQntDec}},
                          .form = this,
                          .procedure = QStringLiteral("spList_EditMode"),
                          .commit = [this](const LineEdit& edit) { return commitUnit(edit); }},
                         this);

  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this,
          [this] { m_txtinput->setFocus(Qt::ShortcutFocusReason); });
  // Only Enter (keyAscii 13) is handled, and setting it to 0 consumes the key. Focus moves to the
  // list only when the search found rows, so an empty result leaves the cursor in the field for
  // another try.
  connect(m_txtinput, &TextField::KeyPress, this, [this](int, int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    Refresh_Sheet();
    if (m_spList->sheet().rows() > 0) m_spList->setFocus(Qt::OtherFocusReason);
  });
}

// The caption gets the product name even if the read below fails. On a missing entry or a read
// error, m_pcode stays empty, so this Refresh_Sheet and every later Enter in the search field list
// nothing.
void FrmSlip_makeManl::InitForm(qint64 key, const QString& pname) {
  setWindowTitle(windowTitle() + QStringLiteral(" [") + pname + QLatin1Char(']'));
  m_key = key;
  try {
    const std::optional<MakeEntry> entry = ReadMakeEntry(key);
    if (!entry) {
      MsgInfo(QStringLiteral("생산자료를 찾을 수 없습니다."));
      return;
    }
    m_pcode = entry->pcode;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("InitForm"), objectName());
    return;
  }
  Refresh_Sheet();
}

void FrmSlip_makeManl::Refresh_Sheet() {
  // An empty product code means InitForm has not run or failed, so there is nothing to search for.
  if (m_pcode.isEmpty()) return;
  BusyCursor busy;
  QList<ComponentCandidate> rows;
  try {
    rows = ListComponentCandidates(m_key, m_pcode, m_txtinput->text());
  } catch (const DbException& e) {
    // The grid is cleared so that rows from an earlier search are not left looking current after a
    // failed read.
    m_lines->clear();
    ShowFormError(e.info(), QStringLiteral("Refresh_Sheet"), objectName());
    return;
  }
  // A candidate without unitqnt leaves its quantity cell empty, the same look commitUnit gives a
  // line removed with 0.
  m_lines->load(int(rows.size()), [&](int row, int index) {
    const ComponentCandidate& c = rows.at(index);
    sheet::Sheet& s = m_spList->sheet();
    s.setText(row, kManlCode, c.code);
    s.setText(row, kManlClass, c.className);
    s.setText(row, kManlName, c.name);
    s.setText(row, kManlNorm, c.norm);
    if (c.unitqnt) s.setValue(row, kManlUnit, *c.unitqnt);
  });
  if (rows.isEmpty()) {
    if (isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
    return;
  }
  // The first row's quantity cell is made active so typing can start at once.
  m_spList->setActiveCell(1, kManlUnit);
}

CommitOutcome FrmSlip_makeManl::commitUnit(const LineEdit& edit) {
  if (edit.col != kManlUnit) return CommitOutcome::Stands;
  const QString component = m_spList->sheet().text(edit.row, kManlCode);
  // A typed 0 reaches SetManualComponent as 0, which removes the component's line.
  const double unitqnt = CellNumber(edit.text);
  // The stock warnings of the write come after the cell shows its figure.
  HoldCommitBoxes warnings;
  const bool saved = runManualWrite(QStringLiteral("spList_EditMode"),
                                    [&] { return SetManualComponent(m_key, component, unitqnt); });
  // Focus goes back to the grid before the outcome is decided, for a refused write as well as a
  // saved one.
  m_lines->focusBack();
  // Restore puts back the figure shown before the typing, since the stored line did not change.
  if (!saved) return CommitOutcome::Restore;
  m_changed = true;
  // A line removed shows as unlinked.
  if (unitqnt == 0) m_spList->sheet().setText(edit.row, kManlUnit, QString());
  return CommitOutcome::Stands;
}

bool FrmSlip_makeManl::queryUnload() {
  // The unit cost follows the lines once, when the user is done with them.
  if (m_changed) {
    // The flag is cleared before the write, so the closing write runs once per round of changes
    // even when it is refused. The dialog closes whatever the result.
    m_changed = false;
    runManualWrite(QStringLiteral("Form_Unload"), [&] { return CloseManualComponents(m_key); });
  }
  return true;
}
