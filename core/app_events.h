#pragma once

#include <QObject>
#include <QString>

// core/settings_table.h; declared here alone, so that a setting added to
// the table recompiles only what reads settings.
enum class Setting;

// Announcements between parts of the program that do not know each other:
// a window that changes something says so here, and the windows that show
// it (the main window, an open slip editor) listen. Widget-free, so logic
// and windows of every library can use it.
class AppEvents : public QObject {
  Q_OBJECT
 public:
  static AppEvents& instance();

 signals:
  // A setting was stored (WriteSetting); `value` is the stored text.
  void settingChanged(Setting setting, const QString& value);
  // The session's business place was given a new name; g_sOName holds it.
  void sessionPlaceRenamed();
  // A customer's memo was stored or removed: `exists` tells which.
  void custMemoChanged(const QString& ccode, bool exists);
  // A commit went out and its outcome is not known (the connection lost
  // while it was under way): what a window shows may be behind the
  // database. Said as the transaction ends, before its box; a window
  // reads again once its own action is over (a line editor's lines).
  void writeOutcomeUnknown();

 private:
  AppEvents() = default;
};
