#pragma once

#include <QString>

// Starts a program and blocks until it has ended. `parameters` is one text
// split into arguments as a shell would. A program that cannot be started
// returns at once, without a message.
void ShellAndWait(const QString& program, long ownerWindow, const QString& parameters,
                  const QString& workingFolder, bool hide);

// Kicks the cash drawer on the receipt printer: the five bytes 1B 70 30 5A 5A
// to the device that stands for "LPT1:" (settings "Config"/"CashDrawerDevice",
// default /dev/lp0).
void OpenCashDrawer();
QString CashDrawerDevice();
