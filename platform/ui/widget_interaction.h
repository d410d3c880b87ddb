#pragma once

#include <QRect>

#include "platform/interaction.h"

class QWidget;

// The seam of the running program: Qt dialogs, the desktop's document
// handler, the system's print queues and real processes.
class WidgetInteraction : public SystemInteraction {
 public:
  int messageBox(const QString& text, const QString& title, int style) override;
  bool inputBox(const QString& prompt, const QString& title, QString* value) override;
  void floatNotice(const QString& text, int displayMs) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& title, const QString& path, const QString& filter) override;
  QString folderName(const QString& title, const QString& folder) override;
  bool openDocument(const QString& pathOrUrl) override;
  QStringList printerNames() override;
  QString defaultPrinterName() override;
};

// The window a box belongs to: the modal dialog in front, else the active
// window, else the window shown last; null while no window is shown.
QWidget* BoxOwner();
// Where a box of that owner stands: the owner, or within a main window the
// child window that holds the focus (global coordinates; empty for none).
QRect BoxOwnerArea(QWidget* owner);
// Puts a dialog of known size in the middle of its parent's box area (of the
// screen without a parent), kept on the screen.
void CentreOnOwner(QWidget* dialog);
