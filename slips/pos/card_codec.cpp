#include "slips/pos/card_codec.h"

#include "core/text.h"

namespace {

const QString kBlank = QStringLiteral(" ");

// The field at the 1-based byte position, decoded alone: a field cut in
// the middle of a Hangul syllable does not spoil its neighbours.
QString field(const QByteArray& record, int position, int width) {
  return FromCp949(record.mid(position - 1, width));
}

}  // namespace

QByteArray BuildCardRequest(const CardRequest& r) {
  // Each field padded or cut to its bytes, so that every field starts at
  // its position whatever the caller passed.
  const QByteArray card = ToCp949(rpad(r.cardData, 50, kBlank));
  QByteArray record = ToCp949(rpad(r.kind, 2, kBlank) + rpad(r.terminalNo, 8, kBlank) +
                              rpad(r.entryMode, 1, kBlank));
  record += card;
  record += card.mid(17, 4);
  record += ToCp949(rpad(r.amount, 8, kBlank) + LPad(r.instalment, 2, QStringLiteral("0")));
  record += QByteArray(14, ' ');
  return record;
}

QString EntryModeOf(const QString& cardData) {
  return cardData.size() > 21 ? QStringLiteral("A") : QStringLiteral("@");
}

std::optional<QString> CardAmountText(double amount) {
  QString text = NumberToText(amount);
  if (text.size() > 8) return std::nullopt;
  return text;
}

bool CardAnswer::approved() const {
  const QString number = approvalNo.trimmed();
  return resultCode == QLatin1String("0000") && IsAsciiDigits(number);
}

CardAnswer ReadCardAnswer(const QByteArray& request, const QByteArray& answer) {
  CardAnswer a;
  a.resultCode = field(answer, 9, 4);
  a.approvalNo = field(answer, 45, 8);
  a.company = field(answer, 53, 14);
  a.merchantNo = field(answer, 67, 15);
  a.slipFirst = field(answer, 185, 1);
  a.slipSecond = field(answer, 186, 4);
  a.cardNumber = field(request, 12, 16);
  a.expiry = field(request, 62, 4);
  a.amount = field(request, 66, 8);
  return a;
}
