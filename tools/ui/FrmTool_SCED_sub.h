#pragma once

#include <QDate>
#include <QList>

#include "common/ui/forms.h"

class CommandButton;
class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QRadioButton;
class TextField;
class UpDownButtons;

namespace sheet {
class SpreadGrid;
}

// The schedules of one day ("스케줄 추가 및 수정"), shown modally by the
// calendar: the entries that fall on the date of DTPicker1 for the session's
// business place, closed ones included, where the user adds an entry,
// changes, closes and reopens one (the tick of column 1, written at once)
// and deletes one. Save (F2) inserts while no listed entry is loaded and
// changes the loaded one otherwise, giving it the date shown; a date whose
// list is empty, and every change of the date, start a new entry, so that
// nothing unseen is changed or deleted.
//
// Closed, the window ends Accepted when it wrote anything, Rejected when
// not: the calendar draws its month again only after a change.
class FrmTool_SCED_sub : public DialogBase {
  Q_OBJECT
 public:
  explicit FrmTool_SCED_sub(QWidget* parent = nullptr);

  // Shows the entries of the date; with bAutoNewRec ready for a new one.
  void SetDate(const QDate& wDate, bool bAutoNewRec);
  bool changed() const { return m_changed; }
  // The key of the entry being edited; 0 while a new one is.
  int currentKey() const { return m_key; }

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void designList();
  void RefreshSheet();
  void ShowRecord(int row);
  void ClearInput();
  // The window as New leaves it: a new entry, the memo open and empty.
  void startNewEntry();
  void NewRecord();
  void SaveRecord();
  void DeleteRecord();
  void closedClicked(int row);
  void dateChanged();
  void activeRowChanged(int row);
  void timeChecked(bool on);
  void stepTime(int index, int step);
  void formatTimeBox(int index);
  // The time to save, or false after its message when it is out of range.
  bool readTime(QString& time);
  int rowOfKey(int key) const;

  QDateEdit* m_DTPicker1 = nullptr;
  sheet::SpreadGrid* m_spList = nullptr;
  QList<QRadioButton*> m_optCycle;
  QPlainTextEdit* m_txtMemo = nullptr;
  QCheckBox* m_chkDate = nullptr;
  QList<TextField*> m_TxtTime;
  QList<UpDownButtons*> m_UpDown1;
  CommandButton* m_btnNew = nullptr;
  CommandButton* m_btnSave = nullptr;
  CommandButton* m_btnRecDel = nullptr;
  CommandButton* m_btnClose = nullptr;

  int m_key = 0;
  int m_activeRow = 0;  // the list's active row as last seen
  bool m_firstShow = true;
  bool m_changed = false;
  bool m_filling = false;  // the program writes the list: no reaction to its moves
};
