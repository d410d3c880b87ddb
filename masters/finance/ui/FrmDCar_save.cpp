/*
 * Builds and runs the vehicle editor on MasterEditForm. No field holds the code, so it lives in
 * m_nCode: DispRec sets it on load, SaveRec sets it after a successful save, and VehicleRowOf
 * reads it when a list or picker rebuilds its row. The window has a main panel and a detail panel,
 * and applyDetail switches between short and full height while enabling or disabling every detail
 * input. That choice is stored in a setting only by a click while the window is visible. A label
 * over the resident-number field shows a masked form of it, refreshed by an event filter and by
 * the field's Change signal.
 */
#include "masters/finance/ui/FrmDCar_save.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/settings_table.h"
#include "masters/finance/delcar_store.h"

namespace {

// Two columns of label and field, in twips.
constexpr int kWidth = 7560;
constexpr int kDCarLeft = 90;
// Left of the right-hand column: 90 + 1050 + 30 + 2580 = 3750, plus 90 twips of space.
constexpr int kDCarRight = 3840;
constexpr int kDCarLabel = 1050;
constexpr int kDCarField = 2580;
constexpr int kMainRows[] = {120, 495, 870};
constexpr int kCommandsTop = 1290;
// The main panel ends 60 twips above this point. The collapsed window ends 20 twips above it,
// making it 1720 twips high.
constexpr int kDetailTop = 1740;
constexpr int kFullHeight = 5400;
// Detail rows, in the window's twips.
constexpr int kInner = 210;  // a field's left inside a section
// Rows 0 to 3 belong to the driver section, row 4 to the car section and rows 5 and 6 to the
// business section. Each section's box starts 270 twips above its first row.
constexpr int kDCarRows[] = {2040, 2415, 2790, 3165, 3840, 4560, 4935};

}  // namespace

FrmDCar_save::FrmDCar_save(QWidget* parent)
    : MasterEditForm({.name = QString::fromLatin1(kDCarForm),
                      .designCaption = QStringLiteral("운행차량 추가, 수정"),
                      .entity = QStringLiteral("운행차량"),
                      .callback = QStringLiteral("SyncUpdateDCar"),
                      .clientWidth = kWidth,
                      .clientHeight = kFullHeight,
                      .codeField = -1,
                      .nameField = kCarNo,
                      .paramField = kCarNo},
                     parent),
      m_pnlMain(new QFrame(this)),
      m_pnlDtl(new QFrame(this)),
      m_btnDetail(new CommandButton(QStringLiteral("btnDetail"), QStringLiteral("상세정보 보기"),
                                    this, 0, 0, 1500, 375)),
      m_lblJuminMask(nullptr) {
  m_pnlMain->setObjectName(QStringLiteral("pnlMain"));
  m_pnlMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // 1680 twips high (kDetailTop - 60), so the main panel ends above the detail panel.
  m_pnlMain->setGeometry(0, 0, TwipsToPx(kWidth), TwipsToPx(kDetailTop - 60));
  m_pnlDtl->setObjectName(QStringLiteral("pnlDtl"));
  m_pnlDtl->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The detail panel takes the rest: 5400 - 1740 = 3660 twips.
  m_pnlDtl->setGeometry(0, TwipsToPx(kDetailTop), TwipsToPx(kWidth),
                        TwipsToPx(kFullHeight - kDetailTop));

  // In the tab order: car number, fare, driver, memo, telephones.
  // clang-format off
  addFields({
      {kCarNo,     0, QStringLiteral("*차량번호"), kDCarLeft,  kMainRows[0], kDCarLabel, kDCarField},
      {kCarFare,   1, QStringLiteral(" 운임단가"), kDCarRight, kMainRows[0], kDCarLabel, kDCarField},
      {kCarDriver, 2, QStringLiteral(" 운전자명"), kDCarLeft,  kMainRows[1], kDCarLabel, kDCarField},
      {kCarMemo,   4, QStringLiteral(" 메    모"), kDCarLeft,  kMainRows[2], kDCarLabel, kDCarField},
      {kCarTel1,   3, QStringLiteral(" 전화번호"), kDCarRight, kMainRows[1], kDCarLabel, kDCarField},
      {kCarTel2,  -1, QString(),                  kDCarRight, kMainRows[2], kDCarLabel, kDCarField},
  });
  // clang-format on
  buildDetail();
  // placeCommands moves lblRequired, which it finds with findChild, only if that label exists.
  placeCommands();
  // The panels stand behind what they hold.
  m_pnlDtl->lower();
  // Lowering the main panel last puts it at the bottom of the stack, beneath the detail panel and
  // the section boxes that buildDetail lowered earlier.
  m_pnlMain->lower();
  // Runs after buildDetail, so the store's field rules also reach the detail fields.
  applyFieldRules(DelCarStore::fields());
  setUpAddress(kCarZip, kCarAddr1, kCarAddr2, kCarBizNo);
  // The zip-code button joins the detail inputs so applyDetail enables and disables it with them.
  m_detailInputs << btnZipcode();
  m_btnDetail->setCheckable(true);
  connect(m_btnDetail, &QPushButton::clicked, this, &FrmDCar_save::onDetailClicked);
  loadForm();
  // After loadForm, the detail button is set to follow the close button in the tab order.
  setTabOrder(btnClose(), m_btnDetail);

  // The state of the last opening, applied without being stored again.
  const bool shown = ReadSettingNumber(Setting::DelCarDetail) == 1;
  // setChecked does not emit clicked, so onDetailClicked does not run and no setting is written.
  // applyDetail is therefore called directly.
  m_btnDetail->setChecked(shown);
  applyDetail(shown);
}

void FrmDCar_save::buildDetail() {
  struct Section {
    const char* name;
    const char* title;
    int top;
    int height;
  };
  // Example: the driver box starts at 2040 - 270 = 1770 twips and is 1830 high, so it ends at
  // 3600, above the car row's box at 3840 - 270 = 3570.
  const Section sections[] = {{"fraDriver", "운전자 인적사항", kDCarRows[0] - 270, 1830},
                              {"fraCar", "차 량 정 보", kDCarRows[4] - 270, 660},
                              {"fraBusiness", "사업자 정보", kDCarRows[5] - 270, 1035}};
  for (const Section& s : sections) {
    auto* box = new QGroupBox(QString::fromUtf8(s.title), this);
    box->setObjectName(QLatin1String(s.name));
    box->setGeometry(TwipsToPx(kDCarLeft), TwipsToPx(s.top), TwipsToPx(kWidth - 2 * kDCarLeft),
                     TwipsToPx(s.height));
    // Each box is lowered so the fields placed over its area stay on top of it.
    box->lower();
  }
  constexpr int left = kDCarLeft + kInner;
  // right and half both shift by kInner / 2 = 105. A half field in the right column therefore ends
  // at 3945 + 1050 + 30 + 2475 = 7500, the same as a main-panel field at 3840 + 1050 + 30 + 2580.
  constexpr int right = kDCarRight + kInner / 2;
  // Width of a full-row detail field: 7560 - 300 - 1050 - 30 - 90 - 210 = 5880 twips.
  constexpr int wide = kWidth - left - kDCarLabel - 30 - kDCarLeft - kInner;
  constexpr int half = kDCarField - kInner / 2;
  // clang-format off
  addFields({
      {kCarZip,     5,  QStringLiteral(" 우편번호"),  left,  kDCarRows[0], kDCarLabel, 900},
      {kCarAddr1,   6,  QStringLiteral(" 주    소"),  left,  kDCarRows[1], kDCarLabel, wide},
      {kCarAddr2,   -1, QString(),                   left,  kDCarRows[2], kDCarLabel, wide},
      {kCarJumin,   7,  QStringLiteral(" 주민등록"),  left,  kDCarRows[3], kDCarLabel, 2100},
      {kCarModel,   8,  QStringLiteral(" 차    종"),  left,  kDCarRows[4], kDCarLabel, half},
      {kCarYear,    9,  QStringLiteral(" 년    식"),  right, kDCarRows[4], kDCarLabel, half},
      {kCarCeo,     10, QStringLiteral(" 대표자명"),  left,  kDCarRows[5], kDCarLabel, half},
      {kCarBizNo,   11, QStringLiteral(" 사업자No"),  right, kDCarRows[5], kDCarLabel, half},
      {kCarBizType, 12, QStringLiteral(" 업태/종목"), left,  kDCarRows[6], kDCarLabel, half},
      {kCarBizItem, -1, QString(),                   right, kDCarRows[6], kDCarLabel, half},
  });
  // clang-format on
  for (int index : {kCarZip, kCarAddr1, kCarAddr2, kCarJumin, kCarModel, kCarYear, kCarCeo,
                    kCarBizNo, kCarBizType, kCarBizItem})
    m_detailInputs << htField(index);

  // The resident number shows masked while another field has the focus;
  // its text stays the stored one.
  TextField* jumin = htField(kCarJumin);
  // The mask is a child of the field, so showMask can size it from the field's own rect and it
  // moves with the field.
  m_lblJuminMask = new QLabel(jumin);
  m_lblJuminMask->setObjectName(QStringLiteral("lblJuminMask"));
  // Clicks pass through the mask to the field underneath, which takes the focus and so hides the
  // mask.
  m_lblJuminMask->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The opaque background covers the field's real text under the masked one.
  m_lblJuminMask->setAutoFillBackground(true);
  m_lblJuminMask->setIndent(2);
  // The form watches the field's events; eventFilter redraws the mask on focus, resize and enable
  // changes.
  jumin->installEventFilter(this);
  connect(jumin, &TextField::Change, this, [this] { showMask(); });
}

void FrmDCar_save::placeCommands() {
  const int top = TwipsToPx(kCommandsTop);
  const int h = TwipsToPx(375);
  // The check box keeps its natural width, and the required note is then placed 150 twips to its
  // right.
  chkContinueAdd()->setGeometry(TwipsToPx(kDCarLeft), top, chkContinueAdd()->sizeHint().width(), h);
  // Buttons fill from the right edge, 90 twips in, with 60-twip gaps: close at 6345, save at 5160
  // and detail at 3600 (ending at 5100).
  btnClose()->setGeometry(TwipsToPx(kWidth - 90 - 1125), top, TwipsToPx(1125), h);
  btnSave()->setGeometry(TwipsToPx(kWidth - 90 - 2 * 1125 - 60), top, TwipsToPx(1125), h);
  m_btnDetail->setGeometry(TwipsToPx(kWidth - 90 - 2 * 1125 - 120 - 1500), top, TwipsToPx(1500), h);
  if (auto* note = findChild<QLabel*>(QStringLiteral("lblRequired")))
    note->move(chkContinueAdd()->geometry().right() + TwipsToPx(150), top + TwipsToPx(30));
}

void FrmDCar_save::applyDetail(bool shown) {
  // Hidden gives 1720 twips, which keeps the 1680-twip main panel whole and cuts the detail panel
  // off.
  const int height = shown ? kFullHeight : kDetailTop - 20;
  // With a fixed size the user cannot drag the window open onto the disabled detail.
  setFixedSize(TwipsToPx(kWidth), TwipsToPx(height));
  m_pnlDtl->setEnabled(shown);
  // A QPointer that has turned null, because its widget is gone, is skipped.
  for (const QPointer<QWidget>& w : std::as_const(m_detailInputs))
    if (w) w->setEnabled(shown);
  // This covers every QGroupBox child of the form, the three section boxes among them.
  for (QGroupBox* box : findChildren<QGroupBox*>()) box->setEnabled(shown);
}

void FrmDCar_save::onDetailClicked(bool shown) {
  // A click that arrives before the window is shown changes the layout without storing the choice.
  if (isVisible())
    WriteSetting(Setting::DelCarDetail, shown ? QStringLiteral("1") : QStringLiteral("0"));
  applyDetail(shown);
}

QString FrmDCar_save::shownJuminNo() const {
  const TextField* jumin = htField(kCarJumin);
  // While the mask is visible this returns the masked text, otherwise the field's own text; an
  // empty field never has the mask shown.
  return m_lblJuminMask->isVisible() ? m_lblJuminMask->text() : jumin->text();
}

void FrmDCar_save::showMask() {
  TextField* jumin = htField(kCarJumin);
  // The mask shows only while the field lacks the focus and holds text.
  const bool masked = !jumin->hasFocus() && !jumin->text().isEmpty();
  m_lblJuminMask->setText(MaskedJuminNo(jumin->text()));
  m_lblJuminMask->setFont(jumin->font());
  m_lblJuminMask->setPalette(jumin->palette());
  m_lblJuminMask->setBackgroundRole(QPalette::Base);
  // Inset by 2 pixels so the field's frame stays visible around the label.
  m_lblJuminMask->setGeometry(jumin->rect().adjusted(2, 2, -2, -2));
  m_lblJuminMask->setVisible(masked);
}

bool FrmDCar_save::eventFilter(QObject* watched, QEvent* event) {
  if (watched == htField(kCarJumin)) {
    const QEvent::Type type = event->type();
    // Focus changes decide whether the mask shows, a resize redoes its geometry, and an enable
    // change refreshes the copied palette.
    if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::Resize ||
        type == QEvent::EnabledChange)
      showMask();
  }
  // Every event is still passed on to the base filter, whose answer is returned.
  return MasterEditForm::eventFilter(watched, event);
}

bool FrmDCar_save::DispRec(const QString& code) {
  DelCarRecord record;
  const qint64 number = TypedNumber(code);
  // If the load fails, m_nCode and the fields keep what they held before.
  if (!DelCarStore::load(number, record)) return false;
  m_nCode = int(number);
  showRecord(DelCarStore::fields(), record);
  return true;
}

MasterEditForm::Saved FrmDCar_save::SaveRec(bool autoCode) {
  // With no code field, the automatic-code flag has no use here. DelCarStore::save may set `code`,
  // which becomes m_nCode only when the save succeeds.
  Q_UNUSED(autoCode);
  auto record = fieldRecord<DelCarRecord>();
  qint64 code = m_nCode;
  const SaveResult result = DelCarStore::save(record, EditorMode(mode()), code);
  if (result.ok) {
    m_nCode = int(code);
    showRecord(DelCarStore::fields(), record);
  }
  return {result.ok, result.focusField, result.addedRec};
}

std::function<QStringList(const MasterEditForm&)> VehicleRowOf(
    QStringList (*row)(const DelCarRecord&, qint64)) {
  // When the editor is not an FrmDCar_save, the row is built with code 0.
  return [row](const MasterEditForm& editor) {
    const auto* car = qobject_cast<const FrmDCar_save*>(&editor);
    return row(editor.fieldRecord<DelCarRecord>(), car ? car->m_nCode : 0);
  };
}
