#pragma once

#include <QList>
#include <QString>
#include <optional>

// What a production entry consumes (`makelist_d`): one line per component,
// its quantity for one unit made (`unitqnt`), the quantity consumed
// (`qnt` = unit quantity × the entry's consumption basis) and its unit
// price. The explosion is one level deep: a semi-finished component is
// consumed as itself, out of its own stock, and only priced through its own
// bill of materials.
//
// The three operations below run inside an entry's write (production_
// entries.h) and post every line's stock as they write it, to the entry's
// warehouse and place; a database failure throws DbException.

// The product's bill of materials, one level, for `qnt` units made by the
// entry `key`: a line per component that has a product and a price row at
// the place (raw materials at their purchase price, the others at their
// rolled-up cost, GetBomCost), its need taken out of the warehouse's stock.
// The unit cost of the product made (Σ unit quantity × price, unrounded);
// 0 without components.
double ExplodeBomList(const QString& pcode, double qnt, qint64 key, int scode, int ocode);

// The entry's consumption changed by `change` units: each line's quantity
// by unit quantity × change, and the opposite into its stock. After a
// change of warehouse (`fromScode` the stored one): each line's quantity
// moved from that warehouse's stock to `scode`'s, the lines as they are.
void AdjustConsumption(qint64 key, double change, int scode, int ocode,
                       std::optional<int> fromScode = std::nullopt);

// Every line of the entry removed, its quantity given back to the stock it
// was taken from.
void ReturnComponents(qint64 key, int scode, int ocode);

// ---- the manual components of one entry (FrmSlip_makeManl) -------------------

// A product that may be a component of the entry: semi-finished or raw,
// with a class, not the product made; its unit quantity when the entry
// has a line for it.
struct ComponentCandidate {
  QString code;
  QString className;
  QString name;
  QString norm;
  std::optional<double> unitqnt;
};

// The candidates of the entry `key` making `pcode` (only those whose name
// holds `filter`, when given): its lines first, by descending code, then
// the others by class name, name, norm and code. Throws DbException.
QList<ComponentCandidate> ListComponentCandidates(qint64 key, const QString& pcode,
                                                  const QString& filter);

enum class ManualWrite {
  Done,
  NoEntry,      // the entry is not (or no longer) there
  ClosedMonth,  // the entry's date lies in a closed month
  LastLine,     // 0 for the entry's only line: it must keep one
  NotLinked,    // 0 for a component the entry has no line for
  NoComponent,  // a product that may not be a component of the entry
  BadNumber,    // a quantity below 0 or beyond what the books hold
};

// The unit quantity of a component of the entry set by hand, one
// transaction with its posting, against the entry and the line as stored:
// 0 removes the line and gives its quantity back; a quantity above 0
// changes the line (or makes one at price 0) to unit quantity × the
// entry's consumption basis and posts the difference of the line's
// quantity; one below 0 is refused as no number.
ManualWrite SetManualComponent(qint64 key, const QString& component, double unitqnt);

// The entry's unit cost worked out again from its lines, as the production
// cost recalculation works it out (business/costing/production_cost.h),
// when the dialog closes after a change.
ManualWrite CloseManualComponents(qint64 key);

// Tells a refusal in its box (the unlinking ones titled "연결해제"), after
// the transaction has ended. Nothing for Done.
void TellManualWrite(ManualWrite outcome);
