#pragma once

#include "masterdata/numbered_store.h"
#include "masters/organisation/org_record.h"

// The warehouses (`storehouse`) as the editor FrmSHouse_save, the list
// FrmSHouse_admin and the picker FrmSHouse_sel keep them. A warehouse
// belongs to every business place.

// The editor's field array; indexes 2 and 6 to 9 are not used.
enum StorehouseField {
  kSHouseCode = 0,    // code, number
  kSHouseName = 1,    // name (창고명), required
  kSHouseTel = 3,     // telno
  kSHouseFax = 4,     // fax
  kSHouseMobile = 5,  // hpno
  kSHouseZip = 10,    // zipcode
  kSHouseAddr1 = 11,  // addr1
  kSHouseAddr2 = 12,  // addr2
  kSHouseMemo = 13,   // bigo (메모)
};

using StorehouseRecord = OrgRecord;

inline const char* const kSHouseForm = "FrmSHouse_save";

// The store of the warehouses. A new warehouse gets its stock rows at every
// place, priced with each place's purchase price, in the same transaction.
// A delete refuses warehouse 1, a warehouse that a place names as its
// default or that adjustments, slips, stock moves or production use
// (naming the first) and a warehouse that still holds stock; a deleted
// warehouse takes its stock rows with it.
const NumberedStore& StorehouseStore();
