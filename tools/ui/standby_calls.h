#pragma once

#include <QString>

#include "tools/standby_queue.h"

class FrmSeeIDStanbyList;
class FrmSeeidList;

// The caller-ID stand-by queue (shown by FrmSeeIDStanbyList, which holds it)
// and the log of received numbers (FrmSeeidList). Using either creates its
// window hidden.

// Appends number + " [" + now + "]" to the queue.
void AddStandbyCall(const QString& number);
// Takes the oldest entry off the queue: its text before the first blank
// (empty when it holds none); empty when the queue is empty.
QString PopStandbyCall();
// FrmSeeidList.AddMsg: appends the text and a line end to the log.
void AddSeeIdLog(const QString& message);
// Shows the stand-by window (the user's way to the waiting calls).
void ShowStandbyList();
// Hides and closes the stand-by window (shut-down); its closing saves its
// position and closes the log window.
void CloseStandbyWindows();

// The loaded windows, created hidden when not loaded yet.
FrmSeeIDStanbyList* StandbyListWindow();
FrmSeeidList* SeeIdLogWindow();
