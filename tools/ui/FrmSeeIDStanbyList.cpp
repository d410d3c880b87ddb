/*
 * Builds the stand-by window around a StandbyQueue model shown in a read-only, multi-select list.
 * Its buttons open the caller-ID log, open the help text, delete the selected calls or clear them
 * all. The window's place is restored from stored twips at construction and written back only when
 * the window really unloads. Closing it while shown merely hides it; the real unload also closes
 * each log window that is still loaded.
 */
#include "tools/ui/FrmSeeIDStanbyList.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/settings_table.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "tools/standby_queue.h"
#include "tools/ui/FrmSeeidList.h"
#include "tools/ui/standby_calls.h"

namespace {

// A stored coordinate in twips; anything unreadable counts as "none saved".
double storedTwips(Setting setting) {
  // Any text that does not parse as a number gives -1, and the caller's positive checks treat that
  // as no stored place.
  bool ok = false;
  const double v = ReadSetting(setting).trimmed().toDouble(&ok);
  return ok ? v : -1;
}

}  // namespace

FrmSeeIDStanbyList::FrmSeeIDStanbyList(QWidget* parent)
    : FormBase(QStringLiteral("FrmSeeIDStanbyList"), parent) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("수신전화 처리대기"));
  setFixedSize(TwipsToPx(4845), TwipsToPx(4935));

  m_title = new QLabel(QStringLiteral("수신전화 처리대기 목록"), this);
  m_title->setObjectName(QStringLiteral("SSPanel1"));
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_title->setMinimumHeight(28);
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);

  m_queue = new StandbyQueue(this);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("List1"));
  m_list->setModel(m_queue);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Extended selection lets several calls be picked for one delete, and the view never edits an
  // entry.
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The design's 12 points of a narrower face; at 11 points our Hangul face
  // fits a whole entry into the window's fixed width.
  QFont listFont = m_list->font();
  listFont.setPointSize(11);
  m_list->setFont(listFont);

  m_btnAllList = new QPushButton(QStringLiteral("전체수신List"), this);
  m_btnAllList->setObjectName(QStringLiteral("btnAllList"));
  m_cmdHelp = new QPushButton(QStringLiteral("?"), this);
  m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  m_cmdHelp->setFixedWidth(28);
  m_btnDel = new QPushButton(QStringLiteral("삭제(&E)"), this);
  m_btnDel->setObjectName(QStringLiteral("btnDel"));
  m_btnAllDel = new QPushButton(QStringLiteral("전체삭제(&A)"), this);
  m_btnAllDel->setObjectName(QStringLiteral("btnAllDel"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnAllList);
  buttons->addWidget(m_cmdHelp);
  buttons->addStretch();
  buttons->addWidget(m_btnDel);
  buttons->addWidget(m_btnAllDel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(m_title);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);

  connect(m_btnAllList, &QPushButton::clicked, this, &FrmSeeIDStanbyList::showAllList);
  connect(m_cmdHelp, &QPushButton::clicked, this, &FrmSeeIDStanbyList::showHelp);
  connect(m_btnDel, &QPushButton::clicked, this, &FrmSeeIDStanbyList::deleteSelected);
  // Delete-all clears the model directly, with no question and no message.
  connect(m_btnAllDel, &QPushButton::clicked, m_queue, &StandbyQueue::clear);

  const double x = storedTwips(Setting::StandbyWindowX);
  const double y = storedTwips(Setting::StandbyWindowY);
  // Both coordinates must be positive; a stored zero, a negative value or unreadable text leaves
  // the placement to the window system.
  if (x > 0 && y > 0) move(TwipsToPx(x), TwipsToPx(y));
  // The help button appears only if the help file exists when the window is built; showHelp checks
  // again at each click.
  m_cmdHelp->setVisible(QFileInfo::exists(HelpFilePath()));
}

QString FrmSeeIDStanbyList::HelpFilePath() {
  return ProgramPath(QStringLiteral("Doc/발신번호안내.txt"));
}

bool FrmSeeIDStanbyList::queryUnload() {
  // Closing a shown queue would lose the waiting calls: it only hides.
  if (isVisible()) {
    hide();
    return false;
  }
  // The place is stored only while both coordinates are positive and the window is not minimized,
  // so a minimized window's coordinates are never saved.
  if (x() > 0 && y() > 0 && !isMinimized()) {
    WriteSetting(Setting::StandbyWindowX, QString::number(PxToTwips(x())));
    WriteSetting(Setting::StandbyWindowY, QString::number(PxToTwips(y())));
  }
  m_unloaded = true;
  // Each log is hidden before it is closed, because a shown log's queryUnload only hides itself;
  // hiding it first lets the close really unload it.
  for (QWidget* w : LoadedForms()) {
    auto* log = qobject_cast<FrmSeeidList*>(w);
    if (log && !log->isUnloaded()) {
      log->hide();
      log->close();
    }
  }
  return true;
}

void FrmSeeIDStanbyList::changeEvent(QEvent* event) {
  // Activating the window while it is minimized restores it to normal size.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) showNormal();
  FormBase::changeEvent(event);
}

void FrmSeeIDStanbyList::showAllList() { SeeIdLogWindow()->showOver(this); }

void FrmSeeIDStanbyList::showHelp() {
  const QString path = HelpFilePath();
  if (!QFileInfo::exists(path)) {
    MsgInfo(JoinLines({QStringLiteral("도움말 파일을 찾을 수 없습니다."), NativePath(path)}));
    return;
  }
  // When the file exists but cannot be opened, a separate message names the path.
  if (!Seam().openDocument(path))
    MsgInfo(JoinLines({QStringLiteral("도움말 파일을 열 수 없습니다."), NativePath(path)}));
}

void FrmSeeIDStanbyList::deleteSelected() {
  QList<int> rows;
  // selectedRows gives one index per selected row in no set order; removeEntries sorts the rows
  // and drops repeats.
  for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) rows << index.row();
  if (rows.isEmpty()) {
    MsgInfo(QStringLiteral("삭제할 항목을 선택해 주세요."));
    return;
  }
  m_queue->removeEntries(rows);
}
