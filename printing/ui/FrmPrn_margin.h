#pragma once

#include <array>

#include "common/ui/forms.h"

class CommandButton;
class TextField;

// The top and left margins of one kind of document, in centimetres, minus
// and decimals allowed. OK stores both when both are numbers, and nothing
// otherwise. The caller creates it, calls InitForm with the kind and shows
// it with ShowModal.
class FrmPrn_margin : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmPrn_margin(QWidget* parent = nullptr);

  void InitForm(short PrnKind);

 private:
  void onOK();

  std::array<TextField*, 2> m_htInput{};  // 0 top, 1 left
  CommandButton* m_btnOK = nullptr;
  CommandButton* m_btnCancel = nullptr;
  short m_kind = 0;
};
