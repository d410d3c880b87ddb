/*
 * Base for the grid windows. The constructor builds the panels from a Frame; a subclass adds
 * spList with addListGrid, fills its strips, then calls restoreLayout. On the first Show the
 * window is put at the top centre before the layout file's place applies, then firstShown runs
 * once. resizeEvent stacks the panels and calls layoutList. queryUnload writes the place and size
 * back only for Layout::Kept.
 */
#include "common/ui/GridWindow.h"

#include <QEvent>
#include <QFrame>
#include <QShortcut>

#include "common/ui/CommandButton.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

namespace {

// Both limits are in twips: the window's least width and height, and the margin around spList.
constexpr int kMinSize = 4500;  // twips
constexpr int kListMargin = 45;

}  // namespace

GridWindow::GridWindow(Frame frame, QWidget* parent)
    : FormBase(frame.name, parent), m_frame(std::move(frame)) {
  // Created in the order of the panels on the screen, so that Tab follows it.
  m_pnlTop = RaisedPanel(QStringLiteral("pnlTop"), this);
  if (m_frame.bottom == Bottom::UnderTop)
    m_pnlBottom = RaisedPanel(QStringLiteral("pnlBottom"), this);
  m_pnlList = RaisedPanel(QStringLiteral("pnlList"), this);
  if (m_frame.bottom == Bottom::Docked)
    m_pnlBottom = RaisedPanel(QStringLiteral("pnlBottom"), this);
  setWindowTitle(m_frame.caption);
  setMinimumSize(TwipsToPx(kMinSize), TwipsToPx(kMinSize));
  // The designed size; a layout file loaded later may replace it.
  resize(TwipsToPx(m_frame.widthTwips), TwipsToPx(m_frame.heightTwips));
}

sheet::SpreadGrid* GridWindow::addListGrid() {
  m_spList = new sheet::SpreadGrid(m_pnlList);
  m_spList->setObjectName(QStringLiteral("spList"));
  if (m_frame.gridMenu)
    connect(m_spList, &sheet::SpreadGrid::contextMenuRequested, this,
            [this](int, int, QPoint) { ShowGridMenu(this, *m_spList); });
  if (m_frame.layout == Layout::Kept)
    connect(m_spList, &sheet::SpreadGrid::columnWidthChanged, this, [this](int col1, int col2) {
      // A change can cover a range of columns; each one is written at once.
      for (int c = col1; c <= col2; ++c) SaveSpreadIni(this, *m_spList, c);
    });
  return m_spList;
}

void GridWindow::restoreLayout() {
  // Kept and Restored both load the file; only None skips it.
  if (m_frame.layout != Layout::None) LoadFormIni(this, false);
  // Installed after the layout file's own watcher, so that the window is
  // first put at the top centre and the stored place then wins.
  installEventFilter(this);
}

void GridWindow::addKey(const QKeySequence& key, std::function<void()> action) {
  connect(FormKey(this, key), &QShortcut::activated, this, std::move(action));
}

CommandButton* GridWindow::button(const QString& name) const {
  // Searches all descendants by object name; null when there is none.
  return findChild<CommandButton*>(name);
}

QString GridWindow::printTitle() const {
  return m_frame.print.title.isEmpty() ? windowTitle() : m_frame.print.title;
}

void GridWindow::PrintList() {
  const Print& p = m_frame.print;
  // The company line is the session's g_sOName only when Print::company is set.
  SpreadPrinter::PrintSheet(*m_spList, objectName(), printTitle(), p.company ? g_sOName : QString(),
                            printSubtitle(), p.orientation, p.margins[0], p.margins[1],
                            p.margins[2], p.margins[3]);
}

void GridWindow::ExportList() { ExportToExcelFile(*m_spList, QStringLiteral("Sheet1"), false); }

void GridWindow::closeWindow() { CloseChildForm(this); }

void GridWindow::focusWindow() {
  if (m_spList) m_spList->setFocus(Qt::OtherFocusReason);
}

bool GridWindow::queryUnload() {
  // Written only for Kept, and only when FormPlaceChanged reports a move or resize.
  if (m_frame.layout == Layout::Kept && FormPlaceChanged(this)) SaveFormIni(this);
  return true;
}

bool GridWindow::eventFilter(QObject* watched, QEvent* event) {
  // An event filter on the window itself sees Show before showEvent runs, so m_opened is still
  // false on the first showing and the placing happens only then.
  if (watched == this && event->type() == QEvent::Show && !m_opened) PlaceAtTopCentre(this);
  return FormBase::eventFilter(watched, event);
}

void GridWindow::showEvent(QShowEvent* event) {
  FormBase::showEvent(event);
  if (m_opened) return;
  // Set before firstShown so that a show happening during the first listing does not run it again.
  m_opened = true;
  firstShown();
}

void GridWindow::focusInEvent(QFocusEvent* event) {
  FormBase::focusInEvent(event);
  // The window itself takes no keys: the focus goes on to where the user types.
  focusWindow();
}

void GridWindow::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  const int w = width(), h = height();
  const int gap = TwipsToPx(m_frame.gapTwips);
  const int top = TwipsToPx(m_frame.topTwips);
  const int bottom = TwipsToPx(m_frame.bottomTwips);
  m_pnlTop->setGeometry(0, 0, w, top);
  int listTop = top + gap;
  int listBottom = h;
  // Example: height 600, top 32, bottom 32, gap 0. UnderTop puts pnlBottom at 32 and the list from
  // 64 to 600; Docked puts pnlBottom at 568 and the list from 32 to 568.
  if (m_frame.bottom == Bottom::UnderTop) {
    m_pnlBottom->setGeometry(0, listTop, w, bottom);
    listTop += bottom + gap;
  } else if (m_frame.bottom == Bottom::Docked) {
    // A window shorter than its strips keeps the docked panel from rising above the list's top.
    listBottom = qMax(listTop, h - bottom);
    m_pnlBottom->setGeometry(0, listBottom, w, bottom);
    listBottom -= gap;
  }
  m_pnlList->setGeometry(0, listTop, w, qMax(0, listBottom - listTop));
  layoutList();
}

void GridWindow::layoutList() {
  // Nothing to place until addListGrid has run.
  if (!m_spList) return;
  const int m = TwipsToPx(kListMargin);
  m_spList->setGeometry(m, m, qMax(0, m_pnlList->width() - 2 * m),
                        qMax(0, m_pnlList->height() - 2 * m));
}
