/*
 * Keeps one progress window for the whole program behind a QPointer, created lazily by Instance
 * and deleted by Unload. A loop calls SetFormMode to set the caption and maximum and show the
 * window, then ProgInc once per step.
 */
#include "common/ui/FrmProgress.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

namespace {
// QPointer clears itself when the window is deleted, so IsLoaded turns false and Instance builds a
// new one.
QPointer<FrmProgress> g_progress;
}

FrmProgress::FrmProgress() : FormBase(QStringLiteral("FrmProgress")) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFixedSize(TwipsToPx(7680), TwipsToPx(480));
  m_bar = new QProgressBar(this);
  m_bar->setObjectName(QStringLiteral("ProgressBar1"));
  m_bar->setGeometry(TwipsToPx(98), TwipsToPx(98), TwipsToPx(7485), TwipsToPx(285));
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_bar->setTextVisible(false);
}

FrmProgress* FrmProgress::Instance() {
  if (!g_progress) g_progress = new FrmProgress();
  return g_progress;
}

void FrmProgress::Unload() {
  if (g_progress) {
    // Deleted at once: the loop that showed it may not return to the event loop.
    delete g_progress.data();
  }
}

bool FrmProgress::IsLoaded() { return !g_progress.isNull(); }

void FrmProgress::SetFormMode(const QString& title, int maximum) {
  setWindowTitle(title);
  // The bar's maximum is capped at 32767; 0 or less leaves it as it was.
  if (maximum > 32767)
    m_bar->setMaximum(32767);
  else if (maximum >= 1)
    m_bar->setMaximum(maximum);
  m_bar->setValue(0);
  // Centred on the primary screen only on the first call for each instance; a window rebuilt after
  // Unload is centred again.
  if (!m_placed) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
    m_placed = true;
  }
  show();
  // Lets the window paint before the caller's loop goes on blocking the event loop.
  QCoreApplication::processEvents();
}

void FrmProgress::ProgInc() {
  // Wraps around: with maximum 3 the values run 1, 2, 3, 0.
  if (m_bar->maximum() > m_bar->value())
    m_bar->setValue(m_bar->value() + 1);
  else
    m_bar->setValue(0);
}

int FrmProgress::maximum() const { return m_bar->maximum(); }
int FrmProgress::value() const { return m_bar->value(); }
