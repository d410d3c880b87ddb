/*
 * Builds the dispatch list window: its search strip above the grid, its command buttons and
 * function keys. It also turns the strip's choices into a SampleFilter for the listing. The
 * dispatch-type combo has an "all" entry. Choosing a type lists at once, while the period and the
 * find boxes wait for the query command. "..." opens the editor of the `saletype` rows above 1;
 * the combo is then refilled and the grid listed again. The first listing happens when the window
 * is first shown.
 */
#include "slips/samples/ui/FrmSlip_samp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "common/ui/strip_builder.h"
#include "masterdata/ui/frmCommSprEdit.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

FrmSlip_samp::FrmSlip_samp(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmSlip_samp"),
                  .caption = QStringLiteral("샘플출고"),
                  .topTwips = 900,
                  .print = {.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}}},
                 parent),
      m_cboSaleType(new CodeCombo(QStringLiteral("cboSaleType"), pnlTop())),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_fbProd(new ucFindBox(QStringLiteral("fbProd"), pnlTop())),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())) {
  addListGrid();
  buildTop();
  SetFormLook(this, true);

  // The period starts as the current month. New rows get today's date until one is typed.
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_rememberedDate = Seam().today().toString(Qt::ISODate);
  m_fbCust->setText(QString());
  m_fbProd->setText(QString());
  m_fbCust->setFilterVal(QStringLiteral("1"));
  // fillTypes blocks signals, so filling the combo here does not start a listing.
  fillTypes();
  InitSheet();
  restoreLayout();

  addKey(QKeySequence(Qt::Key_F3), [this] { focusPeriod(); });
  addKey(QKeySequence(Qt::Key_F4), [this] { RecDelete(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
}

void FrmSlip_samp::buildTop() {
  const int fieldHeight = StripFieldHeight();
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  m_cboSaleType->setFixedWidth(TwipsToPx(1800));
  for (ucFindBox* box : {m_fbCust, m_fbProd}) {
    box->setCodeShow(false);
    box->setAutoTab(false);
    box->setFixedHeight(fieldHeight);
  }
  m_fbCust->setFindType(FindCustomer);
  m_fbProd->setFindType(FindProduct);
  m_fbCust->setFixedWidth(TwipsToPx(2600));
  m_fbProd->setFixedWidth(TwipsToPx(2600));

  // Created at a nominal size, then sized to the strip's field height so it lines up with the
  // combo beside it.
  auto* btnType =
      new CommandButton(QStringLiteral("btnType"), QStringLiteral("..."), pnlTop(), 0, 0, 360, 300);
  btnType->setFixedSize(TwipsToPx(360), fieldHeight);
  connect(btnType, &QPushButton::clicked, this, &FrmSlip_samp::EditTypes);

  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.fields({{QStringLiteral("기간:"), m_hmDate},
              {QStringLiteral("출고구분:"), m_cboSaleType},
              {QString(), btnType},
              {QStringLiteral("거래처:"), m_fbCust},
              {QStringLiteral("상품:"), m_fbProd}})
      .stretch();
  top.commands().stretch().buttons(this, {{"btnQuery", "조회 F5", &FrmSlip_samp::Refresh_Sheet},
                                          {"btnPrint", "인쇄 F7", &FrmSlip_samp::PrintList},
                                          {"btnExcel", "엑셀 F8", &FrmSlip_samp::ExportList},
                                          {"btnRecDel", "삭제 F4", &FrmSlip_samp::RecDelete},
                                          {"btnClose", "닫기 &C", &FrmSlip_samp::closeWindow}});
  top.place();

  // A chosen type lists at once; the period and the find boxes wait for
  // the query.
  connect(m_cboSaleType, &QComboBox::currentIndexChanged, this, [this] {
    // Guards against refills and changes while hidden; the first listing comes from firstShown.
    if (isVisible()) Refresh_Sheet();
  });
}

void FrmSlip_samp::fillTypes() {
  // The refill must not fire currentIndexChanged. Callers that want a listing start one
  // themselves.
  const QSignalBlocker quiet(m_cboSaleType);
  m_cboSaleType->fill(FillSaleTypeCombo(true, 0));
}

void FrmSlip_samp::EditTypes() {
  {
    // Scoped so the editor is destroyed before the combo is refilled.
    frmCommSprEdit editor(this);
    // Limits the editor to codes above 1, the dispatch types; code 1 is the ordinary sale.
    editor.SetFormMode(QStringLiteral("출고구분"), QStringLiteral("saletype"),
                       QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("code > 1"));
    ShowModal(&editor);
  }
  // Back on "전체", listed again with the names as they are now.
  fillTypes();
  if (isVisible()) Refresh_Sheet();
}

SampleFilter FrmSlip_samp::filter() const {
  SampleFilter f;
  f.startDate = m_hmDate->startDate();
  f.endDate = m_hmDate->endDate();
  // Index 0 is the "all" entry, and -1 means nothing chosen; both give 0, which means every
  // dispatch type.
  f.tcode = m_cboSaleType->currentIndex() < 1 ? 0 : m_cboSaleType->code().toInt();
  // An empty code from a find box means any customer or any product.
  f.ccode = m_fbCust->code();
  f.pcode = m_fbProd->code();
  return f;
}

void FrmSlip_samp::focusPeriod() { m_hmDate->startField()->setFocus(Qt::ShortcutFocusReason); }

void FrmSlip_samp::focusGrid() { spList()->setFocus(Qt::OtherFocusReason); }

// Lists the dispatches once the window is shown, so the restored layout and the strip's values are
// in place.
void FrmSlip_samp::firstShown() { Refresh_Sheet(); }
