#pragma once

#include <QString>
#include <functional>

// The status message of the main window's last status-bar panel. The main
// window installs the sink; without one the text is only kept.
void SetStatusMsg(const QString& text);
QString StatusMsg();
void SetStatusSink(std::function<void(const QString&)> sink);
