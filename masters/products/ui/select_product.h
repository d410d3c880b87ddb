#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "business/pickers.h"

class QWidget;

// The product picker for one search, placed below `anchor` (horizontal
// alignment of PositionFormAt: 0 left edges, 1 right edges, 2 centred) when
// it is shown; its window is made only when several products match. A
// failed read answers -1 after its one box and sets `readFailed` when
// given. And the product editor opened in new mode with the typed word as
// the name and no class, to register a product.
// `stock`, when given, holds the stock the search read of the one product
// it found without the window, in the options' warehouse (none for a
// product picked in the window, registered or left unregistered).
std::unique_ptr<PickerWindow> ProductPicker(QWidget* anchor, int alignment,
                                            bool* readFailed = nullptr,
                                            std::optional<double>* stock = nullptr);
std::unique_ptr<RegisterEditor> ProductRegisterEditor(const QString& word, QWidget* anchor,
                                                      int alignment);

// SelectProduct: the product typed into a find box or a slip cell, as a
// code, name, norm, barcode or management code. The picker searches with
// the caller's options (ProdFindOptions: stock warehouse, customer, trade
// side, product-type mask, several products); one match is taken without a
// window, several are offered in the picker below `anchor`.
//
// `code` is emptied first and holds the product's code when one was taken.
// The answer is the name, followed by "(norm)" when it has a norm; with
// `raw` it is the picker's result after the code: name, norm, barcode,
// sale price (the plain number) and unit separated by U+0000, and, when
// several products were marked, the further products' results after
// "|", U+0000, U+0000, "|" (each with its code).
//
// None found: without `offerNew` the box "검색한 상품이(가) 등록되어 있지
// 않습니다." (for an empty word "등록된 상품이(가) 없습니다."); with it the
// three-way question: Yes opens the product editor for the word and takes
// the new product's code with its AddedRec fields after the code (whatever
// `raw` says); No keeps the word as the unregistered item "000000" (the
// answer is the word and one U+0000); Cancel takes nothing.
//
// A read that fails shows its box (with the SQL text) and nothing after it:
// no question, no picker, nothing taken. `readFailed`, when given, tells
// that from a search the user ended without a product, so that a slip
// leaves the word typed in its cell. `stock` as ProductPicker's.
QString SelectProduct(const QString& word, QString& code, QWidget* anchor, int alignment,
                      bool offerNew, bool raw, const QString& options, bool* readFailed = nullptr,
                      std::optional<double>* stock = nullptr);
