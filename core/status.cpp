#include "core/status.h"

namespace {
QString g_text;
std::function<void(const QString&)> g_sink;
}  // namespace

void SetStatusMsg(const QString& text) {
  g_text = text;
  if (g_sink) g_sink(text);
}

QString StatusMsg() { return g_text; }

void SetStatusSink(std::function<void(const QString&)> sink) { g_sink = std::move(sink); }
