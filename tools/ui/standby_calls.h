#pragma once

#include <QString>

// The caller-ID stand-by queue (the list of FrmSeeIDStanbyList) and the log
// of received numbers (FrmSeeidList). Using either creates its window hidden.

// Appends number + " [" + now + "]" to the queue.
void AddStandbyCall(const QString& number);
// Takes the oldest entry off the queue: its text before the first blank.
QString PopStandbyCall();
// FrmSeeidList.AddMsg: appends the text and CR LF to the log.
void AddSeeIdLog(const QString& message);
// Hides and closes the stand-by window (shut-down); its closing saves its
// position and closes the log window.
void CloseStandbyWindows();
