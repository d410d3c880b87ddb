/*
 * Copies a slip line between a grid row and a SlipLine, column by column through the kCol
 * constants. Numeric cells are parsed with CellNumber on read and written as values on write.
 * Reading also sets the stored box and piece counts from what the row shows.
 */
#include "slips/trade/slip_grid.h"

#include "core/session.h"
#include "core/text.h"
#include "platform/sheet.h"
#include "platform/sheet_number.h"
#include "slips/trade/slip_line_save.h"
#include "slips/trade/slip_memo.h"

namespace slip {

SlipLine ReadSlipRow(const sheet::Sheet& grid, int row) {
  const auto text = [&](int col) { return grid.text(row, col); };
  const auto number = [&](int col) { return CellNumber(grid.text(row, col)); };
  SlipLine l;
  l.day = text(kColDay);
  l.carCode = int(number(kColCarCode));
  l.carNo = text(kColCar);
  l.fare = number(kColFare);
  l.pcode = text(kColPCode);
  l.pname = text(kColPName);
  l.pnorm = text(kColNorm);
  // An empty box cell leaves boxes unset rather than 0, so a line without boxes stays distinct
  // from one with zero boxes; the stored count below then falls back to 0.
  if (!text(kColBox).isEmpty()) l.boxes = number(kColBox);
  l.pieces = number(kColPiece);
  l.qnt = number(kColQnt);
  l.unit = text(kColUnit);
  l.price = number(kColPrice);
  l.amount = number(kColAmount);
  l.tax = number(kColTax);
  l.dc = number(kColDC);
  l.memo = text(kColMemo);
  l.code = text(kColCode);
  l.scode = int(number(kColSHouse));
  l.dealListNo = text(kColDealNo);
  l.taxListNo = text(kColTaxNo);
  l.pack = number(kColPack);
  // Typed boxes are what the line stores.
  l.storedBoxes = l.boxes.value_or(0);
  l.storedPieces = l.pieces;
  return l;
}

void WriteSlipRow(sheet::Sheet& grid, int row, const SlipLine& l) {
  const auto put = [&](int col, QStringView text) { grid.setText(row, col, text); };
  const auto num = [&](int col, double value) { grid.setValue(row, col, value); };
  put(kColDay, l.day);
  if (g_bDelCarUse) {
    put(kColCarCode, sheet::WholeText(l.carCode));
    put(kColCar, l.carNo);
  } else {
    put(kColCarCode, {});
    put(kColCar, {});
  }
  num(kColFare, l.fare);
  put(kColPCode, l.pcode);
  put(kColPName, l.pname);
  put(kColNorm, l.pnorm);
  // An unset box count writes an empty cell, which ReadSlipRow reads back as unset.
  if (l.boxes)
    num(kColBox, *l.boxes);
  else
    put(kColBox, QString());
  num(kColPiece, l.pieces);
  num(kColQnt, l.qnt);
  put(kColUnit, l.unit);
  num(kColPrice, l.price);
  num(kColAmount, l.amount);
  num(kColTax, l.tax);
  num(kColDC, l.dc);
  put(kColMemo, l.memo);
  put(kColCode, l.code);
  put(kColSHouse, sheet::WholeText(l.scode));
  put(kColDealNo, l.dealListNo);
  put(kColTaxNo, l.taxListNo);
  num(kColPack, l.pack);
  // A row of a list being filled is not bold yet: most rows need no
  // setting of their own.
  const bool bold = MemoShowsBold(l.memo);
  // setBold is called only to turn bold on or to clear a row that is already bold; for example, a
  // memo that is blanked on a bold row turns the bold off.
  if (bold || grid.isBold(row, kColPName)) grid.setBold(sheet::Range::cell(row, kColPName), bold);
}

}  // namespace slip
