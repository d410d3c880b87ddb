/*
 * Builds the single NumberedStore for the office table on the first call and returns the same
 * object on every later call. The configuration lists the editor fields in the order they are
 * filled. It names the place's name as the required, duplicate-checked field and hooks stock-row
 * creation into new records. It also keeps the session's place name current after an edit.
 */
#include "masters/organisation/office_store.h"

#include "core/app_events.h"
#include "core/session.h"
#include "masters/organisation/stock_seeding.h"

// A function-local static is initialised once, on the first call, and then shared by every caller.
const NumberedStore& OfficeStore() {
  // clang-format off
  static const NumberedStore store({
      .table = QStringLiteral("office"),
      .formName = QString::fromLatin1(kOfficeForm),
      .fields = {
          {kOfficeCode, "code", 4, FieldInput::Number},
          {kOfficeName, "compname", 40},
          {kOfficeCeo, "ceoname", 20},
          {kOfficeRegNo, "compsn", 15},
          {kOfficeTel1, "telno1", 14, FieldInput::Telephone},
          {kOfficeTel2, "telno2", 14, FieldInput::Telephone},
          {kOfficeFax, "fax", 14, FieldInput::Telephone},
          {kOfficeMobile, "hpno", 14, FieldInput::Telephone},
          {kOfficeStatus, "status", 40},
          {kOfficeItem, "item", 40},
          {kOfficeZip, "zipcode", 7},
          {kOfficeAddr1, "addr1", 60},
          {kOfficeAddr2, "addr2", 40},
          {kOfficeMemo, "bigo", 50},
      },
      .required = {{kOfficeName, "상호"}},
      .duplicateField = kOfficeName,
      .duplicateLabel = QStringLiteral("상호"),
      .seed = CreatePlaceStockRows,
      .afterEdit = [](std::span<const QString> record) {
        // Only an edit of the place this session belongs to touches the session; editing any other
        // place changes nothing here.
        if (TypedNumber(record[kOfficeCode]) != g_iOCode) return;
        // g_sOName is set before the signal is emitted, so receivers read the new name.
        g_sOName = record[kOfficeName];
        // The main window shows the session's place by its new name.
        emit AppEvents::instance().sessionPlaceRenamed();
      },
      .inUse = {
          {"invn_edit", "ocode", "재고조정"},
          {"customer", "ocode", "거래처관리"},
          {"sale", "ocode", "매출전표"},
          {"buy", "ocode", "매입전표"},
          {"local_user", "ocode", "사용자관리"},
          {"receive", "ocode", "입금전표"},
          {"payment", "ocode", "출금전표"},
          {"bankbook", "ocode", "통장,계좌"},
          {"billnote", "ocode", "어음"},
          {"estimate_m", "ocode", "견적서"},
          {"taxlist_m", "ocode", "세금계산서"},
          {"invn_move", "ocode_o", "창고간 재고이동"},
          {"invn_move", "ocode_i", "창고간 재고이동"},
          {"makelist_m", "ocode", "생산등록"},
      },
      .stockColumn = QStringLiteral("ocode"),
      // A deleted highest number is given out again: nothing of the old
      // place may be waiting for the new one.
      .owned = {{"cashbook", "ocode"},
                {"schedules", "ocode"},
                {"product_d", "ocode"},
                {"multy_price", "ocode"},
                {"invn_base", "ocode"},
                {"invn_real", "ocode"}},
  });
  // clang-format on
  return store;
}
