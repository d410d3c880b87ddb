#pragma once

#include <QString>

// The auto-code box of an editor, remembered per workstation in section
// "Config" under the window's name and "_AutoCode": "1" (the default) ticked.
bool AutoCodeSetting(const QString& formName);
void SaveAutoCodeSetting(const QString& formName, bool ticked);
