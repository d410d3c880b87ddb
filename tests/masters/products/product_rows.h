#pragma once

#include <QString>

#include "core/database.h"
#include "core/text.h"

// The rows the product tests start from, shared by the store and the
// window tests.

// A second business place, warehouses 2 and 3, the classes "0001" 볼트류
// and "0002" 너트류 and the supplier "S00001" 대한철강, beside the sample
// database's place 1 and warehouse 1.
inline void AddProductBusiness() {
  for (const char* sql :
       {"INSERT INTO office (code, compname) VALUES (2, '부산지점')",
        "INSERT INTO storehouse (code, name) VALUES (2, '제2창고'), (3, '제3창고')",
        "INSERT INTO pclass (code, name) VALUES ('0001', '볼트류'), ('0002', '너트류')",
        "INSERT INTO customer (code, ocode, compname, compalias, part)"
        " VALUES ('S00001', 1, '대한철강', '대한', 0)"})
    ExecuteSQL(QString::fromUtf8(sql));
}

// A product of the class (unit "EA", barcode "B" + code, taxable) with its
// price row in every place and its live stock row in every place and
// warehouse.
inline void AddProductRows(const QString& code, const QString& name,
                           const QString& norm = QString(), int ptype = 0,
                           const QString& classcode = QStringLiteral("0001"), double buy = 1000,
                           double sale = 1500) {
  ExecuteSQL(
      QStringLiteral("INSERT INTO product_m (code, name, norm, classcode, ptype, unit, bcode,"
                     " taxmode) VALUES (?, ?, ?, ?, ?, 'EA', ?, 1)"),
      {code, name, norm, classcode, ptype, QStringLiteral("B") + code});
  ExecuteSQL(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                            " SELECT ?, code, ?, ? FROM office"),
             {code, buy, sale});
  ExecuteSQL(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                            " SELECT o.code, s.code, ?, 0 FROM office AS o, storehouse AS s"),
             {code});
}

// Every component link as "parent>component:quantity", in order.
inline QString BomLinksText() {
  Recordset rs;
  OpenRecordset(rs,
                QStringLiteral("SELECT pcode, pscode, qnt FROM bomlist ORDER BY pcode, pscode"));
  QStringList rows;
  for (; !rs.atEnd(); rs.moveNext())
    rows << rs.text(0) + QLatin1Char('>') + rs.text(1) + QLatin1Char(':') +
                NumberToText(rs.number(2));
  return rows.join(QLatin1Char(','));
}
