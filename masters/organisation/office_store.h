#pragma once

#include "masterdata/numbered_store.h"
#include "masters/organisation/org_record.h"

// The business places (`office`) as the editor FrmOffice_save, the list
// FrmOffice_admin and the picker FrmOffice_sel keep them.

// The editor's field array.
enum OfficeField {
  kOfficeCode = 0,    // code, number
  kOfficeName = 1,    // compname (상호), required
  kOfficeCeo = 2,     // ceoname
  kOfficeTel1 = 3,    // telno1
  kOfficeFax = 4,     // fax
  kOfficeMobile = 5,  // hpno
  kOfficeRegNo = 6,   // compsn (사업자번호)
  kOfficeStatus = 7,  // status (업태)
  kOfficeItem = 8,    // item (종목)
  kOfficeTel2 = 9,    // telno2
  kOfficeZip = 10,    // zipcode
  kOfficeAddr1 = 11,  // addr1
  kOfficeAddr2 = 12,  // addr2
  kOfficeMemo = 13,   // bigo
};

using OfficeRecord = OrgRecord;

inline const char* const kOfficeForm = "FrmOffice_save";

// The store of the places. Renaming the session's place renames the
// session (`g_sOName`, announced by AppEvents::sessionPlaceRenamed for the
// main window). A new place gets its stock rows in every
// warehouse and place 1's prices in the same transaction. A delete refuses
// place 1, a place that rows of slips, customers, users, accounts and the
// like use (naming the first such window) and a place that still holds
// stock; a deleted place takes its stock, price, cash-book and schedule
// rows with it.
const NumberedStore& OfficeStore();
