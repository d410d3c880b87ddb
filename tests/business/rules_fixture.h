/*
 * Shared helpers for the business-rule tests. They insert customer, product and per-place price
 * rows with fixed filler columns, read one number back, and record progress calls. Every write
 * goes through ExecOrThrow, so a failing insert throws and stops the test at setup instead of
 * leaving half-built data.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "business/progress.h"
#include "core/database.h"

// Master rows the business-rule tests post against, written as the
// customer and product editors write them.
namespace rules_test {

// part: 0 supplier, 1 customer, 2 both.
inline void addCustomer(const QString& code, int ocode = 1, int part = 2, int taxmode = 2,
                        int priceNo = 0, const QString& name = QStringLiteral("한빛상사"),
                        int hidden = 0) {
  // priceNo is stored as multypriceno, and the contact columns get fixed values so the row is
  // complete.
  ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part,"
                             " taxmode, multypriceno, hidden, telno1, ceoname, addr1, addr2, bigo)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, '02-555-0101', '김대표', '서울시',"
                             " '1층', '비고')"),
              {code, ocode, name, name, part, taxmode, priceNo, hidden});
}

inline void addProduct(const QString& code, const QString& name = QStringLiteral("볼펜"),
                       const QString& norm = QString(), int taxmode = 1,
                       const QString& classcode = QString(), int qcode = 0, int hidden = 0) {
  ExecOrThrow(QStringLiteral("INSERT INTO product_m (code, name, norm, taxmode, classcode, qcode,"
                             " hidden, bcode, packqnt, bigo, bmanage, unit)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, '880', 12, '비고', 1, 'EA')"),
              {code, name, norm, taxmode, classcode, qcode, hidden});
}

// The upsert on (pcode, ocode) lets a test call setPrices again for the same place, replacing buy,
// sale and safety quantity instead of failing on the key.
inline void setPrices(const QString& pcode, int ocode, double buy, double sale, double safe = 0) {
  ExecOrThrow(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt)"
                             " VALUES (?, ?, ?, ?, ?) ON CONFLICT (pcode, ocode) DO UPDATE SET"
                             " buyprice = excluded.buyprice, saleprice = excluded.saleprice,"
                             " safeqnt = excluded.safeqnt"),
              {pcode, ocode, buy, sale, safe});
}

// Converts the query's value to a double so amounts and quantities compare directly with the
// expected numbers.
inline double number(const QString& sql, const SqlParams& params = {}) {
  return GetSQLValue(sql, params).toDouble();
}

// What a rule told its progress sink, as "open caption/steps", "step", "close".
class RecordingProgress : public ProgressSink {
 public:
  // One entry per open carries both caption and step count, so a caption of Saving with 3 steps
  // records "open Saving/3".
  void open(const QString& caption, int steps) override {
    calls << QStringLiteral("open %1/%2").arg(caption).arg(steps);
  }
  void step() override { calls << QStringLiteral("step"); }
  void close() override { calls << QStringLiteral("close"); }
  QStringList calls;
};

}  // namespace rules_test
