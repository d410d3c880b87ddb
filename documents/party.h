#pragma once

#include <QString>
#include <QVariant>

// A business as the printed documents name it, supplier or receiver: the
// business place's `office` row or the customer's `customer` row.
struct DocumentParty {
  QString code, compsn, compname, ceoname, addr1, addr2, status, item, telno1, fax;
};

enum class PartyTable { Office, Customer };

// The row of that code; false when there is none or it cannot be read (the
// data-access box told the user).
bool ReadDocumentParty(PartyTable table, const QVariant& code, DocumentParty& party);
