/*
 * Builds a fixed-size dialog, laid out in twips, with two margin fields and OK and Cancel buttons.
 * InitForm must run before the dialog is shown: it sets m_kind and fills the fields from that
 * kind's stored top and left margins. onOK parses both entries and writes them back as numbers
 * through NumberToText. The dialog closes only when both writes succeed, while Cancel rejects
 * without writing anything.
 */
#include "printing/ui/FrmPrn_margin.h"

#include <QLabel>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/text.h"
#include "printing/print_settings.h"

namespace {

// The design, in twips.
constexpr int kWidth = 3300;
constexpr int kLeft = 120;
constexpr int kRowHeight = 315;
constexpr int kNoteTop = 120;
constexpr int kFirstRow = 480;
constexpr int kRowStep = 390;
constexpr int kCaptionWidth = 1050;
// The fields start after the caption: 120 + 1050 + 30 = 1200 twips.
constexpr int kFieldLeft = kLeft + kCaptionWidth + 30;
constexpr int kFieldWidth = 1200;
constexpr int kButtonWidth = 1125;
constexpr int kButtonHeight = 375;
// The buttons sit below the second row: 480 + 2 × 390 + 90 = 1350 twips, which makes kHeight 1350
// + 375 + 120 = 1845.
constexpr int kButtonTop = kFirstRow + 2 * kRowStep + 90;
constexpr int kHeight = kButtonTop + kButtonHeight + 120;

// The height defaults to one row. Every value is converted to pixels through TwipsToPx.
QRect twips(int left, int top, int width, int height = kRowHeight) {
  return {TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height)};
}

}  // namespace

FrmPrn_margin::FrmPrn_margin(QWidget* parent)
    : DialogBase(QStringLiteral("FrmPrn_margin"), parent) {
  setWindowTitle(QStringLiteral("여백설정"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(kWidth), TwipsToPx(kHeight));

  auto* note = new QLabel(QStringLiteral("※ 마이너스(-)와 소수점도 설정가능"), this);
  note->setGeometry(twips(kLeft, kNoteTop, kWidth - 2 * kLeft));
  const char* captions[] = {"위쪽여백", "왼쪽여백"};
  for (int i = 0; i < 2; ++i) {
    // The rows are placed at 480 and 870 twips.
    const int top = kFirstRow + i * kRowStep;
    FieldCaptionPanel(QString::fromUtf8(captions[i]), this, {kLeft, top, kCaptionWidth, kRowHeight},
                      -1, Qt::AlignCenter);
    m_htInput[i] = new TextField(QStringLiteral("htInput(%1)").arg(i), this);
    // Each field's index matches its slot in m_htInput: 0 is the top margin, 1 the left.
    m_htInput[i]->setIndex(i);
    m_htInput[i]->setAlignment(Qt::AlignRight);
    m_htInput[i]->setGeometry(twips(kFieldLeft, top, kFieldWidth));
    auto* unit = new QLabel(QStringLiteral("cm"), this);
    unit->setGeometry(twips(kFieldLeft + kFieldWidth + 60, top, 300));
  }
  m_btnOK = new CommandButton(QStringLiteral("btnOK"), QStringLiteral("확인 &O"), this,
                              kWidth - kLeft - 2 * kButtonWidth - 60, kButtonTop);
  m_btnCancel = new CommandButton(QStringLiteral("btnCancel"), QStringLiteral("취소 &C"), this,
                                  kWidth - kLeft - kButtonWidth, kButtonTop);
  setTabOrder(m_htInput[0], m_htInput[1]);
  setTabOrder(m_htInput[1], m_btnOK);
  setTabOrder(m_btnOK, m_btnCancel);
  SetFormLook(this, false);

  connect(m_btnOK, &QPushButton::clicked, this, &FrmPrn_margin::onOK);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmPrn_margin::InitForm(short PrnKind) {
  // m_kind stays 0 until this call, and onOK writes to whichever kind it holds.
  m_kind = PrnKind;
  setWindowTitle(QStringLiteral("여백설정 ") + PrnKindName(PrnKind));
  m_htInput[0]->setText(ReadSetting(PrnSettingOf(PrnKind, PrnSetting::MarginT)));
  m_htInput[1]->setText(ReadSetting(PrnSettingOf(PrnKind, PrnSetting::MarginL)));
}

// Both margins are stored as plain numbers, so that a print never meets a
// text it cannot read; a bad entry stores neither.
void FrmPrn_margin::onOK() {
  const std::optional<double> top = ParseMarginEntry(m_htInput[0]->text());
  const std::optional<double> left = ParseMarginEntry(m_htInput[1]->text());
  // Whichever entry failed, focus returns to the top field and the dialog stays open.
  if (!top || !left) {
    MsgInfo(QStringLiteral("여백은 숫자만 입력가능합니다."));
    m_htInput[0]->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Because of short-circuiting, the left margin is written only after the top write succeeds. A
  // failed write keeps the dialog open without showing a message here.
  if (!WriteSetting(PrnSettingOf(m_kind, PrnSetting::MarginT), NumberToText(*top)) ||
      !WriteSetting(PrnSettingOf(m_kind, PrnSetting::MarginL), NumberToText(*left)))
    return;
  MyFloatMsg(QStringLiteral("여백설정이 적용 되었습니다."));
  accept();
}
