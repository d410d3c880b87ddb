/*
 * Lays out the warehouse editor on NumberedEditForm, backed by StorehouseStore. It places nine
 * fields on six rows of two twip-measured columns and draws a rule below the first row. Then it
 * applies the store's field rules, wires the postcode and address fields, and calls loadForm. The
 * name field is both nameField and paramField.
 */
#include "masters/organisation/ui/FrmSHouse_save.h"

#include <QFrame>

#include "masters/organisation/storehouse_store.h"

namespace {

// Two columns of label and field, in twips.
constexpr int kHouseLeft = 90;
constexpr int kHouseRight = 4155;
constexpr int kHouseLabel = 1050;
constexpr int kHouseLeftField = 2850;
constexpr int kHouseRightField = 2940;
constexpr int kHouseFullField = 7005;
// Row 2 holds only the mobile number on the left; rows 3 to 5 hold the postcode, the two address
// lines (the second at 5070, just past the first's end at 5040) and the full-width memo.
constexpr int kHouseRows[] = {135, 645, 1020, 1395, 1770, 2145};

}  // namespace

FrmSHouse_save::FrmSHouse_save(QWidget* parent)
    : NumberedEditForm({.name = QString::fromLatin1(kSHouseForm),
                        .designCaption = QStringLiteral("창고 추가, 수정"),
                        .entity = QStringLiteral("창고"),
                        .callback = QStringLiteral("SyncUpdateSHouse"),
                        .clientWidth = 8265,
                        .clientHeight = 3030,
                        .codeField = kSHouseCode,
                        .nameField = kSHouseName,
                        .paramField = kSHouseName},
                       StorehouseStore(), parent) {
  // clang-format off
  addFields({
      {kSHouseCode,   0,  QStringLiteral("*코    드"), kHouseLeft,  kHouseRows[0], kHouseLabel, 900},
      {kSHouseName,   1,  QStringLiteral("*창 고 명"), kHouseRight, kHouseRows[0], kHouseLabel, kHouseRightField},
      {kSHouseTel,    2,  QStringLiteral(" 전화번호"), kHouseLeft,  kHouseRows[1], kHouseLabel, kHouseLeftField},
      {kSHouseFax,    3,  QStringLiteral(" 팩스번호"), kHouseRight, kHouseRows[1], kHouseLabel, kHouseRightField},
      {kSHouseMobile, 4,  QStringLiteral(" 휴대폰No"), kHouseLeft,  kHouseRows[2], kHouseLabel, kHouseLeftField},
      {kSHouseZip,    5,  QStringLiteral(" 우편번호"), kHouseLeft,  kHouseRows[3], kHouseLabel, 900},
      {kSHouseAddr1,  6,  QStringLiteral(" 주    소"), kHouseLeft,  kHouseRows[4], kHouseLabel, 3900},
      {kSHouseAddr2,  -1, QString(),                  5070,   kHouseRows[4], 0,      3075},
      {kSHouseMemo,   7,  QStringLiteral(" 메    모"), kHouseLeft,  kHouseRows[5], kHouseLabel, kHouseFullField},
  });
  // clang-format on
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // The 2 is a pixel height; every other value is twips converted by TwipsToPx.
  line->setGeometry(TwipsToPx(kHouseLeft), TwipsToPx(495), TwipsToPx(8085), 2);
  // Field rules and address wiring name fields by id, so they follow addFields; loadForm runs
  // last.
  applyFieldRules(StorehouseStore().fields());
  setUpAddress(kSHouseZip, kSHouseAddr1, kSHouseAddr2, kSHouseMemo);
  loadForm();
}
