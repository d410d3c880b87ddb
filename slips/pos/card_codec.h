#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The records of one exchange with the card terminal's library: a request
// of 89 bytes and an answer buffer of 1 042 bytes, both in the Korean code
// page 949 (a Hangul syllable two bytes), fields at fixed byte positions.

inline constexpr int kCardRequestBytes = 89;
inline constexpr int kCardAnswerBytes = 1042;

// The kinds of request.
inline const char* const kCardApproval = "AA";
inline const char* const kCashReceipt = "B1";

struct CardRequest {
  QString kind;        // kCardApproval or kCashReceipt
  QString terminalNo;  // the workstation's terminal number, 8 bytes
  QString entryMode;   // "A" card data swiped, "@" typed
  QString cardData;    // the card field, or the registration number of a cash receipt
  QString amount;      // plain decimal text (CardAmountText)
  QString instalment;  // months, "00" one sum
};

// Bytes 1-2 kind, 3-10 terminal, 11 entry mode, 12-61 card data (blank
// padded or cut), 62-65 the card data's characters 18 to 21 (the expiry of
// a typed "number-MMYY"), 66-73 amount (blank padded), 74-75 instalment
// ("0" padded in front, or its first two bytes), 76-89 blanks.
QByteArray BuildCardRequest(const CardRequest& request);

// "A" for card data longer than 21 characters (a swiped track), else "@".
QString EntryModeOf(const QString& cardData);

// The amount as the request carries it, plain decimal text; none when it
// does not fit the 8 bytes of its field.
std::optional<QString> CardAmountText(double amount);

// What an exchange left: the answer's fields, and the card number, expiry
// and amount of the request as the library left it (these print on the
// card slip). Texts as returned, blanks kept.
struct CardAnswer {
  QString resultCode;  // answer bytes 9-12; "0000" an approval
  QString approvalNo;  // 45-52
  QString company;     // 53-66, the card company's name
  QString merchantNo;  // 67-81
  QString slipFirst;   // 185
  QString slipSecond;  // 186-189
  QString cardNumber;  // request 12-27
  QString expiry;      // request 62-65
  QString amount;      // request 66-73

  // An approval only when the answer's result says so and its approval
  // number holds digits: a blank or garbled number is no approval.
  bool approved() const;
};

CardAnswer ReadCardAnswer(const QByteArray& request, const QByteArray& answer);
