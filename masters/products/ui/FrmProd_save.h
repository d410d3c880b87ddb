#pragma once

#include <array>

#include "masterdata/ui/MasterEditForm.h"
#include "masters/products/product_store.h"

class CodeCombo;
class CommandButton;
class QCheckBox;
class QRadioButton;
class ucFindBox;

// The product editor "품목 추가, 수정": a product with its prices and safety
// stock at the session's place. Opened by the catalogue (add: the chosen
// class, "계속 등록하기" shown and ticked; edit: the product's code), by the
// product picker and by the registering SelectProduct (a new product named
// by the typed word, no class, no caller).
//
// Its callback is SyncUpdateProd(QWidget* Frm, int eUpdateMode); the
// receiver reads during the call: htField(0) code, (1) barcode, (2) name,
// (3) norm, (4) purchase price, (5) sale price, (6) unit; the class chosen
// in cmbField (its code and shown name); cmbVatType's text ("0 면세",
// "1 과세"); cboPType's index (the kind).
class FrmProd_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmProd_save(QWidget* parent = nullptr);

  CodeCombo* cmbField() const { return m_cmbField; }
  CodeCombo* cmbVatType() const { return m_cmbVatType; }
  CodeCombo* cboPType() const { return m_cboPType; }
  CodeCombo* cboQlty() const { return m_cboQlty; }
  ucFindBox* fbCust() const { return m_fbCust; }
  QCheckBox* chkNoInvn() const { return m_chkNoInvn; }
  QCheckBox* chkKeepData() const { return m_chkKeepData; }
  QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
  QCheckBox* chkSkipCode2(int index) const { return m_chkSkipCode2.at(size_t(index)); }
  QRadioButton* optIME(int index) const { return m_optIME.at(size_t(index)); }
  CommandButton* cmdMultuCost(int side) const { return m_cmdMultuCost.at(size_t(side)); }
  CommandButton* cmdMultyCostHelp(int side) const { return m_cmdMultyCostHelp.at(size_t(side)); }
  CommandButton* btnQlty() const { return m_btnQlty; }
  // The class's shown name, as the catalogue and picker put it into their rows.
  QString className() const;

  // "저장후 입력내용 유지" ticked empties only the code; otherwise every field
  // (numbers "0"). Class, kind, tax mode, material and "비재고" stay; the
  // supplier is emptied.
  void ClearFields() override;

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  bool codeOnLeave(QString& typedCode) override;
  QWidget* focusTarget(int field) const override;
  void afterFormMode(int mode, const QVariant& preset) override;
  void focusFirstField() override;

 private:
  void buildInputs();
  void loadSettings();
  void applyNameInput(int index);
  void applyHiddenPrice(bool hidden);
  void applySkip(int index, bool skip);
  void editMaterials();
  void openMultiPrices(int side);
  void showMultiPriceHelp(int side);
  static void setTabStop(QWidget* input, bool on);

  CodeCombo* m_cboPType;
  CodeCombo* m_cmbField;
  CodeCombo* m_cmbVatType;
  CodeCombo* m_cboQlty;
  CommandButton* m_btnQlty;
  ucFindBox* m_fbCust;
  QCheckBox* m_chkNoInvn;
  QCheckBox* m_chkKeepData;
  QCheckBox* m_chkHidePrice;
  std::array<QCheckBox*, 2> m_chkSkipCode2{};
  std::array<QRadioButton*, 2> m_optIME{};
  std::array<CommandButton*, 2> m_cmdMultuCost{};
  std::array<CommandButton*, 2> m_cmdMultyCostHelp{};
  ProductStore::Shown m_shown;
};
