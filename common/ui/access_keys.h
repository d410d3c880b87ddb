#pragma once

#include <QKeySequence>
#include <QList>

class QMdiArea;
class QWidget;

// Access keys (Alt and the letter marked with "&" in a caption).
//
// The main menu's items and the controls of the child windows all live in
// the main window, so Qt sees a key such as Alt+E claimed twice (" 원격지원(&E) "
// and a list's "수정 &E") and hands it to each in turn. The window the user
// works in comes first: a key its controls carry is theirs; the main menu
// gets only the keys the child window in front does not use.
void GiveChildWindowsTheirAccessKeys(QWidget* mainWindow, QMdiArea* area);

// The shown controls of `form` whose caption marks `key`: buttons, labels
// with a buddy, group boxes, tabs.
QList<QWidget*> AccessKeyTargets(QWidget* form, const QKeySequence& key);
// Does what the key does in `form`: one enabled control is clicked (a label
// focuses its buddy, a tab is chosen); of several, the focus moves to the
// next one; disabled ones take the key and do nothing. False when no
// control of `form` carries the key.
bool TriggerAccessKey(QWidget* form, const QKeySequence& key);
