/*
 * Runs one backup or one restore in a dialog, with all work on the GUI thread. The constructor
 * builds the widgets and a repeating 500 ms timer wired to retryTake. start() either runs the
 * backup at once or fills the archive list. A restore goes from restoreChosen (confirm, then
 * Restore::check) to retryTake, which polls MainDatabase::take until the database is taken;
 * finishRestore then applies it and releases the database, while cancelWaiting or a failed take
 * drops the pending Restore. m_working, set around every long step, blocks closing and any second
 * restore.
 */
#include "tools/archiver/ui/ArchiverWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/version.h"
#include "platform/interaction.h"
#include "tools/archiver/archive_file.h"

namespace {

// A restore command always gets the restore title whatever its kind; any kind not listed here
// falls to the hard-disk label.
QString titleOf(const ArchiverCommand& command) {
  if (command.restore) return QStringLiteral("데이터 복구");
  switch (command.kind) {
    case ArchiveKind::Server:
      return QStringLiteral("데이터 백업 (서버)");
    case ArchiveKind::AfterService:
      return QStringLiteral("데이터 A/S 접수");
    case ArchiveKind::Automatic:
      return QStringLiteral("데이터 백업 (자동)");
    default:
      return QStringLiteral("데이터 백업 (하드디스크)");
  }
}

// Lines of the window's own labels (the boxes join theirs with CR LF).
QString lines(const QStringList& parts) { return parts.join(QLatin1Char('\n')); }

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setMinimumHeight(28);
  return b;
}

}  // namespace

ArchiverWindow::ArchiverWindow(ArchiverCommand command, std::unique_ptr<MainDatabase> database,
                               QWidget* parent)
    : QDialog(parent), m_command(command), m_database(std::move(database)) {
  setObjectName(QStringLiteral("ArchiverWindow"));
  // The window title repeats the same label the big title shows, after the product name.
  setWindowTitle(QString::fromUtf8(version::kProductName) + QStringLiteral(" ") + titleOf(command));
  buildWindow();
  // The timer is not single-shot, so once started it calls retryTake every 500 ms until stopped;
  // isWaiting is simply whether it runs.
  m_waitTimer = new QTimer(this);
  m_waitTimer->setInterval(500);
  connect(m_waitTimer, &QTimer::timeout, this, &ArchiverWindow::retryTake);
}

ArchiverWindow::~ArchiverWindow() {
  // Drops whatever lock or connection a take left held if the window goes away while waiting or
  // after an interrupted restore.
  if (m_database) m_database->release();
}

void ArchiverWindow::buildWindow() {
  m_title = new QLabel(titleOf(m_command), this);
  m_title->setObjectName(QStringLiteral("lblTitle"));
  QFont big = m_title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  m_title->setFont(big);

  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("lblStatus"));
  m_status->setWordWrap(true);
  m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Four lines of height keep the window from jumping when messages of up to three lines replace
  // each other.
  m_status->setMinimumHeight(m_status->fontMetrics().lineSpacing() * 4);
  m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("prgWork"));
  m_progress->setRange(0, 100);
  m_progress->setValue(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_title);

  // The list and its buttons exist only for a restore; otherwise those pointers stay null, which
  // setWorking checks through m_restoreButton.
  if (m_command.restore) {
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("lstArchives"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("만든 때"), QStringLiteral("종류"),
                                       QStringLiteral("크기"), QStringLiteral("파일")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setMinimumHeight(180);
    // A double click takes the same path as the button; restoreChosen itself refuses while working
    // or waiting.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] { restoreChosen(); });
    layout->addWidget(new QLabel(QStringLiteral("복구할 백업을 고르세요:"), this));
    layout->addWidget(m_list, 1);

    auto* listButtons = new QHBoxLayout;
    m_other = button(QStringLiteral("btnOther"), QStringLiteral("다른 파일(&O)..."), this);
    m_restoreButton = button(QStringLiteral("btnRestore"), QStringLiteral("복구(&R)"), this);
    m_stopWaiting =
        button(QStringLiteral("btnStopWaiting"), QStringLiteral("기다리기 취소(&S)"), this);
    // Shown only while retryTake is waiting for other programs to end.
    m_stopWaiting->hide();
    QFont bold = m_restoreButton->font();
    bold.setBold(true);
    m_restoreButton->setFont(bold);
    connect(m_other, &QPushButton::clicked, this, [this] { chooseOtherArchive(); });
    connect(m_restoreButton, &QPushButton::clicked, this, [this] { restoreChosen(); });
    connect(m_stopWaiting, &QPushButton::clicked, this, [this] { cancelWaiting(); });
    listButtons->addWidget(m_other);
    listButtons->addStretch(1);
    listButtons->addWidget(m_stopWaiting);
    listButtons->addWidget(m_restoreButton);
    layout->addLayout(listButtons);
  }

  layout->addWidget(m_status);
  layout->addWidget(m_progress);

  auto* buttons = new QHBoxLayout;
  m_folder = button(QStringLiteral("btnFolder"), QStringLiteral("폴더 열기(&F)"), this);
  m_log = button(QStringLiteral("btnLog"), QStringLiteral("기록 보기(&L)"), this);
  m_close = button(QStringLiteral("btnClose"), QStringLiteral("닫기(&C)"), this);
  // Stays disabled until a backup or restore sets m_resultFolder.
  m_folder->setEnabled(false);
  connect(m_folder, &QPushButton::clicked, this, [this] { Seam().openDocument(m_resultFolder); });
  connect(m_log, &QPushButton::clicked, this, [] { Seam().openDocument(ArchiverLogFile()); });
  // Closing goes through reject, which does nothing while work runs.
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(m_folder);
  buttons->addWidget(m_log);
  buttons->addStretch(1);
  buttons->addWidget(m_close);
  layout->addLayout(buttons);

  if (m_command.restore)
    resize(620, 440);
  else
    resize(520, sizeHint().height());
}

void ArchiverWindow::start() {
  // The note is shown before either job starts.
  const QString note = OtherDatabaseFolderNote();
  if (!note.isEmpty()) MsgWarn(note, windowTitle());
  if (m_command.restore) {
    fillArchives();
    setStatus(m_archives.isEmpty()
                  ? QStringLiteral("백업 폴더에 백업 파일이 없습니다. [다른 파일]로 백업 파일을 "
                                   "찾으세요.")
                  : QStringLiteral("복구하면 지금의 데이터는 '복구 전 자료'로 따로 보관됩니다."));
    return;
  }
  runBackup();
}

bool ArchiverWindow::isWaiting() const { return m_waitTimer->isActive(); }

void ArchiverWindow::setStatus(const QString& text, bool failed) {
  m_status->setText(text);
  // A failure is shown in red; otherwise the style sheet is cleared so an earlier red does not
  // linger.
  m_status->setStyleSheet(failed ? QStringLiteral("color: #b00020;") : QString());
}

void ArchiverWindow::setWorking(bool working) {
  m_working = working;
  // Close and log are off during work; the list controls are also off while waiting, so no second
  // restore can begin.
  m_close->setEnabled(!working);
  m_log->setEnabled(!working);
  if (m_restoreButton) {
    m_restoreButton->setEnabled(!working && !isWaiting());
    m_other->setEnabled(!working && !isWaiting());
    m_list->setEnabled(!working && !isWaiting());
  }
  // Only one override cursor is pushed per working stretch, and it is popped only if one is set,
  // so an extra setWorking(false) is harmless.
  if (working)
    QApplication::setOverrideCursor(Qt::BusyCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

// The work runs on this thread; the window repaints between its slices.
bool ArchiverWindow::showProgress(const QString& step, qint64 done, qint64 total) {
  m_status->setText(step);
  if (total > 0) {
    m_progress->setRange(0, 100);
    // The product is taken in 64 bits before dividing; for example 30 of 120 done gives 3000 / 120
    // = 25 percent.
    m_progress->setValue(int(done * 100 / total));
  } else {
    // A range of 0 to 0 makes the bar a busy indicator, as for runTool's (0, 0) calls.
    m_progress->setRange(0, 0);
  }
  // User input is left queued so clicks cannot start other work mid-step, while painting and
  // timers still run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Always true: the work is never asked to stop.
  return true;
}

QString ArchiverWindow::backupFolder(QString* error) {
  // Every kind but the server backup writes to the hard-disk folder without asking.
  if (m_command.kind != ArchiveKind::Server) return HardDiskBackupFolder();
  QString folder = ServerBackupFolder();
  // An unset server folder is asked for once and stored for later runs.
  if (folder.isEmpty()) {
    folder = Seam().folderName(QStringLiteral("서버 백업 폴더(공유 폴더)를 고르세요"), QString());
    if (folder.isEmpty()) {
      *error = QStringLiteral("서버 백업 폴더를 정하지 않아 백업하지 않았습니다.");
      // Cancelling the choice skips the backup with an explanatory error.
      return QString();
    }
    SetServerBackupFolder(folder);
  }
  // A share that is not connected must not turn into a local folder.
  if (!QFileInfo(folder).isDir()) {
    *error = lines({QStringLiteral("서버 백업 폴더를 찾을 수 없습니다."),
                    QStringLiteral("공유 폴더가 연결되어 있는지 확인하세요."), folder});
    // The error also shows the folder, so the user can see which share is missing.
    return QString();
  }
  return folder;
}

void ArchiverWindow::runBackup() {
  const QString what = titleOf(m_command);
  QString error;
  const QString folder = backupFolder(&error);
  BackupOutcome outcome;
  if (folder.isEmpty()) {
    outcome.error = error;
  } else {
    // The busy state is set only when a folder exists, so a missing folder fails without the busy
    // cursor.
    setWorking(true);
    outcome = MakeBackup(*m_database, m_command.kind, folder,
                         [this](const QString& step, qint64 done, qint64 total) {
                           return showProgress(step, done, total);
                         });
    setWorking(false);
  }
  // The log gets the archive path on success and the error text on failure.
  AppendArchiverLog(what, outcome.ok, outcome.ok ? outcome.archive : outcome.error);
  m_progress->setRange(0, 100);
  m_progress->setValue(outcome.ok ? 100 : 0);
  if (!outcome.ok) {
    setStatus(lines({QStringLiteral("백업하지 못했습니다."), outcome.error}), true);
    return;
  }
  // Set only on success, so lastArchive stays empty after a failure.
  m_lastArchive = outcome.archive;
  m_resultFolder = QFileInfo(outcome.archive).absolutePath();
  m_folder->setEnabled(true);
  const QString shown = QDir::toNativeSeparators(outcome.archive);
  setStatus(m_command.kind == ArchiveKind::AfterService
                ? lines({QStringLiteral("A/S 접수용 백업 파일을 만들었습니다."),
                         QStringLiteral("이 파일을 고객지원에 보내 주세요:"), shown})
                : lines({QStringLiteral("백업을 마쳤습니다."), shown}));
}

void ArchiverWindow::fillArchives(const QString& select) {
  // Both folders are searched; an empty server folder setting is passed as is.
  m_archives = FindArchives({HardDiskBackupFolder(), ServerBackupFolder()});
  // An archive chosen outside those folders is read and put first, so it stays listed and
  // selectable.
  if (!select.isEmpty() && std::none_of(m_archives.begin(), m_archives.end(),
                                        [&](const ArchiveInfo& a) { return a.path == select; })) {
    ArchiveInfo info;
    if (ReadArchiveInfo(select, &info, nullptr)) m_archives.prepend(info);
  }
  m_list->setRowCount(int(m_archives.size()));
  // The first row is selected by default, or the row whose path equals select.
  int chosen = m_archives.isEmpty() ? -1 : 0;
  for (int row = 0; row < m_archives.size(); ++row) {
    const ArchiveInfo& a = m_archives.at(row);
    const QStringList cells = {a.manifest.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               ArchiveKindLabel(a.manifest.kind), SizeText(a.size),
                               QFileInfo(a.path).fileName()};
    for (int col = 0; col < cells.size(); ++col) {
      auto* item = new QTableWidgetItem(cells.at(col));
      if (col == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setToolTip(QDir::toNativeSeparators(a.path));
      // Each cell carries the full path, while restoreChosen goes by row through m_archives.
      item->setData(Qt::UserRole, a.path);
      m_list->setItem(row, col, item);
    }
    if (a.path == select) chosen = row;
  }
  m_list->resizeColumnsToContents();
  if (chosen >= 0) m_list->selectRow(chosen);
  // Restoring needs at least one listed archive.
  m_restoreButton->setEnabled(!m_archives.isEmpty());
}

void ArchiverWindow::chooseOtherArchive() {
  const QString file =
      Seam().openFileName(QStringLiteral("복구할 백업 파일"), HardDiskBackupFolder(),
                          QStringLiteral("백업 파일 (*.zip)"));
  if (file.isEmpty()) return;
  QString error;
  ArchiveInfo info;
  // The file is read before the list is refilled, so an unreadable one is reported here and never
  // listed.
  if (!ReadArchiveInfo(file, &info, &error)) {
    setStatus(error, true);
    return;
  }
  fillArchives(file);
  setStatus(QStringLiteral("복구하면 지금의 데이터는 '복구 전 자료'로 따로 보관됩니다."));
}

void ArchiverWindow::restoreChosen() {
  // Guards against a double click or button press during work or while waiting for the database.
  if (m_working || isWaiting()) return;
  const int row = m_list->currentRow();
  if (row < 0 || row >= m_archives.size()) {
    setStatus(QStringLiteral("복구할 백업을 먼저 고르세요."), true);
    return;
  }
  const ArchiveInfo chosen = m_archives.at(row);
  const QString when = chosen.manifest.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (MsgYesNo(
          JoinLines(
              {when + QStringLiteral("에 만든 백업(") + ArchiveKindLabel(chosen.manifest.kind) +
                   QStringLiteral(")으로 데이터를 되돌립니다."),
               QStringLiteral("복구할 곳: ") + QDir::toNativeSeparators(m_database->shownName()),
               QStringLiteral("지금의 데이터는 '복구 전 자료'로 따로 보관합니다."), QString(),
               QStringLiteral("복구하시겠습니까?")}),
          QStringLiteral("데이터 복구"), false) != vbYes)
    return;

  // Kept apart from m_restore, which is reset before finishRestore logs and reselects the archive.
  m_restoring = chosen.path;
  m_restore = std::make_unique<Restore>(*m_database, chosen.path);
  setWorking(true);
  QString error;
  // The archive is checked before any take, so a bad archive fails without waiting for other
  // programs to end.
  const bool checked =
      m_restore->check([this](const QString& step, qint64 done,
                              qint64 total) { return showProgress(step, done, total); },
                       &error);
  setWorking(false);
  if (!checked) {
    m_restore.reset();
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    AppendArchiverLog(QStringLiteral("데이터 복구"), false,
                      chosen.path + QStringLiteral(": ") + error);
    setStatus(lines({QStringLiteral("이 백업 파일로는 복구할 수 없습니다."), error}), true);
    return;
  }
  // The first take is tried at once; only an InUse answer starts the timer.
  retryTake();
}

void ArchiverWindow::retryTake() {
  if (!m_restore) return;
  QString reason;
  switch (m_database->take(&reason)) {
    case MainDatabase::Take::Taken:
      m_waitTimer->stop();
      if (m_stopWaiting) m_stopWaiting->hide();
      finishRestore();
      return;
    case MainDatabase::Take::InUse:
      // Only the first InUse starts the timer and shows the cancel button; setWorking then
      // disables the list because isWaiting is now true, while Close stays enabled.
      if (!isWaiting()) {
        m_waitTimer->start();
        m_stopWaiting->show();
        setWorking(false);
      }
      // Later retries just refresh the busy bar and the reason given by take.
      m_progress->setRange(0, 0);
      setStatus(lines({QStringLiteral("프로그램이 모두 끝나기를 기다리고 있습니다."),
                       reason + QLatin1Char('.'),
                       QStringLiteral("모든 컴퓨터에서 벨무어를 끝내면 복구를 시작합니다.")}));
      return;
    case MainDatabase::Take::Failed:
      // A failed take ends the wait and drops the pending restore; the database was not changed.
      m_waitTimer->stop();
      m_restore.reset();
      setStatus(lines({QStringLiteral("복구하지 못했습니다."), reason}), true);
      return;
  }
}

void ArchiverWindow::cancelWaiting() {
  // The timer stops before setWorking(false), so isWaiting is false and the list controls come
  // back.
  m_waitTimer->stop();
  m_stopWaiting->hide();
  m_restore.reset();
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  AppendArchiverLog(QStringLiteral("데이터 복구"), false, QStringLiteral("기다리다 취소함"));
  setStatus(QStringLiteral("복구를 취소하였습니다. 데이터는 바뀌지 않았습니다."), true);
  setWorking(false);
}

void ArchiverWindow::finishRestore() {
  setWorking(true);
  QString kept;
  QString error;
  const bool ok = m_restore->apply([this](const QString& step, qint64 done,
                                          qint64 total) { return showProgress(step, done, total); },
                                   &kept, &error);
  // The database is released whether or not apply succeeded, so programs can start again.
  m_database->release();
  m_restore.reset();
  setWorking(false);
  m_progress->setRange(0, 100);
  m_progress->setValue(ok ? 100 : 0);
  const QString archive = m_restoring;
  AppendArchiverLog(
      QStringLiteral("데이터 복구"), ok,
      ok ? archive + (kept.isEmpty() ? QString()
                                     : QStringLiteral(" (복구 전 자료: ") + kept + QLatin1Char(')'))
         : error);
  if (!ok) {
    setStatus(lines({QStringLiteral("복구하지 못했습니다. 데이터는 복구 전 그대로입니다."), error}),
              true);
    return;
  }
  // The folder button opens where the kept pre-restore data went, or the archive's folder when
  // nothing was kept.
  m_resultFolder = QFileInfo(kept.isEmpty() ? archive : kept).absolutePath();
  m_folder->setEnabled(true);
  QStringList done{QStringLiteral("복구를 마쳤습니다. 프로그램을 다시 시작하세요.")};
  if (!kept.isEmpty()) done << QStringLiteral("복구 전 자료: ") + QDir::toNativeSeparators(kept);
  setStatus(lines(done));
  // The list is refilled with the restored archive selected.
  fillArchives(archive);
}

void ArchiverWindow::closeEvent(QCloseEvent* event) {
  // A copy half made must not be left by closing the window.
  if (m_working) {
    event->ignore();
    return;
  }
  // Stopping the timer keeps a closed window from trying to take the database again.
  m_waitTimer->stop();
  QDialog::closeEvent(event);
}

// Escape and the Close button both land here; while working they do nothing.
void ArchiverWindow::reject() {
  if (m_working) return;
  m_waitTimer->stop();
  QDialog::reject();
}
