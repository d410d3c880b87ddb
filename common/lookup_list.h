#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The contents of one of the program's lookup combos. A filler gives the
// items and the selection; the combo window clears itself and
// shows them (the item "전체", where asked for, comes first and carries no
// code, so that a caller treats index 0 as all).

struct LookupItem {
  QString text;
  QVariant code;  // invalid for "전체" and the empty item
};

struct LookupList {
  QList<LookupItem> items;
  int selected = -1;  // index of the selected item, -1 none
  int listWidth = 0;  // size of the drop-down list in twips, 0 = the combo's own
  int listHeight = 0;

  int count() const { return int(items.size()); }
  QStringList texts() const;
  // Selects `index` when it is below the number of items; otherwise nothing.
  void selectIfBelowCount(int index);
};
