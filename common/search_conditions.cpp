#include "common/search_conditions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/dates.h"
#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

bool onSqlite() { return g_oMainConn && g_oMainConn->engine() == db::Engine::Sqlite; }

// The trigram indexes of each indexed table (schema/search.sql), the one
// to search a column through first: a database made before the codes had
// an index of their own holds them in the texts' index.
QStringList indexesOf(const QString& table) {
  if (table == QLatin1String("product_m"))
    return {QStringLiteral("product_find_code"), QStringLiteral("product_find")};
  return {};
}

// The ordinary index that serves a column of the table compared whole or
// by its start; "" for the table's key, which always has one.
std::optional<QString> orderedIndexOf(const QString& table, const QString& column) {
  if (table != QLatin1String("product_m")) return std::nullopt;
  if (column == QLatin1String("code")) return QString();
  if (column == QLatin1String("bcode")) return QStringLiteral("ix_product_m_bcode");
  if (column == QLatin1String("code2")) return QStringLiteral("ix_product_m_find_code2");
  return std::nullopt;
}

// A column of the index's own, as the program's fields name them: a
// lower-case name, and not one that FTS5 lets a statement name besides the
// index's columns (the row's key, the rank, the table itself).
bool ownColumnName(const QString& column, const QString& index) {
  const auto lower = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
  const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  if (column.isEmpty() || digit(column.at(0))) return false;
  for (const QChar c : column)
    if (!lower(c) && !digit(c) && c != QLatin1Char('_')) return false;
  for (const char* hidden : {"rowid", "oid", "_rowid_", "rank"})
    if (column == QLatin1String(hidden)) return false;
  return column != index;
}

// Whether the database has the index and it holds every one of the columns:
// whether SQLite compiles a statement that names them. The connection keeps
// a statement it compiled (platform/sqlite_db.cpp), so each connection
// compiles it once and then answers without reading anything, and another
// database, on its own connection, gets its own answer. A database without
// the index compiles nothing and is asked again at the next search: an index
// that belmoor-setup --search-index adds while the program runs is used at
// once. One dropped on a connection that had compiled the statement would
// not be noticed; the program never drops it.
bool indexHolds(const QString& index, QStringList columns) {
  for (const QString& column : columns)
    if (!ownColumnName(column, index)) return false;
  columns.sort();
  columns.removeDuplicates();
  db::Error error;
  return g_oMainConn->prepare(
             QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), index),
             &error) != nullptr;
}

// Whether the database has that ordinary index: whether SQLite compiles a
// statement that names it (kept by the connection, as above).
bool orderedIndexHolds(const QString& table, const QString& index, const QString& column) {
  if (index.isEmpty()) return true;
  db::Error error;
  return g_oMainConn->prepare(QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 = ?")
                                  .arg(table, index, column),
                              &error) != nullptr;
}

// The rows a field compared whole ("=") or by its start ("s*") can match,
// as a range of the column's ordinary index: only for a word without Latin
// letters, whose case the conditions ignore, and, by its start, without
// LIKE's wildcards; the range then holds exactly the field's matches.
std::optional<SqlCond> orderedRange(const QString& column, const QString& mode,
                                    const QString& word) {
  if (word.isEmpty()) return std::nullopt;
  for (const QChar c : word)
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
      return std::nullopt;
  if (mode == QLatin1String(kMatchEquals)) return SqlCond{column + QStringLiteral(" = ?"), {word}};
  if (mode != QLatin1String(kMatchStarts) || word.contains(QLatin1Char('%')) ||
      word.contains(QLatin1Char('_')))
    return std::nullopt;
  // Texts starting with the word lie between it and the word with its last
  // character one higher (SQLite compares texts by their code points).
  const QChar last = word.back();
  if (last.isSurrogate() || last.unicode() == 0xFFFF) return std::nullopt;
  const QString above = word.chopped(1) + QChar(char16_t(last.unicode() + 1));
  return SqlCond{QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {word, above}};
}

// The runs of a word that a row matching it holds as they are: the word
// itself for "=", else the runs between the wildcards.
QStringList literalRuns(const QString& word, const QString& mode) {
  if (mode == QLatin1String(kMatchEquals)) return {word};
  QStringList runs;
  QString run;
  for (const QChar c : word) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
      runs << run;
      run.clear();
    } else {
      run += c;
    }
  }
  return runs << run;
}

// A trigram is three characters (code points, not UTF-16 units).
bool holdsTrigram(const QString& run) { return run.toUcs4().size() >= 3; }

// An FTS5 phrase: the text in double quotes, its own quotes doubled.
QString phrase(QString text) {
  return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

}  // namespace

void SqlCond::join(const QString& op, const SqlCond& other) {
  if (other.isEmpty()) return;
  if (!isEmpty()) sql += op;
  sql += other.sql;
  params += other.params;
}

SqlCond SqlCond::grouped() const {
  if (isEmpty()) return {};
  return {QLatin1Char('(') + sql + QLatin1Char(')'), params};
}

QStringList MatchModeTexts() {
  return {QStringLiteral("*s*: 검색어를 포함"), QStringLiteral("s* : 검색어로 시작"),
          QStringLiteral("*s : 검색어로 끝남"), QStringLiteral("=  : 검색어와 일치")};
}

QString MatchModeCode(const QString& modeOrText) { return modeOrText.left(3).trimmed(); }

int MatchModeIndex(const QString& modeOrText) {
  const QString code = MatchModeCode(modeOrText);
  const QStringList texts = MatchModeTexts();
  for (int i = 0; i < texts.size(); ++i)
    if (MatchModeCode(texts.at(i)) == code) return i;
  return -1;
}

SqlCond BuildMatchCond(const QString& column, const QString& sOp, const QString& sWord) {
  const QString word = CutAtNul(sWord);
  // A number column is matched by its text, as the words typed are text
  // (the server compares no number with text by itself).
  const QString text = QStringLiteral("UPPER(CAST(%1 AS TEXT))").arg(column);
  // On SQLite the column stands behind a unary plus, which changes no value:
  // a LIKE on a bare text column makes SQLite compile the statement again
  // for every word bound, in case the word could use an index.
  const QString like = onSqlite() ? QLatin1Char('+') + column + QStringLiteral(" LIKE ?")
                                  : text + QStringLiteral(" LIKE UPPER(?)");
  if (sOp == QLatin1String(kMatchContains))
    return {like, {QLatin1Char('%') + word + QLatin1Char('%')}};
  if (sOp == QLatin1String(kMatchStarts)) return {like, {word + QLatin1Char('%')}};
  if (sOp == QLatin1String(kMatchEnds)) return {like, {QLatin1Char('%') + word}};
  if (sOp == QLatin1String(kMatchEquals)) return {text + QStringLiteral(" = UPPER(?)"), {word}};
  Seam().messageBox(QStringLiteral("fixme"), g_sAppName, vbOKOnly);
  return {};
}

SqlCond BuildFindCond(const QString& sFields, const QString& sWord, const QString& sOp) {
  const QString mode = MatchModeCode(sOp);
  if (MatchModeIndex(mode) < 0)
    return BuildMatchCond(sFields, mode, sWord);  // the "fixme" box, once
  if (!sFields.contains(QLatin1Char(','))) return BuildMatchCond(sFields, mode, sWord);
  SqlCond result;
  for (const QString& column : sFields.split(QLatin1Char(',')))
    result.join(QStringLiteral(" OR "), BuildMatchCond(column, mode, sWord));
  return result.grouped();
}

SqlCond BuildNumberFindCond(const QString& column, const QString& sWord, const QString& sOp) {
  const QString mode = MatchModeCode(sOp);
  if (mode != QLatin1String(kMatchEquals)) return BuildFindCond(column, sWord, mode);
  QString plain = CutAtNul(sWord).trimmed();
  plain.remove(QLatin1Char(','));
  bool isInt = false;
  const qint64 whole = plain.toLongLong(&isInt);
  if (isInt) return {column + QStringLiteral(" = ?"), {whole}};
  bool isReal = false;
  const double real = plain.toDouble(&isReal);
  if (isReal && std::isfinite(real)) return {column + QStringLiteral(" = ?"), {real}};
  return {QStringLiteral("1 = 0"), {}};
}

QString TelSearchWord(const QString& sFields, const QString& sWord) {
  if (sWord.size() <= 4 || sFields.left(5).toLower() != QLatin1String("telno")) return sWord;
  const QString tel = FormatTelNo(sWord);
  return tel.size() < 5 ? sWord : tel;
}

SqlCond SearchIndexCond(const IndexedTable& table, const QList<FieldMatch>& fields) {
  if (fields.isEmpty() || table.isEmpty() || !onSqlite()) return {};
  const QStringList indexes = indexesOf(table.table);
  if (indexes.isEmpty()) return {};
  const QString qualifier = table.alias.isEmpty() ? QString() : table.alias + QLatin1Char('.');
  const QString row = table.alias.isEmpty() ? table.table : table.alias;
  // The narrowing is the union of every field's rows: a range of an
  // ordinary index where one serves the field, else the trigram index. Fields
  // looking for the same runs are one term over all their columns of an
  // index (a phrase is found within one column either way): the index is
  // read once for a word typed into every field.
  SqlCond ranges;
  struct Term {
    QString index;
    QStringList runs;
    QStringList columns;
  };
  QList<Term> terms;
  for (const FieldMatch& f : fields) {
    if (MatchModeIndex(f.mode) < 0) return {};
    const QString mode = MatchModeCode(f.mode);
    if (f.numeric && mode == QLatin1String(kMatchEquals)) return {};
    const QString word = CutAtNul(f.word);
    std::optional<QStringList> runs;
    for (QString column : f.columns.split(QLatin1Char(','))) {
      if (!qualifier.isEmpty() && column.startsWith(qualifier)) column.remove(0, qualifier.size());
      if (!f.numeric) {
        const auto ordered = orderedIndexOf(table.table, column);
        const auto range = ordered ? orderedRange(column, mode, word) : std::nullopt;
        if (range && orderedIndexHolds(table.table, *ordered, column)) {
          ranges.join(QStringLiteral(" UNION ALL "),
                      {QStringLiteral("SELECT rowid FROM %1 WHERE ").arg(table.table) + range->sql,
                       range->params});
          continue;
        }
      }
      if (!runs) {
        runs = QStringList();
        for (const QString& run : literalRuns(word, mode))
          if (holdsTrigram(run)) *runs << run;
      }
      if (runs->isEmpty()) return {};
      QString index;
      for (const QString& candidate : indexes) {
        if (indexHolds(candidate, {column})) {
          index = candidate;
          break;
        }
      }
      if (index.isEmpty()) return {};
      auto same = std::find_if(terms.begin(), terms.end(),
                               [&](const Term& t) { return t.index == index && t.runs == *runs; });
      if (same == terms.end())
        terms.append({index, *runs, {column}});
      else if (!same->columns.contains(column))
        same->columns << column;
    }
  }
  SqlCond result = ranges;
  QStringList done;
  for (const Term& t : terms) {
    if (done.contains(t.index)) continue;
    done << t.index;
    QStringList phrases;
    for (const Term& u : terms) {
      if (u.index != t.index) continue;
      QStringList words;
      for (const QString& run : u.runs)
        words << QLatin1Char('{') + u.columns.join(QLatin1Char(' ')) + QStringLiteral("} : ") +
                     phrase(run);
      phrases << QLatin1Char('(') + words.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    result.join(QStringLiteral(" UNION ALL "),
                {QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(t.index),
                 {phrases.join(QStringLiteral(" OR "))}});
  }
  // One list of rows the table is read by, as from a single index: SQLite
  // reads a condition ORing several indexes' rows by scanning the table.
  return {QStringLiteral("%1.rowid IN (%2)").arg(row, result.sql), result.params};
}

void AppendWhere(QString& sql, SqlParams& params, const SqlCond& cond) {
  if (cond.isEmpty()) return;
  sql += QStringLiteral(" WHERE ") + cond.sql;
  params += cond.params;
}

void AppendAnd(QString& sql, SqlParams& params, const SqlCond& cond) {
  if (cond.isEmpty()) return;
  sql += QStringLiteral(" AND ") + cond.sql;
  params += cond.params;
}
