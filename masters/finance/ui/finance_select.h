#pragma once

#include <QString>
#include <memory>

#include "business/pickers.h"

class QWidget;

// The find-or-create functions of the finance master data. Each searches
// for the typed word in its picker: one match is taken without a window,
// several are offered in the picker below `anchor` (horizontal alignment
// of PositionFormAt: 0 left edges, 1 right edges, 2 centred). `code` is
// emptied first and holds the code taken; the answer is empty when nothing
// was taken.

// A bill typed on a receipt or payment: the answer is the bill's face
// value, issuer, due date and remarks joined by U+0000 (the code is its
// number). None found is answered silently: the slip offers to record it.
QString SelectBillNote(const QString& word, QString& code, QWidget* anchor, int alignment);

// A dispatch type typed into the dispatch grid: the answer is its name; none
// found is told ("출고구분 검색"), never registered.
QString SelectSaleType(const QString& word, QString& code, QWidget* anchor, int alignment);

// A vehicle typed by car number: the answer is the car number. None found
// is told or, with `offerNew`, offered for registration in the vehicle
// editor with the typed number filled in.
QString SelectDelCar(const QString& word, QString& code, QWidget* anchor, int alignment,
                     bool offerNew);

// The vehicle picker for one search, placed below `anchor` when shown (the
// vehicle find boxes use it).
std::unique_ptr<PickerWindow> DelCarPicker(QWidget* anchor, int alignment);
