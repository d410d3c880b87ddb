#pragma once

#include <QString>

#include "masterdata/master_lists.h"

// The settlement means a cash-book entry is booked on: cash (a fixed row
// no table holds), the session place's visible bank accounts and the
// visible credit cards, as the settlement-means picker FrmSTL_sel lists
// them.

// The type filter, in the order of the picker's options.
enum class MeansFilter { Cash = 0, BankBook = 1, Card = 2, All = 3 };

// The means of the filter matching the word, in rows of 구분코드 (the
// CashBookType 1, 2, 3), 구분 ("현금", "통장", "카드"), 상세 구분 (the name:
// a bank account's bank and account name), Code (1 for cash, else the
// account's or card's code). The cash row comes first, when the filter
// takes cash and the word is empty or "현금"; then by type, name and code.
// A bank account is found by its bank or account name, a card by its name.
GridRows SettlementMeansRows(const QString& word, MeansFilter filter);
