#pragma once

#include "masterdata/ui/DocPickForm.h"

// "판매자료 검색": the counter's deals of the session's place in a period,
// of one customer or of all, one line per deal and date with its total and
// number of lines; the chosen deal's number is the Result. The counter
// copies its customer into fbCust before the first listing.
class FrmSlip_possel : public DocPickForm {
  Q_OBJECT

 public:
  explicit FrmSlip_possel(QWidget* parent = nullptr);
};
