#include "business/costing/cost_run_records.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <optional>

#include "business/costing/batched_insert.h"
#include "business/costing/cost_of_sales.h"
#include "core/database.h"
#include "core/session.h"

namespace {

// A table a run reads of a product at a place, or writes: the columns whose
// change on an update matters, and the records a row of it drops, as a
// condition on cost_lastrun in which "X." stands for the row written (NEW or
// OLD).
struct WatchedTable {
  const char* table;
  QStringList columns;
  QString drops;
  // When an update matters, with OLD and NEW; empty: when one of the
  // columns changes. Every row counts for an update, whatever `rows` says.
  const char* changed = "";
  // The rows whose insert or delete counts, with "X." for the row; empty:
  // every row.
  const char* rows = "";
  // The column a run writes, watched by a trigger of its own that passes
  // over the run's own writes (CostRunWrites), and when its change
  // matters; empty: none.
  const char* output = "";
  const char* outputChanged = "";
};

// What the three methods read of a product at a place, and what they write.
// First in, first out walks its opening and month layers, purchases, moves,
// adjustments, production and sales in every warehouse of the place, in an
// order whose last tie is each row's code, and draws what a line finds no
// stock for from the next layer received, whatever that layer's date: any
// of them, of any date, can change any line's cost. It charges a line the
// layers cost nothing at the registered buy price, and passes over hidden
// products. The average reads the purchases and the buy price, the
// registered price method the buy price alone; both cost only the lines of
// a product with a price row at the place. A record goes whatever its
// method: the write of one of its product's rows is rare beside a query.
const QList<WatchedTable>& watchedTables() {
  static const QList<WatchedTable> tables = [] {
    const QString atPlace = QStringLiteral("ocode = X.ocode AND pcode = X.pcode");
    return QList<WatchedTable>{
        {"buy", {"code", "ocode", "scode", "pcode", "dealdate", "qnt", "price", "total"}, atPlace},
        // The cost is the run's to write: written by anything else, the line
        // no longer holds what the run left.
        {"sale",
         {"code", "ocode", "scode", "pcode", "dealdate", "qnt"},
         atPlace,
         "",
         "",
         "cost",
         "OLD.cost <> NEW.cost"},
        // So is the unit cost of an issuing adjustment; that of an adjustment
        // in is a layer's price.
        {"invn_edit",
         {"code", "ocode", "scode", "pcode", "dealdate", "qnt", "price"},
         atPlace,
         "OLD.code <> NEW.code OR OLD.ocode <> NEW.ocode OR OLD.scode <> NEW.scode"
         " OR OLD.pcode <> NEW.pcode OR OLD.dealdate <> NEW.dealdate OR OLD.qnt <> NEW.qnt"
         " OR (OLD.price <> NEW.price AND NEW.qnt > 0)",
         "",
         "price",
         "OLD.price <> NEW.price AND NEW.qnt < 0"},
        {"invn_move",
         {"code", "ocode_o", "ocode_i", "scode_o", "scode_i", "pcode", "dealdate", "qnt", "price"},
         QStringLiteral("pcode = X.pcode AND ocode IN (X.ocode_o, X.ocode_i)")},
        // An entry moved to another day, warehouse or place moves the issues
        // of its components along.
        {"makelist_m",
         {"code", "ocode", "scode", "pcode", "dealdate", "qnt", "price"},
         QStringLiteral("ocode = X.ocode AND (pcode = X.pcode OR pcode IN"
                        " (SELECT d.pcode FROM makelist_d AS d WHERE d.code = X.code))")},
        // A component line may go with its entry, whose place is gone by
        // then: its product's records go at every place.
        {"makelist_d", {"code", "pcode", "qnt"}, QStringLiteral("pcode = X.pcode")},
        // The walk starts from a month's layers. The month closing writes and
        // its reopening deletes a month's layers by the hundred thousand, and
        // drops the records itself (MonthLayersWrite): the inserts and
        // deletes of the opening layers alone are watched. An update of any
        // month's row is (an edit of the opening price reprices the
        // opening lot in every month).
        {"invn_base",
         {"code", "yyyymm", "ocode", "scode", "pcode", "indate", "price", "qnt"},
         atPlace,
         "",
         "X.yyyymm = '000000'"},
        {"product_d", {"pcode", "ocode", "buyprice"}, atPlace},
        // A hidden product is not costed; shown again, it is.
        {"product_m", {"code", "hidden"}, QStringLiteral("pcode = X.code")},
    };
  }();
  return tables;
}

// The version of the trigger set, in every trigger's and function's name:
// raise it with every change of what the triggers watch or drop, so that a
// database keeping an older set gets the current one with its records
// dropped. 4: on SQLite the `out` triggers pass over a run's own writes
// while a row of the run's table is there; an update drops the new row's
// records only where it moves the row to others.
constexpr int kTriggerSet = 4;
constexpr const char* kTriggerPrefix = "costrun";
constexpr const char* kFunctionPrefix = "belmoor_costrun";
// The names of the marks of lines left at 0, which the records replace.
constexpr const char* kMarksTriggerPrefix = "zerocost";
constexpr const char* kMarksFunctionPrefix = "belmoor_zerocost";
// On the server, the run's own writes of its outputs: set for the
// transaction (CostRunWrites).
constexpr const char* kRunSetting = "belmoor.cost_run";
// On SQLite, the same: a row of this table while a run writes its costs,
// inserted and deleted inside the run's transaction. SQLite has one writer
// at a time and no other connection reads a row before its commit, so the
// row is seen by the run's own writes alone; a transaction that ends in a
// rollback takes it along. It is the set's table: made with the triggers,
// and a row of it committed (or the table gone) leaves the records
// untrusted, as a set not whole does.
constexpr const char* kRunWritingTable = "cost_runwriting";

bool onServer() { return g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres; }

// A condition of WatchedTable with the row written ("NEW" or "OLD") for
// "X.".
QString forRow(QString condition, const char* row) {
  return condition.replace(QStringLiteral("X."), QString::fromLatin1(row) + QLatin1Char('.'));
}

QString dropsOf(const WatchedTable& t, const char* row) { return forRow(t.drops, row); }

// When an update moves a row to other records than its old ones: a column
// of the row that the drop names changed. Otherwise the new row's drop
// finds nothing the old row's has left.
QString movedOf(const WatchedTable& t) {
  static const QRegularExpression named(QStringLiteral("\\bX\\.(\\w+)"));
  QStringList columns;
  for (auto m = named.globalMatch(t.drops); m.hasNext();) {
    const QString column = m.next().captured(1);
    if (!columns.contains(column)) columns << column;
  }
  QStringList changed;
  for (const QString& c : columns) changed << QStringLiteral("OLD.%1 <> NEW.%1").arg(c);
  return changed.join(QStringLiteral(" OR "));
}

// An insert's, a delete's and an update's trigger of a table, and the
// trigger of the column a run writes, named alike on both engines.
enum class EventKind { Insert, Delete, Update, Output };
struct Event {
  const char* name;
  EventKind kind;
};
const Event kEvents[] = {
    {"ins", EventKind::Insert},
    {"del", EventKind::Delete},
    {"upd", EventKind::Update},
    {"out", EventKind::Output},
};

bool hasEvent(const WatchedTable& t, const Event& e) {
  return e.kind != EventKind::Output || *t.output;
}

QString triggerName(const WatchedTable& t, const Event& event) {
  return QStringLiteral("%1_v%2_%3_%4")
      .arg(QLatin1String(kTriggerPrefix))
      .arg(kTriggerSet)
      .arg(QLatin1String(t.table), QLatin1String(event.name));
}

QString functionName(const WatchedTable& t) {
  return QStringLiteral("%1_v%2_%3")
      .arg(QLatin1String(kFunctionPrefix))
      .arg(kTriggerSet)
      .arg(QLatin1String(t.table));
}

QString updateCondition(const WatchedTable& t) {
  const QString changed = QString::fromLatin1(t.changed);
  if (!changed.isEmpty()) return changed;
  QStringList any;
  for (const QString& c : t.columns) any << QStringLiteral("OLD.%1 <> NEW.%1").arg(c);
  return any.join(QStringLiteral(" OR "));
}

QString whenOf(const WatchedTable& t, const Event& event) {
  switch (event.kind) {
    case EventKind::Insert:
      return forRow(QString::fromLatin1(t.rows), "NEW");
    case EventKind::Delete:
      return forRow(QString::fromLatin1(t.rows), "OLD");
    case EventKind::Update:
      return updateCondition(t);
    case EventKind::Output:
      break;
  }
  const QString changed = QString::fromLatin1(t.outputChanged);
  if (!onServer())
    return QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2)")
        .arg(changed, QLatin1String(kRunWritingTable));
  return QStringLiteral("%1 AND current_setting('%2', true) IS DISTINCT FROM 'on'")
      .arg(changed, QLatin1String(kRunSetting));
}

QString clauseOf(const WatchedTable& t, const Event& event) {
  switch (event.kind) {
    case EventKind::Insert:
      return QStringLiteral("INSERT");
    case EventKind::Delete:
      return QStringLiteral("DELETE");
    case EventKind::Update:
      return QStringLiteral("UPDATE OF ") + t.columns.join(QStringLiteral(", "));
    case EventKind::Output:
      break;
  }
  return QStringLiteral("UPDATE OF ") + QLatin1String(t.output);
}

QString triggerSql(const WatchedTable& t, const Event& event) {
  const QString when = whenOf(t, event);
  const QString drop = QStringLiteral("DELETE FROM cost_lastrun WHERE %1;");
  if (onServer())
    return QStringLiteral(
               "CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW%4"
               " EXECUTE FUNCTION %5()")
        .arg(triggerName(t, event), clauseOf(t, event), QLatin1String(t.table),
             when.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(when), functionName(t));
  QString body;
  if (event.kind != EventKind::Insert) body += drop.arg(dropsOf(t, "OLD"));
  if (event.kind == EventKind::Insert)
    body += drop.arg(dropsOf(t, "NEW"));
  else if (event.kind != EventKind::Delete)
    body += QStringLiteral(" DELETE FROM cost_lastrun WHERE (%1) AND %2;")
                .arg(movedOf(t), dropsOf(t, "NEW"));
  return QStringLiteral(
             "CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW%4 BEGIN %5"
             " END")
      .arg(triggerName(t, event), clauseOf(t, event), QLatin1String(t.table),
           when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when, body);
}

// One function a table on the server; each event's trigger calls it.
QString functionSql(const WatchedTable& t) {
  const QString drop = QStringLiteral("DELETE FROM cost_lastrun WHERE %1;");
  return QStringLiteral(
             "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
             "BEGIN\n"
             "  IF TG_OP <> 'INSERT' THEN %2 END IF;\n"
             "  IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND (%3)) THEN %4 END IF;\n"
             "  RETURN NULL;\n"
             "END $f$")
      .arg(functionName(t), drop.arg(dropsOf(t, "OLD")), movedOf(t), drop.arg(dropsOf(t, "NEW")));
}

void makeTriggers(const WatchedTable& t, const QList<EventKind>& kinds) {
  if (onServer()) ExecOrThrow(functionSql(t));
  for (const Event& event : kEvents)
    if (hasEvent(t, event) && kinds.contains(event.kind)) ExecOrThrow(triggerSql(t, event));
}

void dropTriggers(const WatchedTable& t, const QList<EventKind>& kinds) {
  for (const Event& event : kEvents)
    if (hasEvent(t, event) && kinds.contains(event.kind))
      ExecOrThrow(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(triggerName(t, event)));
}

const WatchedTable& watched(const char* table) {
  for (const WatchedTable& t : watchedTables())
    if (qstrcmp(t.table, table) == 0) return t;
  Q_UNREACHABLE();
}

const QList<EventKind> kEveryEvent{EventKind::Insert, EventKind::Delete, EventKind::Update,
                                   EventKind::Output};

QStringList triggerNames() {
  QStringList names;
  for (const WatchedTable& t : watchedTables())
    for (const Event& event : kEvents)
      if (hasEvent(t, event)) names << triggerName(t, event);
  return names;
}

// Every trigger of the current set, and on the server each one firing: a
// trigger switched off (ALTER TABLE … DISABLE TRIGGER, a restore that left
// it so) or firing only on a replica watches nothing, and records kept
// meanwhile would be trusted after writes it let pass.
bool triggersThere() {
  const QStringList names = triggerNames();
  SqlParams params;
  const QString marks = BoundList(names, params);
  const QString sql = onServer() ? QStringLiteral(
                                       "SELECT COUNT(*) FROM pg_trigger AS t JOIN pg_class AS c ON"
                                       " c.oid = t.tgrelid JOIN pg_namespace AS n ON n.oid ="
                                       " c.relnamespace WHERE n.nspname = current_schema()"
                                       " AND NOT t.tgisinternal AND t.tgenabled IN ('O', 'A')"
                                       " AND t.tgname IN (%1)")
                                 : QStringLiteral(
                                       "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"
                                       " AND name IN (%1)");
  return GetSQLValue(sql.arg(marks), params).toInt() == names.size();
}

// The triggers of the records and of the marks before them, of whatever
// version, on the server: their names and tables.
QList<std::pair<QString, QString>> serverTriggers() {
  QList<std::pair<QString, QString>> triggers;
  DbQuery found(
      QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger AS t JOIN pg_class AS c"
                     " ON c.oid = t.tgrelid JOIN pg_namespace AS n ON n.oid ="
                     " c.relnamespace WHERE n.nspname = current_schema()"
                     " AND NOT t.tgisinternal AND (t.tgname LIKE ? OR t.tgname LIKE ?)"
                     " ORDER BY t.tgname"),
      {QLatin1String(kTriggerPrefix) + QLatin1Char('%'),
       QLatin1String(kMarksTriggerPrefix) + QLatin1Char('%')});
  while (found.next()) triggers.append({found.text(0), found.text(1)});
  return triggers;
}

QString quotedName(QString name) {
  return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

// On the server, the locks that making the set takes, taken first, at once,
// and only where they are free: dropping a trigger locks its table against
// every reader, making one against every writer, until the commit. Waiting
// for a lock that another workstation's open transaction holds would queue
// every workstation's reads of the table behind the wait, and meet a reader
// that goes on to a second table in a deadlock. Throws DbException, a lock
// wait's (IsLockWaitFailure) where a lock is taken.
void lockTablesOfTheSet(const QList<std::pair<QString, QString>>& dropped) {
  QStringList readers;  // the tables a trigger is dropped from
  for (const auto& [name, table] : dropped) readers << table;
  // The marks' table goes too, and with it its foreign key on `sale`.
  if (TableExists(QStringLiteral("sale_zerocost")))
    readers << QStringLiteral("sale_zerocost") << QStringLiteral("sale");
  QStringList writers;
  for (const WatchedTable& t : watchedTables())
    if (!readers.contains(QLatin1String(t.table))) writers << QLatin1String(t.table);
  // Anything else the making waits for gives up as soon.
  ExecOrThrow(QStringLiteral("SET LOCAL lock_timeout = '1s'"));
  for (QStringList* tables : {&readers, &writers}) {
    if (tables->isEmpty()) continue;
    tables->removeDuplicates();
    tables->sort();
    QStringList quoted;
    for (const QString& t : *tables) quoted << quotedName(t);
    ExecOrThrow(QStringLiteral("LOCK TABLE %1 IN %2 MODE NOWAIT")
                    .arg(quoted.join(QStringLiteral(", ")),
                         tables == &readers ? QStringLiteral("ACCESS EXCLUSIVE")
                                            : QStringLiteral("SHARE ROW EXCLUSIVE")));
  }
}

// Every trigger and function of the records and of the marks before them,
// of whatever version: the set is made again whole.
void dropEveryTrigger(const QList<std::pair<QString, QString>>& triggers) {
  if (!onServer()) {
    QStringList names;
    {
      DbQuery found(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"
                                   " AND (name LIKE ? OR name LIKE ?)"),
                    {QLatin1String(kTriggerPrefix) + QLatin1Char('%'),
                     QLatin1String(kMarksTriggerPrefix) + QLatin1Char('%')});
      while (found.next()) names << found.text(0);
    }
    for (const QString& name : names)
      ExecOrThrow(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(name));
    return;
  }
  for (const auto& [name, table] : triggers)
    ExecOrThrow(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(quotedName(name),
                                                                      quotedName(table)));
  QStringList functions;
  {
    DbQuery made(QStringLiteral("SELECT p.proname FROM pg_proc AS p JOIN pg_namespace AS n"
                                " ON n.oid = p.pronamespace WHERE n.nspname = current_schema()"
                                " AND (p.proname LIKE ? OR p.proname LIKE ?)"),
                 {QLatin1String(kFunctionPrefix) + QLatin1Char('%'),
                  QLatin1String(kMarksFunctionPrefix) + QLatin1Char('%')});
    while (made.next()) functions << made.text(0);
  }
  for (const QString& name : functions)
    ExecOrThrow(QStringLiteral("DROP FUNCTION IF EXISTS \"%1\"()").arg(name));
}

// The table as schema/main.sql makes it.
void makeTable() {
  ExecOrThrow(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS cost_lastrun (ocode INTEGER NOT NULL, pcode TEXT NOT NULL,"
      " method INTEGER NOT NULL, sub INTEGER NOT NULL DEFAULT 0,"
      " pridec INTEGER NOT NULL DEFAULT 0, fromdate TEXT NOT NULL, todate TEXT NOT NULL,"
      " reach TEXT NOT NULL, basemonth TEXT NOT NULL DEFAULT '', PRIMARY KEY (ocode, pcode))"));
  ExecOrThrow(
      QStringLiteral("CREATE INDEX IF NOT EXISTS ix_cost_lastrun_pcode ON cost_lastrun (pcode)"));
  if (!onServer())
    ExecOrThrow(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (run INTEGER NOT NULL)")
                    .arg(QLatin1String(kRunWritingTable)));
}

// SQLite: the table of the run's own writes is there and holds no row (a
// row committed would let every write of a cost pass the triggers).
bool runWritesWatched() {
  if (onServer()) return true;
  const QString table = QLatin1String(kRunWritingTable);
  return TableExists(table) &&
         !GetSQLValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table)).toBool();
}

// The reach of each record of the place, among the products listed (or
// every one), that stands as `run` would leave it but for its reach: the
// rest of it is compared by the database, so that a run again over its
// period reads two columns of the records it keeps and nothing of the
// others.
QHash<QString, QString> reachesAsRun(const CostRunRecord& run, const QList<WalkedProduct>& walked) {
  QString sql = QStringLiteral(
      "SELECT pcode, reach FROM cost_lastrun WHERE ocode = ? AND method = ? AND sub = ?"
      " AND pridec = ? AND fromdate = ? AND todate = ? AND basemonth = ?");
  SqlParams params{g_iOCode, run.method, run.sub, run.pridec, run.from, run.to, run.baseMonth};
  if (walked.size() <= kListedProducts) {
    QStringList codes;
    for (const WalkedProduct& w : walked) codes << w.pcode;
    sql += QStringLiteral(" AND pcode IN (%1)").arg(BoundList(codes, params));
  }
  QHash<QString, QString> out;
  DbQuery rows(sql, params);
  while (rows.next()) out.insert(rows.text(0), rows.text(1));
  return out;
}

}  // namespace

void PrepareCostRecords() {
  if (CostRecordsKept()) return;
  QList<std::pair<QString, QString>> triggers;
  if (onServer()) {
    triggers = serverTriggers();
    lockTablesOfTheSet(triggers);
  }
  makeTable();
  dropEveryTrigger(triggers);
  ExecOrThrow(QStringLiteral("DELETE FROM cost_lastrun"));
  if (!onServer())
    ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kRunWritingTable)));
  // The marks of lines left at 0 that the records replace, and their table.
  ExecOrThrow(QStringLiteral("DROP TABLE IF EXISTS sale_zerocost"));
  for (const WatchedTable& t : watchedTables()) makeTriggers(t, kEveryEvent);
}

bool CostRecordsKept() {
  return TableExists(QStringLiteral("cost_lastrun")) && triggersThere() && runWritesWatched();
}

std::pair<QString, QVariantList> StandsForRun(const QString& pcodeColumn,
                                              const CostRunRecord& run) {
  // First in, first out's costs depend on how far the run read and on its
  // start; a later start stands where the record says its walk would not
  // tell the two apart (docs/costing.md). The price methods cost each line
  // from its own window: a record of a run over a longer period stands.
  QString sql = QStringLiteral(
                    "EXISTS (SELECT 1 FROM cost_lastrun AS r WHERE r.ocode = ? AND r.pcode = %1"
                    " AND r.method = ? AND r.sub = ? AND r.pridec = ? AND r.basemonth = ?"
                    " AND r.fromdate <= ?")
                    .arg(pcodeColumn);
  QVariantList params{g_iOCode, run.method, run.sub, run.pridec, run.baseMonth, run.from};
  if (run.method == kCostFifo) {
    sql += QStringLiteral(" AND r.reach >= ? AND r.todate = ?)");
    params << run.from << run.to;
  } else {
    sql += QStringLiteral(" AND r.todate >= ?)");
    params << run.to;
  }
  return {sql, params};
}

void RecordCostRun(const CostRunRecord& run, const QList<WalkedProduct>& walked) {
  if (walked.isEmpty()) return;
  const QHash<QString, QString> standing = reachesAsRun(run, walked);
  // Many to a statement on the server; one on SQLite, where a statement of
  // many rows keeps a statement journal of every page it changes.
  BatchedInsert write(
      QStringLiteral("cost_lastrun"),
      QStringLiteral("ocode, pcode, method, sub, pridec, fromdate, todate, basemonth, reach"), 9,
      nullptr, onServer() ? BatchedInsert::kRowsPerStatement : 1,
      QStringLiteral(" ON CONFLICT (ocode, pcode) DO UPDATE SET method = excluded.method,"
                     " sub = excluded.sub, pridec = excluded.pridec,"
                     " fromdate = excluded.fromdate, todate = excluded.todate,"
                     " basemonth = excluded.basemonth, reach = excluded.reach"));
  for (const WalkedProduct& w : walked) {
    const auto found = standing.constFind(w.pcode);
    if (found != standing.constEnd() && *found == w.reach) continue;
    write.add({g_iOCode, w.pcode, run.method, run.sub, run.pridec, run.from, run.to, run.baseMonth,
               w.reach});
  }
  write.flush();
}

// One column a run writes, by the row's code: on the server many rows to a
// statement, on SQLite one, which updates its row in place.
class CostRunWrites::Output {
 public:
  Output(const char* table, const char* column, const char* codeType) {
    const QString t = QLatin1String(table);
    const QString c = QLatin1String(column);
    if (!onServer()) {
      m_row.emplace(QStringLiteral("UPDATE %1 SET %2 = ? WHERE code = ?").arg(t, c));
      return;
    }
    m_rows.emplace(QStringLiteral("UPDATE %1 SET %2 = w.%2 FROM (").arg(t, c),
                   QStringLiteral("SELECT CAST(? AS %1) AS code, CAST(? AS DOUBLE PRECISION) AS %2")
                       .arg(QLatin1String(codeType), c),
                   QStringLiteral(" UNION ALL "),
                   QStringLiteral(") AS w WHERE %1.code = w.code").arg(t), 2);
  }
  void add(const QVariant& code, double value) {
    if (m_row)
      m_row->run({value, code});
    else
      m_rows->add({code, value});
  }
  void flush() {
    if (m_row)
      m_row->flush();
    else
      m_rows->flush();
  }

 private:
  std::optional<RepeatedWrite> m_row;
  std::optional<BatchedRows> m_rows;
};

CostRunWrites::CostRunWrites(bool recorded)
    : m_recorded(recorded),
      m_sales(std::make_unique<Output>("sale", "cost", "TEXT")),
      m_adjustments(std::make_unique<Output>("invn_edit", "price", "INTEGER")) {}

CostRunWrites::~CostRunWrites() = default;

void CostRunWrites::saleCost(const QString& code, double stored, double cost) {
  if (cost != stored) write(true, code, cost);
}

void CostRunWrites::adjustmentPrice(qint64 code, double stored, double price) {
  if (price != stored) write(false, code, price);
}

void CostRunWrites::write(bool sale, const QVariant& code, double value) {
  if (m_recorded && m_passed == Passed::Not) {
    if (onServer()) {
      pass(Passed::ByTheSetting);
    } else {
      m_held.append({sale, code, value});
      if (m_held.size() > kHeldRows) {
        pass(Passed::Lifted);
        writeHeld();
      }
      return;
    }
  }
  (sale ? m_sales : m_adjustments)->add(code, value);
}

void CostRunWrites::writeHeld() {
  for (const Held& h : std::as_const(m_held))
    (h.sale ? m_sales : m_adjustments)->add(h.code, h.value);
  m_held.clear();
}

void CostRunWrites::pass(Passed how) {
  switch (how) {
    case Passed::ByTheSetting:
      GetSQLValue(QStringLiteral("SELECT set_config(?, 'on', true)"), {QLatin1String(kRunSetting)});
      break;
    case Passed::ByTheRow:
      ExecOrThrow(
          QStringLiteral("INSERT INTO %1 (run) VALUES (1)").arg(QLatin1String(kRunWritingTable)));
      break;
    case Passed::Lifted:
      for (const char* table : {"sale", "invn_edit"})
        dropTriggers(watched(table), {EventKind::Output});
      break;
    case Passed::Not:
      break;
  }
  m_passed = how;
}

void CostRunWrites::finish() {
  if (!m_held.isEmpty()) {
    pass(Passed::ByTheRow);
    writeHeld();
  }
  m_sales->flush();
  m_adjustments->flush();
  switch (m_passed) {
    case Passed::ByTheSetting:
      GetSQLValue(QStringLiteral("SELECT set_config(?, '', true)"), {QLatin1String(kRunSetting)});
      break;
    case Passed::ByTheRow:
      ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kRunWritingTable)));
      break;
    case Passed::Lifted:
      for (const char* table : {"sale", "invn_edit"})
        makeTriggers(watched(table), {EventKind::Output});
      break;
    case Passed::Not:
      break;
  }
  m_passed = Passed::Not;
}

MonthLayersWrite::MonthLayersWrite(const QString& firstDay) {
  if (!onServer() && CostRecordsKept()) {
    dropTriggers(watched("invn_base"), kEveryEvent);
    m_lifted = true;
  }
  if (TableExists(QStringLiteral("cost_lastrun")))
    ExecOrThrow(QStringLiteral("DELETE FROM cost_lastrun WHERE method = ? AND fromdate >= ?"),
                {int(kCostFifo), firstDay});
}

void MonthLayersWrite::finish() {
  if (!m_lifted) return;
  makeTriggers(watched("invn_base"), kEveryEvent);
  m_lifted = false;
}
