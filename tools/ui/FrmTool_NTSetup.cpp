/*
 * Edits where this workstation reaches the main database: a radio pair for server or client, a
 * client's shared folder and mapped drive, and a database server's host, port, database and user.
 * The constructor builds the widgets, wires them and loads the stored settings. EnableNetInputs
 * then decides which groups can be typed in, and every click on a radio button or toggle of the
 * checkbox goes back through it. testServer only opens a connection and reports what it found.
 * save checks the inputs the chosen mode needs, sets the database path, writes the server setting
 * and the installation kind, and then accepts the dialog.
 */
#include "tools/ui/FrmTool_NTSetup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/startup.h"
#include "platform/db.h"
#include "platform/interaction.h"
#include "platform/netdrive.h"
#include "platform/paths.h"

namespace {

// Every input here gets the same behaviour: its index for the form's navigation, key navigation
// between fields, and its text selected on focus.
TextField* field(const QString& name, int index, QWidget* parent) {
  auto* f = new TextField(name, parent);
  f->setIndex(index);
  f->setKeyNav(true);
  f->setSelectOnFocus(true);
  return f;
}

// Reads the four server fields in their fixed order (host, port, database, user), trimmed; an
// empty or non-numeric port becomes 0 through toInt.
db::ServerParams typedServer(const QList<TextField*>& fields) {
  db::ServerParams server;
  server.host = fields[0]->text().trimmed();
  server.port = fields[1]->text().trimmed().toInt();
  server.database = fields[2]->text().trimmed();
  server.user = fields[3]->text().trimmed();
  return server;
}

}  // namespace

FrmTool_NTSetup::FrmTool_NTSetup(QWidget* parent)
    : DialogBase(QStringLiteral("FrmTool_NTSetup"), parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("네트워크 설정"));
  SetFormLook(this, true);

  auto* kinds = new QHBoxLayout;
  // Index 0 is the server and 1 the client; EnableNetInputs, save and the loading below all take
  // index 1 to mean client.
  for (int i = 0; i < 2; ++i) {
    auto* option =
        new QRadioButton(i == 0 ? QStringLiteral("서버") : QStringLiteral("클라이언트"), this);
    option->setObjectName(QStringLiteral("optCSType(%1)").arg(i));
    m_optCSType << option;
    kinds->addWidget(option);
  }
  kinds->addStretch(1);

  m_frame1 = new QGroupBox(this);
  m_frame1->setObjectName(QStringLiteral("Frame1"));
  m_txtInput << field(QStringLiteral("txtInput(0)"), 0, m_frame1)
             << field(QStringLiteral("txtInput(1)"), 1, m_frame1);
  m_btnPath =
      new CommandButton(QStringLiteral("btnPath"), QStringLiteral("경로설정"), m_frame1, 0, 0);
  m_btnAutoNTDrv =
      new CommandButton(QStringLiteral("btnAutoNTDrv"), QStringLiteral("자동연결"), m_frame1, 0, 0);
  auto* net = new QGridLayout(m_frame1);
  net->addWidget(new QLabel(QStringLiteral("서버     경로:"), m_frame1), 0, 0);
  net->addWidget(m_txtInput[0], 0, 1);
  net->addWidget(m_btnPath, 0, 2);
  net->addWidget(new QLabel(QStringLiteral("네트웍 Drive:"), m_frame1), 1, 0);
  net->addWidget(m_txtInput[1], 1, 1);
  net->addWidget(m_btnAutoNTDrv, 1, 2);
  net->setColumnStretch(1, 1);

  // A database server in place of the shared folder.
  m_chkDBServer = new QCheckBox(QStringLiteral("데이터베이스 서버 사용 (공유 폴더 대신)"), this);
  m_chkDBServer->setObjectName(QStringLiteral("chkDBServer"));
  m_fraDBServer = new QGroupBox(QStringLiteral("데이터베이스 서버 (PostgreSQL)"), this);
  m_fraDBServer->setObjectName(QStringLiteral("fraDBServer"));
  const QStringList labels = {QStringLiteral("서버 주소:"), QStringLiteral("포트:"),
                              QStringLiteral("데이터베이스:"), QStringLiteral("사용자:")};
  auto* serverForm = new QFormLayout(m_fraDBServer);
  for (int i = 0; i < labels.size(); ++i) {
    m_txtServer << field(QStringLiteral("txtServer(%1)").arg(i), i, m_fraDBServer);
    serverForm->addRow(labels[i], m_txtServer[i]);
  }
  m_txtServer[1]->setAcceptType(TextField::AcceptTel);  // digits only
  m_txtServer[1]->setPlaceholderText(QStringLiteral("5432"));
  m_btnTestServer = new CommandButton(QStringLiteral("btnTestServer"), QStringLiteral("연결 확인"),
                                      m_fraDBServer, 0, 0);
  auto* hint =
      new QLabel(QStringLiteral("비밀번호는 사용자의 ~/.pgpass 파일에 둡니다."), m_fraDBServer);
  hint->setObjectName(QStringLiteral("lblPassword"));
  auto* testRow = new QHBoxLayout;
  testRow->addWidget(hint, 1);
  testRow->addWidget(m_btnTestServer);
  serverForm->addRow(testRow);

  auto* btnSave =
      new CommandButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2"), this, 0, 0);
  auto* btnClose =
      new CommandButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(kinds);
  layout->addWidget(m_frame1);
  layout->addWidget(m_chkDBServer);
  layout->addWidget(m_fraDBServer);
  layout->addLayout(buttons);
  // SetFixedSize makes the window take the layout's size hint, so it follows the groups' size and
  // the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(TwipsToPx(6600));

  for (int i = 0; i < m_optCSType.size(); ++i)
    connect(m_optCSType[i], &QRadioButton::clicked, this, [this, i] { EnableNetInputs(i == 1); });
  connect(m_chkDBServer, &QCheckBox::toggled, this, [this] { enableServerInputs(); });
  connect(m_btnPath, &QPushButton::clicked, this, [this] { choosePath(); });
  connect(m_btnAutoNTDrv, &QPushButton::clicked, this, [this] { autoConnect(); });
  connect(m_btnTestServer, &QPushButton::clicked, this, [this] { testServer(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // Load.
  m_txtInput[0]->setText(ReadSetting(Setting::NetShare));
  m_txtInput[1]->setText(ReadSetting(Setting::NetDrive));
  // A port of 0 or less, which typedServer stores for an empty field, loads as an empty field so
  // the 5432 placeholder shows.
  const db::ServerParams server = ReadServerSetting();
  m_txtServer[0]->setText(server.host);
  m_txtServer[1]->setText(server.port > 0 ? QString::number(server.port) : QString());
  m_txtServer[2]->setText(server.database);
  m_txtServer[3]->setText(server.user);
  // The checkbox is set before EnableNetInputs runs, because that method reads it.
  m_chkDBServer->setChecked(!server.isEmpty());
  // Any non-zero session kind loads as client.
  const int kind = g_iCSType != 0 ? 1 : 0;
  m_optCSType[kind]->setChecked(true);
  EnableNetInputs(kind == 1);
  // A drive already filled in disables automatic mapping until choosePath picks a new folder and
  // clears the drive.
  if (!m_txtInput[1]->text().isEmpty()) m_btnAutoNTDrv->setEnabled(false);
}

// The shared-folder inputs open only for a client that does not use a database server, while the
// server group follows the checkbox alone, whatever the kind; a server installation with the box
// ticked thus has the folder group closed and the server group open.
void FrmTool_NTSetup::EnableNetInputs(bool on) {
  // A workstation on a database server maps no shared folder.
  const bool shared = on && !m_chkDBServer->isChecked();
  for (TextField* f : std::as_const(m_txtInput)) {
    f->setEnabled(shared);
    // Disabled fields take the window's button colour as background so they look greyed, and
    // enabled ones take the window's base colour.
    QPalette p = f->palette();
    p.setColor(QPalette::Base,
               shared ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    f->setPalette(p);
  }
  m_frame1->setEnabled(shared);
  m_fraDBServer->setEnabled(m_chkDBServer->isChecked());
}

// Re-runs the enabling rule with the kind currently chosen, after the checkbox flips.
void FrmTool_NTSetup::enableServerInputs() { EnableNetInputs(GetSelOptionIdx(m_optCSType) == 1); }

void FrmTool_NTSetup::choosePath() {
  const QString folder = Seam().folderName(QStringLiteral("서버 경로 설정(서버내『") + g_sAppName +
                                               QStringLiteral("』폴더를 선택하세요.)"),
                                           QString());
  // A new folder invalidates the mapped drive, so the drive is cleared and automatic mapping is
  // offered again.
  m_txtInput[0]->setText(folder);
  m_txtInput[1]->clear();
  m_btnAutoNTDrv->setEnabled(true);
}

void FrmTool_NTSetup::autoConnect() {
  if (m_txtInput[0]->text().isEmpty()) {
    MsgInfo(QStringLiteral("서버경로를 먼저 설정하세요."));
    return;
  }
  // An empty result means the mapping failed, and the drive field stays as it was; on success the
  // returned drive becomes the field's text.
  const QString drive = MapNetDrive(m_txtInput[0]->text().trimmed(), QString(), QString());
  if (drive.isEmpty()) {
    MyFloatMsg(QStringLiteral("드라이브 연결이 실패되었습니다."));
    return;
  }
  MyFloatMsg(drive + QStringLiteral("\\ 드라이브로 네트워크 드라이브 연결이 되었습니다."));
  m_txtInput[1]->setText(drive);
  m_btnAutoNTDrv->setEnabled(false);
}

// Whether the server named answers and holds a business, before the user
// restarts on it.
void FrmTool_NTSetup::testServer() {
  // A true result from CheckRequired stops here; host and database must be filled, while the port
  // and user may stay empty.
  if (CheckRequired(m_txtServer[0], QStringLiteral("서버 주소")) ||
      CheckRequired(m_txtServer[2], QStringLiteral("데이터베이스")))
    return;
  const db::ServerParams server = typedServer(m_txtServer);
  db::Error err;
  auto conn = db::openPostgres(server, db::OpenOptions{}, &err);
  if (!conn) {
    MsgWarn(err.message, QStringLiteral("연결 확인"));
    return;
  }
  // The open connection shows that the server answers; a row of dbversion for 'main' is taken as
  // the sign that the program's data are there. A failed prepare leaves version empty and reports
  // the same as no row.
  auto version =
      conn->prepare(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'"), &err);
  const bool business = version && version->step() == db::Statement::StepResult::Row;
  MsgInfo(business
              ? QStringLiteral("데이터베이스 서버에 연결되었습니다.")
              : QStringLiteral("데이터베이스 서버에 연결되었지만 프로그램의 자료가 없습니다.\r\n"
                               "belmoor-setup 으로 데이터베이스를 준비하세요."),
          QStringLiteral("연결 확인"));
}

void FrmTool_NTSetup::save() {
  const bool client = GetSelOptionIdx(m_optCSType) == 1;
  const bool onServer = m_chkDBServer->isChecked();
  // Server fields are checked only when the server is in use, so leftover values in them never
  // block a save without it.
  if (onServer) {
    if (CheckRequired(m_txtServer[0], QStringLiteral("서버 주소")) ||
        CheckRequired(m_txtServer[2], QStringLiteral("데이터베이스")))
      return;
    const QString port = m_txtServer[1]->text().trimmed();
    // An empty port is allowed; any other must lie from 1 to 65535, so 70000 is refused and focus
    // returns to the port field.
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535)) {
      MsgInfo(QStringLiteral("포트는 1에서 65535 사이의 번호입니다."));
      m_txtServer[1]->setFocus();
      return;
    }
  }
  // Only a client without a server needs and stores the shared folder and drive, and a failed
  // write stops the save before anything else changes; with drive Z: the database path becomes
  // Z:\DBS.
  if (client && !onServer) {
    if (CheckRequired(m_txtInput[0], QStringLiteral("서버경로")) ||
        CheckRequired(m_txtInput[1], QStringLiteral("네트웍 Drive")))
      return;
    if (!WriteSetting(Setting::NetShare, m_txtInput[0]->text()) ||
        !WriteSetting(Setting::NetDrive, m_txtInput[1]->text()))
      return;
    SetDBPath(m_txtInput[1]->text() + QStringLiteral("\\DBS"));
  } else {
    // The folder of this workstation's own databases (and, without a
    // server, of the main database).
    SetDBPath(ProgramPath(QStringLiteral("DBS")));
  }
  // The server fields are saved even when unused, with only the host emptied, so the port,
  // database and user typed are kept.
  db::ServerParams server = typedServer(m_txtServer);
  if (!onServer) server.host.clear();  // the main database is a file again
  // The installation kind takes effect at once (the session value follows).
  if (!SaveServerSetting(server) ||
      !WriteSetting(Setting::CSType, QString::number(GetSelOptionIdx(m_optCSType))))
    return;
  MyFloatMsg(QStringLiteral("설정이 저장되었습니다."));
  MsgInfo(JoinLines({QStringLiteral("설정이 저장되었습니다."),
                     QStringLiteral("프로그램을 다시 시작해야 정상적으로 적용됩니다."), QString(),
                     QStringLiteral("프로그램을 종료후 다시 시작하세요.")}));
  accept();
}
