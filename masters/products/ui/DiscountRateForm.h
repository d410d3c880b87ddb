#pragma once

#include "common/ui/forms.h"
#include "masters/products/discount_rates.h"

class CommandButton;
class QCheckBox;
class QFrame;
class ucFindBox;

namespace sheet {
class SpreadGrid;
}

// The twin windows of a customer's standing rates, FrmPClsDC (a discount
// percentage per product class) and FrmQltyDC (a unit-price multiplier per
// material): a customer chosen in the find box (sales customers), every
// class or material listed with the customer's rate, each rate typed into
// the grid written at once (with "잠금" ticked, asked first). F3 the find
// box, F5 the list again, F7 print, F8 export.
class DiscountRateForm : public FormBase {
  Q_OBJECT

 public:
  DiscountRateForm(DiscountRates::Kind kind, QWidget* parent);

  // Lists the chosen customer's rates; without a customer only says so.
  void Refresh_Sheet();
  void PrintList();
  void ExportList();

  ucFindBox* fbCust() const { return m_fbCust; }
  QCheckBox* chkEditLock() const { return m_chkEditLock; }
  sheet::SpreadGrid* spList() const { return m_spList; }
  QFrame* pnlTop() const { return m_pnlTop; }
  CommandButton* button(const QString& name) const;

 protected:
  // A command button of the top strip, before print, export and close.
  CommandButton* addButton(const QString& name, const QString& caption);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void InitSheet();
  bool writeRate(int row, int col);
  void addKey(const QKeySequence& key, void (DiscountRateForm::*action)());
  void closeWindow();

  DiscountRates::Kind m_kind;
  bool m_opened = false;
  QFrame* m_pnlTop;
  QFrame* m_pnlList;
  ucFindBox* m_fbCust;
  QCheckBox* m_chkEditLock;
  sheet::SpreadGrid* m_spList;
  int m_firstButton = 0;  // where the strip's own buttons begin
};
