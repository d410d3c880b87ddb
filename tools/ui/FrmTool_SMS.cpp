/*
 * Lists customers' phone numbers that meet one chosen condition and passes the ticked rows to the
 * sending routine. In the top strip the user chooses the side, the kinds of number and one of five
 * conditions, each with its own input. readFilter turns these choices into a PhoneListFilter, and
 * Refresh_Sheet passes it, with the PhoneKinds from the check boxes, to ReadPhoneList to fill the
 * grid. TickList keeps the ticks, keyed by the name column, with its count in m_ticksRow, and
 * listed() follows every refill or emptying. Changing the side or the condition empties the list,
 * so ticks never stay from an earlier query.
 */
#include "tools/ui/FrmTool_SMS.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/DateField.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "common/ui/strip_builder.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/sms_link.h"

using sheet::Range;

namespace {

// Column 2 is TickList's key, and the header and alignment of column 4 follow the chosen
// condition.
enum : int {
  kSmsColTick = 1,
  kSmsColName,
  kSmsColNumbers,
  kSmsColValue,
  kSmsColCount = kSmsColValue
};

constexpr sheet::Rgb kSmsTickedRow = sheet::rgb(254, 254, 186);
constexpr int kSmsCaptionTwips = 900;  // the captions before the rows of options

// The fourth column of each condition: its header and alignment.
struct ValueColumn {
  const char* header;
  Qt::Alignment alignment;
};
// clang-format off
const ValueColumn kSmsValueColumns[] = {
    {"비 고",      Qt::AlignLeft | Qt::AlignVCenter},
    {"미수금",     Qt::AlignRight | Qt::AlignVCenter},
    {"기념일",     Qt::AlignCenter},
    {"최종거래일", Qt::AlignCenter},
    {"비 고",      Qt::AlignLeft | Qt::AlignVCenter},
};
// clang-format on

// A row of the top strip, laid out across by its own StripBuilder.
QWidget* smsStripRow(QWidget* strip, QVBoxLayout* rows) {
  auto* row = new QWidget(strip);
  row->setFixedHeight(StripFieldHeight());
  rows->addWidget(row);
  return row;
}

}  // namespace

FrmTool_SMS::FrmTool_SMS(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmTool_SMS"),
                  .caption = QStringLiteral("문자, 음성, 팩스 전송"),
                  .widthTwips = 6765,
                  .heightTwips = 9165,
                  .topTwips = 2900,
                  .bottom = Bottom::UnderTop,
                  .layout = Layout::None,
                  .gridMenu = false},
                 parent) {
  // The order matters: buildTop creates m_ticksRow and addListGrid creates spList, and both are
  // needed to build TickList. buildBottom and designGrid then use m_ticks.
  buildTop();
  addListGrid();
  m_ticks =
      new TickList(*spList(), m_ticksRow, {.keyCol = kSmsColName, .tickedColor = kSmsTickedRow});
  buildBottom();
  designGrid();
  SetFormLook(this, true);
  restoreLayout();
  addKey(QKeySequence(Qt::Key_F5), [this] { query(); });
}

void FrmTool_SMS::buildTop() {
  QWidget* strip = pnlTop();
  auto* rows = new QVBoxLayout(strip);
  rows->setContentsMargins(0, TwipsToPx(45), 0, TwipsToPx(45));
  rows->setSpacing(TwipsToPx(45));

  QWidget* kinds = smsStripRow(strip, rows);
  // The button ids 0 and 1 equal the option indexes. GetSelOptionIdx turns the checked one into
  // filter.side and into the customer box's filter value.
  auto* sides = new QButtonGroup(this);
  const char* const sideNames[] = {"매입", "매출"};
  for (int i = 0; i <= 1; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(sideNames[i]), kinds);
    option->setObjectName(QStringLiteral("optCustType(%1)").arg(i));
    sides->addButton(option, i);
    m_optCustType << option;
  }
  m_optCustType[1]->setChecked(true);
  const char* const kindNames[] = {"핸드폰", "일반전화", "팩스"};
  for (int i = 0; i <= 2; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kindNames[i]), kinds);
    box->setObjectName(QStringLiteral("chkPhoneType(%1)").arg(i));
    m_chkPhoneType << box;
  }
  // Only mobile numbers ("핸드폰") are ticked at first.
  m_chkPhoneType[0]->setChecked(true);
  const QSize caption(TwipsToPx(kSmsCaptionTwips), StripFieldHeight());
  // All captions get the same fixed size so that the rows line up.
  auto captionPanel = [&](const char* text, QWidget* row) {
    CaptionPanel* panel = FieldCaptionPanel(QString::fromUtf8(text), row, QRect());
    panel->setFixedSize(caption);
    return panel;
  };
  StripBuilder(kinds, StripBuilder::Across)
      .add(captionPanel("거래구분", kinds))
      .add(m_optCustType[0])
      .add(m_optCustType[1])
      .gap(3)
      .add(captionPanel("번호종류", kinds))
      .add(m_chkPhoneType[0])
      .add(m_chkPhoneType[1])
      .add(m_chkPhoneType[2])
      .stretch();

  // The ids 0 to 4 are cast to PhoneCondition in readFilter.
  auto* conditions = new QButtonGroup(this);
  const char* const conditionNames[] = {"전  체:", "미수금:", "기념일:", "거래일:", "담당자:"};
  QList<QWidget*> conditionRows;
  for (int i = 0; i <= 4; ++i) {
    QWidget* row = smsStripRow(strip, rows);
    auto* option = new QRadioButton(QString::fromUtf8(conditionNames[i]), row);
    option->setObjectName(QStringLiteral("optFilter(%1)").arg(i));
    option->setFixedWidth(TwipsToPx(1000));
    conditions->addButton(option, i);
    m_optFilter << option;
    conditionRows << row;
  }
  m_optFilter[0]->setChecked(true);

  m_fbCust = new ucFindBox(QStringLiteral("fbCust"), conditionRows[0]);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setAutoTab(false);
  m_htField = new TextField(QStringLiteral("htField(0)"), conditionRows[1]);
  m_htField->setAcceptType(TextField::AcceptNumber);
  m_htField->setThousandSep(true);
  m_htField->setAlignment(Qt::AlignRight);
  m_htField->setValue(0);
  m_hmDate = new DateRange(QStringLiteral("hmDate"), conditionRows[2]);
  m_hdDate = new DateField(QStringLiteral("hdDate"), conditionRows[3]);
  m_fbUser = new ucFindBox(QStringLiteral("fbUser"), conditionRows[4]);
  m_fbUser->setFindType(FindStaff);
  m_fbUser->setCodeShow(false);
  m_fbUser->setAutoTab(false);
  QWidget* const inputs[] = {m_fbCust, m_htField, m_hmDate, m_hdDate, m_fbUser};
  const int widths[] = {3200, 1500, 3200, 1500, 2400};
  const char* const after[] = {"", "이상", "", "이후 무거래", ""};
  for (int i = 0; i <= 4; ++i) {
    inputs[i]->setFixedSize(TwipsToPx(widths[i]), StripFieldHeight());
    StripBuilder row(conditionRows[i], StripBuilder::Across);
    // Only the first row carries the "검색조건" caption. The other rows are indented by about the
    // caption's width so that their options line up under the first one.
    if (i == 0)
      row.add(captionPanel("검색조건", conditionRows[i]));
    else
      row.gap().row()->addSpacing(caption.width() - TwipsToPx(45));
    row.add(m_optFilter[i]).add(inputs[i]);
    // A trailing caption, such as "이상", is added only where its text is not empty.
    if (*after[i]) row.caption(QString::fromUtf8(after[i]));
    row.stretch();
  }

  m_ticksRow = smsStripRow(strip, rows);

  // Presets of the design's input controls: the anniversaries of this
  // month, no deal since today.
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_hdDate->setToday();
  m_fbCust->setText(QString());
  // The customer box searches only the chosen side; sideClicked resets this filter.
  m_fbCust->setFilterVal(QString::number(GetSelOptionIdx(m_optCustType)));
  m_fbUser->setText(QString());

  connect(sides, &QButtonGroup::idClicked, this, &FrmTool_SMS::sideClicked);
  connect(conditions, &QButtonGroup::idClicked, this, &FrmTool_SMS::conditionClicked);
}

void FrmTool_SMS::buildBottom() {
  // "000" is the count text shown before the first query.
  m_ticks->countLabel()->setText(QStringLiteral("000"));
  StripBuilder(m_ticksRow, StripBuilder::Across).ticks(*m_ticks, 2).stretch();

  StripBuilder(pnlBottom(), StripBuilder::Across)
      .stretch()
      .buttons(this, {{"btnQuery", "조회 F5", &FrmTool_SMS::query},
                      {"btnSend(0)", "문자전송", &FrmTool_SMS::sendMessages},
                      {"btnSend(1)", "팩스/음성", &FrmTool_SMS::sendFaxes},
                      {"btnClose", "닫기 &C", &FrmTool_SMS::closeWindow}});
}

void FrmTool_SMS::designGrid() {
  sheet::SpreadGrid& grid = *spList();
  sheet::Sheet& s = grid.sheet();
  // The grid has four columns; the header and width of column c come from columns[c - 1].
  s.setCols(kSmsColCount);
  SpreadDesignList(grid, kSmsColTick, true);
  m_ticks->designColumn();
  // clang-format off
  const std::pair<const char*, double> columns[] = {
      {"S", 3}, {"거래처명", 16.62}, {"전화번호", 16.25}, {"비고", 12.5}};
  // clang-format on
  for (int c = kSmsColTick; c <= kSmsColCount; ++c) {
    s.setHeaderText(c, QString::fromUtf8(columns[c - 1].first));
    s.setColumnWidth(c, columns[c - 1].second);
  }
}

void FrmTool_SMS::emptyList() {
  // listed() tells TickList that the rows have changed, so that its ticks and count start over.
  spList()->sheet().setRows(0);
  m_ticks->listed();
}

void FrmTool_SMS::sideClicked() {
  // A customer picked for one side does not belong to the other, so the choice is cleared and the
  // box is filtered again.
  m_fbCust->setText(QString());
  m_fbCust->setFilterVal(QString::number(GetSelOptionIdx(m_optCustType)));
  emptyList();
}

void FrmTool_SMS::conditionClicked() {
  emptyList();
  // The value column changes its header and alignment with the condition, for example a
  // right-aligned amount for "미수금".
  const ValueColumn& column = kSmsValueColumns[GetSelOptionIdx(m_optFilter)];
  sheet::Sheet& s = spList()->sheet();
  s.setHeaderText(kSmsColValue, QString::fromUtf8(column.header));
  s.setAlignment(Range::column(kSmsColValue), column.alignment);
}

// Only the input of the chosen condition is read. On bad input the function shows a message,
// focuses the field and returns false, so Refresh_Sheet leaves the list as it was.
bool FrmTool_SMS::readFilter(PhoneListFilter& filter) {
  filter.ocode = g_iOCode;
  filter.side = GetSelOptionIdx(m_optCustType);
  filter.condition = PhoneCondition(GetSelOptionIdx(m_optFilter));
  switch (filter.condition) {
    case PhoneCondition::All:
      filter.custCode = m_fbCust->code();
      break;
    case PhoneCondition::Balance: {
      // An empty optional means the text is not a number.
      const std::optional<double> amount = PhoneListAmount(m_htField->text());
      if (!amount) {
        MsgInfo(QStringLiteral("미수금 금액을 숫자로 입력하세요."));
        m_htField->setFocus(Qt::OtherFocusReason);
        return false;
      }
      filter.amount = *amount;
      break;
    }
    case PhoneCondition::Anniversary:
      // Both ends of the anniversary range are required, and likewise the deal date below.
      if (!m_hmDate->commit()) return false;
      if (m_hmDate->startDate().isEmpty() || m_hmDate->endDate().isEmpty()) {
        MsgInfo(RequiredFieldText(QStringLiteral("기념일")), RequiredTitle());
        m_hmDate->startField()->setFocus(Qt::OtherFocusReason);
        return false;
      }
      filter.annivStart = m_hmDate->startDate();
      filter.annivEnd = m_hmDate->endDate();
      break;
    case PhoneCondition::LastDeal:
      if (!m_hdDate->commit()) return false;
      if (m_hdDate->text().isEmpty()) {
        MsgInfo(RequiredFieldText(QStringLiteral("거래일")), RequiredTitle());
        m_hdDate->setFocus(Qt::OtherFocusReason);
        return false;
      }
      filter.lastDealDate = m_hdDate->text();
      break;
    case PhoneCondition::Charge:
      filter.userCode = m_fbUser->code();
      break;
  }
  return true;
}

void FrmTool_SMS::Refresh_Sheet() {
  PhoneListFilter filter;
  if (!readFilter(filter)) return;
  const PhoneKinds kinds{m_chkPhoneType[0]->isChecked(), m_chkPhoneType[1]->isChecked(),
                         m_chkPhoneType[2]->isChecked()};
  sheet::SpreadGrid& grid = *spList();
  sheet::Sheet& s = grid.sheet();
  // The rows are cleared before the read, so the old rows are gone even if the read returns
  // nothing.
  s.setRows(0);
  ShowListRead(
      this, QStringLiteral("Refresh_Sheet"), [&] { return ReadPhoneList(filter, kinds); },
      [&](const QList<PhoneListRow>& rows) {
        const sheet::Sheet::UpdateBlocker blocker(s);
        s.setRows(int(rows.size()));
        for (int r = 1; r <= int(rows.size()); ++r) {
          const PhoneListRow& row = rows[r - 1];
          s.setText(r, kSmsColName, row.name);
          s.setText(r, kSmsColNumbers, row.numbers);
          s.setText(r, kSmsColValue, row.value);
        }
      });
  // The ticks start over after every fill, and row 1's name cell becomes active when there are
  // rows.
  m_ticks->listed();
  if (s.rows() > 0) grid.setActiveCell(1, kSmsColName);
}

void FrmTool_SMS::query() {
  Refresh_Sheet();
  // The focus moves to the grid only when the query listed something.
  if (spList()->sheet().rows() > 0) spList()->setFocus(Qt::OtherFocusReason);
}

void FrmTool_SMS::send(int index) {
  QList<TelListRow> ticked;
  const sheet::Sheet& s = spList()->sheet();
  // The name and number text of each ticked row, in the order tickedRows returns them, is passed
  // with index to TransFromSpread; the grid is not changed.
  for (int row : m_ticks->tickedRows())
    ticked.append({s.text(row, kSmsColName), s.text(row, kSmsColNumbers)});
  TransFromSpread(ticked, index);
}
