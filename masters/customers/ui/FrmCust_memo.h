#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QFrame;
class QPlainTextEdit;
class ucFindBox;

// The customer memo window "거래처별 메모": the memo of the customer in its
// find box, saved with F2, and the search over every customer's memo (F5).
// The sales slip drives it: it sets fbCust's trade-side filter, name and
// code, calls Proc_Load and reads Text1 to know whether the customer has a
// memo; a saved memo is announced to the slip through
// AppEvents::custMemoChanged (code, whether the memo is not blank).
//
// Closing with unsaved changes asks whether to save them; the window closes
// only once they are saved (Yes), dropped (No), or stays (Cancel).
class FrmCust_memo : public FormBase {
  Q_OBJECT
  // Read by the sales slip, which leaves a memo being typed as it is.
  Q_PROPERTY(bool changed READ changed)

 public:
  explicit FrmCust_memo(QWidget* parent = nullptr);

  // The memo of fbCust's customer into Text1, unlocked; true.
  Q_INVOKABLE bool Proc_Load();
  // F2: the memo of fbCust's customer stored; true when it was.
  bool SaveMemo();
  // F5: the search over every customer's memo.
  void FindMemo();

  // The memo changed since it was loaded, searched or saved.
  bool changed() const { return m_changed; }
  bool locked() const;
  QFrame* pnlTop() const { return m_pnlTop; }
  CommandButton* btnSave() const { return m_btnSave; }
  CommandButton* btnFind() const { return m_btnFind; }

  ucFindBox* const fbCust;
  QPlainTextEdit* const Text1;

 protected:
  bool queryUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void onFindComplete(bool found);
  void setLocked(bool locked);

  QFrame* m_pnlTop;
  CommandButton* m_btnSave;
  CommandButton* m_btnFind;
  bool m_changed = false;
  bool m_placed = false;
  bool m_picking = false;  // a search result is being shown
};
