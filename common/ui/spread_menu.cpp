// The grid's right-click menu and the grid-wide font size and row height it
// sets (the layout files set them the same way when a window opens).
#include <QCursor>
#include <QMenu>

#include "common/ui/form_ini.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

GridMenuHook g_menuHook;

constexpr double kHeaderFontSize = 10;

// Asks until the answer's leading number is 0 or lies from 8 to 20; Cancel
// answers "".
QString askGridNumber(const QString& prompt, const QString& title, double current) {
  for (;;) {
    QString answer = QString::number(current);
    if (!Seam().inputBox(prompt, title, &answer)) answer.clear();
    const double n = leadingValue(answer);
    if (n == 0 || (n >= 8 && n <= 20)) return answer;
  }
}

// One item of the menu: the typed number is kept as typed in the layout
// file; 0 (or no number) means the design at the next opening and leaves
// the open grid as it is.
void changeGridNumber(QWidget* window, SpreadGrid& grid, const QString& key, const QString& prompt,
                      const QString& title, double current, void (*apply)(SpreadGrid&, double)) {
  const QString answer = askGridNumber(prompt, title, current);
  const double n = leadingValue(answer);
  if (answer.isEmpty() || n == current) return;
  if (n != 0) apply(grid, n);
  if (window) SaveSpreadIni_Gn(window, grid, key, answer);
}

void resetLayout(QWidget* window) {
  const QString question =
      JoinLines({QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 넓이"), QString(),
                 QStringLiteral(", 줄높이, 글자크기등이 모두 초기화 됩니다."), QString(),
                 QStringLiteral("초기화 하시겠습니까?")});
  if (MsgYesNo(question) != vbYes || !window) return;
  if (!DelFormIni(window->objectName())) return;
  MsgInfo(JoinLines(
      {QStringLiteral("초기화를 완료하였습니다."), QString(),
       QStringLiteral("현재창을 닫고 다시 열어 주셔야 초기화된 형태가 제대로 보여집니다.")}));
}

}  // namespace

void SetGridMenuHook(GridMenuHook hook) { g_menuHook = std::move(hook); }

void applyGridFontSize(SpreadGrid& grid, double points) {
  Sheet& s = grid.sheet();
  // A setting over the whole grid: cells that had a size of their own take
  // the new one too. The grid's own font, the measure of the column widths,
  // stays, so that widths (and a totals grid lined up under a list) keep
  // their place.
  s.setFontSize(Range::all(), points);
  const HeaderStyle whole = s.look().header;
  std::vector<std::pair<int, HeaderStyle>> own;
  for (int c = 1; c <= s.cols(); ++c) {
    if (!(s.headerStyle(c) == whole)) own.emplace_back(c, s.headerStyle(c));
  }
  HeaderStyle h = whole;
  h.fontSize = kHeaderFontSize;
  s.setHeaderStyle(std::nullopt, h);
  for (auto& [c, st] : own) {
    st.fontSize = kHeaderFontSize;
    s.setHeaderStyle(c, st);
  }
}

void applyGridRowHeight(SpreadGrid& grid, double points) {
  Sheet& s = grid.sheet();
  s.setRowHeight(-1, points);
  s.setRowHeight(0, points + 2);
}

int ShowGridMenu(QWidget* window, SpreadGrid& grid) {
  QMenu menu(window);
  QAction* height = menu.addAction(QStringLiteral("그리드 줄높이 변경"));
  QAction* font = menu.addAction(QStringLiteral("글자크기        변경"));
  menu.addSeparator();
  QAction* reset = menu.addAction(QStringLiteral("폼 및 그리드 설정 초기화"));
  menu.addSeparator();
  menu.addAction(QStringLiteral("메    뉴      닫    기"));
  QAction* chosen = g_menuHook ? g_menuHook(&menu) : menu.exec(QCursor::pos());
  const int item = chosen == height ? 1 : chosen == font ? 2 : chosen == reset ? 3 : 0;

  const Sheet& s = grid.sheet();
  switch (item) {
    case 1:
      changeGridNumber(
          window, grid, QStringLiteral("RowHeight"),
          QStringLiteral("변경할 그리드의 줄높이를 입력하세요.(입력범위: 8~20, 0:기본값)"),
          QStringLiteral("그리드의 줄높이 변경"), double(int(s.rowHeight(-1))), applyGridRowHeight);
      break;
    case 2:
      changeGridNumber(window, grid, QStringLiteral("FontSize"),
                       QStringLiteral("변경할 글자의 크기를 입력하세요.(입력범위: 8~20, 0:기본값)"),
                       QStringLiteral("그리드내 글자크기 변경"), s.fontSize(1, 1),
                       applyGridFontSize);
      break;
    case 3:
      resetLayout(window);
      break;
    default:
      break;
  }
  return item;
}
