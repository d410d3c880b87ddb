#pragma once

#include "common/ui/GridWindow.h"
#include "masters/products/discount_rates.h"

class CommandButton;
class QCheckBox;
class ucFindBox;

// The twin windows of a customer's standing rates, FrmPClsDC (a discount
// percentage per product class) and FrmQltyDC (a unit-price multiplier per
// material): a customer chosen in the find box (sales customers), every
// class or material listed with the customer's rate, each rate typed into
// the grid written at once (with "잠금" ticked, asked first). F3 the find
// box, F5 the list again, F7 print, F8 export.
class DiscountRateForm : public GridWindow {
  Q_OBJECT

 public:
  DiscountRateForm(DiscountRates::Kind kind, QWidget* parent);

  // Lists the chosen customer's rates; without a customer only says so.
  void Refresh_Sheet();

  ucFindBox* fbCust() const { return m_fbCust; }
  QCheckBox* chkEditLock() const { return m_chkEditLock; }

 protected:
  // A command button of the top strip, before print, export and close.
  CommandButton* addButton(const QString& name, const QString& caption);
  void focusWindow() override;
  // pnlList's own layout keeps the grid inside the panel's border.
  void layoutList() override;

 private:
  void InitSheet();
  bool writeRate(int row, int col);

  DiscountRates::Kind m_kind;
  ucFindBox* m_fbCust;
  QCheckBox* m_chkEditLock;
  int m_firstButton = 0;  // where the strip's own buttons begin
};
