#include "business/costing/zero_cost_marks.h"

#include <QStringList>

#include "business/costing/cost_of_sales.h"
#include "core/database.h"
#include "core/session.h"

namespace {

// A table a sales line's cost is made from: the columns whose change
// matters to the cost, and the marks a row of it drops, as a condition on
// sale_zerocost in which "X." stands for the row written (NEW or OLD).
struct CostInput {
  const char* table;
  QStringList columns;
  QString drops;
  // When an update matters, with OLD and NEW; empty: when one of the
  // columns changes.
  const char* changed = "";
};

// What the three methods read. First in, first out walks the opening and
// month layers, purchases, moves, adjustments, production and sales of the
// product in each warehouse of the place in date order, so a movement
// reaches only the lines of its day and after; it charges a line the
// layers cost nothing at the registered buy price. The average reads the
// purchases (of a window around the line) and the buy price; the
// registered price method the buy price alone.
const QList<CostInput>& costInputs() {
  static const QList<CostInput> inputs = [] {
    const QString atPlace = QStringLiteral("ocode = X.ocode AND pcode = X.pcode");
    const QString fifo = QStringLiteral("method = %1").arg(kCostFifo);
    const QString fifoFrom = fifo + QStringLiteral(" AND dealdate >= X.dealdate");
    return QList<CostInput>{
        {"buy",
         {"ocode", "scode", "pcode", "dealdate", "qnt", "price", "total"},
         atPlace + QStringLiteral(" AND (method = %1 OR %2)").arg(kCostAverage).arg(fifoFrom)},
        // A line's own change already unmatches its mark; an earlier line of
        // the product changed or removed hands its stock to the later ones.
        {"sale", {"ocode", "scode", "pcode", "dealdate", "qnt"}, atPlace + " AND " + fifoFrom},
        // The unit cost of an issuing adjustment is what the run writes, not
        // what it reads.
        {"invn_edit",
         {"ocode", "scode", "pcode", "dealdate", "qnt", "price"},
         atPlace + " AND " + fifoFrom,
         "OLD.ocode <> NEW.ocode OR OLD.scode <> NEW.scode OR OLD.pcode <> NEW.pcode"
         " OR OLD.dealdate <> NEW.dealdate OR OLD.qnt <> NEW.qnt"
         " OR (OLD.price <> NEW.price AND NEW.qnt > 0)"},
        {"invn_move",
         {"ocode_o", "ocode_i", "scode_o", "scode_i", "pcode", "dealdate", "qnt", "price"},
         "pcode = X.pcode AND ocode IN (X.ocode_o, X.ocode_i) AND " + fifoFrom},
        // An entry moved to another day, warehouse or place moves the issues
        // of its components along.
        {"makelist_m",
         {"ocode", "scode", "pcode", "dealdate", "qnt", "price"},
         "ocode = X.ocode AND " + fifoFrom +
             " AND (pcode = X.pcode OR pcode IN"
             " (SELECT d.pcode FROM makelist_d AS d WHERE d.code = X.code))"},
        // A component line may go with its entry, whose place and day are gone
        // by then: its product's marks go at every place.
        {"makelist_d", {"code", "pcode", "qnt"}, "pcode = X.pcode AND " + fifo},
        // The walk starts from a month's layers, whatever their dates.
        {"invn_base",
         {"yyyymm", "ocode", "scode", "pcode", "indate", "price", "qnt"},
         atPlace + " AND " + fifo},
        {"product_d", {"pcode", "ocode", "buyprice"}, atPlace},
    };
  }();
  return inputs;
}

bool onServer() { return g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres; }

QString dropsOf(const CostInput& input, const char* row) {
  return QString(input.drops)
      .replace(QStringLiteral("X."), QString::fromLatin1(row) + QLatin1Char('.'));
}

QString changedOf(const CostInput& input) {
  if (*input.changed) return QString::fromLatin1(input.changed);
  QStringList any;
  for (const QString& c : input.columns) any << QStringLiteral("OLD.%1 <> NEW.%1").arg(c);
  return any.join(QStringLiteral(" OR "));
}

QString triggerName(const CostInput& input, const char* event) {
  return QStringLiteral("zerocost_%1_%2").arg(QLatin1String(input.table), QLatin1String(event));
}

// The triggers' names: on the server one for inserts and deletes and one
// for updates, in SQLite one for each.
QStringList triggerNames() {
  QStringList names;
  for (const CostInput& input : costInputs()) {
    if (onServer()) {
      names << triggerName(input, "write") << triggerName(input, "upd");
    } else {
      names << triggerName(input, "ins") << triggerName(input, "del") << triggerName(input, "upd");
    }
  }
  return names;
}

QStringList sqliteTriggers(const CostInput& input) {
  const QString table = QLatin1String(input.table);
  const QString drop = QStringLiteral("DELETE FROM sale_zerocost WHERE %1;");
  return {
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN %3 END")
          .arg(triggerName(input, "ins"), table, drop.arg(dropsOf(input, "NEW"))),
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN %3 END")
          .arg(triggerName(input, "del"), table, drop.arg(dropsOf(input, "OLD"))),
      QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5 %6"
                     " END")
          .arg(triggerName(input, "upd"), input.columns.join(QStringLiteral(", ")), table,
               changedOf(input), drop.arg(dropsOf(input, "OLD")), drop.arg(dropsOf(input, "NEW"))),
  };
}

QStringList serverTriggers(const CostInput& input) {
  const QString table = QLatin1String(input.table);
  const QString function = QStringLiteral("belmoor_zerocost_%1").arg(table);
  return {
      QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
                     "BEGIN\n"
                     "  IF TG_OP <> 'INSERT' THEN DELETE FROM sale_zerocost WHERE %2; END IF;\n"
                     "  IF TG_OP <> 'DELETE' THEN DELETE FROM sale_zerocost WHERE %3; END IF;\n"
                     "  RETURN NULL;\n"
                     "END $f$")
          .arg(function, dropsOf(input, "OLD"), dropsOf(input, "NEW")),
      QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR DELETE ON %2 FOR EACH ROW"
                     " EXECUTE FUNCTION %3()")
          .arg(triggerName(input, "write"), table, function),
      QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER UPDATE OF %2 ON %3 FOR EACH ROW WHEN (%4)"
                     " EXECUTE FUNCTION %5()")
          .arg(triggerName(input, "upd"), input.columns.join(QStringLiteral(", ")), table,
               changedOf(input), function),
  };
}

bool triggersThere() {
  const QStringList names = triggerNames();
  QString marks;
  SqlParams params;
  for (const QString& name : names) {
    marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    params << name;
  }
  const QString sql = onServer() ? QStringLiteral(
                                       "SELECT COUNT(*) FROM pg_trigger AS t JOIN pg_class AS c ON"
                                       " c.oid = t.tgrelid JOIN pg_namespace AS n ON n.oid ="
                                       " c.relnamespace WHERE n.nspname = current_schema()"
                                       " AND NOT t.tgisinternal AND t.tgname IN (%1)")
                                 : QStringLiteral(
                                       "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                                       " AND name IN (%1)");
  return GetSQLValue(sql.arg(marks), params).toInt() == names.size();
}

}  // namespace

void PrepareZeroCostMarks() {
  if (!TableExists(QStringLiteral("sale_zerocost")))
    ExecOrThrow(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sale_zerocost (code TEXT NOT NULL, method INTEGER NOT NULL,"
        " sub INTEGER NOT NULL DEFAULT 0, ocode INTEGER NOT NULL, scode INTEGER NOT NULL,"
        " pcode TEXT NOT NULL, dealdate TEXT NOT NULL, qnt DOUBLE PRECISION NOT NULL DEFAULT 0,"
        " PRIMARY KEY (code), FOREIGN KEY (code) REFERENCES sale (code) ON DELETE CASCADE)"));
  if (triggersThere()) return;
  ExecOrThrow(QStringLiteral(
      "CREATE INDEX IF NOT EXISTS ix_sale_zerocost_product ON sale_zerocost (pcode, ocode)"));
  for (const CostInput& input : costInputs())
    for (const QString& sql : onServer() ? serverTriggers(input) : sqliteTriggers(input))
      ExecOrThrow(sql);
}

bool ZeroCostMarksKept() { return TableExists(QStringLiteral("sale_zerocost")) && triggersThere(); }
