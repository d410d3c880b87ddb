#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The sale-type picker "출고구분 선택": the dispatch types above 1 (the
// kinds of dispatch that are no sale) whose name contains the word, by
// name. It only chooses; the types are kept in the code-table editor. Its
// Result is the code, U+0000 and the name. SelectSaleType runs it.
class FrmSaleType_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmSaleType_sel(QWidget* parent = nullptr);
};
