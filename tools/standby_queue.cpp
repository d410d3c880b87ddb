/*
 * Keeps the caller-ID stand-by entries as a flat list model of display texts, with the oldest at
 * row 0. Calls are appended through addCall or add as "number [moment]" texts. takeOldest removes
 * row 0 and hands back the text before its first blank. Every change goes through the model's
 * begin/end notifications, so attached views follow it.
 */
#include "tools/standby_queue.h"

#include <QLocale>
#include <algorithm>

QString GeneralDateTimeText(const QDateTime& when) {
  return QLocale().toString(when, QStringLiteral("yyyy-MM-dd AP h:mm:ss"));
}

QString StandbyEntryText(const QString& number, const QDateTime& when) {
  return number + QStringLiteral(" [") + GeneralDateTimeText(when) + QLatin1Char(']');
}

int StandbyQueue::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has rows in this flat list, so any valid parent reports none.
  return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant StandbyQueue::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return QVariant();
  if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
  return m_entries.at(index.row());
}

bool StandbyQueue::removeRows(int row, int count, const QModelIndex& parent) {
  // Rejects a child parent and any span that does not lie wholly inside the list before any
  // notification is sent; for example, row 2 with count 2 on three entries is refused.
  if (parent.isValid() || row < 0 || count < 1 || row + count > m_entries.size()) return false;
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  m_entries.remove(row, count);
  endRemoveRows();
  return true;
}

void StandbyQueue::add(const QString& entry) {
  const int row = int(m_entries.size());
  beginInsertRows(QModelIndex(), row, row);
  m_entries.append(entry);
  endInsertRows();
}

void StandbyQueue::addCall(const QString& number, const QDateTime& when) {
  add(StandbyEntryText(number, when));
}

QString StandbyQueue::takeOldest() {
  if (m_entries.isEmpty()) return QString();
  const QString text = m_entries.first();
  removeRows(0, 1);
  // For example, "0212345678 [...]" gives "0212345678". An entry added through add with no blank
  // gives an empty string, yet it is still removed.
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  return blank < 0 ? QString() : text.left(blank);
}

void StandbyQueue::removeEntries(QList<int> rows) {
  // From the bottom up, so that each row still names the entry it named.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  // Repeats are dropped after the sort, because removing row 3 twice would take the entry that
  // moved up into it.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) removeRows(row, 1);
}

void StandbyQueue::clear() {
  // An empty queue skips the reset, so views are not reset for nothing.
  if (m_entries.isEmpty()) return;
  beginResetModel();
  m_entries.clear();
  endResetModel();
}
