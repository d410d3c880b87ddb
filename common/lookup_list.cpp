/*
 * Lists the items' texts in order and turns a selection outside the items into -1 (none).
 */
#include "common/lookup_list.h"

QStringList LookupList::texts() const {
  QStringList list;
  for (const LookupItem& item : items) list << item.text;
  return list;
}

void LookupList::selectIfBelowCount(int index) {
  selected = index >= 0 && index < count() ? index : -1;
}
