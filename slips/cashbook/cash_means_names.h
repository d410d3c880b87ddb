#pragma once

#include <QHash>
#include <QString>

#include "core/recordset.h"

// The names under which the cash book shows the detail of an entry's means:
// "현금" for cash, a bank account's bank and holder, a card's name. The
// session place's visible bank accounts and the visible cards are read when
// the window opens and read again before a listing only when their number
// has changed, so that a listing needs no query per entry.
class CashMeansNames {
 public:
  void open();
  void refresh();

  // Empty for a bank account or card that is not (or no longer) visible.
  QString detailName(int ctype, qint64 subcode) const;

 private:
  void index();

  Recordset m_bankBooks;
  Recordset m_cards;
  QHash<qint64, QString> m_bankNames;
  QHash<qint64, QString> m_cardNames;
};
