#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QListWidget;

// The printer of one kind of document (printing/print_settings.h): the
// installed printers, the one in use preselected, and OK stores the chosen
// one for the kind. The caller creates it, calls InitForm with the kind and
// shows it with ShowModal.
class FrmPrn_selPRT : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmPrn_selPRT(QWidget* parent = nullptr);

  void InitForm(short PrnKind);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void selectEntry(const QString& name);
  void onOK();

  QListWidget* m_list1;
  CommandButton* m_btnOK;
  CommandButton* m_btnCancel;
  short m_kind = 0;
};
