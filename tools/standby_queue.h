#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The caller-ID stand-by queue: the calls waiting to be taken, oldest first,
// each as the text the user reads ("0212345678 [2026-12-12 오전 10:30:00]").
// The stand-by window shows it; the caller-ID routing adds to it and takes
// from it.
class StandbyQueue : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  // Appends an entry as it stands.
  void add(const QString& entry);
  // Appends a call: the number and the moment it arrived.
  void addCall(const QString& number, const QDateTime& when);
  // Takes the oldest entry off the queue and gives its text before the first
  // blank: empty when it holds none or when the queue is empty.
  QString takeOldest();
  // Removes the entries at those rows (in any order, repeats allowed); the
  // rest keeps its order.
  void removeEntries(QList<int> rows);
  void clear();

  QStringList entries() const { return m_entries; }

 private:
  QStringList m_entries;
};

// A moment as the queue and the caller-ID log write it: the general date and
// time of the user's locale ("2026-12-12 오전 10:30:00").
QString GeneralDateTimeText(const QDateTime& when);
// A call's entry: the number and, in brackets, the moment it arrived.
QString StandbyEntryText(const QString& number, const QDateTime& when);
