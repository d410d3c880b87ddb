#include "common/search_conditions.h"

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
  const QString like = QStringLiteral("UPPER(%1) LIKE UPPER(?)").arg(column);
  if (sOp == QLatin1String(kMatchContains))
    return {like, {QLatin1Char('%') + word + QLatin1Char('%')}};
  if (sOp == QLatin1String(kMatchStarts)) return {like, {word + QLatin1Char('%')}};
  if (sOp == QLatin1String(kMatchEnds)) return {like, {QLatin1Char('%') + word}};
  if (sOp == QLatin1String(kMatchEquals))
    return {QStringLiteral("UPPER(%1) = UPPER(?)").arg(column), {word}};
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
