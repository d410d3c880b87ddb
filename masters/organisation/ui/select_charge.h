#pragma once

#include <QString>
#include <memory>

#include "business/pickers.h"

class QWidget;

// The staff picker for one search, placed below `anchor` (alignment as
// PositionFormAt's) when shown; and the staff editor opened in new mode
// with the typed text as login ID, to register a user.
std::unique_ptr<PickerWindow> StaffPicker(QWidget* anchor, int alignment);
std::unique_ptr<RegisterEditor> StaffRegisterEditor(const QString& word, QWidget* anchor,
                                                    int alignment);

// The staff find-or-create function: the staff picker searches for the
// typed text (code or name); one match is taken silently, several are
// offered below `anchor`, none is told or, with `offerNew`, offered for
// registration in the staff editor. `code` is emptied first and holds the
// code taken. Returns the user's name, or after a registration the new
// login ID; empty when nothing was taken.
QString SelectCharge(const QString& word, QString& code, QWidget* anchor, int alignment,
                     bool offerNew);
