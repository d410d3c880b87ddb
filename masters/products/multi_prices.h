#pragma once

#include <QList>
#include <QString>

// The numbered multiple prices of a product (`multy_price`), kept per trade
// side (0 purchase, 1 sale) and business place: price 1, 2, … n without
// gaps. A customer whose price number is n gets price n of the product on
// slips of that side. The window FrmMltyPrice keeps them for the session's
// place, every committed cell written at once; each write is one action of
// its own, and a failed one leaves nothing behind.

namespace MultiPrices {

inline const char* const kFormName = "FrmMltyPrice";

// How a row's price is meant: the price itself, the base purchase price
// plus it, or it as a percentage of the base purchase price.
enum PriceType { kDirect = 0, kBuyPlus = 1, kBuyPercent = 2 };

struct Row {
  qint64 code = 0;  // the row key
  int pseq = 0;
  double price = 0;
  int pricetype = kDirect;
  QString memo;  // bigo
};

// The rows of the product and side at the session's place, by number; a
// failed query has shown its box and gives none.
QList<Row> list(const QString& pcode, int side);

// A new row at the session's place; its key, or 0 when it was not written
// (the error box naming "SaveRec" has been shown): a failed insert never
// takes the key of an earlier insert.
qint64 insert(const QString& pcode, int side, const Row& row);

// One column of a stored row: the price, the type or the memo. False when
// no row changed (the row is gone) or the write failed (after its box).
enum class Column { Price, PriceType, Memo };
bool update(qint64 code, Column column, const QVariant& value);

// Deletes a row: 1 deleted, 0 no row deleted (gone meanwhile), -1 the
// delete failed (its box shown).
int remove(qint64 code);

// What a row costs, with B the product's base purchase price: the price
// (type 0 and any unknown type), B + price (type 1, not rounded), or price
// percent of B rounded half away from zero to the unit-price decimals
// (type 2).
double EffectivePrice(int pricetype, double price, double basePurchasePrice);

// The price type a new row starts with ("LastMPriceType", 0 to 2).
int LastPriceType();
void SetLastPriceType(int type);

// The items of the type cells, in code order; an item's first character is its code.
QStringList PriceTypeItems();

}  // namespace MultiPrices
