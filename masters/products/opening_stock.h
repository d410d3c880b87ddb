#pragma once

#include <QList>
#include <QString>

#include "common/row_limit.h"
#include "masterdata/master_lists.h"

// The opening stock of the products at the session's place, warehouse by
// warehouse, as FrmInvnBase_spr keeps it: each product's opening layer of
// `invn_base` (month "000000"), its quantity and unit price. A quantity
// change moves the opening layer and the live stock (`invn_real`) by the
// same difference, so that the live stock stays the opening stock plus
// every movement; once any month is closed the opening quantities stay as
// they are. A price change rewrites the opening lot's unit cost.
namespace OpeningStock {

inline const char* const kFormName = "FrmInvnBase_spr";

// The grid's columns.
enum Column {
  kCode = 1,   // 코드
  kName = 2,   // 상품명
  kNorm = 3,   // 규격
  kMemo = 4,   // 상품비고사항
  kQnt = 5,    // 기초재고수량
  kPrice = 6,  // 기초재고단가
  kRow = 7,    // 재고코드: the opening layer's row code (hidden)
};

// The search fields: 코드, 상품명, 규격, 비고.
QList<FindKey> findKeys();

// The opening layers of the visible products in the warehouse at the
// session's place, of one class (empty: every class) and the search, by
// name, norm and code, at most the limiter's rows; a row per product with
// the grid's columns. Throws DbException.
GridRows list(qint64 scode, const QString& classcode, const ListSearch& search,
              const RowLimit& limit);

// "전체 자료수": the visible products.
int count();

// Adds `delta` to the product's opening quantity and live stock in the
// warehouse of the session's place, in one transaction. Refused, nothing
// written: a delta of 0 (silently), any month closed (its message), a
// product without its opening layer or live-stock row there. True when
// both rows moved.
bool UpdateBaseQnt(const QString& pcode, double delta, qint64 scode);

// The unit price of the product's opening lot in the warehouse of the
// session's place, closed months or not. True when a row changed.
bool UpdateBasePrice(const QString& pcode, double price, qint64 scode);

// Once a month is closed: "한달이라도 마감된 경우 기초재고의 수량은 수정할 수
// 없습니다." and how to go on.
QString ClosedText();

}  // namespace OpeningStock
