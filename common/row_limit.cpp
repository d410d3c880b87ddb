/*
 * Keeps a list's row cap: a tick remembered per host form in an INI file, plus a typed count that
 * becomes a bound LIMIT. The host name is the INI key, so setHostName comes before load and click.
 */
#include "common/row_limit.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "platform/paths.h"
#include "platform/private_profile.h"

namespace {

const QString kRowLimitSection = QStringLiteral("RecentCheckVal");

}  // namespace

QString RowLimit::iniPath() { return ProgramPath(QStringLiteral("LimitRec.INI")); }

void RowLimit::load(short savedCheckLimit) {
  setCheckLimit(savedCheckLimit);
  // The file has always been read with room for 100 characters.
  const QString stored = ReadProfileString(iniPath(), kRowLimitSection, m_host, QStringLiteral("0"))
                             .left(100)
                             .trimmed();
  // The leading number is clamped to the short range and rounded, and only 1 ticks: "1.2" ticks,
  // while "2" does not.
  setCheckLimit(short(std::lround(std::clamp(LeadingNumber(stored), -32768.0, 32767.0))));
}

void RowLimit::click(bool checked) {
  m_checked = checked;
  WriteProfileString(iniPath(), kRowLimitSection, m_host,
                     checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void RowLimit::stepCount(int direction) {
  // "120.9" stepped up gives 170; "-7" stepped down stays 0.
  const double current = std::clamp(std::floor(LeadingNumber(m_countText)), 0.0, double(kMaxCount));
  const int next = std::clamp(int(current) + (direction > 0 ? kStep : -kStep), 0, kMaxCount);
  m_countText = QString::number(next);
}

int RowLimit::limit() const {
  if (!m_checked) return 0;
  const double n = std::floor(LeadingNumber(m_countText));
  // Written this way so that a NaN count also gives 0.
  if (!(n >= 1)) return 0;
  return int(std::min(n, 2147483647.0));
}

SqlCond RowLimit::GetSQL() const {
  const int n = limit();
  if (n <= 0) return {};
  return {QStringLiteral(" LIMIT ?"), {n}};
}

void RowLimit::appendTo(QString& sql, SqlParams& params) const {
  const SqlCond tail = GetSQL();
  sql += tail.sql;
  params += tail.params;
}
