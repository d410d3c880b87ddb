#pragma once

#include "masterdata/ui/MasterEditForm.h"
#include "masters/customers/customer_store.h"

class CodeCombo;
class CommandButton;
class DateField;
class QCheckBox;
class ucFindBox;

// The customer editor "거래처 추가, 수정": one `customer` row, opened by the
// customer list, the customer picker and a customer find box that registers
// the typed name, with SetFormMode(Mode, custtype, Frm, param): a new
// customer starts on the trade side `custtype`. Its callback is
// SyncUpdateCust; the receivers read the field array (17 and 20 hold the
// current balances after the save), the trade-side combo and the name shown
// in the person-in-charge box.
//
// The trade side decides which opening balance can be typed (a supplier the
// payable, a customer the receivable, both sides both); a change of the
// opening balances moves the current balances and every balance row of the
// customer by the same amount.
class FrmCust_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmCust_save(QWidget* parent = nullptr);

  CodeCombo* cmbField() const { return m_cmbField; }  // the trade side
  CodeCombo* cmbVATType() const { return m_cmbVATType; }
  CodeCombo* cmbMultyPrice() const { return m_cmbMultyPrice; }
  ucFindBox* fbUser() const { return m_fbUser; }
  DateField* hdField(int index) const { return index == 0 ? m_openDate : m_closeDate; }
  QCheckBox* chkSaleStop() const { return m_chkSaleStop; }
  QCheckBox* chkFreeLimit() const { return m_chkFreeLimit; }
  CommandButton* bntHelpmark() const { return m_bntHelpmark; }

  // What the inputs hold now, as a customer.
  CustomerRecord record() const;
  // The trade side chosen (-1 none).
  int tradeSide() const;
  // The name the person-in-charge box shows.
  QString chargeName() const;

  // Besides the fields and inputs: the hidden closing date.
  void ClearFields() override;

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  bool codeOnLeave(QString& typedCode) override;
  QWidget* focusTarget(int field) const override;
  // A new customer takes the opener's side and the short name of a preset
  // name; both modes end with the trade-side rule.
  void afterFormMode(int mode, const QVariant& preset) override;

 private:
  // Leaving the company name after changing it sets the short name to the
  // name without its company-type marks.
  void nameLeft();
  void applyTradeSideRule();
  void showCustomer(const CustomerRecord& customer);
  void onSaleStop(bool ticked);
  void onFreeLimit(bool ticked);
  void showLimitHelp();

  CodeCombo* m_cmbField;
  CodeCombo* m_cmbVATType;
  CodeCombo* m_cmbMultyPrice;
  ucFindBox* m_fbUser;
  DateField* m_openDate;
  DateField* m_closeDate;
  QCheckBox* m_chkSaleStop;
  QCheckBox* m_chkFreeLimit;
  CommandButton* m_bntHelpmark;
};
