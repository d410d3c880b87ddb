/*
 * Describes the crcard table to NumberedStore and supplies the editor's help text on settlement
 * days. It also finds, or creates, a card company by name for card payments. The list and the
 * picker share one row mapping; the list reads every card, the picker only visible ones.
 */
#include "masters/finance/crcard_store.h"

#include <limits>

#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"

// Unlike the bank-account store, this one names no insert-only values, so a new card is written
// without a place code.
const NumberedStore& CRCardStore() {
  // clang-format off
  static const NumberedStore store({
      .table = QStringLiteral("crcard"),
      .formName = QString::fromLatin1(kCardForm),
      .fields = {
          {kCardCode, "code", 2, FieldInput::Number},
          {kCardName, "name", 30},
          {kCardFee, "fee", 0, FieldInput::Amount, 2},
          {kCardSetDay, "setday", 2, FieldInput::Number},
      },
      .required = {{kCardName, "신용카드명"}},
      .duplicateField = kCardName,
      .duplicateLabel = QStringLiteral("신용카드명"),
      // The typing limit is two digits; an automatic code goes on past it.
      .maxCode = std::numeric_limits<qint32>::max(),
      .firstIsSystem = false,
      .inUse = {
          {.table = "receive", .field = "subcode", .label = "입금전표", .extra = "type = 5",
           .quoted = true},
          {.table = "payment", .field = "subcode", .label = "출금전표", .extra = "type = 5",
           .quoted = true},
          {.table = "cashbook", .field = "subcode", .label = "경비관리", .extra = "ctype = 3"},
      },
  });
  // clang-format on
  return store;
}

QString SetDayHelpText() {
  // The empty QStrings placed between the four sentences act as blank lines.
  return JoinLines(
      {QStringLiteral("결제일수란 카드사로부터 실수금을 하기까지의 대기일수를 말합니다."),
       QString(),
       QStringLiteral("이는 입금전표 작성시 결제일자를 자동으로 계산하기 위해 사용됩니다."),
       QString(),
       QStringLiteral("예를 들어 4를 입력시 고객이 카드로 입금처리 한 날로 부터 4일후에"),
       QString(), QStringLiteral("카드사로부터 해당금액을 결제받음을 의미합니다.")});
}

CardCompany FindOrAddCardCompany(const QString& name) {
  // The name is trimmed before both the lookup and the insert. The code and fee stay 0 until a
  // card is found or a code is assigned.
  CardCompany card{0, name.trimmed(), 0};
  // UPPER on both sides makes the match ignore case, and when several cards match, the lowest code
  // wins. The stored name is returned as stored, e.g. "visa" finding "VISA" returns "VISA".
  DbQuery found(QStringLiteral("SELECT code, name, fee FROM crcard WHERE UPPER(name) = UPPER(?)"
                               " ORDER BY code LIMIT 1"),
                {card.name});
  if (found.next()) return {qint64(found.number(0)), found.text(1), found.number(2)};
  // With no match, GetNextNo gives the code and the returned card carries that code, the trimmed
  // name and fee 0. A failed insert throws to the caller.
  card.code = GetNextNo(QStringLiteral("crcard"), QStringLiteral("code"));
  ExecOrThrow(QStringLiteral("INSERT INTO crcard (code, name, fee, setday) VALUES (?, ?, 0, 0)"),
              {card.code, card.name});
  return card;
}

namespace CRCardLists {

QList<SelectorField> pickerFields() {
  return {{"코드", "code", "=", true, true}, {"카드명", "name", "*s*", true}};
}

QStringList row(const CRCardRecord& c) {
  return {c[kCardCode], c[kCardName], c[kCardFee], c[kCardSetDay]};
}

GridRows list(const ListSearch& search, const RowLimit& limit) {
  return ListQueryRows({.sql = QStringLiteral("SELECT code, name, fee, setday FROM crcard"),
                        .order = QStringLiteral("name, code")},
                       search, limit, CRCardStore().fields(), CRCardRecord::kCount, RowFrom(row));
}

GridRows pick(const PickSearch& search, const RowLimit& limit) {
  // Only hidden = 0 cards reach the picker, while the list query has no such filter. Both order by
  // name, then code.
  return PickQueryRows(
      {.sql = QStringLiteral("SELECT code, name, fee, setday FROM crcard WHERE hidden = 0"),
       .order = QStringLiteral("name, code")},
      search.fields, search.word, limit, CRCardStore().fields(), CRCardRecord::kCount,
      RowFrom(row));
}

}  // namespace CRCardLists
