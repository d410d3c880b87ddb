/*
 * Reads one business into a DocumentParty, from `office` or from `customer` as the table asked for
 * says, taking the ten columns in the struct's field order.
 */
#include "documents/party.h"

#include "core/database.h"

bool ReadDocumentParty(PartyTable table, const QVariant& code, DocumentParty& party) {
  // Cleared first, so that a false return leaves every field empty and not a party read before.
  party = {};
  Recordset rs;
  const QString sql = table == PartyTable::Office
                          ? QStringLiteral(
                                "SELECT code, compsn, compname, ceoname, addr1, addr2,"
                                " status, item, telno1, fax FROM office WHERE code = ?")
                          : QStringLiteral(
                                "SELECT code, compsn, compname, ceoname, addr1, addr2,"
                                " status, item, telno1, fax FROM customer WHERE code = ?");
  if (OpenRecordset(rs, sql, {code}) == 0) return false;
  party = {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4),
           rs.text(5), rs.text(6), rs.text(7), rs.text(8), rs.text(9)};
  return true;
}
