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
// case. The word's own "%" and "_" act as wildcards. A mode that is none of
// the four shows "fixme" and gives an empty condition.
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

// Appends the condition after " WHERE " or " AND "; an empty one adds nothing.
void AppendWhere(QString& sql, SqlParams& params, const SqlCond& cond);
void AppendAnd(QString& sql, SqlParams& params, const SqlCond& cond);
