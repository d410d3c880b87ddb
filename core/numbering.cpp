#include "core/numbering.h"

#include <QDate>

#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"

namespace {

QString and_(const QString& base, const QString& condition) {
  return condition.isEmpty() ? base : base + QStringLiteral(" AND ") + condition;
}

QString serialOverflow(bool tell) {
  if (tell) MsgInfo(NumberOverflowText());
  return QString();
}

// Highest serial among the codes `prefix` + n digits; 0 when none. Codes of
// that range holding other characters sort among them (a letter after the
// digits, a full-width digit) and are passed over by the condition, so that
// the server sends one row however many codes the day holds.
qint64 highestSerial(const QString& table, const QString& column, const QString& prefix, int n,
                     const QString& condition, const SqlParams& params) {
  const int total = int(prefix.size()) + n;
  QString sql = QStringLiteral(
                    "SELECT %1 FROM %2 WHERE %1 BETWEEN ? AND ? AND LENGTH(%1) = ?"
                    " AND LTRIM(SUBSTR(%1, ?), '0123456789') = ''")
                    .arg(column, table);
  SqlParams all{prefix + QString(n, QLatin1Char('0')), prefix + QString(n, QLatin1Char('9')), total,
                int(prefix.size()) + 1};
  sql = and_(sql, condition) + QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(column);
  all += params;
  DbQuery highest(sql, all);
  return highest.next() ? QStringView(highest.text(0)).mid(prefix.size()).toLongLong() : 0;
}

QString nextCode(const QString& table, const QString& column, short totalLength,
                 const QString& prefix, const QString& condition, const SqlParams& params,
                 bool tell = true) {
  const int n = totalLength - int(prefix.size());
  if (n <= 0) return serialOverflow(tell);
  const qint64 next = highestSerial(table, column, prefix, n, condition, params) + 1;
  const QString serial = QStringLiteral("%1").arg(next, n, 10, QLatin1Char('0'));
  QString result = prefix + serial;
  if (result.size() > totalLength) return serialOverflow(tell);
  return result;
}

}  // namespace

int GetNextNo(const QString& table, const QString& column, const QString& condition,
              const SqlParams& params) {
  return GetMaxNum(table, column, condition, params) + 1;
}

QString GetNextCodePad(const QString& table, const QString& column, short width,
                       const QString& condition, const SqlParams& params) {
  return QStringLiteral("%1").arg(GetNextNo(table, column, condition, params), int(width), 10,
                                  QLatin1Char('0'));
}

QString GetNextCode(const QString& table, const QString& column, short totalLength,
                    const QString& prefix, const QString& condition, const SqlParams& params) {
  if (prefix.size() >= totalLength) return prefix;
  return nextCode(table, column, totalLength, prefix, condition, params);
}

QString GetNextCodeLike(const QString& table, const QString& column, short totalLength,
                        const QString& prefix, const QString& condition, const SqlParams& params) {
  return nextCode(table, column, totalLength, prefix, condition, params);
}

QString InvalidDocDateText(const QString& isoDate) {
  return QStringLiteral("[") + isoDate + QStringLiteral("]는 날짜형식이 아닙니다.");
}

QString NumberOverflowText() {
  return QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.");
}

QString DocCodePrefix(const QString& isoDate) {
  // Every writer asks inside its transaction: the failure rolls back what it
  // wrote so far and shows its one box, where an empty code would be told
  // as the day's serials used up.
  if (!IsValidDate(isoDate))
    throw DbException(ErrInfo{kInvalidDateError, InvalidDocDateText(isoDate)});
  const QDate date = QDate::fromString(isoDate, Qt::ISODate);
  bool numeric = false;
  const int user = g_sUCode.trimmed().toInt(&numeric);
  const QString userPart =
      numeric ? QStringLiteral("%1").arg(user, 2, 10, QLatin1Char('0')) : g_sUCode;
  return date.toString(QStringLiteral("yyMMdd")) + userPart;
}

QString GetNextDocCode(const QString& table, const QString& column, const QString& isoDate) {
  return GetNextCodeLike(table, column, 12, DocCodePrefix(isoDate));
}

QString GetNextDocCodeQuiet(const QString& table, const QString& column, const QString& isoDate) {
  return nextCode(table, column, 12, DocCodePrefix(isoDate), QString(), {}, false);
}
