#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "tools/archiver/archiver_jobs.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

// The archiver's small window: a backup runs as soon as it opens and shows
// its progress and where the archive went; a restore lists the archives,
// asks, waits until the program has ended everywhere, and tells how it went.
// Every question and file choice goes through the interaction seam.
class ArchiverWindow : public QDialog {
  Q_OBJECT
 public:
  ArchiverWindow(ArchiverCommand command, std::unique_ptr<MainDatabase> database,
                 QWidget* parent = nullptr);
  ~ArchiverWindow() override;

  // Starts the backup, or fills the list of archives.
  void start();
  // The restore of the archive chosen in the list (the "복구" button).
  void restoreChosen();
  // Another try to take the database while a restore waits (the timer's).
  void retryTake();
  bool isWorking() const { return m_working; }
  bool isWaiting() const;
  // The archive the last backup wrote; empty after a failure.
  QString lastArchive() const { return m_lastArchive; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildWindow();
  void runBackup();
  QString backupFolder(QString* error);
  void fillArchives(const QString& select = QString());
  void chooseOtherArchive();
  void finishRestore();
  void cancelWaiting();
  bool showProgress(const QString& step, qint64 done, qint64 total);
  void setStatus(const QString& text, bool failed = false);
  void setWorking(bool working);

  ArchiverCommand m_command;
  std::unique_ptr<MainDatabase> m_database;
  std::unique_ptr<Restore> m_restore;
  QList<ArchiveInfo> m_archives;
  QString m_lastArchive;
  QString m_restoring;  // the archive being restored
  QString m_resultFolder;
  bool m_working = false;

  QLabel* m_title = nullptr;
  QLabel* m_status = nullptr;
  QProgressBar* m_progress = nullptr;
  QTableWidget* m_list = nullptr;
  QPushButton* m_other = nullptr;
  QPushButton* m_restoreButton = nullptr;
  QPushButton* m_stopWaiting = nullptr;
  QPushButton* m_folder = nullptr;
  QPushButton* m_log = nullptr;
  QPushButton* m_close = nullptr;
  QTimer* m_waitTimer = nullptr;
};
