#pragma once

#include <QString>

#include "slips/pos/card_codec.h"

// One approval exchange with the card terminal (CardApprove): the request
// built, handed to the terminal's library (platform/card_terminal.h, the
// library and the approval server named by this workstation's settings)
// with the port "5500" and the texts "AA+" and "KICC", and the answer
// read. The counter waits at most the settings' timeout; the exchange
// never runs inside a write transaction.

enum class CardOutcome {
  Approved,
  Refused,       // answered, but no approval (CardAnswer::approved)
  NotInstalled,  // no library, or one without its entry points: nothing sent
  Unknown,       // no answer in time, or an earlier request still unanswered
};

struct CardApproval {
  CardOutcome outcome = CardOutcome::NotInstalled;
  CardAnswer answer;  // when answered
};

CardApproval CardApprove(const CardRequest& request);

// Whether the library named by the settings is there with its entry points.
bool CardTerminalInstalled();

// The texts of the exchange's outcomes.
QString CardNotInstalledText();  // "카드 단말기 프로그램이 설치되어 있지 않습니다."
QString CardRefusedText();       // "정상적으로 승인받지 못했습니다"
QString CardUnknownText();  // "카드 승인 결과를 확인할 수 없습니다. 단말기를 확인하세요."
