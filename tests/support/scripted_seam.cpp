/*
 * Each override records what the program asked in the public lists, then answers from the matching
 * queue or from a field the test sets. Message boxes and input boxes fail the test when their
 * queue is empty, while file dialogs simply return an empty path. clear empties the records but
 * leaves queued answers, onBox and the settings as they are.
 */
#include "scripted_seam.h"

#include <gtest/gtest.h>

int ScriptedSeam::messageBox(const QString& text, const QString& title, int style) {
  boxes.push_back({text, title, style});
  // onBox runs before any answer is taken, so it sees the program as it stands while the box would
  // be open.
  if (onBox) onBox(boxes.back());
  // The low four bits of style name the buttons: a style of 0x24 gives 4. Boxes with only an OK
  // button take no queued answer.
  const int buttons = style & 0x0f;
  if (buttons == vbOKOnly) return vbOK;
  if (boxAnswers.empty()) {
    ADD_FAILURE() << "unexpected question: [" << title.toStdString() << "] " << text.toStdString();
    return DefaultAnswer(style);
  }
  const int a = boxAnswers.front();
  boxAnswers.pop_front();
  return a;
}

bool ScriptedSeam::inputBox(const QString& prompt, const QString& title, QString* value) {
  inputs.push_back(prompt);
  if (inputAnswers.empty()) {
    ADD_FAILURE() << "unexpected input box: [" << title.toStdString() << "] "
                  << prompt.toStdString();
    return false;
  }
  auto a = inputAnswers.front();
  inputAnswers.pop_front();
  // An empty optional stands for Cancel: the method returns false and leaves value untouched.
  if (!a) return false;
  if (value) *value = *a;
  return true;
}

void ScriptedSeam::floatNotice(const QString& text, int) { notices.push_back(text); }

QString ScriptedSeam::openFileName(const QString&, const QString&, const QString&) {
  // Save and folder dialogs call this too, so all three share one queue, consumed in the order
  // they are asked.
  if (fileAnswers.empty()) return QString();
  QString a = fileAnswers.front();
  fileAnswers.pop_front();
  return a;
}

QString ScriptedSeam::saveFileName(const QString& title, const QString& path,
                                   const QString& filter) {
  return openFileName(title, path, filter);
}

QString ScriptedSeam::folderName(const QString& title, const QString& folder) {
  return openFileName(title, folder, QString());
}

bool ScriptedSeam::openDocument(const QString& pathOrUrl) {
  documents.push_back(pathOrUrl);
  return documentsOpen;
}

bool ScriptedSeam::startProgram(const QString& program, const QStringList& arguments,
                                const QString& workingFolder) {
  started.push_back({program, arguments, workingFolder, false});
  return true;
}

int ScriptedSeam::runAndWait(const QString& program, const QStringList& arguments,
                             const QString& workingFolder, bool hidden) {
  waited.push_back({program, arguments, workingFolder, hidden});
  // The call is recorded either way; with runReally false no process starts and fakeExitCode is
  // returned.
  if (!runReally) return fakeExitCode;
  return SystemInteraction::runAndWait(program, arguments, workingFolder, hidden);
}

QStringList ScriptedSeam::boxTexts() const {
  QStringList texts;
  for (const Box& b : boxes) texts << b.text;
  return texts;
}

void ScriptedSeam::clear() {
  boxes.clear();
  inputs.clear();
  notices.clear();
  documents.clear();
  started.clear();
  waited.clear();
}
