/*
 * Keeps the bank-account and card recordsets open and indexes them into code-to-name hashes, so
 * detailName is a hash lookup rather than a query. Until open or refresh has run, detailName finds
 * no bank or card name.
 */
#include "slips/cashbook/cash_means_names.h"

#include "business/settlement_lookups.h"
#include "core/database.h"
#include "core/messages.h"

namespace {

QHash<qint64, QString> namesOf(Recordset& rs) {
  QHash<qint64, QString> names;
  // moveFirst rewinds first, since the same recordset is indexed again after each refresh.
  for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
    names.insert(rs.value(0).toLongLong(), (rs.text(1) + QLatin1Char(' ') + rs.text(2)).trimmed());
  return names;
}

}  // namespace

void CashMeansNames::open() {
  OpenBankBookRS(m_bankBooks);
  OpenCRCardRS(m_cards);
  index();
}

void CashMeansNames::refresh() {
  // The lists counted against the tables; a failure keeps what was read.
  try {
    RefreshBankBookRS(m_bankBooks);
    RefreshCRCardRS(m_cards);
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("RefreshBankBookRS"), QStringLiteral("modMain_SQL"));
  }
  // The hashes are rebuilt even after a failed refresh, from whatever the recordsets still hold.
  index();
}

void CashMeansNames::index() {
  m_bankNames = namesOf(m_bankBooks);
  m_cardNames = namesOf(m_cards);
}

QString CashMeansNames::detailName(int ctype, qint64 subcode) const {
  switch (ctype) {
    case 1:
      return QStringLiteral("현금");
    case 2:
      return m_bankNames.value(subcode);
    case 3:
      return m_cardNames.value(subcode);
    default:
      return QString();
  }
}
