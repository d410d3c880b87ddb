/*
 * Puts the pictures behind the login window and the main window. The login picture sits in a label
 * under the form's other children. The main one is decoded once into shared state that remembers
 * the child-window area, so DrawMainBG and FreeMainBG act on that area later without reloading. A
 * missing or unreadable file leaves the plain colour.
 */
#include "shell/backgrounds.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>

#include "core/messages.h"
#include "platform/paths.h"

namespace {

struct MainBackground {
  bool loaded = false;
  QPixmap picture;
  // A guarded pointer: once the area is destroyed it reads as null, and Draw and Free leave it
  // alone.
  QPointer<QMdiArea> area;
};

MainBackground& mainBG() {
  static MainBackground state;
  return state;
}

QColor mainBackColor() { return QColor(kMainBackRed, kMainBackGreen, kMainBackBlue); }

}  // namespace

bool LoadLoginBG(QWidget* form) {
  if (!form) return false;
  const QString path = ProgramPath(QStringLiteral("Image/loginbg.jpg"));
  if (!QFileInfo::exists(path)) return false;
  QPixmap picture(path);
  if (picture.isNull()) return false;
  // Found by name first, so a second call reuses the label instead of stacking another.
  auto* label = form->findChild<QLabel*>(QStringLiteral("picLoginBG"), Qt::FindDirectChildrenOnly);
  if (!label) {
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("picLoginBG"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  label->setPixmap(picture);
  label->setGeometry(QRect(QPoint(0, 0), picture.size()));
  // Lowered behind the fields and transparent to the mouse, so the picture neither hides them nor
  // takes their clicks.
  label->lower();
  label->show();
  return true;
}

void LoadMainBG(QWidget* mainWindow, QMdiArea* area) {
  MainBackground& bg = mainBG();
  if (mainWindow) {
    QPalette pal = mainWindow->palette();
    pal.setColor(QPalette::Window, mainBackColor());
    mainWindow->setPalette(pal);
  }
  // State is cleared before reading, so a failed load leaves IsMainBGLoaded false and the plain
  // colour in place.
  bg.loaded = false;
  bg.picture = QPixmap();
  bg.area = area;
  if (area) area->setBackground(mainBackColor());

  const QString path = ProgramPath(QStringLiteral("Image/mainbg.jpg"));
  if (!QFileInfo::exists(path)) return;
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) {
    // A damaged picture is reported once; the window keeps the plain colour.
    ShowModuleError({481, QStringLiteral("그림이 잘못되었습니다. (") + reader.errorString() +
                              QStringLiteral(")")},
                    QStringLiteral("LoadMainBG"), QStringLiteral("modCompileEnv"));
    return;
  }
  bg.picture = QPixmap::fromImage(image);
  bg.loaded = true;
  if (area) {
    // The brush repeats the picture from the area's top left corner, so the
    // tiles start at 0, one picture size, two … and are cut at the edges.
    area->setBackground(QBrush(bg.picture));
  }
}

void DrawMainBG(QWidget* mainWindow) {
  MainBackground& bg = mainBG();
  if (!bg.loaded || !bg.area) return;
  if (mainWindow && mainWindow->isMinimized()) return;
  bg.area->viewport()->update();
}

void FreeMainBG() {
  MainBackground& bg = mainBG();
  if (!bg.loaded) return;
  bg.loaded = false;
  bg.picture = QPixmap();
  if (bg.area) bg.area->setBackground(mainBackColor());
  bg.area = nullptr;
}

bool IsMainBGLoaded() { return mainBG().loaded; }
