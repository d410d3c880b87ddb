#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Every modal question, notice, file or folder choice, launch of another
// program or document, the installed printers and the clock go through this
// one seam. The program
// installs the window implementation at start; tests install a scripted one
// that answers from a queue and records what was asked.

// Message-box style flags, added together, and the answers (the values the
// program's windows compare with).
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The answer a box gives when the user just presses Enter.
int DefaultAnswer(int style);

class Interaction {
 public:
  virtual ~Interaction() = default;

  // A modal message box; returns vbOK, vbCancel, vbYes or vbNo.
  virtual int messageBox(const QString& text, const QString& title, int style) = 0;
  // A modal input box; false when cancelled. `value` holds the default on entry.
  virtual bool inputBox(const QString& prompt, const QString& title, QString* value) = 0;
  // A notice that shows briefly and closes by itself, asking nothing.
  virtual void floatNotice(const QString& text, int displayMs) = 0;

  // Empty text when the user cancels.
  virtual QString openFileName(const QString& title, const QString& folder,
                               const QString& filter) = 0;
  virtual QString saveFileName(const QString& title, const QString& path,
                               const QString& filter) = 0;
  virtual QString folderName(const QString& title, const QString& folder) = 0;

  // Opens a document or web address with the program the desktop associates.
  virtual bool openDocument(const QString& pathOrUrl) = 0;
  // Starts another program without waiting.
  virtual bool startProgram(const QString& program, const QStringList& arguments,
                            const QString& workingFolder) = 0;
  // Starts another program and blocks until it ends. -1 when it could not start.
  virtual int runAndWait(const QString& program, const QStringList& arguments,
                         const QString& workingFolder, bool hidden) = 0;

  // The printers installed on the system (the print queues), in the order
  // the system lists them, and the one it prints to by default; empty when
  // none is installed.
  virtual QStringList printerNames() = 0;
  virtual QString defaultPrinterName() = 0;

  virtual QDateTime now() = 0;
  QDate today() { return now().date(); }
};

// The installed seam; a console stand-in until the program installs its own.
Interaction& Seam();
// Installs a seam and returns the one it replaces (not owned).
Interaction* InstallSeam(Interaction* seam);

// What needs no window: the system clock and real processes. The window seam
// and the test seam build on it.
class SystemInteraction : public Interaction {
 public:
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
  QStringList printerNames() override;
  QString defaultPrinterName() override;
  QDateTime now() override;
};
