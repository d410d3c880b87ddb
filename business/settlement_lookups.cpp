/*
 * Opens the bank-account and credit-card lists for the settlement pickers and reopens them when
 * their visible row count changes.
 */
#include "business/settlement_lookups.h"

#include "core/database.h"
#include "core/session.h"

namespace {

// Shared by the open and the count so both see the same rows; the ? is bound to the session's
// place.
const QString kBankBookCondition = QStringLiteral("ocode = ? AND hidden = 0");
const QString kCRCardCondition = QStringLiteral("hidden = 0");

}  // namespace

void OpenBankBookRS(Recordset& rs) {
  OpenRecordset(
      rs,
      QStringLiteral("SELECT code, bkname AS aname, name AS aname2 FROM bankbook WHERE ") +
          kBankBookCondition + QStringLiteral(" ORDER BY code"),
      {g_iOCode});
}

void OpenCRCardRS(Recordset& rs) {
  OpenRecordset(rs, QStringLiteral("SELECT code, name AS aname, '' AS aname2 FROM crcard WHERE ") +
                        kCRCardCondition + QStringLiteral(" ORDER BY code"));
}

// A rename leaves the count the same, and the open list stays as it is.
void RefreshBankBookRS(Recordset& rs) {
  if (rs.recordCount() == CountRows(QStringLiteral("bankbook"), kBankBookCondition, {g_iOCode}))
    return;
  CloseAdoObj(rs);
  OpenBankBookRS(rs);
}

void RefreshCRCardRS(Recordset& rs) {
  if (rs.recordCount() == CountRows(QStringLiteral("crcard"), kCRCardCondition)) return;
  CloseAdoObj(rs);
  OpenCRCardRS(rs);
}
