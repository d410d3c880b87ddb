#include "business/postings.h"

#include "core/database.h"

bool InsertBaseStock(const QString& pcode, int ocode, int scode, const QString& yyyymm,
                     const QString& indate, double price, double qnt) {
  bool ok = false;
  ExecuteSQL(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
      {yyyymm, ocode, scode, pcode, price, indate, qnt}, &ok);
  return ok;
}

bool InsertRealStock(const QString& pcode, int ocode, int scode) {
  bool ok = false;
  ExecuteSQL(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (?, ?, ?, 0)"
                            " ON CONFLICT DO NOTHING"),
             {ocode, scode, pcode}, &ok);
  return ok;
}
