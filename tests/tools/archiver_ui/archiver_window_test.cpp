/*
 * Drives the archiver's window the way a user would. The fixture helper builds an ArchiverWindow
 * for a command over a freshly opened database, shows it and calls start, which runs a backup at
 * once or fills the restore list. Buttons, the status label and the archive list are reached by
 * object name, and clicks go through QTest. The shared seam scripts message-box and file-dialog
 * answers, records boxes and opened documents, and its clock names archives; retryTake stands in
 * for the window's timer while a restore waits for the database.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "archiver_fixture.h"
#include "tools/archiver/ui/ArchiverWindow.h"

namespace {

class ArchiverWindowTest : public ArchiverTest {
 protected:
  std::unique_ptr<ArchiverWindow> open(ArchiverCommand command) {
    auto window = std::make_unique<ArchiverWindow>(command, OpenArchiverDatabase());
    window->show();
    window->start();
    return window;
  }
  static QString status(ArchiverWindow& w) {
    return w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
  }
  static void click(ArchiverWindow& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static QTableWidget* list(ArchiverWindow& w) {
    return w.findChild<QTableWidget*>(QStringLiteral("lstArchives"));
  }
  // Makes a hard-disk backup through a window of its own, which is destroyed on return, leaving
  // only the archive's path.
  QString backUp() {
    auto w = open({false, ArchiveKind::HardDisk});
    return w->lastArchive();
  }
};

TEST_F(ArchiverWindowTest, ABackupRunsAsTheWindowOpensAndTellsWhereItWent) {
  auto w = open({false, ArchiveKind::HardDisk});
  ASSERT_FALSE(w->lastArchive().isEmpty()) << status(*w).toStdString();
  EXPECT_EQ(status(*w), QStringLiteral("백업을 마쳤습니다.\n") + w->lastArchive());
  EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnFolder"))->isEnabled());
  click(*w, "btnFolder");
  click(*w, "btnLog");
  // The seam records opened documents in click order: the backup folder, then the log file.
  EXPECT_EQ(seam.documents, (QStringList{backupFolder(), ArchiverLogFile()}));

  // The A/S archive says where to find it for support.
  auto as = open({false, ArchiveKind::AfterService});
  EXPECT_TRUE(status(*as).startsWith(QStringLiteral("A/S 접수용 백업 파일을 만들었습니다.\n")));
  EXPECT_TRUE(status(*as).endsWith(as->lastArchive()));
  EXPECT_TRUE(as->lastArchive().contains(QStringLiteral("/AS접수_")));
}

TEST_F(ArchiverWindowTest, AServerBackupAsksForItsFolderOnceAndNeedsTheShare) {
  const QString share = dir->filePath(QStringLiteral("share"));
  // An empty file answer stands for a cancelled folder choice, so no backup is tried.
  seam.answerFile(QString());  // the folder choice cancelled
  auto cancelled = open({false, ArchiveKind::Server});
  EXPECT_TRUE(cancelled->lastArchive().isEmpty());
  EXPECT_TRUE(status(*cancelled).contains(QStringLiteral("서버 백업 폴더를 정하지 않아")));

  // The chosen folder does not exist, which the window treats as an unconnected share.
  seam.answerFile(share);  // chosen, but the share is not connected
  auto unmounted = open({false, ArchiveKind::Server});
  EXPECT_TRUE(unmounted->lastArchive().isEmpty());
  EXPECT_TRUE(status(*unmounted).contains(QStringLiteral("서버 백업 폴더를 찾을 수 없습니다.")));
  EXPECT_FALSE(QFileInfo::exists(share));  // no local folder made in its place
  // The choice is remembered even though this backup failed.
  EXPECT_EQ(ServerBackupFolder(), share);

  QDir().mkpath(share);
  auto done = open({false, ArchiveKind::Server});
  EXPECT_EQ(QFileInfo(done->lastArchive()).absolutePath(), share);
  // Both queued answers were used by the first two windows; the third asked nothing because the
  // folder was already known.
  EXPECT_TRUE(seam.fileAnswers.empty());
}

TEST_F(ArchiverWindowTest, RestoreListsTheArchivesAsksAndPutsTheOldDataBack) {
  change(QStringLiteral("UPDATE office SET compname = '우리상사' WHERE code = 1"));
  const QStringList backedUp = rows();
  const QString archive = backUp();
  change(QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1"));
  const QStringList later = rows();

  auto w = open({true, ArchiveKind::HardDisk});
  ASSERT_EQ(list(*w)->rowCount(), 1);
  // Column 1 shows the archive's kind and column 3 holds its path under Qt::UserRole; the only
  // archive is selected at once.
  EXPECT_EQ(list(*w)->item(0, 1)->text(), QStringLiteral("하드백업"));
  EXPECT_EQ(list(*w)->currentRow(), 0);

  // No: nothing happens.
  seam.answer(vbNo);
  click(*w, "btnRestore");
  EXPECT_EQ(rows(), later);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("데이터 복구"));
  // Yes and No, a question icon, and No as the default button.
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
  // The question names the database it will overwrite.
  EXPECT_TRUE(seam.boxes[0].text.contains(
      QStringLiteral("복구할 곳: ") +
      (TestOnServer() ? TestServer(serverDatabase()).display() : mainFile())))
      << seam.boxes[0].text.toStdString();

  // A new minute, so the pre-restore archive's name differs from the backup's.
  seam.clock = seam.clock.addSecs(60);
  seam.answer(vbYes);
  click(*w, "btnRestore");
  EXPECT_EQ(rows(), backedUp);
  EXPECT_TRUE(status(*w).startsWith(QStringLiteral("복구를 마쳤습니다.")));
  // The data as it was before is listed now too.
  ASSERT_EQ(list(*w)->rowCount(), 2);
  // The pre-restore archive is newest and heads the list, while the selection stays on the archive
  // just restored.
  EXPECT_EQ(list(*w)->item(0, 1)->text(), QStringLiteral("복구 전 자료"));
  EXPECT_EQ(list(*w)->item(list(*w)->currentRow(), 3)->data(Qt::UserRole).toString(), archive);
}

// The folder another program folder's program left in the settings is
// named, and left alone: the backup is of this program folder's database.
TEST_F(ArchiverWindowTest, ADatabaseFolderOfAnotherProgramFolderIsToldAndLeftAlone) {
  if (TestOnServer()) GTEST_SKIP() << "the database files of program folders";
  const QString other = dir->filePath(QStringLiteral("other/DBS"));
  QDir().mkpath(other);
  ASSERT_TRUE(WriteSetting(Setting::BackupDBFolder, other + QStringLiteral("/")));
  auto w = open({false, ArchiveKind::HardDisk});
  // One box names both the other folder and this program folder's own database folder, and the
  // archive's manifest still names this folder's database file.
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(other)) << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(dbsFolder())) << seam.boxes[0].text.toStdString();
  ArchiveInfo info;
  ASSERT_TRUE(ReadArchiveInfo(w->lastArchive(), &info, nullptr));
  EXPECT_EQ(info.manifest.source, mainFile());

  // This program folder's own setting is no news.
  seam.clear();
  ASSERT_TRUE(WriteSetting(Setting::BackupDBFolder, dbsFolder() + QStringLiteral("/")));
  // The window is discarded at once; only the boxes matter here.
  open({false, ArchiveKind::HardDisk});
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(ArchiverWindowTest, ARestoreWaitsWhileTheDatabaseIsInUseAndCanBeCancelled) {
  backUp();
  change(QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1"));
  const QStringList now = rows();
  auto other = otherWorkstation();
  ASSERT_TRUE(other);

  auto w = open({true, ArchiveKind::HardDisk});
  seam.answer(vbYes);
  // With another connection open, the Yes leads to waiting rather than a restore.
  click(*w, "btnRestore");
  EXPECT_TRUE(w->isWaiting());
  EXPECT_TRUE(status(*w).startsWith(QStringLiteral("프로그램이 모두 끝나기를 기다리고 있습니다.")));
  EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnRestore"))->isEnabled());
  w->retryTake();  // the timer's next try: still in use
  EXPECT_TRUE(w->isWaiting());
  EXPECT_EQ(rows(), now);

  // Stopping the wait drops this request, so a new Yes is needed before the next try.
  click(*w, "btnStopWaiting");
  EXPECT_FALSE(w->isWaiting());
  EXPECT_EQ(rows(), now);

  // Asked again; once the other program has ended, the next try restores.
  seam.answer(vbYes);
  click(*w, "btnRestore");
  EXPECT_TRUE(w->isWaiting());
  other.reset();
  // With the other program ended, one retry takes the database and finishes the restore.
  w->retryTake();
  EXPECT_FALSE(w->isWaiting());
  EXPECT_NE(rows(), now);
  EXPECT_TRUE(status(*w).startsWith(QStringLiteral("복구를 마쳤습니다.")));
}

TEST_F(ArchiverWindowTest, ADamagedArchiveChosenFromElsewhereIsRefused) {
  const QString archive = backUp();
  const QString copy = dir->filePath(QStringLiteral("usb.zip"));
  ASSERT_TRUE(QFile::copy(archive, copy));
  {
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    // 512 bytes of 0x55 overwrite the archive's middle, so its contents no longer match.
    f.write(QByteArray(512, '\x55'));
  }
  const QStringList now = rows();
  auto w = open({true, ArchiveKind::HardDisk});
  seam.answerFile(copy);
  // The file chosen in the dialog is added to the list and selected, next to the window's own
  // backup.
  click(*w, "btnOther");
  ASSERT_EQ(list(*w)->rowCount(), 2);
  EXPECT_EQ(list(*w)->item(list(*w)->currentRow(), 3)->data(Qt::UserRole).toString(), copy);
  seam.answer(vbYes);
  click(*w, "btnRestore");
  EXPECT_TRUE(status(*w).startsWith(QStringLiteral("이 백업 파일로는 복구할 수 없습니다.")))
      << status(*w).toStdString();
  // It is refused before any wait begins, since the archive is checked before the database is
  // taken.
  EXPECT_FALSE(w->isWaiting());
  EXPECT_EQ(rows(), now);

  // A file that is no archive of ours is not listed at all.
  const QString text = dir->filePath(QStringLiteral("notes.zip"));
  QFile(text).open(QIODevice::WriteOnly);
  seam.answerFile(text);
  click(*w, "btnOther");
  EXPECT_EQ(list(*w)->rowCount(), 2);
  EXPECT_TRUE(status(*w).startsWith(QStringLiteral("이 프로그램의 백업 파일이 아닙니다")));
}

}  // namespace
