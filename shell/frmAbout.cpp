/*
 * Builds the program's about box: icon, name, version, the database in use and a fixed
 * description, with OK and a button that starts a system information tool. StartSysInfo tries a
 * short list of such tools by name and shows a message when none starts.
 */
#include "shell/frmAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/version.h"
#include "platform/interaction.h"

QStringList SysInfoPrograms() {
  return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")};
}

void StartSysInfo() {
  // Names are tried in list order, and only the first one found on the PATH is started.
  for (const QString& name : SysInfoPrograms()) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) continue;
    if (Seam().startProgram(path, {}, QString())) return;
    break;  // found but would not start: the same answer as none at all
  }
  Seam().messageBox(QStringLiteral("지금은 시스템 정보를 사용할 수 없습니다."), g_sAppName,
                    vbOKOnly);
}

frmAbout::frmAbout(QWidget* parent) : DialogBase(QStringLiteral("frmAbout"), parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  SetFormLook(this, true);
  setWindowTitle(g_sAppName + QStringLiteral(" 정보"));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("picIcon"));
  const QIcon appIcon = AppIcon();
  // A 48-pixel icon in a 52-pixel box; without an icon the box stays empty but keeps its space.
  if (!appIcon.isNull()) icon->setPixmap(appIcon.pixmap(48, 48));
  icon->setFixedSize(52, 52);

  auto* title = new QLabel(g_sAppName, this);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont titleFont = title->font();
  titleFont.setPointSize(12);
  title->setFont(titleFont);
  QPalette blue = title->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  title->setPalette(blue);

  // The three version numbers joined with dots: major 2, minor 1 and revision 7 show as 2.1.7
  // after the label text.
  auto* versionLabel = new QLabel(QStringLiteral("버전 %1.%2.%3")
                                      .arg(version::kMajor)
                                      .arg(version::kMinor)
                                      .arg(version::kRevision),
                                  this);
  versionLabel->setObjectName(QStringLiteral("lblVersion"));
  // Which database this session works on: the file of this PC or the
  // office's server.
  auto* database = new QLabel(QStringLiteral("데이터베이스: ") + MainDatabaseLabel(), this);
  database->setObjectName(QStringLiteral("lblDatabase"));
  // Selectable so the database's name can be copied.
  database->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The description carries its own blank lines and leading spaces inside the text rather than
  // getting them from the layout.
  const QString crlf = QStringLiteral("\r\n");
  auto* description = new QLabel(
      crlf + crlf + QStringLiteral("    이 프로그램은 판매재고업무 전산관리를") + crlf + crlf +
          QStringLiteral("    목적으로 다스트로소프트에서 제작한 프로그램입니다."),
      this);
  description->setObjectName(QStringLiteral("lblDescription"));
  description->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // At least the size given in twips, so the panel stays that large even when the text needs less.
  description->setMinimumSize(TwipsToPx(5400), TwipsToPx(1500));
  description->setContentsMargins(0, 0, 12, 12);

  auto* ok = new QPushButton(QStringLiteral("확인"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  // OK is the default and the other button is not auto-default, so Enter closes the dialog even
  // after System information has been used.
  ok->setDefault(true);
  auto* sysInfo = new QPushButton(QStringLiteral("시스템 정보(&S)..."), this);
  sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  sysInfo->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(sysInfo, &QPushButton::clicked, this, [] { StartSysInfo(); });

  auto* heading = new QVBoxLayout;
  heading->addWidget(title);
  heading->addWidget(versionLabel);
  heading->addWidget(database);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(heading, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(sysInfo);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(top);
  layout->addWidget(description);
  layout->addLayout(buttons);
  // The fixed size constraint sizes the dialog to its layout and stops the user resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ok->setFocus();
}
