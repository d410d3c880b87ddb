#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/master_lists.h"
#include "masterdata/numbered_store.h"

// The credit cards the business accepts (`crcard`), shared by every
// business place, as the editor FrmCRCard_save, the list FrmCRCard_admin
// and the picker FrmCRCard_sel keep them.

// The editor's field array; the windows that register a card on the spot
// read the new card's code and name from fields 0 and 1.
enum CRCardField {
  kCardCode = 0,    // code, number
  kCardName = 1,    // name (카드명), required, asked about when stored already
  kCardFee = 2,     // fee: the card company's percentage, two decimals
  kCardSetDay = 3,  // setday: days until the card company pays out
};
using CRCardRecord = FieldRecord<4>;

inline const char* const kCardForm = "FrmCRCard_save";

// The store of the cards: codes the highest + 1 or typed (two digits at
// most); a delete is refused while a receipt or payment of means 5 or a
// cash-book row of means 3 names the card.
const NumberedStore& CRCardStore();

// The four lines of the editor's help on the settlement days.
QString SetDayHelpText();

// The card company a card payment names, as the card terminal answers its
// name (blanks trimmed; names match without regard to case, as the editor
// compares them): the stored card, or a new one with the next code, fee 0
// and settlement days 0 when there is none of that name. For the writer
// of the payment: joins its transaction and throws DbException.
struct CardCompany {
  qint64 code = 0;
  QString name;
  double fee = 0;  // percent
};
CardCompany FindOrAddCardCompany(const QString& name);

namespace CRCardLists {
inline const char* const kListForm = "FrmCRCard_admin";
inline const char* const kPickerForm = "FrmCRCard_sel";

// 코드 (a number) and 카드명, both ticked.
QList<SelectorField> pickerFields();
// Every card, hidden ones too, by name and code: 코드, 카드명, 수수료,
// 결제일. The list has no search.
GridRows list(const ListSearch& search, const RowLimit& limit);
// The visible cards matching the picker's search; same columns and order.
GridRows pick(const PickSearch& search, const RowLimit& limit);
QStringList row(const CRCardRecord& card);
}  // namespace CRCardLists
