#pragma once

#include <vector>

#include "masterdata/numbered_store.h"
#include "masterdata/ui/MasterEditForm.h"

// The editor of a record kept by a NumberedStore (business places,
// warehouses, bank accounts, credit cards): loading, saving and the
// typed-code check go to the store; the field rules come from its fields.
class NumberedEditForm : public MasterEditForm {
  Q_OBJECT

 public:
  NumberedEditForm(const Setup& setup, const NumberedStore& store, QWidget* parent = nullptr);

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  bool codeOnLeave(QString& typedCode) override;

  const NumberedStore& store() const { return m_store; }
  // The field texts as a record of the store's size.
  std::vector<QString> storeRecord() const;

 private:
  const NumberedStore& m_store;
};
