/*
 * Keeps the last status text in g_sStatusMsg and hands each new text to the installed sink, when
 * one is set.
 */
#include "core/status.h"

#include "core/session_run.h"

namespace {
std::function<void(const QString&)> g_sink;
}  // namespace

void SetStatusMsg(const QString& text) {
  g_sStatusMsg = text;
  if (g_sink) g_sink(text);
}

QString StatusMsg() { return g_sStatusMsg; }

void SetStatusSink(std::function<void(const QString&)> sink) { g_sink = std::move(sink); }
