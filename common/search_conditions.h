#pragma once

#include <QString>
#include <QStringList>

#include "core/database.h"

// Search conditions of the list windows and pickers: a column expression,
// the typed word and a match mode become a WHERE condition whose word is a
// bound value, never written into the SQL text.

// An SQL condition with the values of its "?" marks, in order.
struct SqlCond {
  QString sql;
  SqlParams params;

  bool isEmpty() const { return sql.isEmpty(); }
  // Appends `other` after `op` (" AND ", " OR "); an empty side is left out.
  void join(const QString& op, const SqlCond& other);
  // The condition in parentheses (empty stays empty).
  SqlCond grouped() const;
};

// The match modes: contains, starts with, ends with, equals.
inline const char* const kMatchContains = "*s*";
inline const char* const kMatchStarts = "s*";
inline const char* const kMatchEnds = "*s";
inline const char* const kMatchEquals = "=";

// The four combo texts, in the order every mode combo lists them.
QStringList MatchModeTexts();
// The code of a mode given as code or as combo text: its first three
// characters, trimmed.
QString MatchModeCode(const QString& modeOrText);
// Index of the mode in MatchModeTexts(), -1 when it is none of the four.
int MatchModeIndex(const QString& modeOrText);

// One column compared with the word in the given mode, without regard to
// case (of the Latin letters: the engines fold no other). The word's own "%"
// and "_" act as wildcards. A mode that is none of the four shows "fixme"
// and gives an empty condition.
//
// The condition is written for the engine of the main database: SQLite's
// LIKE already ignores the case of Latin letters and compares a number by
// its text, so there it is a plain `+column LIKE ?`, which SQLite runs about
// twice as fast as the upper-cased form the server needs (`UPPER(CAST(column
// AS TEXT)) LIKE UPPER(?)`, which its trigram indexes serve; see
// schema/searchpg.sql). Both find the same rows.
SqlCond BuildMatchCond(const QString& column, const QString& sOp, const QString& sWord);
// A column expression (one column, or a comma-separated list searched
// together: "(a LIKE … OR b LIKE …)") compared with the word.
SqlCond BuildFindCond(const QString& sFields, const QString& sWord, const QString& sOp);

// A number column compared with the word. With "=" the word is read as a
// number ("03" finds 3, "1,000" finds 1000) and a word that is no number
// finds nothing; the other modes compare the column's text as
// BuildFindCond does.
SqlCond BuildNumberFindCond(const QString& column, const QString& sWord, const QString& sOp);

// The word to search telephone columns with: a word longer than four
// characters on a column expression starting with "telno" is searched in
// its dashed telephone form, unless that form is shorter than five.
QString TelSearchWord(const QString& sFields, const QString& sWord);

// A table of a query whose rows a search index of the main database covers
// (the products, schema/search.sql): its name and its alias in the query.
struct IndexedTable {
  QString table;
  QString alias;
  bool isEmpty() const { return table.isEmpty(); }
};

// One searched field: a column expression, its match mode and the word it
// is compared with (as BuildFindCond takes them); `numeric` for a number
// column compared by its value.
struct FieldMatch {
  QString columns;
  QString mode;
  QString word;
  bool numeric = false;
};

// On SQLite, the condition that narrows the table's rows to those its
// indexes find for the fields ORed together: one list of rows, the union of
// each field's. A code compared whole ("=") or by its start ("s*") with a
// word without Latin letters is a range of the column's ordinary index;
// any other field goes through the table's trigram indexes (texts and
// codes apart): a word of three characters or more in it, the wildcards'
// runs each of three or more. The fields' own conditions are still to be
// added (the trigram index folds more letters than the engines' UPPER and
// LIKE, and a phrase found is not yet the match mode), so the rows are
// exactly the fields' matches, found without reading every row. Empty
// (every row read) on the server, whose indexes serve the fields'
// conditions themselves; for a table without an index (or a database made
// before it had one: belmoor-setup --search-index adds it); and when a
// field needing the trigram index is no column of it or its word has no
// run of three characters, which a trigram cannot find.
SqlCond SearchIndexCond(const IndexedTable& table, const QList<FieldMatch>& fields);

// Appends the condition after " WHERE " or " AND "; an empty one adds nothing.
void AppendWhere(QString& sql, SqlParams& params, const SqlCond& cond);
void AppendAnd(QString& sql, SqlParams& params, const SqlCond& cond);
