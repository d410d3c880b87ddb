#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "common/ui/busy_cursor.h"

class QWidget;

// How a window reads the rows of its list. `read` returns them and may
// throw DbException; a failure shows the one error box, naming `procedure`
// of the window (its object name), and the list is shown empty. `show`
// puts the rows on the window, none after a failure. A read that went
// through and found nothing then tells "검색된 결과가 없습니다." while the
// window is shown; after the error box nothing more is said. Returns false
// after a failure.
template <typename Read, typename Show>
bool ShowListRead(QWidget* window, const QString& procedure, Read&& read, Show&& show);

// ---- what the template stands on ---------------------------------------------
// Runs `read`; after a DbException shows the error box and returns false.
bool ReadOrShowError(const std::function<void()>& read, const QString& procedure,
                     const QWidget* window);
// "검색된 결과가 없습니다." of a window that is shown.
void TellNothingFound(const QWidget* window);

template <typename Read, typename Show>
bool ShowListRead(QWidget* window, const QString& procedure, Read&& read, Show&& show) {
  BusyCursor busy;
  decltype(read()) rows{};
  const bool done = ReadOrShowError([&] { rows = read(); }, procedure, window);
  show(std::as_const(rows));
  if (done && rows.isEmpty()) TellNothingFound(window);
  return done;
}
