#pragma once

#include "masterdata/ui/DocPickForm.h"

// "견적서 검색": the estimates of the session's place in a period, of one
// customer or of all, with their stored amount and number of lines; the
// chosen one's code is the Result.
class FrmEsti_sel : public DocPickForm {
  Q_OBJECT

 public:
  explicit FrmEsti_sel(QWidget* parent = nullptr);
};
