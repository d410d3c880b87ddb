/*
 * Base of the windows that list trade lines of a period and act on the ticked rows. The
 * constructor builds the frame and the date range, customer box and issued-mode box in the top
 * strip. Subclasses then call addTickList and implement Refresh_Sheet by passing their own fill to
 * relist. relist restores the cursor, adds the totals and resets the ticks. The automatic mode,
 * set through takePreset or setCalledSub, runs once from the event loop: it lists, ticks every row
 * and hands off to goOnTicked.
 */
#include "documents/ui/TickListWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QPushButton>
#include <QTimer>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/form_preset.h"
#include "common/ui/strip_builder.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

GridWindow::Frame frameOf(const TickListWindow::Setup& setup) {
  // Every list prints across the page.
  const GridWindow::Print print{.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}};
  // With a bottom strip the bottom panel sits under the top one; otherwise the top panel is 900
  // twips high.
  if (setup.bottomStrip)
    return {.name = setup.name,
            .caption = setup.caption,
            .bottom = GridWindow::Bottom::UnderTop,
            .print = print};
  return {.name = setup.name, .caption = setup.caption, .topTwips = 900, .print = print};
}

}  // namespace

TickListWindow::TickListWindow(Setup setup, QWidget* parent)
    : GridWindow(frameOf(setup), parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_chkRePrn(new QCheckBox(setup.issuedCaption, pnlTop())) {
  m_chkRePrn->setObjectName(QStringLiteral("chkRePrn"));
  m_hmDate->setFixedSize(TwipsToPx(3300), StripFieldHeight());
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setCodeShow(false);
  m_fbCust->setAutoTab(false);
  m_fbCust->setFixedSize(TwipsToPx(2600), StripFieldHeight());
  m_fbCust->setFilterVal(setup.customerSide);
  m_fbCust->setText(QString());

  addKey(QKeySequence(Qt::Key_F3), [this] { m_fbCust->setFocus(Qt::ShortcutFocusReason); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
}

void TickListWindow::addTickList(QWidget* strip, TickList::Setup ticks) {
  addListGrid();
  m_ticks = new TickList(*spList(), strip, std::move(ticks));
  // Only F4 or Delete without modifiers is taken. The event is marked consumed so the grid does
  // not act on the key as well.
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if ((e.key != Qt::Key_F4 && e.key != Qt::Key_Delete) || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    deleteKey();
  });
}

void TickListWindow::queryLeadsIntoList() {
  connect(button(QStringLiteral("btnQuery")), &QPushButton::clicked, this, [this] {
    // The focus moves only when the list has rows, so an empty result leaves it where it was.
    if (spList()->sheet().rows() > 0) spList()->setFocus(Qt::OtherFocusReason);
  });
}

void TickListWindow::relist(int cursorCol, const std::function<void()>& fill) {
  // A date that fails to commit leaves the current list untouched.
  if (!m_hmDate->commit()) return;
  BusyCursor busy;
  sheet::Sheet& s = spList()->sheet();
  const int activeRow = spList()->activeRow();
  {
    sheet::Sheet::UpdateBlocker blocker(s);
    s.setRows(0);
    fill();
    if (s.rows() > 0) {
      // The old row is kept while it is still in range, otherwise row 1 is used. For example, row
      // 7 with 3 new rows gives 1.
      spList()->setActiveCell(activeRow >= 1 && activeRow <= s.rows() ? activeRow : 1, cursorCol);
      addTotals();
    }
  }
  m_ticks->listed();
  // The empty-result notice is shown only while the window is visible.
  if (s.rows() == 0 && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
}

bool TickListWindow::issuedMode() const { return m_chkRePrn->isChecked(); }

bool TickListWindow::anyTicked(const QString& notice) {
  if (m_ticks->count() > 0) return true;
  MsgInfo(notice);
  spList()->setFocus(Qt::OtherFocusReason);
  return false;
}

bool TickListWindow::confirmed(const QString& question) {
  if (MsgYesNo(question, QString(), true) == vbYes) return true;
  spList()->setFocus(Qt::OtherFocusReason);
  return false;
}

void TickListWindow::focusWindow() {
  if (spList()->sheet().rows() > 0)
    spList()->setFocus(Qt::OtherFocusReason);
  else
    m_hmDate->startField()->setFocus(Qt::OtherFocusReason);
}

bool TickListWindow::takePreset(const FormPreset& preset) {
  // A preset with a filter is refused outright, before any field changes.
  if (preset.filter) return false;
  if (preset.period) {
    m_hmDate->setStartDate(preset.period->first);
    m_hmDate->setEndDate(preset.period->second);
  }
  if (preset.customer) {
    // The name first: a new text forgets the code.
    m_fbCust->setText(preset.customer->name);
    m_fbCust->setCode(preset.customer->code);
  }
  if (preset.automatic) setCalledSub(true);
  return true;
}

void TickListWindow::setCalledSub(bool on) {
  m_bCalledSub = on;
  // Set on a window already on the screen: its next turn comes now.
  if (on && opened()) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

// The window opens empty, unless an opener handed it its rows.
void TickListWindow::firstShown() {
  // Deferred so that the window is on the screen before it lists.
  if (m_bCalledSub) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

void TickListWindow::runCalledSub() {
  if (!m_bCalledSub) return;
  // The flag is cleared before any work. If both setCalledSub and firstShown queued a run, the
  // second finds it false and returns.
  m_bCalledSub = false;
  automaticStarts();
  Refresh_Sheet();
  // All rows are ticked; goOnTicked runs only when the listing produced at least one tick.
  m_ticks->allBox()->setChecked(true);
  m_ticks->setAll(true);
  if (m_ticks->count() > 0) goOnTicked();
}
