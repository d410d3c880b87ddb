#include "common/remark_limit.h"

#include <algorithm>

#include "core/messages.h"
#include "core/text.h"

bool ApplyRemarkLimit(QString& text, int maxChar) {
  if (maxChar <= 0) return false;
  const short limit = short(std::min(maxChar, 32767));
  // Measured without LenAnsi's 16-bit count, so that a long pasted text
  // cannot wrap around and slip past the limit.
  const qsizetype width = ToCp949(text).size();
  if (width <= limit) return false;
  MsgInfo(JoinLines(
      {QStringLiteral("최대입력 길이를 넘었습니다."),
       QStringLiteral("최대입력길이는 ") + QString::number(limit) + QStringLiteral("이며,"),
       QStringLiteral("현재 입력길이는 ") + QString::number(width) + QStringLiteral("입니다.")}));
  text = LeftAnsi(text, limit);
  return true;
}
