#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "platform/interaction.h"

// The seam of the tests: answers come from queues filled in advance, and
// everything asked is recorded. A question with no answer queued fails the
// test and takes its default answer; nothing ever blocks.
class ScriptedSeam : public SystemInteraction {
 public:
  struct Box {
    QString text;
    QString title;
    int style = 0;
  };
  struct Run {
    QString program;
    QStringList arguments;
    QString workingFolder;
    bool hidden = false;
  };

  // Queued answers, taken in order.
  void answer(int boxAnswer) { boxAnswers.push_back(boxAnswer); }
  void answerInput(std::optional<QString> text) { inputAnswers.push_back(std::move(text)); }
  void answerFile(const QString& path) { fileAnswers.push_back(path); }

  int messageBox(const QString& text, const QString& title, int style) override;
  bool inputBox(const QString& prompt, const QString& title, QString* value) override;
  void floatNotice(const QString& text, int displayMs) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& title, const QString& path, const QString& filter) override;
  QString folderName(const QString& title, const QString& folder) override;
  bool openDocument(const QString& pathOrUrl) override;
  bool startProgram(const QString& program, const QStringList& arguments,
                    const QString& workingFolder) override;
  int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
                 bool hidden) override;
  QStringList printerNames() override { return printers; }
  QString defaultPrinterName() override { return defaultPrinter; }
  QDateTime now() override { return clock; }

  // What was asked, in order.
  QList<Box> boxes;
  QStringList inputs;
  QStringList notices;
  QStringList documents;
  QList<Run> started;
  QList<Run> waited;

  // Called with every box as it is shown (before it is answered): a test
  // can look at the state of the program at that moment, for example that
  // no transaction is open while a box waits for the user.
  std::function<void(const Box&)> onBox;

  // The installed printers: none unless a test installs some.
  QStringList printers;
  QString defaultPrinter;

  // Pinned "now"; tests move it as they need.
  QDateTime clock{QDate(2026, 12, 12), QTime(10, 30, 0)};
  // False: no program of the desktop opens a document (it is still recorded).
  bool documentsOpen = true;
  // Run-and-wait starts real processes unless a test says otherwise.
  bool runReally = true;
  int fakeExitCode = 0;

  std::deque<int> boxAnswers;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<QString> fileAnswers;

  // The texts of all boxes, for quick assertions.
  QStringList boxTexts() const;
  void clear();
};
