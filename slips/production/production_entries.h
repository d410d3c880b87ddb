#pragma once

#include <QString>
#include <functional>
#include <optional>

// Production entries (`makelist_m`): a product made in a warehouse of the
// session's place on a date, its total split into good (`qnt`) and bad
// (`badqnt`), part of the bad recycled (`recyle`). The good quantity is in
// the product's live stock of that warehouse; the components of the
// product's bill of materials that the entry consumed, its lines
// (`makelist_d`, component_consumption.h), are out of it. Recycled goods
// consume nothing: the lines are for total − recycled, the consumption
// basis. 0 ≤ recycled ≤ bad ≤ total always.
//
// Each write is one transaction that reads the stored entry by its code,
// tests the closed month on the stored and the new date and the date
// itself, writes the entry and its lines and posts the stock the entry as
// stored calls for (what another workstation changed since it was listed
// included). It throws DbException after rolling all of it back when a
// statement fails; a refusal found inside writes nothing and is answered
// for the caller to tell once the transaction has ended. Called inside a
// window's own write action, it joins it.

struct MakeEntry {
  qint64 code = 0;   // given by the database; 0 until stored
  int ocode = 0;     // the session's place at the insert; never changed
  int scode = 0;     // where it is made and whose stock its components leave
  QString dealdate;  // "YYYY-MM-DD"
  QString pcode;     // a registered product that is no raw material
  double qnt = 0;    // good
  double badqnt = 0;
  double recyle = 0;
  double price = 0;  // the cost of one unit: Σ unit quantity × price of its lines
  // Beside the codes.
  QString sname;
  QString pname;
  QString pnorm;

  double total() const { return qnt + badqnt; }
  double basis() const { return qnt + badqnt - recyle; }
};

// The entries of the session's place dated in the period (both days
// included), of one product when `pcode` is not empty, by date, warehouse,
// product name, norm and code, each handed to `each` as it is read. An
// entry whose product or warehouse has no master row is not listed. Throws
// DbException.
void ForEachMakeEntry(const QString& startDate, const QString& endDate, const QString& pcode,
                      const std::function<void(const MakeEntry&)>& each);

// The stored entry with its names; none when no entry has the code. Throws
// DbException.
std::optional<MakeEntry> ReadMakeEntry(qint64 code);

// The warehouses as the production window starts from them: whether there
// is exactly one (its column is then not typed), and the name of warehouse
// 1, the first entry's (empty without one). Throws DbException.
struct MakeHouses {
  bool onlyOne = false;
  QString firstName;
};
MakeHouses ReadMakeHouses();

// Whether the product has components (a row of its bill of materials).
// Throws DbException.
bool HasComponents(const QString& pcode);

enum class MakeWrite {
  Done,
  NoRow,             // the entry is not (or no longer) there
  ClosedMonth,       // the stored or the new date lies in a closed month
  BadDate,           // the date is no date
  NoProduct,         // no registered product that may be made
  NoWarehouse,       // a warehouse that is not there
  TotalBelowBad,     // the total would fall below the bad quantity
  BadAboveTotal,     // the bad quantity would rise above the total
  RecycledAboveBad,  // the recycled quantity would leave 0 … the bad quantity
  BadNumber,         // a quantity beyond what the books hold
};

// A new entry of the session's place: one unit made and good, its
// product's components exploded for that one unit (their lines and their
// stock), its unit cost worked out. `entry` receives the code and what was
// stored.
MakeWrite InsertMakeEntry(MakeEntry& entry);

// The cells of a stored entry that are written one at a time.
enum class MakeColumn { Date, Warehouse, Product, Total, Bad, Recycled };

// Writes one column of the stored entry `code` from `entry` (its date,
// warehouse, product, total, bad or recycled quantity) and posts against
// the entry as stored:
//  - total: the difference into the product's stock, and each line's unit
//    quantity × the difference out of the components';
//  - bad: the difference out of the product's stock (the good quantity is
//    the total less the bad); the lines stay;
//  - recycled: each line's unit quantity × the difference back into the
//    components' stock;
//  - warehouse: the good quantity and every line's quantity moved from the
//    stored warehouse to the new one, the lines as they are;
//  - product: the old lines' quantities given back and the lines removed,
//    the good quantity out of the old product and into the new one, the
//    new product exploded for the consumption basis and its unit cost
//    written.
// `entry` receives the entry as stored afterwards.
MakeWrite UpdateMakeEntry(qint64 code, MakeColumn column, MakeEntry& entry);

// Deletes the stored entry with its lines: its good quantity out of the
// product's stock, every line's quantity back into the components'.
MakeWrite DeleteMakeEntry(qint64 code);

// Tells a refusal in its box, after the transaction has ended; a deletion
// that finds no entry says "해당 생산자료를 찾을 수 없습니다.". Nothing for
// Done.
void TellMakeWrite(MakeWrite outcome, bool deleting = false);

// The messages of the quantity rules.
QString TotalBelowBadText();  // "총생산량은 불량수보다 작은값이 될 수 없습니다."
QString BadAboveTotalText();  // "불량수는 총생산량 보다 큰값이 될 수 없습니다."
QString RecycledAboveBadText();  // "재활용수는 불량수 보다 큰값이 될 수 없습니다."

// The rule 0 ≤ recycled ≤ bad ≤ total for one of the three quantities
// typed over the others: Done, or the refusal of the bound it breaks. A
// recycled quantity below 0 and a bad one below the recycled are told as
// recycled above bad, a total below 0 as below the bad.
MakeWrite CheckQuantities(MakeColumn column, double typed, double total, double bad,
                          double recycled);
