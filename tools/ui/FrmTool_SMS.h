#pragma once

#include <QList>

#include "common/ui/GridWindow.h"
#include "tools/phone_list.h"

class DateField;
class DateRange;
class QCheckBox;
class QRadioButton;
class TextField;
class TickList;
class ucFindBox;

// The phone list handed to the sender programs ("문자, 음성, 팩스 전송"):
// the customers of the business place of one trade side (and of both
// sides), narrowed by one of five conditions, with the numbers of the kinds
// ticked. The user ticks rows and presses "문자전송" or "팩스/음성": the
// ticked names and numbers go to the sender's list file and the sender
// starts. The window opens empty; the list is read on "조회 F5" only, and
// changing the side or the condition empties it.
class FrmTool_SMS : public GridWindow {
  Q_OBJECT
 public:
  explicit FrmTool_SMS(QWidget* parent = nullptr);

  void Refresh_Sheet();
  TickList* ticks() const { return m_ticks; }

 private:
  void buildTop();
  void buildBottom();
  void designGrid();
  void sideClicked();
  void conditionClicked();
  void emptyList();
  void query();
  void send(int index);
  void sendMessages() { send(0); }
  void sendFaxes() { send(1); }
  // The filter of the window's fields; false after the message of a field
  // that holds no value.
  bool readFilter(PhoneListFilter& filter);

  QList<QRadioButton*> m_optCustType;
  QList<QCheckBox*> m_chkPhoneType;
  QList<QRadioButton*> m_optFilter;
  ucFindBox* m_fbCust = nullptr;
  TextField* m_htField = nullptr;
  DateRange* m_hmDate = nullptr;
  DateField* m_hdDate = nullptr;
  ucFindBox* m_fbUser = nullptr;
  QWidget* m_ticksRow = nullptr;  // "전체선택" and the count, under the conditions
  TickList* m_ticks = nullptr;
};
