/*
 * Reads and writes one customer's standing rates for either kind through one pair of functions,
 * with the table, the key column and the way the key is bound chosen from the kind. list joins
 * every class or material to the customer's rows, so entries without a rate still show. store
 * first updates the customer's row for the key and inserts one only when the update reported no
 * row, both inside one write action named after the kind's window.
 */
#include "masters/products/discount_rates.h"

#include "core/database.h"
#include "core/text.h"
#include "core/user_action.h"

namespace DiscountRates {

namespace {

// The rows of one kind: its table, its key column and how the key is bound.
struct Table {
  const char* table;
  const char* keyColumn;
  bool numericKey;
};

// Class rates are keyed by the class code as text. Material rates are keyed by the material
// number, so store binds that key as an integer.
Table tableOf(Kind kind) {
  return kind == Kind::Class ? Table{"pclsdc", "clscode", false} : Table{"qltydc", "qcode", true};
}

}  // namespace

QString formName(Kind kind) {
  return kind == Kind::Class ? QStringLiteral("FrmPClsDC") : QStringLiteral("FrmQltyDC");
}

GridRows list(Kind kind, const QString& ccode) {
  // The customer condition sits in ON rather than WHERE, so a class or material without a row for
  // this customer still appears, with a null rate.
  const QString sql = kind == Kind::Class ? QStringLiteral(
                                                "SELECT c.code, c.name, d.dcrate"
                                                " FROM pclass AS c LEFT JOIN pclsdc AS d"
                                                " ON (c.code = d.clscode AND d.ccode = ?)"
                                                " ORDER BY c.code, c.name")
                                          : QStringLiteral(
                                                "SELECT q.code, q.name, d.dcrate"
                                                " FROM qlty AS q LEFT JOIN qltydc AS d"
                                                " ON (q.code = d.qcode AND d.ccode = ?)"
                                                " WHERE q.code > 1"
                                                " ORDER BY q.name, q.code");
  Recordset rs;
  OpenRecordset(rs, sql, {ccode});
  GridRows rows;
  for (; !rs.atEnd(); rs.moveNext())
    rows.append({rs.text(0), rs.text(1),
                 rs.isNull(QStringLiteral("dcrate")) ? QString() : NumberToText(rs.number(2))});
  return rows;
}

bool store(Kind kind, const QString& ccode, const QString& key, double rate) {
  const Table t = tableOf(kind);
  // A material key is bound as the leading number of its text, so the key column gets an integer,
  // not the typed string.
  const QVariant keyValue = t.numericKey ? QVariant(qint64(LeadingNumber(key))) : QVariant(key);
  int written = 0;
  const bool ran =
      RunWriteAction({QStringLiteral("spList_EditMode"), formName(kind), ActionHolder::Form}, [&] {
        written = ExecOrThrow(QStringLiteral("UPDATE %1 SET dcrate = ? WHERE ccode = ? AND %2 = ?")
                                  .arg(QLatin1String(t.table), QLatin1String(t.keyColumn)),
                              {rate, ccode, keyValue});
        // When the update reported no row, the insert runs in the same transaction, so a failure
        // in either statement leaves neither written.
        if (written == 0)
          written =
              ExecOrThrow(QStringLiteral("INSERT INTO %1 (ccode, %2, dcrate) VALUES (?, ?, ?)")
                              .arg(QLatin1String(t.table), QLatin1String(t.keyColumn)),
                          {ccode, keyValue, rate});
        return true;
      });
  // False both when the action failed (after its box) and when neither statement reported a
  // written row.
  return ran && written > 0;
}

}  // namespace DiscountRates
