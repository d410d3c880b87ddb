#pragma once

#include <QString>

// The line memo under the slip grid (`prnbigo` of the line, column 18) and
// the customer-memo flag of the memo button.
namespace slip {

// The memo box takes at most this many characters; a memo wider than it in
// bytes of the Korean code page (a Hangul syllable counts 2) is answered
// with MemoTooLongText, and saved as typed.
constexpr int kMemoMaxLength = 100;
bool MemoTooLong(const QString& memo);
QString MemoTooLongText();  // "비고는 최대 한글100자까지 입력 가능합니다."
// A memo typed while the cursor stands on the entry row.
QString MemoNeedsLineText();  // "메모를 입력할 거래자료를 먼저 선택하세요."

// Stores the memo of a line of the side (1 `sale`, 0 `buy`) in one
// transaction, as typed up to a NUL; no closed-month guard, no edit log, no
// posting. The rows changed (0: no such line), or -1 after the error box.
int SaveLineMemo(int side, const QString& code, const QString& memo);
// Whether a line with this memo shows its product name in bold.
bool MemoShowsBold(const QString& memo);

// Whether the customer has a memo (`customer.note` not empty). A database
// failure reaches the caller.
bool CustomerHasMemo(const QString& ccode);

}  // namespace slip
