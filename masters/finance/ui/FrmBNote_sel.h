#pragma once

#include "masterdata/ui/MasterPickForm.h"

// The bill picker "어음 검색": the visible bills of every place matching a
// typed word, by number, limited by the row limiter. It only chooses. Its
// Result is the five cells of the chosen row joined by U+0000: number,
// face value (its plain number), issuer, due date and remarks, four
// separators even when the remarks are empty. SelectBillNote runs it.
class FrmBNote_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmBNote_sel(QWidget* parent = nullptr);
};
