/*
 * Reads and writes a window's layout file through the profile-string helpers. LoadFormIni reads
 * the stored place into a Place and applies it at once to a shown window. A window not yet shown
 * gets it through a one-shot PlaceKeeper filter at its first Show. Either way the place the window
 * then has is kept as a property, which FormPlaceChanged later compares against. Grid column
 * widths, font size and row height live in sections named after each grid. The save functions
 * convert pixel geometry to twips before writing, and DelFormIni removes the file.
 */
#include "common/ui/form_ini.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "common/ui/forms.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "platform/paths.h"
#include "platform/private_profile.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"

namespace {

const QString kPlace = QStringLiteral("FormPosition");
// Name of the dynamic property holding the QRect the window opened with; FormPlaceChanged reads
// it, and its absence counts as a change.
const char* const kOpenedPlace = "formIniOpenedPlace";
const QString kModule = QStringLiteral("modFormIni");

// Stored values are read with room for 9 characters, as they always were:
// a width of 8.42857142857143 comes back as 8.4285714.
QString readValue(const QString& path, const QString& section, const QString& key) {
  return ReadProfileString(path, section, key).left(9);
}

// Text that does not parse, empty text included, gives nullopt, so the caller keeps the current
// value; surrounding spaces are ignored, so " 1200" gives 1200.
std::optional<double> numeric(const QString& value) {
  bool ok = false;
  const double v = value.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// A window shown inside the main window is moved and sized as its frame.
QWidget* frameOf(QWidget* window) {
  // For a QMdiSubWindow the subwindow frame, not the inner widget, is what moves and resizes
  // inside the MDI area.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
  return window;
}

QRect placeOf(QWidget* window) {
  const QWidget* frame = frameOf(window);
  return {frame->pos(), frame->size()};
}

// Rounds to the nearest pixel.
int twipsToPx(double twips) { return qRound(twips / kTwipsPerPixel); }

QString sectionOf(const sheet::SpreadGrid& grid, const char* suffix) {
  return grid.objectName() + QLatin1String(suffix);
}

// Each value stays unset when its key could not be read as a number; positionOnly makes applyPlace
// stop after the move.
struct Place {
  std::optional<double> left, top, width, height, state;
  bool positionOnly = false;
};

// Moves first, then sizes, then sets the state; an unset coordinate keeps the frame's current one.
// State 2 adds maximised, 1 adds minimised, and any other value, 0 included, leaves the state
// untouched; the flag is added to the existing ones.
void applyPlace(QWidget* window, const Place& p) {
  QWidget* frame = frameOf(window);
  QPoint pos = frame->pos();
  if (p.left) pos.setX(twipsToPx(*p.left));
  if (p.top) pos.setY(twipsToPx(*p.top));
  frame->move(pos);
  if (p.positionOnly) return;
  QSize size = frame->size();
  if (p.width) size.setWidth(twipsToPx(*p.width));
  if (p.height) size.setHeight(twipsToPx(*p.height));
  frame->resize(size);
  if (!p.state) return;
  const int state = qRound(*p.state);
  if (state == 2)
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
  else if (state == 1)
    frame->setWindowState(frame->windowState() | Qt::WindowMinimized);
}

// A window designed before it is shown inside the main window gets its
// frame only when shown: the stored place is applied then, and the place
// it opens with is remembered for FormPlaceChanged.
class PlaceKeeper : public QObject {
 public:
  // Parented to the window, so it is destroyed with the window even if the window is never shown.
  PlaceKeeper(QWidget* window, const std::optional<Place>& place)
      : QObject(window), m_place(place) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first Show of the watched window acts: the filter removes itself and is deleted
    // later, so a later hide and show does not reapply the place. Returning false lets the Show
    // proceed.
    if (event->type() == QEvent::Show && watched == parent()) {
      auto* window = static_cast<QWidget*>(watched);
      window->removeEventFilter(this);
      if (m_place) applyPlace(window, *m_place);
      // Recorded even without a stored place, so FormPlaceChanged has a reference.
      window->setProperty(kOpenedPlace, placeOf(window));
      deleteLater();
    }
    return false;
  }

 private:
  std::optional<Place> m_place;
};

// True when the folder exists or can be made and the file is writable, or its folder is when the
// file does not exist yet. Otherwise the error box names the procedure and this module.
bool prepareFolder(const QString& path, const QString& procedure) {
  const QFileInfo file(path);
  const bool folderOk = QDir().mkpath(file.absolutePath());
  if (folderOk && (file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable()))
    return true;
  ShowModuleError(PathAccessError(), procedure, kModule);
  return false;
}

}  // namespace

QString FormIniPath(const QString& windowName) {
  return ProgramPath(QStringLiteral("FormIni/") + windowName + QStringLiteral(".ini"));
}

void LoadFormIni(QWidget* window, bool positionOnly) {
  if (!window) return;
  const QString path = FormIniPath(window->objectName());
  std::optional<Place> place;
  // Without a file the place stays empty and the grids are untouched, but the opened place is
  // still recorded below.
  if (QFileInfo::exists(path)) {
    Place p;
    p.positionOnly = positionOnly;
    p.left = numeric(readValue(path, kPlace, QStringLiteral("Left")));
    p.top = numeric(readValue(path, kPlace, QStringLiteral("Top")));
    if (!positionOnly) {
      p.width = numeric(readValue(path, kPlace, QStringLiteral("Width")));
      p.height = numeric(readValue(path, kPlace, QStringLiteral("Height")));
      p.state = numeric(readValue(path, kPlace, QStringLiteral("WindowState")));
    }
    place = p;
    for (sheet::SpreadGrid* grid : window->findChildren<sheet::SpreadGrid*>()) {
      // Grids of 2 columns or fewer keep their designed look.
      if (grid->sheet().cols() > 2) LoadSpreadIni(*grid, path);
    }
  }
  // A hidden window has no final frame yet, so the keeper applies the place at its Show.
  if (window->isVisible()) {
    if (place) applyPlace(window, *place);
    window->setProperty(kOpenedPlace, placeOf(window));
  } else {
    new PlaceKeeper(window, place);
  }
}

void LoadSpreadIni(sheet::SpreadGrid& grid, const QString& path) {
  sheet::Sheet& s = grid.sheet();
  const QString widths = sectionOf(grid, "_ColsWidth");
  // Columns are 1-based with keys "1" to "N"; a missing or unreadable width leaves that column as
  // it is.
  for (int c = 1; c <= s.cols(); ++c) {
    if (const auto w = numeric(readValue(path, widths, QString::number(c))))
      s.setColumnWidth(c, *w);
  }
  const QString general = sectionOf(grid, "_General");
  const double font = sheet::leadingValue(readValue(path, general, QStringLiteral("FontSize")));
  // Only a positive font size or row height is applied.
  if (font > 0) applyGridFontSize(grid, font);
  const double height = sheet::leadingValue(readValue(path, general, QStringLiteral("RowHeight")));
  if (height > 0) applyGridRowHeight(grid, height);
}

void SaveFormIni(QWidget* window) {
  if (!window) return;
  QWidget* frame = frameOf(window);
  // A hidden or minimised window's geometry is not the place to keep, so nothing is written.
  if (!frame->isVisible() || frame->isMinimized()) return;
  const QString path = FormIniPath(window->objectName());
  QDir().mkpath(QFileInfo(path).absolutePath());
  // The state is written before the early return, so a maximised window records 2 while the
  // coordinates keep the last normal values written.
  const bool maximised = frame->isMaximized();
  WriteProfileString(path, kPlace, QStringLiteral("WindowState"),
                     maximised ? QStringLiteral("2") : QStringLiteral("0"));
  // A maximised window keeps the place of its last normal state.
  if (maximised) return;
  // Pixels are converted to twips, the unit LoadFormIni expects.
  WriteProfileString(path, kPlace, QStringLiteral("Left"), QString::number(PxToTwips(frame->x())));
  WriteProfileString(path, kPlace, QStringLiteral("Top"), QString::number(PxToTwips(frame->y())));
  WriteProfileString(path, kPlace, QStringLiteral("Width"),
                     QString::number(PxToTwips(frame->width())));
  WriteProfileString(path, kPlace, QStringLiteral("Height"),
                     QString::number(PxToTwips(frame->height())));
}

bool FormPlaceChanged(QWidget* window) {
  if (!window) return false;
  const QVariant opened = window->property(kOpenedPlace);
  // A missing property, because LoadFormIni never ran or the window was never shown, counts as
  // changed, so the place is saved.
  return !opened.isValid() || opened.toRect() != placeOf(window);
}

void SaveSpreadIni(QWidget* window, sheet::SpreadGrid& grid, int col) {
  SaveSpreadIni(window, grid, col, grid.sheet().columnWidth(col));
}

void SaveSpreadIni(QWidget* window, sheet::SpreadGrid& grid, int col, double width) {
  // Columns outside 1 to cols and grids not visible within the window are ignored.
  if (!window || !grid.isVisibleTo(window) || col < 1 || col > grid.sheet().cols()) return;
  const QString path = FormIniPath(window->objectName());
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Written with up to 15 significant digits; on load only the first 9 characters are read back.
  WriteProfileString(path, sectionOf(grid, "_ColsWidth"), QString::number(col),
                     QString::number(width, 'g', 15));
}

void SaveSpreadIni_Gn(QWidget* window, sheet::SpreadGrid& grid, const QString& key,
                      const QString& value) {
  if (!window) return;
  const QString path = FormIniPath(window->objectName());
  // Unlike the other saves, this one checks the folder first and shows an error box when it cannot
  // write.
  if (!prepareFolder(path, QStringLiteral("SaveSpreadIni_Gn"))) return;
  WriteProfileString(path, sectionOf(grid, "_General"), key, value);
}

bool DelFormIni(const QString& windowName) {
  const QString path = FormIniPath(windowName);
  // A missing file counts as deleted.
  if (!QFileInfo::exists(path)) return true;
  if (QFile::remove(path)) return true;
  ShowModuleError(PathAccessError(), QStringLiteral("DelFormIni"), kModule);
  return false;
}
