#include "common/search_conditions.h"

#include <cmath>

#include "common/dates.h"
#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

bool onSqlite() { return g_oMainConn && g_oMainConn->engine() == db::Engine::Sqlite; }

// The trigram index of each indexed table (schema/search.sql).
QString indexOf(const QString& table) {
  if (table == QLatin1String("product_m")) return QStringLiteral("product_find");
  return QString();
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

// The pieces of a word that a row matching it holds as they are: the word
// itself for "=", else the runs between the wildcards.
QStringList literalPieces(const QString& word, const QString& mode) {
  if (mode == QLatin1String(kMatchEquals)) return {word};
  QStringList pieces;
  QString piece;
  for (const QChar c : word) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
      pieces << piece;
      piece.clear();
    } else {
      piece += c;
    }
  }
  return pieces << piece;
}

// A trigram is three characters (code points, not UTF-16 units).
bool holdsTrigram(const QString& piece) { return piece.toUcs4().size() >= 3; }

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
  const QString index = indexOf(table.table);
  if (index.isEmpty()) return {};
  const QString qualifier = table.alias.isEmpty() ? QString() : table.alias + QLatin1Char('.');
  // Fields looking for the same pieces are one term over all their columns
  // (a phrase is found within one column either way): the index is read
  // once for a word typed into every field.
  QList<QStringList> pieceSets;
  QList<QStringList> columnSets;
  QStringList searched;
  for (const FieldMatch& f : fields) {
    if (MatchModeIndex(f.mode) < 0) return {};
    if (f.numeric && MatchModeCode(f.mode) == QLatin1String(kMatchEquals)) return {};
    QStringList columns;
    for (QString column : f.columns.split(QLatin1Char(','))) {
      if (!qualifier.isEmpty() && column.startsWith(qualifier)) column.remove(0, qualifier.size());
      columns << column;
    }
    searched << columns;
    QStringList pieces;
    for (const QString& piece : literalPieces(CutAtNul(f.word), MatchModeCode(f.mode)))
      if (holdsTrigram(piece)) pieces << piece;
    if (pieces.isEmpty()) return {};
    const qsizetype same = pieceSets.indexOf(pieces);
    if (same < 0) {
      pieceSets << pieces;
      columnSets << columns;
    } else {
      for (const QString& column : columns)
        if (!columnSets[same].contains(column)) columnSets[same] << column;
    }
  }
  if (!indexHolds(index, searched)) return {};
  QStringList terms;
  for (qsizetype i = 0; i < pieceSets.size(); ++i) {
    QStringList phrases;
    for (const QString& piece : pieceSets.at(i))
      phrases << QLatin1Char('{') + columnSets.at(i).join(QLatin1Char(' ')) +
                     QStringLiteral("} : ") + phrase(piece);
    terms << QLatin1Char('(') + phrases.join(QStringLiteral(" AND ")) + QLatin1Char(')');
  }
  const QString row = table.alias.isEmpty() ? table.table : table.alias;
  return {QStringLiteral("%1.rowid IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)").arg(row, index),
          {terms.join(QStringLiteral(" OR "))}};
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
