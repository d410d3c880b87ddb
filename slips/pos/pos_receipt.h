#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "slips/pos/card_codec.h"
#include "slips/pos/pos_deal.h"

class PrintEngine;

// The counter's receipt (PrnRcpt): 40 characters wide on the receipt
// printer's 80 mm roll, in three kinds: 1 the simple receipt, 2 with the
// cash-receipt block, 3 with the card slip.

// The business place as the receipt's header names it.
struct ReceiptOffice {
  QString compname, addr1, addr2, compsn, ceoname, telno1;
};
// The session's place; none when it has no row (or it cannot be read: the
// box has told why).
std::optional<ReceiptOffice> ReadReceiptOffice();

struct PosReceipt {
  int kind = 1;                         // 1, 2, 3; any other prints as 1
  std::optional<ReceiptOffice> office;  // none: the header lines are left out
  QString userName;                     // 담당자
  QString saleTime;                     // 판매일자 as printed
  QString dealNo;                       // 거래번호 as the counter shows it
  std::vector<PosLine> lines;
  double due = 0;              // 청구금액
  double received = 0;         // 받은금액
  double change = 0;           // 거스름돈
  std::optional<double> cash;  // beside "현    금", when paid in cash
  std::optional<double> card;  // beside "신용카드", when paid by card
  // Kind 2: the registration number (masked on paper) and the approval.
  QString idNo;
  // Kinds 2 and 3: the exchange's answer; kind 3 the instalment months too.
  CardAnswer answer;
  QString instalment;
};

// 판매일자 of a receipt printed now: "YYYYMMDD HH:MM:SS".
QString ReceiptTimeNow();

// Draws the receipt on a started engine and sizes its roll; the caller
// ends the document.
void DrawPosReceipt(PrintEngine& e, const PosReceipt& receipt);

// Prints the receipt on the current printer in a run of its own; false
// after the print layer's one box.
bool PrnRcpt(const PosReceipt& receipt);

// A stored deal's simple receipt printed again: its own date, and what its
// receipts took in cash and by card. Nothing is written.
bool ReprintDealReceipt(const PosDeal& deal, const std::optional<ReceiptOffice>& office);
