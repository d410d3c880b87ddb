#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "common/lookup_list.h"

// Name lookups and the contents of the program's lookup combos: each
// filler reads its table and gives a LookupList (common/lookup_list.h).

// Fixed code sets.
LookupList FillCustTypeCombo(bool addEmpty);
LookupList FillPayTypeCombo(bool addAll);
LookupList FillBillTypeCombo(bool addAll);
LookupList FillVATModeCombo(bool addEmpty);
LookupList FillMatchModeCombo(int index);
// The cost method (ItemData 0, 1, 2: selected by code; a negative code
// selects the first) and the averaging period (selected by index).
struct CostMethodLists {
  LookupList method;
  LookupList period;
};
CostMethodLists FillCostMethodCombo(int methodCode, int periodIndex);

// Lists from the master tables (one query each, in its order).
// The list is as wide as the combo (listWidth 0).
LookupList FillOfficeCombo(bool addAll);
LookupList FillSHouseCombo(bool addAll, qint64 shouseCode, int listWidth);
LookupList FillPClassCombo(bool addAll, int index);
LookupList FillCRCardCombo(bool addAll, int index);
LookupList FillBankBookCombo(bool addAll, int index);
LookupList FillQltyCombo(int index);
LookupList FillSaleTypeCombo(bool addAll, int index);

// Names of codes of the fixed sets.
QString GetPayTypeName(int code);
QString GetVATModeName(int mode);
QString GetDelTypeName(int state);

// One name from a master table by its code; the empty text when no row has
// the code. A database error reaches the caller (DbException) unless said.
QString GetName_User(const QString& code);
QString GetCarNo(const QString& code);
QString GetName_Cust(const QString& code);
QString GetName_SHouse(qint64 code);
QString GetName_SaleType(qint64 code);
// The product's name, with `withNorm` followed by "(norm)" when it has a
// norm. An error shows the standard box; the result is what was read.
QString GetName_Prod(const QString& code, bool withNorm);
// The name(norm) of a slip line: side 1 reads `sale`, 0 `buy`; any other
// side leaves `name` as it was, and so does an error (after its box).
void GetPnameInSale(int side, const QString& lineCode, QString& name);
// The code of the registered product with this name and norm, "000000"
// when there is none; the empty text after an error box.
QString GetPCodeByName(const QString& name, const QString& norm);
// The same for a writer inside its transaction: a database error reaches
// the caller (DbException).
QString FindPCodeByName(const QString& name, const QString& norm);
