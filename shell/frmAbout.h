#pragma once

#include <QStringList>

#include "common/ui/forms.h"

// The about box: the program's name, version and maker, and a button to the
// desktop's system-information program.
class frmAbout : public DialogBase {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);
};

// Starts the first system-information program found on this desktop, or
// says that none is available.
void StartSysInfo();
// The programs StartSysInfo looks for, in the order it tries them.
QStringList SysInfoPrograms();
