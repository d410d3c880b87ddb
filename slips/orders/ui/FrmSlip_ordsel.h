#pragma once

#include <QList>
#include <QString>

#include "common/ui/forms.h"
#include "slips/orders/order_search.h"

class CodeCombo;
class CommandButton;
class DateRange;
class QCheckBox;
class QFrame;
class ucFindBox;
namespace sheet {
class SpreadGrid;
}

// "주문서 검색": the order lines of one side of the business place, listed
// for a period of order or delivery dates and narrowed by customer,
// product, route, order state and the delivery states ticked, with each
// order's "[소 계]" and the "[합 계]" of the list; printed (F7) or exported
// (F8). The order editor opens it modally from its find button and shows
// the order of the line chosen:
//
//   FrmSlip_ordsel sel(this);
//   sel.InitForm(side);          // caption, customer filter, first search
//   PositionFormAt(&sel, toolbar, 2, 3);
//   ShowModal(&sel);
//   if (sel.Result() != 0) show that order
//
// The delivery-state boxes are the only conditions kept between openings
// ("OrdSelState_0" … "OrdSelState_4" under "Config", written as the user
// clicks them). Choosing a total or subtotal row keeps the window open.
class FrmSlip_ordsel : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmSlip_ordsel(QWidget* parent = nullptr);
  ~FrmSlip_ordsel() override;

  // The side (0 purchase orders, 1 sales orders) and the first search,
  // before the window shows: DoReport.
  void InitForm(int busimode) { DoReport(busimode); }
  void DoReport(int busimode);
  // Searches with the conditions on screen.
  void Refresh_Sheet();
  // The chosen order's number; 0 when nothing was chosen.
  int Result() const { return m_result; }

  // What the user does: btnSel, Enter or a double click on a row; F7; F8.
  void ChooseRecord();
  void PrintList();
  void ExportList();

  // The conditions as the controls hold them.
  orders::SearchConditions conditions() const;

  sheet::SpreadGrid* spList() const { return m_spList; }
  DateRange* hmDate() const { return m_hmDate; }
  ucFindBox* fbCust() const { return m_fbCust; }
  ucFindBox* fbProd() const { return m_fbProd; }
  CommandButton* button(const QString& name) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildTop();
  void buildBottom();
  void InitSpread();
  void fill(const std::vector<orders::SearchLine>& lines);
  QString printSubtitle() const;

  int m_busimode = 0;
  int m_result = 0;
  QFrame* m_pnlTop;
  QFrame* m_pnlList;
  QFrame* m_pnlBottom;
  CodeCombo* m_cboDateType = nullptr;
  DateRange* m_hmDate = nullptr;
  ucFindBox* m_fbCust = nullptr;
  ucFindBox* m_fbProd = nullptr;
  CodeCombo* m_cboRoute = nullptr;
  CodeCombo* m_cboState = nullptr;
  QList<QCheckBox*> m_chkDelState;
  sheet::SpreadGrid* m_spList;
};
