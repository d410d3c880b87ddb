#include "tools/ui/frmMsgBackUp.h"

// Stand-in until the exit-backup dialog is built.
frmMsgBackUp::frmMsgBackUp(QWidget* parent) : DialogBase(QStringLiteral("frmMsgBackUp"), parent) {}
bool ExecBackUpAuto(const QString&) { return true; }
