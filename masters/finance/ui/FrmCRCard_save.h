#pragma once

#include "masterdata/ui/NumberedEditForm.h"

class CommandButton;

// The credit-card editor "신용카드 추가, 수정": one `crcard` row, opened by
// the card list and picker and, to register a card on the spot, by the
// receipt and payment slip. After each save it calls its opener's
// SyncUpdateCRCard(Frm, eUpdateMode), which reads the card from fields 0
// (code), 1 (name), 2 (fee) and 3 (settlement days).
class FrmCRCard_save : public NumberedEditForm {
  Q_OBJECT

 public:
  explicit FrmCRCard_save(QWidget* parent = nullptr);

  // "?": what the settlement days are for; then the days take the focus.
  void ShowSetDayHelp();
  CommandButton* bntHelpmark() const { return m_bntHelpmark; }

 private:
  CommandButton* m_bntHelpmark;
};
