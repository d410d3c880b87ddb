/*
 * Runs one card approval exchange. A fresh terminal wrapper is made from the library setting on
 * each call. The request record goes to it with a blank answer buffer and the server texts, and
 * the terminal's outcome becomes a CardOutcome. Only an answered exchange is parsed, so both
 * Approved and Refused carry a decoded answer.
 */
#include "slips/pos/card_approval.h"

#include <algorithm>

#include "core/settings_table.h"
#include "core/text.h"
#include "platform/card_terminal.h"

namespace {

CardTerminal terminal() { return CardTerminal(ReadSetting(Setting::CardTerminalLibrary)); }

}  // namespace

bool CardTerminalInstalled() { return terminal().installed(); }

CardApproval CardApprove(const CardRequest& request) {
  CardTerminal::Exchange x;
  x.request = BuildCardRequest(request);
  x.response = QByteArray(kCardAnswerBytes, ' ');
  x.texts = {ToCp949(ReadSetting(Setting::CardServerAddress)), "5500", "AA+", "KICC"};
  // A timeout setting of zero or below still waits one second; for example 0 becomes 1, then 1000
  // ms.
  const int seconds = std::max(1, ReadSettingNumber(Setting::CardTimeout));
  CardApproval approval;
  switch (terminal().exchange(x, seconds * 1000)) {
    case CardTerminal::Outcome::NotInstalled:
      approval.outcome = CardOutcome::NotInstalled;
      return approval;
    case CardTerminal::Outcome::NoAnswer:
    case CardTerminal::Outcome::Busy:
      approval.outcome = CardOutcome::Unknown;
      return approval;
    case CardTerminal::Outcome::Answered:
      break;
  }
  // The answer's fields are read from the buffer the library filled, and the card number, expiry
  // and amount from the request as it left it.
  approval.answer = ReadCardAnswer(x.request, x.response);
  approval.outcome = approval.answer.approved() ? CardOutcome::Approved : CardOutcome::Refused;
  return approval;
}

QString CardNotInstalledText() {
  return QStringLiteral("카드 단말기 프로그램이 설치되어 있지 않습니다.");
}
QString CardRefusedText() { return QStringLiteral("정상적으로 승인받지 못했습니다"); }
QString CardUnknownText() {
  return QStringLiteral("카드 승인 결과를 확인할 수 없습니다. 단말기를 확인하세요.");
}
