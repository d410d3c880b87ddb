// The report window: its strips, controls, keys and remembered options.
#include "reports/ui/ReportForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/form_preset.h"
#include "core/report_db.h"
#include "core/session.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"

namespace {

constexpr int kTopHeight = 900;  // twips: the filters over the commands
// The height of whichever strip sits under the top one (second strip, filter strip or info strip);
// frameOf gives it to the frame as bottomTwips.
constexpr int kStripHeight = 480;
constexpr int kFieldHeight = 300;
constexpr int kMargin = 45;
// The settings section where option groups and combos keep their choice; restoreOptions reads it
// and optionClicked writes it.
const QString kConfig = QStringLiteral("Config");

// Picks the bottom panel in this order: an explicit filter strip or info strip wins, and otherwise
// a used second strip still needs room. For example, bottom None with second.period set gives
// UnderTop, while bottom Info gives Docked even with a second strip.
GridWindow::Frame frameOf(const ReportForm::Setup& setup) {
  using Bottom = GridWindow::Bottom;
  const Bottom bottom = setup.bottom == ReportForm::BottomPanel::Filters ? Bottom::UnderTop
                        : setup.bottom == ReportForm::BottomPanel::Info  ? Bottom::Docked
                        : setup.second.used()                            ? Bottom::UnderTop
                                                                         : Bottom::None;
  return {.name = setup.name,
          .caption = setup.caption,
          .widthTwips = setup.widthTwips,
          .heightTwips = setup.heightTwips,
          .topTwips = kTopHeight,
          .bottom = bottom,
          .bottomTwips = kStripHeight,
          .layout = setup.layout,
          .print = setup.print};
}

// The pixel height that strip fields are fixed to; option panels add 4 to it.
int fieldHeight() { return TwipsToPx(kFieldHeight) + 2; }

}  // namespace

// The keys of a window whose controls get them as well: the window sees
// each key first, acts on it and lets it go on to the focused control.
class ReportForm::KeyPreview : public QObject {
 public:
  // The filter is installed on the whole application, so keys pressed in any child reach it; as
  // the window's child, it is deleted with the window.
  explicit KeyPreview(ReportForm* window) : QObject(window), m_window(window) {
    qApp->installEventFilter(this);
  }
  // A second action for the same key replaces the first, because QHash::insert overwrites.
  void add(int key, const std::function<void()>& action) { m_actions.insert(key, action); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // Once per key: where it arrives, not again as it travels to the parents.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    // Keys in other windows are left alone: the focused widget must be this window or lie inside
    // it.
    if (widget != m_window && !m_window->isAncestorOf(widget)) return false;
    // QKeyEvent::key() carries no modifiers, so Shift+F5 or Ctrl+F5 runs the same action as F5.
    const auto action = m_actions.constFind(static_cast<QKeyEvent*>(event)->key());
    if (action != m_actions.constEnd()) (*action)();
    // Always false, so the key goes on to the focused control as well.
    return false;
  }

 private:
  ReportForm* m_window;
  QHash<int, std::function<void()>> m_actions;
};

// The base class is initialised before m_setup, so frameOf reads `setup` before it is moved from.
ReportForm::ReportForm(Setup setup, QWidget* parent)
    : GridWindow(frameOf(setup), parent), m_setup(std::move(setup)) {
  // This is made before anything adds a key (the printed grids and the F keys below), because
  // addReportKey chooses its route by whether m_keys exists.
  if (m_setup.keysPassOn) m_keys = new KeyPreview(this);
  buildStrips();
  buildPrintedGrids();
  SetFormLook(this, true);
  // Controls load while the window is still hidden, so combo fills and restored options neither
  // save nor query.
  if (m_setup.loadOrder == LoadOrder::ControlsFirst) loadControls();
  InitSheet();
  restoreLayout();
  if (m_setup.loadOrder == LoadOrder::SheetFirst) loadControls();
  // The modes' layouts over the layout file's widths, which are kept as
  // the design shows the traded columns (keptWidth).
  for (const Option& option : m_setup.options) applyLayout(option, chosen(option));
  // A user's resize reports a range of columns; each column in that range has its width saved.
  connect(spList(), &sheet::SpreadGrid::columnWidthChanged, this, [this](int col1, int col2) {
    for (int c = col1; c <= col2; ++c) saveTradedWidths(c);
  });

  // With keysPassOn, these keys also reach the focused control.
  addReportKey(Qt::Key_F3, [this] { focusF3(); });
  addReportKey(Qt::Key_F5, [this] { QueryList(); });
  addReportKey(Qt::Key_F7, [this] { PrintReport(); });
  addReportKey(Qt::Key_F8, [this] { ExportReport(); });
  if (m_setup.showAtLoad) ShowChildForm(this);
}

ReportForm::~ReportForm() = default;

// ---- strips -----------------------------------------------------------------

void ReportForm::buildStrips() {
  auto* filters = new QHBoxLayout;
  filters->setSpacing(TwipsToPx(kMargin));
  // m_secondRow stays null without a second strip, and the period placement below tests for it.
  if (m_setup.second.used()) m_secondRow = StripRow(pnlBottom());
  if (m_setup.period) {
    // The period moves under the top strip only when a second strip exists and asks for the
    // period.
    const bool below = m_secondRow && m_setup.second.period;
    QWidget* periodStrip = below ? pnlBottom() : pnlTop();
    QHBoxLayout* periodRow = below ? m_secondRow : filters;
    m_hmDate = new DateRange(QStringLiteral("hmDate"), periodStrip);
    m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight());
    // With periodBox, the tick box chkTerm takes the place of the caption label, in front of the
    // range.
    if (m_setup.periodBox) {
      m_chkTerm = new QCheckBox(m_setup.periodCaption, periodStrip);
      m_chkTerm->setObjectName(QStringLiteral("chkTerm"));
      periodRow->addWidget(m_chkTerm);
      periodRow->addWidget(m_hmDate);
    } else {
      AddStripFields(periodRow, periodStrip, {{m_setup.periodCaption, m_hmDate}});
    }
  }
  buildDay(filters, pnlTop());
  // With a filter strip, the find boxes, combos, texts and filter-strip options get a new row in
  // pnlBottom; otherwise they share the top filter row.
  const bool ownStrip = m_setup.bottom == BottomPanel::Filters;
  QHBoxLayout* findRow = ownStrip ? StripRow(pnlBottom()) : filters;
  buildFilters(findRow, ownStrip ? pnlBottom() : pnlTop());
  buildTexts(findRow, ownStrip ? pnlBottom() : pnlTop());
  if (ownStrip) buildOptions(findRow, pnlBottom(), true);
  filters->addStretch(1);
  if (ownStrip) findRow->addStretch(1);

  auto* commands = new QHBoxLayout;
  commands->setSpacing(TwipsToPx(kMargin));
  // Kept for addButton, which inserts the window's own buttons into this row.
  m_topRow = commands;
  buildOptions(commands, pnlTop(), false);
  commands->addStretch(1);
  buildSecondStrip();
  // The grid comes after the filters in the tab order, before the buttons.
  addListGrid();
  buildGrids();
  AddStripButtons(commands, pnlTop(), this,
                  {{"btnQuery", "조회 F5  ", &ReportForm::QueryList},
                   {"btnPrint", "인쇄 F7  ", &ReportForm::PrintReport},
                   {"btnExcel", "엑셀 F8  ", &ReportForm::ExportReport},
                   {"btnClose", "닫기 &C   ", &ReportForm::closeWindow}});
  // addButton places the window's own buttons before this one, so they stand before "조회 F5".
  m_firstButton = button(QStringLiteral("btnQuery"));
  // Must come after the frame's buttons exist, because it moves the ones the second strip names.
  placeFrameButtons();
  LayOutConditionPanel(pnlTop(), filters, commands);
  dropSwitchedOff();
  // The info strip comes last and gets its own row in pnlBottom.
  if (m_setup.bottom == BottomPanel::Info) buildInfoStrip();
}

// Makes the find boxes and then the combos in Setup order, skipping each one that standsIn places
// in another row.
void ReportForm::buildFilters(QHBoxLayout* row, QWidget* strip) {
  for (const Find& find : m_setup.finds) {
    if (!standsIn(find.name, row)) continue;
    auto* box = new ucFindBox(find.name, strip);
    box->setFindType(find.kind);
    box->setCodeShow(false);
    box->setAutoTab(false);
    box->setImeMode(ImeHangul);
    box->setFixedSize(TwipsToPx(find.widthTwips), fieldHeight());
    AddStripFields(row, strip, {{find.caption, box}});
    m_finds.insert(find.name, box);
    // The action is copied into the handler, so the handler does not read m_setup when the event
    // fires.
    const OnChange action = find.onChange;
    connect(box, &ucFindBox::FindComplete, this, [this, action, name = find.name](bool) {
      // A box that empties the grid does so even before the window shows.
      if (action == OnChange::Empty)
        emptyGrid();
      else if (isVisible())
        changed(action, name);
    });
  }
  for (const Combo& spec : m_setup.combos) {
    if (!standsIn(spec.name, row)) continue;
    auto* combo = new CodeCombo(spec.name, strip);
    combo->setEditable(spec.editable);
    combo->setFixedWidth(TwipsToPx(spec.widthTwips));
    AddStripFields(row, strip, {{spec.caption, combo}});
    m_combos.insert(spec.name, combo);
    const OnChange action = spec.onChange;
    connect(combo, &QComboBox::currentIndexChanged, this, [this, action, name = spec.name] {
      // Filling the combos at load changes nothing.
      if (!isVisible()) return;
      rememberCombo(name);
      changed(action, name);
    });
  }
}

// buildStrips calls this for the command row and, when there is a filter strip, for that row too;
// `here` gives each option to just one of these calls.
void ReportForm::buildOptions(QHBoxLayout* row, QWidget* strip, bool filterStrip) {
  // The option buttons of a group stand in a panel of their own, which
  // keeps them apart from the buttons of the other groups.
  int panels = 0;
  for (const Option& option : m_setup.options) {
    // For example, an option with filterStrip set in a report whose bottom is Info goes to the top
    // strip.
    const bool here = filterStrip ? option.filterStrip
                                  : !(option.filterStrip && m_setup.bottom == BottomPanel::Filters);
    if (!here || !standsIn(option.name, row)) continue;
    QList<QAbstractButton*> buttons;
    // One caption makes a check box named after the option itself; several captions make radio
    // buttons name(0), name(1) …
    if (option.captions.size() == 1) {
      auto* box = new QCheckBox(option.captions.first(), strip);
      box->setObjectName(option.name);
      row->addWidget(box);
      buttons << box;
    } else {
      auto* panel = new QFrame(strip);
      panel->setObjectName(
          QStringLiteral("%1(%2)").arg(filterStrip ? "pnlFilter" : "pnlTop1").arg(panels++));
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      auto* inner = new QHBoxLayout(panel);
      inner->setContentsMargins(TwipsToPx(kMargin) * 2, 0, TwipsToPx(kMargin) * 2, 0);
      inner->setSpacing(TwipsToPx(kMargin) * 2);
      for (int i = 0; i < option.captions.size(); ++i) {
        auto* button = new QRadioButton(option.captions.at(i), panel);
        button->setObjectName(QStringLiteral("%1(%2)").arg(option.name).arg(i));
        inner->addWidget(button);
        buttons << button;
      }
      panel->setFixedHeight(fieldHeight() + 4);
      row->addWidget(panel);
    }
    for (int i = 0; i < buttons.size(); ++i) {
      // The Option is looked up by name at click time instead of holding a reference into
      // m_setup.options. A check box always reports index 0; optionClicked reads its tick when
      // saving.
      connect(buttons.at(i), &QAbstractButton::clicked, this, [this, name = option.name, i] {
        for (const Option& o : m_setup.options)
          if (o.name == name) optionClicked(o, i);
      });
    }
    m_options.insert(option.name, buttons);
  }
}

// A raised title, then one caption and one sunken label for each InfoPanel; the last label takes
// the spare width.
void ReportForm::buildInfoStrip() {
  QHBoxLayout* row = StripRow(pnlBottom());
  auto* title = new QLabel(QStringLiteral("거래처정보"), pnlBottom());
  title->setObjectName(QStringLiteral("lblCustInfo"));
  title->setFrameStyle(QFrame::Panel | QFrame::Raised);
  title->setMargin(TwipsToPx(kMargin));
  row->addWidget(title);
  for (int i = 0; i < m_setup.info.size(); ++i) {
    const InfoPanel& spec = m_setup.info.at(i);
    auto* panel = new QLabel(pnlBottom());
    panel->setObjectName(QStringLiteral("pnlInfo(%1)").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(TwipsToPx(spec.widthTwips));
    panel->setFixedHeight(fieldHeight());
    row->addWidget(FieldCaption(spec.label, pnlBottom()));
    row->addWidget(panel, i + 1 == m_setup.info.size() ? 1 : 0);
    m_info << panel;
  }
  // Follows the current cell; without InfoPanels there is nothing to fill.
  connect(&spList()->sheet(), &sheet::Sheet::activeCellChanged, this, [this](int row, int) {
    if (!m_info.isEmpty()) ShowCustInfo(row);
  });
}

// The button goes to the second strip only when that strip has a button row and names the button;
// otherwise it goes into the top row before "조회 F5". buildStrips must have run first, because it
// sets m_topRow and m_firstButton.
QAbstractButton* ReportForm::addButton(const QString& name, const QString& caption,
                                       std::function<void()> action) {
  const bool below = m_secondButtons && standsIn(name, m_secondRow);
  CommandButton* b = StripButton(name, caption, below ? pnlBottom() : pnlTop());
  if (below)
    m_secondButtons->addWidget(b);
  else
    AddStripControl(m_topRow, m_firstButton, b, StripPlace::BeforeButtons);
  connect(b, &QPushButton::clicked, this, std::move(action));
  return b;
}

// ---- loading ------------------------------------------------------------------

void ReportForm::loadControls() {
  for (const Find& find : m_setup.finds) {
    ucFindBox* box = m_finds.value(find.name);
    box->setText(QString());
    // A Find whose filter is empty leaves the box's filter as it was.
    if (!find.filter.isEmpty()) box->setFilterVal(find.filter);
  }
  for (const Combo& spec : m_setup.combos)
    if (spec.fill) m_combos.value(spec.name)->fill(spec.fill());
  // This runs after the fill, so a remembered position picks among the new entries.
  restoreCombos();
  if (m_hmDate) m_hmDate->applyPreset(m_setup.periodPreset);
  if (m_hcDate) m_hcDate->setToday();
  if (m_chkTerm) m_chkTerm->setChecked(true);
  // setChecked emits no clicked signal, so restoring options neither saves nor queries.
  restoreOptions();
  ClearCustInfo();
}

// An option with a key uses its stored setting, otherwise defaultValue. For example, a stored " 2"
// gives 2, but "x" gives 0 rather than the default. A check box is ticked by any non-zero value.
void ReportForm::restoreOptions() {
  for (const Option& option : m_setup.options) {
    int index = option.defaultValue;
    if (!option.key.isEmpty()) {
      bool number = false;
      index = GetSetting(g_sAppName, kConfig, option.key, QString::number(option.defaultValue))
                  .trimmed()
                  .toInt(&number);
      if (!number) index = 0;
    }
    const QList<QAbstractButton*>& buttons = m_options.value(option.name);
    if (buttons.size() == 1) {
      buttons.first()->setChecked(index != 0);
    } else if (!buttons.isEmpty()) {
      // An index the group does not have selects its first option.
      buttons.at(index >= 0 && index < buttons.size() ? index : 0)->setChecked(true);
    }
  }
}

// A check box counts as 0 or 1; a radio group counts as the index GetSelOptionIdx reports.
int ReportForm::chosen(const Option& option) const {
  const QList<QAbstractButton*> buttons = m_options.value(option.name);
  if (buttons.size() == 1) return int(buttons.first()->isChecked());
  return GetSelOptionIdx(buttons);
}

// An index outside a radio group leaves its buttons as they are, but the layout is still applied
// for whatever is chosen. No clicked signal fires, so nothing is saved or listed.
void ReportForm::selectOption(const Option& option, int index) {
  const QList<QAbstractButton*>& buttons = m_options.value(option.name);
  if (buttons.size() == 1)
    buttons.first()->setChecked(index != 0);
  else if (index >= 0 && index < buttons.size())
    buttons.at(index)->setChecked(true);
  applyLayout(option, chosen(option));
}

// ---- sides, presets, filters --------------------------------------------------

void ReportForm::InitForm(int busimode, int kind) {
  // The first side matching both values is taken; when none matches, busimode, kind, caption and
  // headers all stay as they were.
  for (const Side& side : m_setup.sides) {
    if (side.busimode != busimode || side.kind != kind) continue;
    m_busimode = busimode;
    m_kind = kind;
    setWindowTitle(side.caption);
    for (const auto& [col, header] : side.headers) spList()->sheet().setHeaderText(col, header);
    for (const Find& find : m_setup.finds)
      if (find.sideFilter) m_finds.value(find.name)->setFilterVal(QString::number(busimode));
    return;
  }
}

// Values are applied first, then customer, period and options, so a query started by an option
// click below sees the preset's customer and period.
void ReportForm::applyPreset(const Preset& preset) {
  applyValues(preset);
  if (preset.customer) {
    // The customer reaches only a find box named fbCust; a report without one ignores it.
    if (ucFindBox* box = findBox(QStringLiteral("fbCust"))) {
      box->setText(preset.customer->text);
      box->setCode(preset.customer->code);
    }
  }
  // Without hmDate the period is dropped; ticking chkTerm makes the filter carry it.
  if (preset.period && m_hmDate) {
    m_hmDate->setStartDate(preset.period->first);
    m_hmDate->setEndDate(preset.period->second);
    if (m_chkTerm) m_chkTerm->setChecked(true);
  }
  for (auto it = preset.options.constBegin(); it != preset.options.constEnd(); ++it) {
    for (const Option& option : m_setup.options) {
      if (option.name != it.key()) continue;
      selectOption(option, it.value());
      // The opener's choice is for this listing: the remembered one stays
      // the user's, and the opener lists when it wants to.
      if (option.key.isEmpty()) optionClicked(option, chosen(option));
    }
  }
}

// Declines automatic presets, and declines a preset filter when the report has no presetFilter;
// returning false tells the opener. For example, presetFilter "optSUMType" with filter 1 selects
// optSUMType(1).
bool ReportForm::takePreset(const FormPreset& preset) {
  if (preset.automatic || (preset.filter && m_setup.presetFilter.isEmpty())) return false;
  Preset own;
  if (preset.customer) own.customer = FilterChoice{preset.customer->code, preset.customer->name};
  own.period = preset.period;
  if (preset.filter) own.options.insert(m_setup.presetFilter, *preset.filter);
  applyPreset(own);
  return true;
}

void ReportForm::optionClicked(const Option& option, int index) {
  applyLayout(option, index);
  // A remembered option does nothing more while the window is not shown
  // yet, so that restoring it at load neither saves nor lists; the others
  // act on every choice.
  if (!option.key.isEmpty()) {
    if (!isVisible()) return;
    const QList<QAbstractButton*>& buttons = m_options.value(option.name);
    // A check box always reports index 0, so its 0 or 1 comes from its tick.
    const int value = buttons.size() == 1 ? int(buttons.first()->isChecked()) : index;
    SaveSetting(g_sAppName, kConfig, option.key, QString::number(value));
  }
  changed(option.onChange, option.name);
}

void ReportForm::changed(OnChange action, const QString& control) {
  // A build that lets events through (the progress window) is not started
  // over, nor its grid emptied under it.
  if (m_building) return;
  switch (action) {
    case OnChange::Nothing:
      break;
    case OnChange::Empty:
      emptyGrid();
      break;
    case OnChange::Query:
      QueryList();
      break;
    // For example, switching a Relist option while rows are shown and nothing else has changed
    // relists the shown build, because sameBuild skips the control that changed.
    case OnChange::Relist:
      // Rows listed again from a build of another period or other filters
      // would disagree with the controls (and the paper with the rows).
      if (spList()->sheet().rows() > 0 && sameBuild(currentFilter(), control))
        Refresh_Sheet(true);
      else
        QueryList();
      break;
  }
}

// Compares busimode and both dates, then the code and text of every choice and every option in f,
// skipping `except`. Only f's keys are checked, and kind is not compared.
bool ReportForm::sameBuild(const ReportFilter& f, const QString& except) const {
  if (f.busimode != m_shown.busimode || f.startDate != m_shown.startDate ||
      f.endDate != m_shown.endDate)
    return false;
  for (auto it = f.choices.constBegin(); it != f.choices.constEnd(); ++it) {
    if (it.key() == except) continue;
    const FilterChoice shown = m_shown.choice(it.key());
    if (shown.code != it->code || shown.text != it->text) return false;
  }
  for (auto it = f.options.constBegin(); it != f.options.constEnd(); ++it)
    if (it.key() != except && m_shown.option(it.key()) != it.value()) return false;
  return true;
}

// There are three routes: the shown listing's documents (only after a listing), the grid when the
// report has no documents, or documents built from the filters as they stand now.
void ReportForm::PrintReport() {
  if (!m_setup.printable) return;
  if (m_setup.printDocuments && m_setup.printShown) {
    if (!m_listed) {
      MsgInfo(QStringLiteral("조회한 자료가 없습니다."));
      return;
    }
    m_setup.printDocuments(m_shown);
    return;
  }
  if (!m_setup.printDocuments) {
    PrintList();
    return;
  }
  // If the date range will not commit, nothing is printed.
  if (m_hmDate && !m_hmDate->commit()) return;
  m_setup.printDocuments(currentFilter());
}

ReportFilter ReportForm::currentFilter() const {
  ReportFilter f;
  f.busimode = m_busimode;
  f.kind = m_kind;
  // Without hmDate, or with chkTerm unticked, the dates stay at ReportFilter's defaults.
  if (m_hmDate && (!m_chkTerm || m_chkTerm->isChecked())) {
    f.startDate = m_hmDate->startDate();
    f.endDate = m_hmDate->endDate();
  }
  // Find boxes and combos share one map keyed by control name; a combo's code is stored as text.
  for (auto it = m_finds.constBegin(); it != m_finds.constEnd(); ++it)
    f.choices.insert(it.key(), {it.value()->code(), it.value()->text()});
  for (auto it = m_combos.constBegin(); it != m_combos.constEnd(); ++it)
    f.choices.insert(it.key(), {it.value()->code().toString(), it.value()->currentText()});
  for (const Option& option : m_setup.options) f.options.insert(option.name, chosen(option));
  addFilters(f);
  return f;
}

// Null for a name that was never made.
ucFindBox* ReportForm::findBox(const QString& name) const { return m_finds.value(name); }

QAbstractButton* ReportForm::optionButton(const QString& name, int index) const {
  const QList<QAbstractButton*> buttons = m_options.value(name);
  return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

QLabel* ReportForm::infoPanel(int index) const {
  return index >= 0 && index < m_info.size() ? m_info.at(index) : nullptr;
}

// ---- keys ---------------------------------------------------------------------

void ReportForm::addReportKey(int key, std::function<void()> action) {
  if (m_keys)
    m_keys->add(key, action);
  else
    addKey(QKeySequence(key), std::move(action));
}

// F3 goes to the period's start field, else to the one-day field. Setup::f3 overrides this with a
// find box's name box or any child widget with that name; a name that matches nothing leaves F3
// with no target.
void ReportForm::focusF3() {
  QWidget* target =
      m_hmDate ? static_cast<QWidget*>(m_hmDate->startField()) : static_cast<QWidget*>(m_hcDate);
  if (!m_setup.f3.isEmpty()) {
    if (ucFindBox* box = m_finds.value(m_setup.f3))
      target = box->nameBox();
    else
      target = findChild<QWidget*>(m_setup.f3);
  }
  if (target) target->setFocus(Qt::ShortcutFocusReason);
}

// ---- closing ------------------------------------------------------------------

bool ReportForm::queryUnload() {
  // The scratch tables belong to the program, not to a window: a failure to
  // empty one is told by ClearTable and does not keep the window open.
  for (const QString& table : m_setup.scratchTables) ClearTable(table);
  // The scratch tables are already emptied when the frame is asked, even if the frame keeps the
  // window open.
  return GridWindow::queryUnload();
}
