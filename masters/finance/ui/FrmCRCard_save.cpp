/*
 * Lays out the credit-card editor on NumberedEditForm, whose save and load run through the
 * CRCardStore passed in. There are four labelled fields in one column: code, name, fee rate and
 * settlement days. A "%" label follows the fee, and a "?" button follows the days to explain them.
 * The constructor places every widget first, then applies the store's field rules and loads the
 * form, so the rules meet fields that already exist.
 */
#include "masters/finance/ui/FrmCRCard_save.h"

#include <QLabel>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/messages.h"
#include "masters/finance/crcard_store.h"

namespace {

// Label and field columns, in twips.
constexpr int kCRCardLeft = 90;
constexpr int kCRCardLabel = 1050;
constexpr int kNumber = 900;
constexpr int kCRCardRows[] = {135, 510, 885, 1260};
// Left edge of whatever stands just after a number field: 90 + 1050 + 30 + 900 + 60 = 2130 twips;
// the "%" label and the "?" button both use it.
constexpr int kAfterNumber = kCRCardLeft + kCRCardLabel + 30 + kNumber + 60;

}  // namespace

FrmCRCard_save::FrmCRCard_save(QWidget* parent)
    : NumberedEditForm({.name = QString::fromLatin1(kCardForm),
                        .designCaption = QStringLiteral("신용카드 추가, 수정"),
                        .entity = QStringLiteral("신용카드"),
                        .callback = QStringLiteral("SyncUpdateCRCard"),
                        .clientWidth = 5400,
                        .clientHeight = 2350,
                        .codeField = kCardCode,
                        .nameField = kCardName,
                        .paramField = kCardName},
                       CRCardStore(), parent),
      m_bntHelpmark(new CommandButton(QStringLiteral("bntHelpmark"), QStringLiteral("?"), this, 0,
                                      0, 315, 315)) {
  // clang-format off
  addFields({
      {kCardCode,   0, QStringLiteral("*코    드"), kCRCardLeft, kCRCardRows[0], kCRCardLabel, kNumber},
      {kCardName,   1, QStringLiteral("*카 드 명"), kCRCardLeft, kCRCardRows[1], kCRCardLabel, 3000},
      {kCardFee,    2, QStringLiteral(" 수수료율"), kCRCardLeft, kCRCardRows[2], kCRCardLabel, kNumber},
      {kCardSetDay, 3, QStringLiteral(" 결제일수"), kCRCardLeft, kCRCardRows[3], kCRCardLabel, kNumber},
  });
  // clang-format on
  auto* percent = new QLabel(QStringLiteral("%"), this);
  percent->setObjectName(QStringLiteral("lblPercent"));
  percent->setGeometry(TwipsToPx(kAfterNumber), TwipsToPx(kCRCardRows[2]), TwipsToPx(300),
                       TwipsToPx(315));
  m_bntHelpmark->setGeometry(TwipsToPx(kAfterNumber), TwipsToPx(kCRCardRows[3]), TwipsToPx(315),
                             TwipsToPx(315));
  // With click focus only, tabbing through the fields passes over the button.
  m_bntHelpmark->setFocusPolicy(Qt::ClickFocus);
  connect(m_bntHelpmark, &QPushButton::clicked, this, &FrmCRCard_save::ShowSetDayHelp);
  // The note on required fields stands at the top right.
  if (auto* note = findChild<QLabel*>(QStringLiteral("lblRequired")))
    note->move(width() - note->width() - TwipsToPx(90), TwipsToPx(kCRCardRows[0]) + 2);
  // Runs after addFields, so every one of the four fields receives the store's rules.
  applyFieldRules(CRCardStore().fields());
  loadForm();
}

void FrmCRCard_save::ShowSetDayHelp() {
  MsgInfo(SetDayHelpText());
  // The focus goes back to the settlement days so the user can type the value just explained.
  htField(kCardSetDay)->setFocus(Qt::OtherFocusReason);
}
