#pragma once

#include <QString>
#include <memory>

#include "business/pickers.h"

class QWidget;

// The customer picker for one search, placed below `anchor` (alignment as
// PositionFormAt's) when shown; and the customer editor opened in new mode
// on the trade side `side` with the typed text as company name, to register
// a customer.
std::unique_ptr<PickerWindow> CustomerPicker(QWidget* anchor, int alignment);
std::unique_ptr<RegisterEditor> CustomerRegisterEditor(const QString& word, int side,
                                                       QWidget* anchor, int alignment);

// The customer find-or-create function of every customer find box and of
// the slips: the picker searches the visible customers of the session's
// place on the trade side `side` (0 suppliers and both sides, 1 customers
// and both sides, 2 all) for the typed code, name, short name or telephone
// number; one match is taken silently, several are offered below `anchor`,
// none is told ("검색한 거래처이(가) 등록되어 있지 않습니다.") or, with
// `offerNew`, offered for registration ("…거래처가 등록되어 있지 않습니다.",
// "신규 등록하겠습니까?") in the customer editor on that side. `code` is
// emptied first and holds the code taken. Returns the company name; empty
// when nothing was taken.
QString SelectCustomer(const QString& word, QString& code, int side, QWidget* anchor, int alignment,
                       bool offerNew);
