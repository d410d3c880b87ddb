#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "scripted_seam.h"

// The outside programs the tools hand over to (the senders, the reinstall
// manager) do not ship with the program. A test puts a stand-in in their
// place: a shell script that writes the folder it was started in and its
// arguments, one a line, to its own path with ".run" appended.
inline bool WriteStandIn(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$0.run\"\n");
  f.close();
  return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// What the stand-in at `path` recorded: its working folder, then its
// arguments; empty when it never ran.
inline QStringList StandInRun(const QString& path) {
  QFile f(path + QStringLiteral(".run"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Records every start as the scripted seam does, and runs the program to
// its end, so that the test reads what the stand-in wrote as soon as the
// start returns.
class StandInSeam : public ScriptedSeam {
 public:
  bool startProgram(const QString& program, const QStringList& arguments,
                    const QString& workingFolder) override {
    ScriptedSeam::startProgram(program, arguments, workingFolder);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the scripted seam on purpose
    return SystemInteraction::runAndWait(program, arguments, workingFolder, true) >= 0;
  }
};
