#pragma once

#include <QString>

class QWidget;

// SelectSHouse: the warehouse typed into a cell of the stock-move,
// production or dispatch grids. One match is taken without a window, several
// are offered in the warehouse picker below `anchor` (horizontal alignment
// of PositionFormAt: 0 left edges, 1 right edges, 2 centred), none is told
// ("창고 검색"); a warehouse is never registered from here. `code` is
// emptied first and holds the warehouse's code when one was taken; the
// answer is its name, empty when none was taken.
QString SelectSHouse(const QString& word, QString& code, QWidget* anchor, int alignment);
