#pragma once

#include <QString>

#include "common/ui/forms.h"

class QLabel;
class QListView;
class QPushButton;
class StandbyQueue;

// The calls waiting to be taken ("수신전화 처리대기"): it holds the stand-by
// queue and shows it, oldest first. While shown, closing only hides it, so the
// queue survives; closed hidden (at shut-down) it keeps its position for the
// next run and closes the log window with it.
class FrmSeeIDStanbyList : public FormBase {
  Q_OBJECT
 public:
  explicit FrmSeeIDStanbyList(QWidget* parent = nullptr);

  QListView* List1() const { return m_list; }
  StandbyQueue* Queue() const { return m_queue; }
  // True once the window has really closed (it is then deleted later).
  bool isUnloaded() const { return m_unloaded; }
  static QString HelpFilePath();

 protected:
  bool queryUnload() override;
  void changeEvent(QEvent* event) override;

 private:
  void showAllList();
  void showHelp();
  void deleteSelected();

  QLabel* m_title = nullptr;
  StandbyQueue* m_queue = nullptr;
  QListView* m_list = nullptr;
  QPushButton* m_btnAllList = nullptr;
  QPushButton* m_cmdHelp = nullptr;
  QPushButton* m_btnDel = nullptr;
  QPushButton* m_btnAllDel = nullptr;
  bool m_unloaded = false;
};
