/*
 * Keeps a production entry's component lines (makelist_d, keyed by the entry's code) and component
 * stock in step. ExplodeBomList writes the lines from the product's bill of materials and takes
 * the components out of stock. AdjustConsumption and ReturnComponents move or give back that stock
 * when the entry's quantity or warehouse changes or its lines go. ListComponentCandidates,
 * SetManualComponent and CloseManualComponents serve manual editing, whose writes run through
 * RunStoreWrite and return a ManualWrite that TellManualWrite turns into a message. Every stock
 * change is a signed SendRealStock: negative takes from a warehouse, positive gives back.
 */
#include "slips/production/component_consumption.h"

#include <cmath>
#include <vector>

#include "business/bom.h"
#include "business/closed_month.h"
#include "business/costing/production_cost.h"
#include "business/postings.h"
#include "common/numbers.h"
#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "platform/db.h"

namespace {

constexpr int kRawMaterial = 2;  // ProdType

// An entry as its manual components need it, read in their transaction.
struct EntryFacts {
  QString dealdate;
  QString pcode;
  int scode = 0;
  int ocode = 0;
  double basis = 0;
};

// basis = qnt + badqnt − recyle, the quantity manual lines are multiplied by; e.g. 100 made, 5
// bad, 2 recycled gives 103. No entry of that code gives nullopt.
std::optional<EntryFacts> readEntry(qint64 key) {
  DbQuery r(QStringLiteral("SELECT dealdate, pcode, scode, ocode, qnt + badqnt - recyle"
                           " FROM makelist_m WHERE code = ?"),
            {key});
  if (!r.next()) return std::nullopt;
  return EntryFacts{r.text(0), r.text(1), int(r.number(2)), int(r.number(3)), r.number(4)};
}

QString unlinkTitle() { return QStringLiteral("연결해제"); }

}  // namespace

// The components are read in full before any write. A component with no product_d row for ocode is
// dropped by the inner join. Each line stores need = qnt × unitqnt and takes it from stock. The
// return value is the cost of one unit: components 2 at 300 and 0.5 at 1000 give 1100, and with
// qnt 10 take 20 and 5 from stock.
double ExplodeBomList(const QString& pcode, double qnt, qint64 key, int scode, int ocode) {
  struct Component {
    QString pcode;
    double unitqnt = 0;
    int ptype = 0;
    double buyprice = 0;
  };
  std::vector<Component> components;
  {
    DbQuery r(QStringLiteral("SELECT b.pscode, b.qnt, p.ptype, d.buyprice FROM bomlist AS b"
                             " INNER JOIN product_m AS p ON p.code = b.pscode"
                             " INNER JOIN product_d AS d ON d.pcode = b.pscode AND d.ocode = ?"
                             " WHERE b.pcode = ? ORDER BY p.name, p.norm, b.pscode"),
              {ocode, pcode});
    while (r.next()) components.push_back({r.text(0), r.number(1), int(r.number(2)), r.number(3)});
  }
  double cost = 0;
  for (const Component& c : components) {
    const double price =
        c.ptype == kRawMaterial ? c.buyprice : GetBomCost(c.pcode, 1, false, QString());
    const double need = qnt * c.unitqnt;
    cost += c.unitqnt * price;
    SendOrThrow(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {key, c.pcode, c.unitqnt, need, price});
    SendRealStock(c.pcode, -need, scode, ocode);
  }
  return cost;
}

// With fromScode the stored quantities stay as they are: unitqnt × change goes back to fromScode
// and is taken from scode, e.g. change 10 and unitqnt 2 move 20. Without it, each line grows by
// that amount and the same is taken from scode, so a negative change gives stock back.
void AdjustConsumption(qint64 key, double change, int scode, int ocode,
                       std::optional<int> fromScode) {
  struct Moved {
    QString pcode;
    double qnt = 0;
  };
  std::vector<Moved> lines;
  if (fromScode) {
    DbQuery r(QStringLiteral("SELECT pcode, unitqnt * ? FROM makelist_d WHERE code = ?"),
              {change, key});
    while (r.next()) lines.push_back({r.text(0), r.number(1)});
    for (const Moved& l : lines) {
      SendRealStock(l.pcode, l.qnt, *fromScode, ocode);
      SendRealStock(l.pcode, -l.qnt, scode, ocode);
    }
    return;
  }
  // The lines as this statement changed them, and only those, are posted.
  DbQuery r(QStringLiteral("UPDATE makelist_d SET qnt = qnt + unitqnt * ? WHERE code = ?"
                           " RETURNING pcode, unitqnt * ?"),
            {change, key, change});
  while (r.next()) lines.push_back({r.text(0), r.number(1)});
  for (const Moved& l : lines) SendRealStock(l.pcode, -l.qnt, scode, ocode);
}

// Deletes every line of the entry and returns each line's stored quantity to the warehouse.
void ReturnComponents(qint64 key, int scode, int ocode) {
  std::vector<std::pair<QString, double>> lines;
  {
    DbQuery r(QStringLiteral("DELETE FROM makelist_d WHERE code = ? RETURNING pcode, qnt"), {key});
    while (r.next()) lines.emplace_back(r.text(0), r.number(1));
  }
  for (const auto& [component, qnt] : lines) SendRealStock(component, qnt, scode, ocode);
}

// Offers every product with ptype > 0 except the entry's own product, with unitqnt set only where
// it is already a line. A non-empty filter adds a contains match on the name.
QList<ComponentCandidate> ListComponentCandidates(qint64 key, const QString& pcode,
                                                  const QString& filter) {
  QString sql = QStringLiteral(
      "SELECT p.code, c.name, p.name, p.norm, d.unitqnt"
      " FROM product_m AS p INNER JOIN pclass AS c ON c.code = p.classcode"
      " LEFT JOIN makelist_d AS d ON d.code = ? AND d.pcode = p.code"
      " WHERE p.ptype > 0 AND p.code <> ?");
  SqlParams params{key, pcode};
  if (!filter.isEmpty()) {
    const SqlCond cond = BuildFindCond(QStringLiteral("p.name"), filter, kMatchContains);
    sql += QStringLiteral(" AND ") + cond.sql;
    params += cond.params;
  }
  // The lines first, the newest codes on top; the rest as a catalogue.
  sql += QStringLiteral(
      " ORDER BY CASE WHEN d.pcode IS NULL THEN 1 ELSE 0 END,"
      " CASE WHEN d.pcode IS NULL THEN '' ELSE p.code END DESC, c.name, p.name, p.norm, p.code");
  QList<ComponentCandidate> rows;
  DbQuery r(sql, params);
  while (r.next()) {
    ComponentCandidate c{r.text(0), r.text(1), r.text(2), r.text(3), std::nullopt};
    if (!r.isNull(4)) c.unitqnt = r.number(4);
    rows << c;
  }
  return rows;
}

// Checked before the transaction: a number that cannot be stored, or a negative one, writes
// nothing.
ManualWrite SetManualComponent(qint64 key, const QString& component, double unitqnt) {
  // Below 0 a line would give its component back to stock as it is used.
  if (!db::IsStorableNumber(unitqnt) || unitqnt < 0) return ManualWrite::BadNumber;
  return RunStoreWrite(ManualWrite::Done, [&] {
    const std::optional<EntryFacts> entry = readEntry(key);
    if (!entry) return ManualWrite::NoEntry;
    if (InClosedMonth(entry->dealdate)) return ManualWrite::ClosedMonth;
    // The entry's lines as stored: how many, and the component's own.
    DbQuery lines(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN pcode = ? THEN 1 ELSE 0 END),"
                                 " SUM(CASE WHEN pcode = ? THEN qnt ELSE 0 END)"
                                 " FROM makelist_d WHERE code = ?"),
                  {component, component, key});
    lines.next();
    const double count = lines.number(0);
    const bool linked = lines.number(1) > 0;
    const double stored = lines.number(2);
    // Zero unlinks: refused for the entry's only line or an unlinked component, otherwise the line
    // is deleted and its stored quantity returned.
    if (unitqnt == 0) {
      if (count == 1) return ManualWrite::LastLine;
      if (!linked) return ManualWrite::NotLinked;
      ExecOrThrow(QStringLiteral("DELETE FROM makelist_d WHERE code = ? AND pcode = ?"),
                  {key, component});
      SendRealStock(component, stored, entry->scode, entry->ocode);
      return ManualWrite::Done;
    }
    // The new line quantity: e.g. unitqnt 0.5 with basis 103 gives 51.5.
    const double need = unitqnt * entry->basis;
    if (!db::IsStorableNumber(need)) return ManualWrite::BadNumber;
    if (linked) {
      ExecOrThrow(QStringLiteral("UPDATE makelist_d SET unitqnt = ?, qnt = ? WHERE code = ? AND"
                                 " pcode = ?"),
                  {unitqnt, need, key, component});
    } else {
      // Only what the dialog offers becomes a line.
      if (component == entry->pcode ||
          GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM product_m AS p INNER JOIN pclass AS c"
                                     " ON c.code = p.classcode WHERE p.code = ? AND p.ptype > 0"),
                      {component})
                  .toInt() == 0)
        return ManualWrite::NoComponent;
      ExecOrThrow(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price)"
                                 " VALUES (?, ?, ?, ?, 0)"),
                  {key, component, unitqnt, need});
    }
    // Stock moves by the difference: stored 40 and need 51.5 take 11.5 more. A new line has stored
    // 0, so its whole need is taken.
    SendRealStock(component, stored - need, entry->scode, entry->ocode);
    return ManualWrite::Done;
  });
}

// Writes the production unit cost only for an existing entry whose date is outside a closed month.
ManualWrite CloseManualComponents(qint64 key) {
  return RunStoreWrite(ManualWrite::Done, [&] {
    const std::optional<EntryFacts> entry = readEntry(key);
    if (!entry) return ManualWrite::NoEntry;
    if (InClosedMonth(entry->dealdate)) return ManualWrite::ClosedMonth;
    WriteProductionUnitCost(key);
    return ManualWrite::Done;
  });
}

// Done shows nothing; every other outcome shows one message, and NotLinked a warning under the
// unlink title.
void TellManualWrite(ManualWrite outcome) {
  switch (outcome) {
    case ManualWrite::Done:
      return;
    case ManualWrite::NoEntry:
      MsgInfo(QStringLiteral("생산자료를 찾을 수 없습니다."));
      return;
    case ManualWrite::ClosedMonth:
      MsgInfo(ClosedMonthText());
      return;
    case ManualWrite::LastLine:
      MsgInfo(QStringLiteral("최소 1개 이상의 원재료가 연결되어 있어야 합니다."));
      return;
    case ManualWrite::NotLinked:
      MsgWarn(QStringLiteral("연결 해제를 하는 도중 자료를 찾을 수 없거나, 오류가 발생하였습니다."),
              unlinkTitle());
      return;
    case ManualWrite::NoComponent:
      MsgInfo(SaveFailedText());
      return;
    case ManualWrite::BadNumber:
      MsgInfo(NumberInputText());
      return;
  }
}
