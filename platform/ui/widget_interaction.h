#pragma once

#include "platform/interaction.h"

// The seam of the running program: Qt dialogs, the desktop's document
// handler and real processes.
class WidgetInteraction : public SystemInteraction {
 public:
  int messageBox(const QString& text, const QString& title, int style) override;
  bool inputBox(const QString& prompt, const QString& title, QString* value) override;
  void floatNotice(const QString& text, int displayMs) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& title, const QString& path, const QString& filter) override;
  QString folderName(const QString& title, const QString& folder) override;
  bool openDocument(const QString& pathOrUrl) override;
};
