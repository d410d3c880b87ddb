/*
 * Builds the warehouse store once, as a function-local static, from a description of the table.
 * The description gives the editor fields with their columns and input limits, the required and
 * duplicate-checked name, and the seeding run for a new warehouse. It also lists the columns whose
 * use blocks a delete and the stock rows deleted with a warehouse.
 */
#include "masters/organisation/storehouse_store.h"

#include "masters/organisation/stock_seeding.h"

// Each inUse entry is a table, a column and the window named when it blocks a delete. invn_move is
// listed twice so that a warehouse is found as either the source or the destination of a move.
const NumberedStore& StorehouseStore() {
  // clang-format off
  static const NumberedStore store({
      .table = QStringLiteral("storehouse"),
      .formName = QString::fromLatin1(kSHouseForm),
      .fields = {
          {kSHouseCode, "code", 4, FieldInput::Number},
          {kSHouseName, "name", 40},
          {kSHouseTel, "telno", 14, FieldInput::Telephone},
          {kSHouseFax, "fax", 14, FieldInput::Telephone},
          {kSHouseMobile, "hpno", 14, FieldInput::Telephone},
          {kSHouseZip, "zipcode", 7},
          {kSHouseAddr1, "addr1", 60},
          {kSHouseAddr2, "addr2", 40},
          {kSHouseMemo, "bigo", 50},
      },
      .required = {{kSHouseName, "창고명"}},
      .duplicateField = kSHouseName,
      .duplicateLabel = QStringLiteral("창고명"),
      .seed = CreateWarehouseStockRows,
      .inUse = {
          {"office", "def_scode", "사업장"},
          {"invn_edit", "scode", "재고조정"},
          {"sale", "scode", "매출전표"},
          {"buy", "scode", "매입전표"},
          {"invn_move", "scode_o", "창고간 재고이동"},
          {"invn_move", "scode_i", "창고간 재고이동"},
          {"makelist_m", "scode", "생산등록"},
      },
      .stockColumn = QStringLiteral("scode"),
      // A deleted highest number is given out again: its stock rows go with it.
      .owned = {{"invn_base", "scode"}, {"invn_real", "scode"}},
  });
  // clang-format on
  return store;
}
