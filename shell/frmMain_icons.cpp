#include <QIcon>
#include <iterator>

#include "shell/frmMain.h"

// The toolbar's pictures are SVG files in shell/icons/, compiled in as
// the resource ":/toolbar/".

namespace {

// By button number; separators have none.
// clang-format off
const char* const kToolbarPictures[20] = {
    nullptr,
    "customers",  "products", nullptr,   "purchase", "sales",    "production", "pos",
    nullptr,      "expenses", nullptr,   "ledger",   "stock",    "daily",      "graph",
    nullptr,      "schedule", "messages", nullptr,   "exit",
};
// clang-format on

QIcon picture(const char* name) {
  return QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(name)));
}

}  // namespace

QIcon MainToolbarIcon(int button) {
  if (button < 1 || button >= int(std::size(kToolbarPictures)) || !kToolbarPictures[button])
    return QIcon();
  return picture(kToolbarPictures[button]);
}

QIcon MainWindowIcon() { return picture("program"); }
