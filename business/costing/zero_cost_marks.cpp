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
  // The rows that count at all, with "X." for the row; empty: every row.
  const char* rows = "";
};

// What the three methods read of a product at a place. First in, first
// out walks its opening and month layers, purchases, moves, adjustments,
// production and sales in every warehouse of the place, and draws what a
// line finds no stock for from the next layer received, whatever that
// layer's date: any of them, of any date, can change any line's cost. It
// charges a line the layers cost nothing at the registered buy price. The
// average reads the purchases (of a window around the line) and the buy
// price; the registered price method the buy price alone.
const QList<CostInput>& costInputs() {
  static const QList<CostInput> inputs = [] {
    const QString atPlace = QStringLiteral("ocode = X.ocode AND pcode = X.pcode");
    const QString fifo = QStringLiteral("method = %1").arg(kCostFifo);
    return QList<CostInput>{
        {"buy",
         {"ocode", "scode", "pcode", "dealdate", "qnt", "price", "total"},
         atPlace + QStringLiteral(" AND method IN (%1, %2)").arg(kCostFifo).arg(kCostAverage)},
        // A line's own change already unmatches its mark; any other line of
        // the product hands its stock to, or takes it from, the rest.
        {"sale", {"ocode", "scode", "pcode", "dealdate", "qnt"}, atPlace + " AND " + fifo},
        // The unit cost of an issuing adjustment is what the run writes, not
        // what it reads.
        {"invn_edit",
         {"ocode", "scode", "pcode", "dealdate", "qnt", "price"},
         atPlace + " AND " + fifo,
         "OLD.ocode <> NEW.ocode OR OLD.scode <> NEW.scode OR OLD.pcode <> NEW.pcode"
         " OR OLD.dealdate <> NEW.dealdate OR OLD.qnt <> NEW.qnt"
         " OR (OLD.price <> NEW.price AND NEW.qnt > 0)"},
        {"invn_move",
         {"ocode_o", "ocode_i", "scode_o", "scode_i", "pcode", "dealdate", "qnt", "price"},
         "pcode = X.pcode AND ocode IN (X.ocode_o, X.ocode_i) AND " + fifo},
        // An entry moved to another day, warehouse or place moves the issues
        // of its components along.
        {"makelist_m",
         {"ocode", "scode", "pcode", "dealdate", "qnt", "price"},
         "ocode = X.ocode AND " + fifo +
             " AND (pcode = X.pcode OR pcode IN"
             " (SELECT d.pcode FROM makelist_d AS d WHERE d.code = X.code))"},
        // A component line may go with its entry, whose place is gone by
        // then: its product's marks go at every place.
        {"makelist_d", {"code", "pcode", "qnt"}, "pcode = X.pcode AND " + fifo},
        // The walk starts from a month's layers. The month closing writes and
        // its reopening deletes a month's layers by the hundred thousand, and
        // drops the marks itself (MonthLayersWrite): a trigger watches the
        // opening layers alone.
        {"invn_base",
         {"yyyymm", "ocode", "scode", "pcode", "indate", "price", "qnt"},
         atPlace + " AND " + fifo,
         "",
         "X.yyyymm = '000000'"},
        {"product_d", {"pcode", "ocode", "buyprice"}, atPlace},
    };
  }();
  return inputs;
}

// The version of the trigger set, in every trigger's and function's name:
// raise it with every change of what the triggers watch or drop, so that a
// database keeping an older set gets the current one with its marks
// dropped.
constexpr int kTriggerSet = 2;
// Every version's triggers and functions begin so.
constexpr const char* kTriggerPrefix = "zerocost";
constexpr const char* kFunctionPrefix = "belmoor_zerocost";

bool onServer() { return g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres; }

// A condition of CostInput with the row written ("NEW" or "OLD") for "X.".
QString forRow(QString condition, const char* row) {
  return condition.replace(QStringLiteral("X."), QString::fromLatin1(row) + QLatin1Char('.'));
}

QString dropsOf(const CostInput& input, const char* row) { return forRow(input.drops, row); }

QString rowsOf(const CostInput& input, const char* row) {
  return forRow(QString::fromLatin1(input.rows), row);
}

// When an update drops marks: a watched column changed, on a row that counts
// before or after.
QString updateCondition(const CostInput& input) {
  QString changed = QString::fromLatin1(input.changed);
  if (changed.isEmpty()) {
    QStringList any;
    for (const QString& c : input.columns) any << QStringLiteral("OLD.%1 <> NEW.%1").arg(c);
    changed = any.join(QStringLiteral(" OR "));
  }
  if (!*input.rows) return changed;
  return QStringLiteral("(%1 OR %2) AND (%3)")
      .arg(rowsOf(input, "OLD"), rowsOf(input, "NEW"), changed);
}

// An insert's, a delete's and an update's trigger of a table, named alike on
// both engines.
struct Event {
  const char* name;
  const char* clause;
  bool oldRow;
  bool newRow;
};
const Event kEvents[] = {
    {"ins", "INSERT", false, true},
    {"del", "DELETE", true, false},
    {"upd", "UPDATE", true, true},
};

QString triggerName(const CostInput& input, const Event& event) {
  return QStringLiteral("%1_v%2_%3_%4")
      .arg(QLatin1String(kTriggerPrefix))
      .arg(kTriggerSet)
      .arg(QLatin1String(input.table), QLatin1String(event.name));
}

QString functionName(const CostInput& input) {
  return QStringLiteral("%1_v%2_%3")
      .arg(QLatin1String(kFunctionPrefix))
      .arg(kTriggerSet)
      .arg(QLatin1String(input.table));
}

QString whenOf(const CostInput& input, const Event& event) {
  if (event.oldRow && event.newRow) return updateCondition(input);
  return rowsOf(input, event.newRow ? "NEW" : "OLD");
}

QString clauseOf(const CostInput& input, const Event& event) {
  if (!(event.oldRow && event.newRow)) return QLatin1String(event.clause);
  return QStringLiteral("UPDATE OF ") + input.columns.join(QStringLiteral(", "));
}

QStringList triggerSql(const CostInput& input) {
  const QString table = QLatin1String(input.table);
  const QString drop = QStringLiteral("DELETE FROM sale_zerocost WHERE %1;");
  QStringList sql;
  if (onServer()) {
    // One function a table; each event's trigger calls it.
    const QString function = functionName(input);
    sql << QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
               "BEGIN\n"
               "  IF TG_OP <> 'INSERT' THEN %2 END IF;\n"
               "  IF TG_OP <> 'DELETE' THEN %3 END IF;\n"
               "  RETURN NULL;\n"
               "END $f$")
               .arg(function, drop.arg(dropsOf(input, "OLD")), drop.arg(dropsOf(input, "NEW")));
    for (const Event& event : kEvents) {
      const QString when = whenOf(input, event);
      sql << QStringLiteral(
                 "CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW%4"
                 " EXECUTE FUNCTION %5()")
                 .arg(triggerName(input, event), clauseOf(input, event), table,
                      when.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(when),
                      function);
    }
    return sql;
  }
  for (const Event& event : kEvents) {
    QString body;
    if (event.oldRow) body += drop.arg(dropsOf(input, "OLD"));
    if (event.newRow) body += QLatin1Char(' ') + drop.arg(dropsOf(input, "NEW"));
    const QString when = whenOf(input, event);
    sql << QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW%4 BEGIN %5"
               " END")
               .arg(triggerName(input, event), clauseOf(input, event), table,
                    when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when, body);
  }
  return sql;
}

const CostInput& inputOf(const char* table) {
  for (const CostInput& input : costInputs())
    if (qstrcmp(input.table, table) == 0) return input;
  Q_UNREACHABLE();
}

QStringList triggerNames() {
  QStringList names;
  for (const CostInput& input : costInputs())
    for (const Event& event : kEvents) names << triggerName(input, event);
  return names;
}

bool triggersThere() {
  const QStringList names = triggerNames();
  const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
  SqlParams params;
  for (const QString& name : names) params << name;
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

// Every trigger and function of the marks, of whatever version: the set is
// made again whole.
void dropEveryTrigger() {
  const QString prefix = QLatin1String(kTriggerPrefix) + QLatin1Char('%');
  if (!onServer()) {
    QStringList names;
    {
      DbQuery found(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"
                                   " AND name LIKE ?"),
                    {prefix});
      while (found.next()) names << found.text(0);
    }
    for (const QString& name : names)
      ExecOrThrow(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(name));
    return;
  }
  QList<std::pair<QString, QString>> triggers;
  DbQuery found(QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger AS t JOIN pg_class AS c"
                               " ON c.oid = t.tgrelid JOIN pg_namespace AS n ON n.oid ="
                               " c.relnamespace WHERE n.nspname = current_schema()"
                               " AND NOT t.tgisinternal AND t.tgname LIKE ?"),
                {prefix});
  while (found.next()) triggers.append({found.text(0), found.text(1)});
  for (const auto& [name, table] : triggers)
    ExecOrThrow(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\" ON \"%2\"").arg(name, table));
  QStringList functions;
  DbQuery made(QStringLiteral("SELECT p.proname FROM pg_proc AS p JOIN pg_namespace AS n"
                              " ON n.oid = p.pronamespace WHERE n.nspname = current_schema()"
                              " AND p.proname LIKE ?"),
               {QLatin1String(kFunctionPrefix) + QLatin1Char('%')});
  while (made.next()) functions << made.text(0);
  for (const QString& name : functions)
    ExecOrThrow(QStringLiteral("DROP FUNCTION IF EXISTS \"%1\"()").arg(name));
}

// The table as schema/main.sql makes it; a table of an older program gets
// the columns it lacks (its marks are dropped with them).
void makeTable() {
  if (!TableExists(QStringLiteral("sale_zerocost"))) {
    ExecOrThrow(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sale_zerocost (code TEXT NOT NULL, method INTEGER NOT NULL,"
        " sub INTEGER NOT NULL DEFAULT 0, ocode INTEGER NOT NULL, scode INTEGER NOT NULL,"
        " pcode TEXT NOT NULL, dealdate TEXT NOT NULL, qnt DOUBLE PRECISION NOT NULL DEFAULT 0,"
        " todate TEXT NOT NULL DEFAULT '', pridec INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (code), FOREIGN KEY (code) REFERENCES sale (code) ON DELETE CASCADE)"));
  } else {
    const struct {
      const char* name;
      const char* definition;
    } added[] = {{"todate", "TEXT NOT NULL DEFAULT ''"}, {"pridec", "INTEGER NOT NULL DEFAULT 0"}};
    for (const auto& c : added)
      if (!ColumnExists(QStringLiteral("sale_zerocost"), QLatin1String(c.name)))
        ExecOrThrow(QStringLiteral("ALTER TABLE sale_zerocost ADD COLUMN %1 %2")
                        .arg(QLatin1String(c.name), QLatin1String(c.definition)));
  }
  ExecOrThrow(QStringLiteral(
      "CREATE INDEX IF NOT EXISTS ix_sale_zerocost_product ON sale_zerocost (pcode, ocode)"));
}

void dropFifoMarksFrom(const QString& firstDay) {
  if (TableExists(QStringLiteral("sale_zerocost")))
    ExecOrThrow(QStringLiteral("DELETE FROM sale_zerocost WHERE method = ? AND dealdate >= ?"),
                {int(kCostFifo), firstDay});
}

}  // namespace

void PrepareZeroCostMarks() {
  if (ZeroCostMarksKept()) return;
  makeTable();
  dropEveryTrigger();
  ExecOrThrow(QStringLiteral("DELETE FROM sale_zerocost"));
  for (const CostInput& input : costInputs())
    for (const QString& sql : triggerSql(input)) ExecOrThrow(sql);
}

bool ZeroCostMarksKept() { return TableExists(QStringLiteral("sale_zerocost")) && triggersThere(); }

MonthLayersWrite::MonthLayersWrite(const QString& firstDay) {
  if (!onServer() && ZeroCostMarksKept()) {
    for (const Event& event : kEvents)
      ExecOrThrow(QStringLiteral("DROP TRIGGER IF EXISTS %1")
                      .arg(triggerName(inputOf("invn_base"), event)));
    m_lifted = true;
  }
  dropFifoMarksFrom(firstDay);
}

void MonthLayersWrite::finish() {
  if (!m_lifted) return;
  for (const QString& sql : triggerSql(inputOf("invn_base"))) ExecOrThrow(sql);
  m_lifted = false;
}
