/*
 * Account picker with a three-way section filter. Radio buttons choose income, expense or all;
 * pickRows passes that choice and the word to AccountLists::rows, and afterRefresh colours the
 * income rows. Accounts added or changed in the editor come back through SyncUpdateACNT as a grid
 * row in the order 구분, 코드, 계정명. Deleting asks confirmDelete first, then calls
 * AccountStore::remove.
 */
#include "masters/finance/ui/FrmAcnt_sel.h"

#include <QRadioButton>

#include "core/messages.h"
#include "masterdata/master_store.h"
#include "masters/finance/account_store.h"
#include "masters/finance/ui/FrmAcnt_save.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Grid columns are counted from 1: section, code, name.
constexpr int kSectionCol = 1;
constexpr int kCodeCol = 2;
constexpr int kNameCol = 3;
const sheet::Rgb kIncomeColor = sheet::rgb(0, 80, 250);

}  // namespace

// Section cells merge down the grid, the result joins code and name with a blank, and the editor's
// continue box starts ticked.
FrmAcnt_sel::FrmAcnt_sel(QWidget* parent)
    : MasterPickForm(
          {
              .name = QString::fromLatin1(kAcntPicker),
              .caption = QStringLiteral("계정선택/관리"),
              .clientWidth = 8100,
              .clientHeight = 7620,
              .columns = {{QStringLiteral("구분"), 5, ColumnKind::Text, 0, false,
                           sheet::Merge::Always},
                          {QStringLiteral("코드"), 5},
                          {QStringLiteral("계정명"), 36.75}},
              .codeCol = kCodeCol,
              .resultColumns = {kCodeCol, kNameCol},
              .resultSeparator = QStringLiteral(" "),
              .wrapRows = true,
              .chooseRowText = QStringLiteral("리스트에서 계정을 선택하세요."),
              .searchBox = false,
              .rowLimiter = false,
              .editor = EditorOf<FrmAcnt_save>(),
              .addContinue = MasterEditForm::ContinueAdd::Ticked,
              .confirmDelete = [this](const QString& code) { return confirmDelete(code); },
              .remove = [](const QString& code) { return AccountStore::remove(TypedNumber(code)); },
          },
          parent) {
  // Index i matches the section: 0 income, 1 expense, 2 all.
  const char* captions[] = {"수입(&i)", "지출(&O)", "전체(&A)"};
  for (int i = 0; i < 3; ++i) {
    m_optGubun[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
    m_optGubun[i]->setObjectName(QStringLiteral("optGubun(%1)").arg(i));
    // Reloads with the same word, once the user sees the list.
    connect(m_optGubun[i], &QRadioButton::clicked, this, [this] {
      if (isVisible()) Refresh_Sheet();
    });
  }
  // The options are added in the order expense, income, all, while the array indexes stay 0
  // income, 1 expense, 2 all.
  for (int i : {1, 0, 2}) addTopControl(m_optGubun[i], StripPlace::Start);
  m_optGubun[2]->setChecked(true);
}

QRadioButton* FrmAcnt_sel::optGubun(int index) const {
  return index >= 0 && index < 3 ? m_optGubun[index] : nullptr;
}

int FrmAcnt_sel::FindRecords(const QString& sFWord, const QString& argument) {
  const int found = MasterPickForm::FindRecords(sFWord, argument);
  // Shown whatever the count: the grid keeps its place in the tab order.
  spList()->setTabStop(true);
  return found;
}

GridRows FrmAcnt_sel::pickRows(const PickSearch& search, const RowLimit& limit) {
  Q_UNUSED(limit);
  // With neither income nor expense checked, the all-sections value goes to the query; the limit
  // is ignored because the picker has no row limiter.
  int section = AccountLists::kAllSections;
  if (m_optGubun[kIncome]->isChecked()) section = kIncome;
  if (m_optGubun[kExpense]->isChecked()) section = kExpense;
  return AccountLists::rows(search.word, section);
}

void FrmAcnt_sel::afterRefresh() {
  sheet::Sheet& s = spList()->sheet();
  const QString income = AccountStore::sectionName(kIncome);
  // Rows start at 1; the whole row turns blue when its section text equals the income name.
  for (int r = 1; r <= s.rows(); ++r)
    if (s.text(r, kSectionCol) == income) s.setForeColor(sheet::Range::row(r), kIncomeColor);
}

void FrmAcnt_sel::SyncUpdateACNT(int code, const QString& name, int gubun, int eUpdateMode) {
  // Any nonzero gubun shows as expense, e.g. 1 gives "지출" and 0 gives "수입".
  syncRow({AccountStore::sectionName(gubun != 0 ? kExpense : kIncome), QString::number(code), name},
          eUpdateMode);
}

bool FrmAcnt_sel::confirmDelete(const QString& code) {
  // An empty code means no row is chosen, so nothing is deleted.
  if (code.isEmpty()) {
    MsgInfo(QStringLiteral("삭제할 계정을 선택하세요."));
    return false;
  }
  // The name in the question is read from the grid's active row.
  const QString name = spList()->sheet().text(spList()->activeRow(), kNameCol);
  return MsgYesNo(QStringLiteral("[") + name + QStringLiteral("]를 정말로 삭제 하시겠습니까?"),
                  QStringLiteral("계정삭제")) == vbYes;
}
