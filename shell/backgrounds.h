#pragma once

class QMdiArea;
class QWidget;

// The pictures behind the login window and the main window, from the
// program's Image folder. Both files are optional.

// The back colour of the main window, with or without a picture.
inline constexpr int kMainBackRed = 241, kMainBackGreen = 241, kMainBackBlue = 241;

// Puts "Image/loginbg.jpg" at the login window's top left, in its own size;
// without the file the window keeps its plain background. True when shown.
bool LoadLoginBG(QWidget* form);

// Prepares the main window's background: the plain colour, and the picture
// "Image/mainbg.jpg" tiled over the child-window area from its top left
// corner. Decoded once here; resizing never decodes it again.
void LoadMainBG(QWidget* mainWindow, QMdiArea* area);
// Shows the background again after a resize (nothing while minimised or
// without a picture).
void DrawMainBG(QWidget* mainWindow);
// Releases the picture; the area keeps the plain colour.
void FreeMainBG();
bool IsMainBGLoaded();
