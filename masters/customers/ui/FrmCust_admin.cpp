/*
 * Shows the customer list of MasterListForm split by trade side. listSetup gives the base its
 * columns, search keys, editor and delete, and eachListRow passes the selected tab's side to
 * CustomerLists, so each refresh lists one side only. The tabs are added in CustPart order, so a
 * tab's index stands for its side. A 500 ms timer blinks an arrow in the selected tab's reserved
 * space from the first showing until unload. The repair button runs
 * CustomerStore::RepairOpeningBalances behind a progress window, and SyncUpdateCust keeps rows and
 * tab counts in step with the editor's saves.
 */
#include "masters/customers/ui/FrmCust_admin.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTimer>
#include <optional>

#include "common/ui/CommandButton.h"
#include "common/ui/FrmProgress.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "masters/customers/customer_lists.h"
#include "masters/customers/ui/FrmCust_save.h"
#include "masters/customers/ui/name_columns.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

constexpr int kMargin = 45;                           // twips
constexpr int kMarkerWidth = 14, kMarkerHeight = 13;  // pixels

// The three pictures of the marker: an arrow pointing at the tab's caption,
// stepping towards it.
std::array<QPixmap, 3> markerPictures() {
  // Each picture is a transparent 14×13 pixmap holding one filled triangle; step i shifts it 2
  // pixels right and raises its green by 40, so for i = 2 the triangle runs from x = 6 to its tip
  // at 13, still inside the width.
  std::array<QPixmap, 3> pictures;
  for (int i = 0; i < 3; ++i) {
    QPixmap p(kMarkerWidth, kMarkerHeight);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal x = 2 + 2 * i;
    QPainterPath arrow;
    arrow.moveTo(x, 1.5);
    arrow.lineTo(x + 7, kMarkerHeight / 2.0);
    arrow.lineTo(x, kMarkerHeight - 1.5);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(200, 40 + 40 * i, 30));
    pictures[size_t(i)] = p;
  }
  return pictures;
}

// clang-format off
MasterListForm::Setup listSetup() {
  // The delete handed to the list is CustomerStore::remove, which refuses while any document still
  // names the customer.
  return {
      .name = QLatin1String(CustomerLists::kListForm),
      .caption = QStringLiteral("거래처 관리"),
      .widthTwips = 13455,
      .heightTwips = 9075,
      // The code and business number a little wider than the design's, so
      // that letters and dashes are not cut.
      .columns = {{QStringLiteral("코드"), 6.5},
                  {QStringLiteral("상호명"), 19.37, ColumnKind::Text, 0, true},
                  {QStringLiteral("약칭"), 19.37},
                  {QStringLiteral("성명"), 7},
                  {QStringLiteral("담당자"), 7},
                  {QStringLiteral("전화번호"), 12.62},
                  {QStringLiteral("사업.주민번호"), 12},
                  {QStringLiteral("현잔액"), 9, ColumnKind::Amount},
                  {QStringLiteral("주소"), 20.62},
                  {QStringLiteral("주문ID"), 8},
                  {QStringLiteral("메모"), 6}},
      .findKeys = CustomerLists::findKeys(),
      .defaultFindKey = CustomerLists::kDefaultFindKey,
      .numericCode = false,
      .print = {.title = QStringLiteral("거래처 리스트"), .orientation = 2},
      // An empty list of the customers' side begins with the first customer.
      .addWhenEmpty = true,
      .editor = EditorOf<FrmCust_save>(),
      .remove = CustomerStore::remove,
  };
}
// clang-format on

QString repairQuestionText() {
  return JoinLines(
      {QStringLiteral("원장에서 거래처의 기초잔액이 맞지 않을 경우 복구하는 기능입니다."),
       QStringLiteral("복구를 시작하시겠습니까?")});
}

}  // namespace

// The tab bar is a child of the list panel and the marker a child of the tab bar, so the marker
// shares the coordinates of the tab buttons that placeMarker copies.
FrmCust_admin::FrmCust_admin(QWidget* parent)
    : MasterListForm(listSetup(), parent),
      m_tabs(new QTabBar(pnlList())),
      m_picArrow(new QLabel(m_tabs)),
      m_timer(new QTimer(this)),
      m_chkViewCName(new QCheckBox(QStringLiteral("상호명으로 보기(&N)"), this)),
      m_btnRepair(new CommandButton(QStringLiteral("btnRepair"), QStringLiteral("잔액복구"), this,
                                    0, 0, 1050, 375)),
      m_pictures(markerPictures()) {
  m_btnRepair->setFixedSize(TwipsToPx(1050), TwipsToPx(375));
  addTopControl(m_btnRepair, StripPlace::Start);
  m_chkViewCName->setObjectName(QStringLiteral("chkViewCName"));
  addSearchControl(m_chkViewCName, StripPlace::Start);

  m_tabs->setObjectName(QStringLiteral("TabStrip1"));
  m_tabs->setExpanding(false);
  m_tabs->setDrawBase(true);
  // Tab index and CustPart value match only because the tabs are added from kSupplier up;
  // selectedSide, setTabText and SyncUpdateCust rely on it.
  for (int side = kSupplier; side <= kBothSides; ++side) {
    m_tabs->addTab(CustomerLists::tabTag(side));
    // Room for the marker in every tab, so that the tabs keep their width
    // when it moves.
    auto* room = new QWidget(m_tabs);
    room->setFixedSize(kMarkerWidth, kMarkerHeight);
    m_tabs->setTabButton(side, QTabBar::LeftSide, room);
  }
  m_picArrow->setObjectName(QStringLiteral("picArrow"));
  m_picArrow->setFixedSize(kMarkerWidth, kMarkerHeight);
  m_picArrow->setPixmap(m_pictures[0]);
  // Set before the signals are connected, so this change of tab neither moves the marker nor
  // refreshes the list during construction.
  m_tabs->setCurrentIndex(kCustomer);
  m_timer->setObjectName(QStringLiteral("Timer1"));
  // Each tick steps to the next of the three pictures, so one round of the blink takes 1.5
  // seconds.
  m_timer->setInterval(500);

  connect(m_tabs, &QTabBar::currentChanged, this, &FrmCust_admin::onTabChanged);
  connect(m_timer, &QTimer::timeout, this, &FrmCust_admin::nextMarkerPicture);
  connect(m_btnRepair, &QPushButton::clicked, this, &FrmCust_admin::RepairBalances);
  connect(m_chkViewCName, &QCheckBox::toggled, this,
          [this](bool ticked) { ShowNameColumn(*spList(), ticked); });
}

int FrmCust_admin::selectedSide() const { return m_tabs->currentIndex(); }

void FrmCust_admin::layoutList() {
  const int m = TwipsToPx(kMargin);
  // The tabs take their own height at the top margin and the grid the rest below; qMax keeps both
  // at zero size when the panel is smaller than the margins.
  const int w = qMax(0, pnlList()->width() - 2 * m);
  const int tabHeight = m_tabs->sizeHint().height();
  m_tabs->setGeometry(m, m, w, tabHeight);
  spList()->setGeometry(m, m + tabHeight, w, qMax(0, pnlList()->height() - 2 * m - tabHeight));
  placeMarker();
}

void FrmCust_admin::placeMarker() {
  const QWidget* room = m_tabs->tabButton(m_tabs->currentIndex(), QTabBar::LeftSide);
  // No placeholder exists when there is no current tab (index -1); raise keeps the marker above
  // the placeholder it covers.
  if (!room) return;
  m_picArrow->move(room->pos());
  m_picArrow->raise();
}

void FrmCust_admin::nextMarkerPicture() {
  // Cycles 1, 2, 3, 1: from 3 the remainder is 0 and one is added; the picture shown is the one at
  // m_picture − 1.
  m_picture = m_picture % int(m_pictures.size()) + 1;
  m_picArrow->setPixmap(m_pictures[size_t(m_picture - 1)]);
}

void FrmCust_admin::onTabChanged() {
  placeMarker();
  // While hidden the list is not queried and the timer is not started; starting it again restarts
  // its interval.
  if (!isVisible()) return;
  m_timer->start();
  // The search stays; the tab decides the side.
  Refresh_Sheet();
}

void FrmCust_admin::eachListRow(const ListSearch& search, const RowLimit& limit,
                                const GridRowSink& each) {
  CustomerLists::eachListRow(selectedSide(), search, limit, each);
}

void FrmCust_admin::ShowRecCount() {
  const CustomerLists::SideCounts counts = CustomerLists::countBySide();
  for (int side = kSupplier; side <= kBothSides; ++side)
    m_tabs->setTabText(side, CustomerLists::tabCaption(side, counts.side[size_t(side)]));
  lblRecCount()->setText(QString::number(counts.total));
}

QVariant FrmCust_admin::editorPreset(int mode) const {
  // A new customer starts on the tab's side; a change shows its own.
  return mode == MasterEditForm::kModeNew ? selectedSide() : kSupplier;
}

QString FrmCust_admin::printSubtitle() const {
  return QStringLiteral("( ") + m_tabs->tabText(m_tabs->currentIndex()) + QStringLiteral(" )");
}

void FrmCust_admin::SyncUpdateCust(QWidget* Frm, int eUpdateMode) {
  const auto* editor = qobject_cast<const FrmCust_save*>(Frm);
  if (!editor) return;
  const int side = editor->tradeSide();
  // A customer whose saved side is not the tab's: a changed one is taken off the grid, an added
  // one is never shown, and only the counts are refreshed.
  if (side != selectedSide()) {
    if (eUpdateMode == MasterEditForm::kModeEdit) DeleteGridRow(*spList(), -2, false, true);
    ShowRecCount();
    return;
  }
  // Otherwise the row is built for this tab's side, so its balance column shows that side's
  // balance, and goes to syncRow with the editor's mode.
  syncRow(CustomerLists::listRow(editor->record(), editor->chargeName(), side), eUpdateMode);
}

void FrmCust_admin::RepairBalances() {
  if (MsgYesNo(repairQuestionText(), QString(), false) != vbYes) return;
  CustomerStore::RepairResult result;
  {
    // The progress window exists only once begin has given the count, so step does nothing before
    // it; the inner block closes it before any message box.
    std::optional<ProgressScope> progress;
    result = CustomerStore::RepairOpeningBalances(
        {[&](int count) { progress.emplace(QStringLiteral("기초잔액 복구중..."), count); },
         [&] {
           if (progress) progress->inc();
         }});
  }
  // A failure has already shown its error box inside the store.
  if (!result.ok) return;
  if (result.found == 0)
    MsgInfo(QStringLiteral("모든 거래처의 잔액이 정상입니다."));
  else
    MsgInfo(QString::number(result.written) + QStringLiteral("건의 잔액이 복구되었습니다."));
}

void FrmCust_admin::showEvent(QShowEvent* event) {
  MasterListForm::showEvent(event);
  // Only the first showing starts the blink; m_picture 0 makes the first tick show the picture the
  // constructor already set.
  if (m_started) return;
  m_started = true;
  m_picture = 0;
  placeMarker();
  m_timer->start();
}

bool FrmCust_admin::queryUnload() {
  m_timer->stop();
  return MasterListForm::queryUnload();
}
