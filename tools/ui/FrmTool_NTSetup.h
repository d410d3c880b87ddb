#pragma once

#include <QList>

#include "common/ui/forms.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class CommandButton;
class TextField;

// "네트워크 설정": where this workstation finds the business's main
// database. The installation kind (server or single workstation, or network
// client), a client's shared folder and the drive it is mapped to, or,
// instead of a shared folder, the office's database server (host, port,
// database, user; the password stays in the user's ~/.pgpass). Saved
// settings take effect at the next start; the installation kind at once.
class FrmTool_NTSetup : public DialogBase {
  Q_OBJECT
 public:
  explicit FrmTool_NTSetup(QWidget* parent = nullptr);

 private:
  void EnableNetInputs(bool on);
  void enableServerInputs();
  void choosePath();
  void autoConnect();
  void testServer();
  void save();

  QList<QRadioButton*> m_optCSType;
  QGroupBox* m_frame1 = nullptr;
  QList<TextField*> m_txtInput;  // 0 the server's shared folder, 1 the drive
  CommandButton* m_btnPath = nullptr;
  CommandButton* m_btnAutoNTDrv = nullptr;
  QCheckBox* m_chkDBServer = nullptr;
  QGroupBox* m_fraDBServer = nullptr;
  QList<TextField*> m_txtServer;  // 0 host, 1 port, 2 database, 3 user
  CommandButton* m_btnTestServer = nullptr;
};
