#pragma once

#include <QString>
#include <optional>

#include "slips/pos/pos_deal.h"

// The counter's writes and its load. Each write is one transaction with its
// postings: the line total to the customer's receivable (side 1), the
// quantity out of the line's own warehouse at the session's place. Each
// checks inside its transaction what it rests on (the closed month, the
// stored rows, an unpaid deal) and tells a refusal after the rollback; a
// database failure rolls back and shows the standard box naming the
// procedure of FrmSlip_pos. On success the deal is what the database now
// holds; on failure it is left as it was, except where said. Stock
// warnings wait for the commit (hold them with HoldCommitBoxes to show
// them after the line).

inline const char* const kPosForm = "FrmSlip_pos";

// The first save: the deal number drawn (date and user, the sequence the
// statements share, above every number they or the counter's marks hold)
// and every line stored, all or nothing. A deal without lines is refused;
// so is one dated on no day (before its month is asked), one in a closed
// month, and a line the counter would not take: the unregistered item, a
// product, customer or warehouse that is not there. Each line's supply,
// VAT and total are worked out here from its quantity and price by the
// customer's VAT rule, without a discount, whatever the line brought.
//
// After a commit whose outcome is not known the rows are looked for at
// once, before anything is told: found, the deal is saved (true), and
// nothing is said; not there, it stays new and the save is told as failed.
// Only when even that cannot be told is it told that nobody knows whether
// it was saved (ShowOutcomeUnknown); the deal stays new, and the next save
// looks for the rows before it stores anything (PosDeal::unsureSave), so
// that the lines are never stored twice. While that look fails too, the
// next save says the same, never that nothing was saved.
bool SaveNewDeal(PosDeal& deal);

// One line stored into a saved, unpaid deal and appended to it, checked
// and worked out as the first save does its lines.
bool InsertDealRow(PosDeal& deal, PosLine line);

// The stored line at `index` takes quantity `qnt`, its amounts split again
// from its stored price and discount by its customer's VAT rule; the
// differences to the stored row are posted, to the line's own warehouse.
// The line shows what the database holds afterwards, also after a
// failure (it leaves the deal when its row is gone). A line of a new deal
// only changes on the counter.
bool UpdateDealRowQnt(PosDeal& deal, size_t index, double qnt);

// The line at `index` deleted with its postings taken back; a line of a
// new deal only leaves the counter. The last line gone, the deal is new
// again.
bool DeleteDealRow(PosDeal& deal, size_t index);

// The deal moved to customer `ccode`: every stored row of a saved deal
// split again by that customer's VAT rule, the receivables moved, and a
// paid deal's receipt with it. A paid deal keeps each row's total, which
// was paid: the rule splits that total into supply and VAT. An unpaid
// deal's rows are worked out again from quantity and price. A new deal's
// lines are split again in memory.
bool ChangeDealCust(PosDeal& deal, const QString& ccode);

// A saved deal's rows and receipt moved to `dealdate`, which must be a day
// (told before its month is asked); both the stored and the new date must
// lie in an open month. A new deal only takes the date.
bool ChangeDealDate(PosDeal& deal, const QString& dealdate);

// A stored deal of the counter as the database holds it: its lines (those
// whose product and customer are there) with the products' current
// barcode, name and norm, and its receipt. None, after its box, when no
// line can be read; a read failure shows the standard box.
std::optional<PosDeal> DispMaster(const QString& deallistno);

// The counter's own texts.
QString DealChangedText();  // the stored deal is not what the counter shows
QString DealPaidText();     // a paid deal's lines do not change
QString CustomerGoneText();
QString ProductGoneText();
QString BadQuantityText();
QString UnregisteredProductText();  // the window's refusal of the unregistered item
QString NoWarehouseText();
