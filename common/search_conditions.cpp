#include "common/search_conditions.h"

#include <cmath>

#include "common/dates.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/interaction.h"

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
  const QString like = text + QStringLiteral(" LIKE UPPER(?)");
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
