/*
 * Builds the three-page settings dialog, its OK, Cancel and Apply buttons, and the change marks
 * that decide what gets stored. The constructor builds every page, which fills the member
 * controls. bindSettings then pairs those controls with their settings, and DispOptions fills them
 * from the stores, so the pages must exist first. A user action on a control calls MarkChanged on
 * a holder widget (a group frame or the box itself), which sets its "Tag" property to "Y" and
 * enables Apply. takeMark reads and clears that mark when storeGroup stores the group. An enabled
 * Apply button therefore also serves as the dialog's unsaved-changes flag, read by OK and
 * queryUnload.
 */
#include "shell/frmOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ui/form_look.h"
#include "core/messages.h"
#include "platform/interaction.h"

namespace {

// Greys the text through the label's own palette, so only this note changes colour; the parent
// owns and deletes the label.
QLabel* noteLabel(const QString& text, QWidget* parent) {
  auto* note = new QLabel(text, parent);
  QPalette pal = note->palette();
  pal.setColor(QPalette::WindowText, QColor(90, 90, 90));
  note->setPalette(pal);
  return note;
}

}  // namespace

frmOptions::frmOptions(QWidget* parent) : DialogBase(QStringLiteral("frmOptions"), parent) {
  setWindowTitle(QStringLiteral("환경설정"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("tbsOptions"));
  // The pages are built in tab order, and each build stores its page in m_pages at its tab index;
  // pageChanged relies on that index.
  m_tabs->addTab(buildGeneralPage(), QStringLiteral("  일  반  "));
  m_tabs->addTab(buildSlipPage(), QStringLiteral("  전  표  "));
  m_tabs->addTab(buildHardwarePage(), QStringLiteral("하드웨어"));
  // Connected only after all three tabs exist: adding the first tab makes it current, and
  // pageChanged, which touches all three pages, would otherwise run while the later pages are
  // still null.
  connect(m_tabs, &QTabWidget::currentChanged, this, &frmOptions::pageChanged);

  m_btnOK = new QPushButton(QStringLiteral("확인 &O   "), this);
  m_btnOK->setObjectName(QStringLiteral("btnOK"));
  m_btnCancel = new QPushButton(QStringLiteral("취소 &C   "), this);
  m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
  m_btnApply = new QPushButton(QStringLiteral("적용 &A   "), this);
  m_btnApply->setObjectName(QStringLiteral("btnApply"));
  // With no auto-default button, pressing Enter in a field clicks neither OK nor Apply.
  for (QPushButton* b : {m_btnOK, m_btnCancel, m_btnApply}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
  }
  connect(m_btnApply, &QPushButton::clicked, this, &frmOptions::ApplyOptions);
  // ApplyOptions disables Apply only when everything was stored. If it stops at a product-kind
  // side, Apply stays enabled and accept is skipped. With nothing changed, Apply is already
  // disabled, ApplyOptions returns at once, and the dialog closes.
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    ApplyOptions();
    // A side left without product kinds keeps the dialog open.
    if (!m_btnApply->isEnabled()) accept();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btnOK);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnApply);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized, which matches the fixed-size
  // window hint.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  SetFormLook(this, true);
  // The bindings hold the control pointers and references to the OptionGroup members, so they are
  // made after the pages. DispOptions fills the controls while the dialog is still hidden, so
  // MarkChanged ignores the fills.
  bindSettings();
  DispOptions();
}

// Each radio button's id and list position equals its caption index, and that index is the number
// bindSettings stores for the group. Button i sits at row i / columns, column i % columns; with
// six captions in three columns, index 4 lands at row 1, column 1. Reordering captions changes
// what stored numbers mean.
frmOptions::OptionGroup frmOptions::makeOptionGroup(const QString& frameName, const QString& title,
                                                    const QString& note, const QString& arrayName,
                                                    const QStringList& captions, int columns) {
  OptionGroup g;
  g.frame = new QGroupBox(title);
  g.frame->setObjectName(frameName);
  // The button group is owned by the frame and, as a QButtonGroup, exclusive by default: checking
  // one button unchecks the rest.
  g.group = new QButtonGroup(g.frame);
  auto* layout = new QVBoxLayout(g.frame);
  if (!note.isEmpty()) layout->addWidget(noteLabel(note, g.frame));
  auto* grid = new QGridLayout;
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(captions[i], g.frame);
    b->setObjectName(QStringLiteral("%1(%2)").arg(arrayName).arg(i));
    g.group->addButton(b, i);
    g.buttons << b;
    grid->addWidget(b, i / columns, i % columns);
    // The lambda captures a copy of the frame pointer, not g, because g is a local that is
    // returned by value.
    QGroupBox* frame = g.frame;
    // clicked, unlike toggled, fires only on a user click, so selectOption's setChecked leaves no
    // mark.
    connect(b, &QRadioButton::clicked, this, [this, frame] { MarkChanged(frame); });
  }
  layout->addLayout(grid);
  return g;
}

// Without markHolder, the box marks itself and is stored on its own. The product-kind boxes pass
// their side's frame instead, so that the three boxes are stored as one number.
QCheckBox* frmOptions::makeCheck(const QString& name, const QString& caption, QWidget* markHolder) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  QWidget* holder = markHolder ? markHolder : box;
  connect(box, &QCheckBox::clicked, this, [this, holder] { MarkChanged(holder); });
  return box;
}

QWidget* frmOptions::buildGeneralPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fraTabRound(0)"));
  m_pages[0] = page;

  m_fraDecNum = new QGroupBox(QStringLiteral("소수점"), page);
  m_fraDecNum->setObjectName(QStringLiteral("fraDecNum"));
  auto* dec = new QGridLayout(m_fraDecNum);
  dec->addWidget(noteLabel(QStringLiteral("- 수량, 단가의 소수점 자리수 설정"), m_fraDecNum), 0, 0,
                 1, 2);
  const QStringList decItems{QStringLiteral("적용안함(정수)"), QStringLiteral("한자리(1.0)"),
                             QStringLiteral("두자리(1.00)"), QStringLiteral("세자리(1.000)")};
  const QString decLabels[2] = {QStringLiteral("수량:"), QStringLiteral("단가:")};
  // Index 0 is quantity and 1 is unit price. The combo index equals the decimal count stored, from
  // 0 (integer) to 3. activated fires only on a user choice, not on setCurrentIndex.
  for (int i = 0; i < 2; ++i) {
    m_cmbDecNum[i] = new QComboBox(m_fraDecNum);
    m_cmbDecNum[i]->setObjectName(QStringLiteral("cmbDecNum(%1)").arg(i));
    m_cmbDecNum[i]->addItems(decItems);
    dec->addWidget(new QLabel(decLabels[i], m_fraDecNum), i + 1, 0);
    dec->addWidget(m_cmbDecNum[i], i + 1, 1);
    connect(m_cmbDecNum[i], &QComboBox::activated, this, [this] { MarkChanged(m_fraDecNum); });
  }

  m_optTaxCalcType =
      makeOptionGroup(QStringLiteral("fraTaxCalcType"), QStringLiteral("부가세"),
                      QStringLiteral("- 부가세 별도의 계산시 소수점 이하 금액의 처리에 대한 설정"),
                      QStringLiteral("optTaxCalcType"),
                      {QStringLiteral("버림(절하)"), QStringLiteral("반올림(사사오입)"),
                       QStringLiteral("올림(절상)")},
                      3);
  m_optSpecPri =
      makeOptionGroup(QStringLiteral("fraSpecPri"), QStringLiteral("특별단가"),
                      QStringLiteral("- 거래처마다 상품별로 단가를 적용할 지에 대한 설정"),
                      QStringLiteral("OptSpecPri"),
                      {QStringLiteral("특별단가 사용안함"), QStringLiteral("특별단가 사용함")}, 2);
  m_optSpecDC =
      makeOptionGroup(QStringLiteral("fraSpecDC"), QStringLiteral("특별DC(할인)"),
                      QStringLiteral("- 거래처마다 상품별로 할인을 적용할지에 대한 설정"),
                      QStringLiteral("OptSpecDC"),
                      {QStringLiteral("특별DC 사용안함"), QStringLiteral("특별DC 사용함")}, 2);
  // Its captions run in a different order from the VAT group, so equal stored numbers in the two
  // groups do not mean the same rounding.
  m_optMPriCalcType =
      makeOptionGroup(QStringLiteral("fraMPriCalcType"), QStringLiteral("다중단가"),
                      QStringLiteral("- 다중단가 계산시 금액 원단위 처리에 대한 설정"),
                      QStringLiteral("optMPriCalcType"),
                      {QStringLiteral("그대로 적용"), QStringLiteral("반올림(사사오입)"),
                       QStringLiteral("올림(절상)"), QStringLiteral("버림(절하)")},
                      2);
  m_optStartForm = makeOptionGroup(
      QStringLiteral("fraStartForm"), QStringLiteral("시작화면"),
      QStringLiteral("- 프로그램 시작시 띄울 화면 선택"), QStringLiteral("optStartForm"),
      {QStringLiteral("없음"), QStringLiteral("매입전표"), QStringLiteral("매출전표"),
       QStringLiteral("입금전표"), QStringLiteral("출금전표"), QStringLiteral("POS")},
      3);

  auto* admin = new QGroupBox(QStringLiteral("기능제한"), page);
  admin->setObjectName(QStringLiteral("fraAdminAllow"));
  auto* adminLayout = new QVBoxLayout(admin);
  adminLayout->addWidget(
      noteLabel(QStringLiteral("- 관리자란 로그인시 [ADMIN] ID로 들어온 경우입니다."), admin));
  // Each admin box marks itself, and ApplyOptions stores each one as its own setting.
  m_chkAdminAllow[0] = makeCheck(
      QStringLiteral("chkAdminAllow(0)"),
      QStringLiteral(
          "관리자만 기 등록된 매출의 단가,수량등을 수정 및 삭제 허용(단, 명세표 발행분에 한함)"));
  m_chkAdminAllow[1] = makeCheck(
      QStringLiteral("chkAdminAllow(1)"),
      QStringLiteral("관리자일 경우 거래중지 업체에 매출처리 허용(한도금액 초과시도 포함)"));
  adminLayout->addWidget(m_chkAdminAllow[0]);
  adminLayout->addWidget(m_chkAdminAllow[1]);

  auto* etc = new QGroupBox(QStringLiteral("기타"), page);
  etc->setObjectName(QStringLiteral("fraEtc"));
  auto* etcLayout = new QVBoxLayout(etc);
  m_chkBoxUse = makeCheck(QStringLiteral("chkBoxUse"),
                          QStringLiteral("박스, 낱개 관리 (전표 및 명세표에 박스칸 추가)"));
  m_chkBoxInput =
      makeCheck(QStringLiteral("chkBoxInput"),
                QStringLiteral("박스와 낱개수를 전표에 직접입력(기본은 자동계산방식입니다.)"));
  m_chkEditLog = makeCheck(QStringLiteral("chkEditLog"),
                           QStringLiteral("[매출전표] 수정 및 삭제시 기록 남기기"));
  m_chkPreProduct =
      makeCheck(QStringLiteral("chkPreProduct"),
                QStringLiteral("상품검색시 해당 거래처에 이전 거래상품을 표시(검색속도 저하)"));
  m_chkPreBPrice = makeCheck(QStringLiteral("chkPreBPrice"),
                             QStringLiteral("상품검색시 매입가 변동 표시(검색속도 저하)"));
  m_chkPreSPrice =
      makeCheck(QStringLiteral("chkPreSPrice"),
                QStringLiteral("거래명세서 부가세란에 매출가 변동표시(인쇄속도 저하)"));
  // toggled also fires on programmatic changes, which keeps box input enabled only while box use
  // is checked. setChecked with an unchanged state emits nothing, so DispOptions also sets the
  // enabled state itself.
  connect(m_chkBoxUse, &QCheckBox::toggled, m_chkBoxInput, &QWidget::setEnabled);
  for (QCheckBox* b :
       {m_chkBoxUse, m_chkBoxInput, m_chkEditLog, m_chkPreProduct, m_chkPreBPrice, m_chkPreSPrice})
    etcLayout->addWidget(b);

  auto* grid = new QGridLayout(page);
  grid->addWidget(m_fraDecNum, 0, 0);
  grid->addWidget(m_optTaxCalcType.frame, 0, 1);
  grid->addWidget(m_optSpecPri.frame, 1, 0);
  grid->addWidget(m_optSpecDC.frame, 1, 1);
  grid->addWidget(m_optMPriCalcType.frame, 2, 0);
  grid->addWidget(m_optStartForm.frame, 2, 1);
  grid->addWidget(admin, 3, 0, 1, 2);
  grid->addWidget(etc, 4, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  // The stretch on the empty row 5 keeps the groups packed at the top.
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* frmOptions::buildSlipPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fraTabRound(1)"));
  m_pages[1] = page;

  auto* slip = new QGroupBox(QStringLiteral("매입(출) 전표"), page);
  slip->setObjectName(QStringLiteral("fraSlip"));
  auto* checks = new QVBoxLayout;
  m_chkSlipNoLock = makeCheck(QStringLiteral("chkSlipNoLock"),
                              QStringLiteral("전표 수정시 확인 메시지 띄우지 않고 바로수정"));
  m_chkShowJego =
      makeCheck(QStringLiteral("chkShowJego"),
                QStringLiteral("매입,매출전표 하단에 재고량 표시(행간이동시 속도저하)"));
  m_chkSkipQnt = makeCheck(QStringLiteral("chkSkipQnt"),
                           QStringLiteral("전표 등록시【수량】입력을 생략(수량 건너뜀)"));
  m_chkOnlyViewMine = makeCheck(QStringLiteral("chkOnlyViewMine"),
                                QStringLiteral("로그인한【유저】가 입력한【전표】만 보기"));
  m_chkCngBasicUnit[0] =
      makeCheck(QStringLiteral("chkCngBasicUnit(0)"),
                QStringLiteral("[매입전표]에서 단가 변경시 상품의【기초단가】도 변경"));
  m_chkCngBasicUnit[1] =
      makeCheck(QStringLiteral("chkCngBasicUnit(1)"),
                QStringLiteral("[매출전표]에서 단가 변경시 상품의【기초단가】도 변경"));
  // Both stock-alert boxes mark themselves, but ApplyOptions stores them together as one number:
  // first box 1 plus second box 2, so both checked stores 3.
  m_chkStockAlert[0] =
      makeCheck(QStringLiteral("chkStockAlert(0)"),
                QStringLiteral("매출전표 등록시 재고량이【적정보유량】미만이 될 경우 알림"));
  m_chkStockAlert[1] = makeCheck(QStringLiteral("chkStockAlert(1)"),
                                 QStringLiteral("매출전표 등록시 재고가 없을 경우 알림"));
  m_chkDelCarUse = makeCheck(QStringLiteral("chkDelCarUse"),
                             QStringLiteral("매입, 매출전표에서 【운행차량】 관리(적용시 전표에 "
                                            "운행차량과 운임단가 칸이 생깁니다.)"));
  for (QCheckBox* b :
       {m_chkSlipNoLock, m_chkShowJego, m_chkSkipQnt, m_chkOnlyViewMine, m_chkCngBasicUnit[0],
        m_chkCngBasicUnit[1], m_chkStockAlert[0], m_chkStockAlert[1], m_chkDelCarUse})
    checks->addWidget(b);

  // An empty note adds no note label to the group.
  m_optAutoMvCol = makeOptionGroup(
      QStringLiteral("fraAutoMvCol"),
      QStringLiteral("수량에서 엔터친 경우 다음으로 이동할 커서 위치 설정"), QString(),
      QStringLiteral("optAutoMvCol"),
      {QStringLiteral("단가"), QStringLiteral("다음줄"), QStringLiteral("할인금액")}, 3);
  m_optPriceType = makeOptionGroup(
      QStringLiteral("fraPriceType"), QStringLiteral("단가칸 입력 값"), QString(),
      QStringLiteral("OptPriceType"),
      {QStringLiteral("금액 입력"), QStringLiteral("퍼센트(%)로 입력(자동으로 금액 환산)")}, 1);
  m_optDCType = makeOptionGroup(
      QStringLiteral("fraDCType"), QStringLiteral("DC칸 입력 값"), QString(),
      QStringLiteral("OptDCType"),
      {QStringLiteral("금액 입력"), QStringLiteral("퍼센트(%)로 입력(자동으로 금액 환산)")}, 1);
  m_optDCBatch =
      makeOptionGroup(QStringLiteral("fraDCBatch"),
                      QStringLiteral("일괄DC표기법(업체별일괄DC, 대분류별DC등에 해당)"), QString(),
                      QStringLiteral("OptDCBatch"),
                      {QStringLiteral("D/C란에 적용"), QStringLiteral("단가란에 적용")}, 2);

  const QString kindTitles[2] = {QStringLiteral("매입 가능 품목"),
                                 QStringLiteral("매출 가능 품목")};
  const QString kindFrames[2] = {QStringLiteral("fraFilterPType"),
                                 QStringLiteral("fraFilterPType2")};
  const QString kindArrays[2] = {QStringLiteral("chkFilterPType"),
                                 QStringLiteral("chkFilterPType2")};
  const QString kindCaptions[3] = {QStringLiteral("완제품"), QStringLiteral("반제품"),
                                   QStringLiteral("원재료")};
  // Side 0 is purchase and side 1 is sale. Box k of a side stands for bit 2 to the power k, so
  // checking the first and third boxes stores 1 + 4 = 5. A side whose bits come to 0 is refused by
  // ApplyOptions.
  for (int side = 0; side < 2; ++side) {
    m_fraFilterPType[side] = new QGroupBox(kindTitles[side], slip);
    m_fraFilterPType[side]->setObjectName(kindFrames[side]);
    auto* row = new QHBoxLayout(m_fraFilterPType[side]);
    for (int k = 0; k < 3; ++k) {
      QCheckBox* box = makeCheck(QStringLiteral("%1(%2)").arg(kindArrays[side]).arg(k),
                                 kindCaptions[k], m_fraFilterPType[side]);
      m_chkFilterPType[side] << box;
      row->addWidget(box);
    }
    row->addStretch(1);
  }

  auto* groups = new QGridLayout;
  groups->addWidget(m_optAutoMvCol.frame, 0, 0);
  groups->addWidget(m_optDCBatch.frame, 0, 1);
  groups->addWidget(m_optPriceType.frame, 1, 0);
  groups->addWidget(m_optDCType.frame, 1, 1);
  groups->addWidget(m_fraFilterPType[0], 2, 0);
  groups->addWidget(m_fraFilterPType[1], 2, 1);
  groups->setColumnStretch(0, 1);
  groups->setColumnStretch(1, 1);

  auto* slipLayout = new QVBoxLayout(slip);
  slipLayout->addLayout(checks);
  slipLayout->addLayout(groups);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(slip);
  layout->addStretch(1);
  return page;
}

QWidget* frmOptions::buildHardwarePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("fraTabRound(2)"));
  m_pages[2] = page;

  auto* cid = new QGroupBox(QStringLiteral("CID(발신번호)"), page);
  cid->setObjectName(QStringLiteral("fraCID"));
  auto* grid = new QGridLayout(cid);
  const QString labels[2] = {QStringLiteral("- 사용포트1"), QStringLiteral("- 사용포트2")};
  // Serial-port numbers; "0" means no device.
  const QRegularExpression digits(QStringLiteral("[0-9]{0,3}"));
  for (int i = 0; i < 2; ++i) {
    m_txtCIDPortNo[i] = new QLineEdit(cid);
    m_txtCIDPortNo[i]->setObjectName(QStringLiteral("txtCIDPortNo(%1)").arg(i));
    // The line edit owns and deletes its validator.
    m_txtCIDPortNo[i]->setValidator(new QRegularExpressionValidator(digits, m_txtCIDPortNo[i]));
    m_txtCIDPortNo[i]->setMaximumWidth(80);
    grid->addWidget(new QLabel(labels[i], cid), i, 0);
    grid->addWidget(m_txtCIDPortNo[i], i, 1);
    QLineEdit* box = m_txtCIDPortNo[i];
    // textChanged also fires on setText from DispOptions, but MarkChanged ignores it while hidden,
    // and DispOptions clears every mark afterwards in any case.
    connect(box, &QLineEdit::textChanged, this, [this, box] { MarkChanged(box); });
  }
  grid->addWidget(noteLabel(QStringLiteral("※포트번호가 0일 경우, 장치사용 안함"), cid), 2, 0, 1,
                  3);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(cid);
  layout->addStretch(1);
  return page;
}

void frmOptions::selectOption(OptionGroup& group, int index) {
  // Inside the range, checking the button is enough, because the exclusive group unchecks the one
  // checked before.
  if (index >= 0 && index < group.buttons.size()) {
    group.buttons[index]->setChecked(true);
    return;
  }
  // A value outside the group (a hand-edited store) selects no button.
  group.group->setExclusive(false);
  for (QRadioButton* b : group.buttons) b->setChecked(false);
  group.group->setExclusive(true);
}

// A null holder is ignored, and so is every call while the dialog is hidden, as during
// construction.
void frmOptions::MarkChanged(QWidget* holder) {
  // Values set while the dialog loads are no change of the user's.
  if (!holder || !isVisible()) return;
  // The mark lives in a dynamic "Tag" property; storeGroup reads and clears it through takeMark,
  // and DispOptions clears it on every widget that has one.
  holder->setProperty("Tag", QStringLiteral("Y"));
  m_btnApply->setEnabled(true);
}

bool frmOptions::takeMark(QWidget* holder) {
  // A holder that was never marked has no property, which reads as an empty string and returns
  // false. Only a set mark is consumed, so the call also clears it.
  if (holder->property("Tag").toString() != QLatin1String("Y")) return false;
  holder->setProperty("Tag", QString());
  return true;
}

// DispOptions calls this directly, because setCurrentIndex(0) emits nothing when tab 0 is already
// current.
void frmOptions::pageChanged(int index) {
  // Keyboard focus must not wander onto a page that is not in view.
  for (int i = 0; i < 3; ++i) m_pages[i]->setEnabled(i == index);
}

// An enabled Apply means marks are still unstored. The dialog may close without asking only when
// nothing is pending; otherwise it closes only when the user answers yes.
bool frmOptions::queryUnload() {
  if (!m_btnApply->isEnabled()) return true;
  return MsgYesNo(QStringLiteral("변경된 내용이 저장되지 않았습니다. 정말 닫으시겠습니까?"),
                  QString(), false) == vbYes;
}
