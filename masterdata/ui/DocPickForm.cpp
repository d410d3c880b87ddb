/*
 * Builds the document picker: a top strip with a period range, a customer find box and three
 * buttons above a list grid. Refresh_Sheet hands the Setup's rows callback the period and customer
 * on screen and fills the grid with what it returns. search commits any half-typed dates before it
 * lists. ChooseRecord copies the key-column text of the active row into m_result and accepts, so
 * Result() is either that key or empty. F3 jumps to the period's start date, F5 searches, and
 * Enter or a double click on a row chooses it.
 */
#include "masterdata/ui/DocPickForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QShortcut>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/list_read.h"
#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Width in twips of each strip button, handed to StripButton.
constexpr int kPickButtonWidth = 1000;  // twips

}  // namespace

DocPickForm::DocPickForm(Setup setup, QWidget* parent)
    : PickDialog(setup.name, parent),
      m_setup(std::move(setup)),
      m_pnlTop(RaisedPanel(QStringLiteral("pnlTop"), this)),
      m_pnlList(RaisedPanel(QStringLiteral("pnlList"), this)),
      m_htDate(new DateRange(QStringLiteral("htDate"), m_pnlTop)),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), m_pnlTop)),
      m_spList(new sheet::SpreadGrid(m_pnlList)) {
  setWindowTitle(m_setup.caption);
  shapePicker(m_setup.clientWidth, m_setup.clientHeight, m_pnlTop, m_pnlList, m_spList);
  m_spList->setObjectName(QStringLiteral("spList"));
  fillListPanel();

  QHBoxLayout* row = StripRow(m_pnlTop);
  m_htDate->setFixedWidth(TwipsToPx(3000));
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setCodeShow(false);
  m_fbCust->setAutoTab(false);
  m_fbCust->setImeMode(ImeHangul);
  m_fbCust->setMinimumWidth(TwipsToPx(2000));
  AddStripFields(
      row, m_pnlTop,
      {{QStringLiteral("검색기간:"), m_htDate}, {QStringLiteral("거래처:"), m_fbCust, true}});
  const std::pair<const char*, const char*> captions[] = {
      {"btnFind", "검색 F5"}, {"btnSel", "선택 &S"}, {"btnClose", "닫기 &C"}};
  for (const auto& [name, caption] : captions)
    row->addWidget(
        StripButton(QLatin1String(name), QString::fromUtf8(caption), m_pnlTop, kPickButtonWidth));
  // button() finds these by object name with findChild, so the names here must be the ones given
  // in captions above.
  connect(button(QStringLiteral("btnFind")), &QPushButton::clicked, this, &DocPickForm::search);
  connect(button(QStringLiteral("btnSel")), &QPushButton::clicked, this,
          &DocPickForm::ChooseRecord);
  connect(button(QStringLiteral("btnClose")), &QPushButton::clicked, this, &QDialog::reject);

  // Loading.
  SetFormLook(this, true);
  // An empty result is what a caller reads after the dialog was closed without choosing.
  m_result.clear();
  // The period of the whole-period lists: this month so far.
  m_htDate->applyPreset(DateRange::PresetCurrentMonth);
  m_fbCust->setText(QString());
  m_fbCust->setFilterVal(m_setup.customerFilter);
  DesignMasterGrid(*m_spList, m_setup.columns);

  OnRowCommand(*m_spList, this, [this] { ChooseRecord(); });
  connect(FormKey(this, QKeySequence(Qt::Key_F3)), &QShortcut::activated, this,
          [this] { m_htDate->startField()->setFocus(Qt::ShortcutFocusReason); });
  // The search button's caption promises F5.
  connect(FormKey(this, QKeySequence(Qt::Key_F5)), &QShortcut::activated, this,
          &DocPickForm::search);
  setTabOrder(m_htDate, m_fbCust);
}

DocPickForm::~DocPickForm() = default;

CommandButton* DocPickForm::button(const QString& name) const {
  return findChild<CommandButton*>(name);
}

void DocPickForm::setCustomerFilter(const QString& filter) {
  m_setup.customerFilter = filter;
  m_fbCust->setFilterVal(filter);
  m_fbCust->setText(QString());
}

int DocPickForm::keyCol() const {
  // Example: with five columns, keyCol 0 (or any value below 1) gives column 5; keyCol 2 gives
  // column 2.
  return m_setup.keyCol > 0 ? m_setup.keyCol : int(m_setup.columns.size());
}

void DocPickForm::Refresh_Sheet() {
  ShowListRead(
      this, QStringLiteral("Refresh_Sheet"),
      [&] {
        // Without a rows callback the list is filled with an empty MasterRows.
        return m_setup.rows
                   ? m_setup.rows(m_htDate->startDate(), m_htDate->endDate(), m_fbCust->code())
                   : MasterRows();
      },
      [&](const MasterRows& rows) {
        FillMasterGrid(*m_spList, rows);
        // Only a non-empty list gets an active cell, on row 1 at the key column, so an immediate
        // Enter chooses the first document.
        if (!rows.isEmpty()) m_spList->setActiveCell(1, keyCol());
      });
}

void DocPickForm::search() {
  // Dates typed but not yet left count.
  if (!m_htDate->commit()) return;
  Refresh_Sheet();
  focusGridWithRows();
}

void DocPickForm::ChooseRecord() {
  const int row = m_spList->activeRow();
  // Rows are 1-based; 0 or a row past the sheet's end means nothing is chosen, and the dialog
  // stays open after the message.
  if (row < 1 || row > m_spList->sheet().rows()) {
    MsgInfo(QStringLiteral("리스트에서 자료를 선택하세요."));
    return;
  }
  m_result = GetCellText(*m_spList, keyCol(), row);
  accept();
}
