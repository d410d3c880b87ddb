/*
 * Checks and stores the memo of a slip line, with its message texts, and tells whether a customer
 * has a memo.
 */
#include "slips/trade/slip_memo.h"

#include "core/database.h"
#include "core/text.h"
#include "core/user_action.h"
#include "slips/trade/slip_state.h"

namespace slip {

// Width is measured by LenAnsi, not by character count.
bool MemoTooLong(const QString& memo) { return LenAnsi(memo) > kMemoMaxLength; }

QString MemoTooLongText() {
  return QStringLiteral("비고는 최대 한글") + QString::number(kMemoMaxLength) +
         QStringLiteral("자까지 입력 가능합니다.");
}

QString MemoNeedsLineText() { return QStringLiteral("메모를 입력할 거래자료를 먼저 선택하세요."); }

int SaveLineMemo(int side, const QString& code, const QString& memo) {
  int changed = 0;
  // If RunWriteAction reports failure, the result is -1; otherwise it is the row count from
  // ExecOrThrow.
  const bool saved = RunWriteAction(
      {QStringLiteral("txtMemo_LostFocus"), QStringLiteral("FrmSlip_sale"), ActionHolder::Form},
      [&] {
        // The memo is stored only up to its first NUL.
        changed = ExecOrThrow(QStringLiteral("UPDATE ") + SlipTable(side) +
                                  QStringLiteral(" SET prnbigo = ? WHERE code = ?"),
                              {CutAtNul(memo), code});
        return true;
      });
  return saved ? changed : -1;
}

bool MemoShowsBold(const QString& memo) { return !memo.trimmed().isEmpty(); }

bool CustomerHasMemo(const QString& ccode) {
  // A customer with an empty note, or with no customer row, counts as having no memo.
  return CountRows(QStringLiteral("customer"), QStringLiteral("code = ? AND note <> ''"), {ccode}) >
         0;
}

}  // namespace slip
