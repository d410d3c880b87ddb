#include "masters/organisation/ui/FrmSHouse_save.h"

#include <QFrame>

#include "masters/organisation/storehouse_store.h"

namespace {

// Two columns of label and field, in twips.
constexpr int kLeft = 90;
constexpr int kRight = 4155;
constexpr int kLabel = 1050;
constexpr int kLeftField = 2850;
constexpr int kRightField = 2940;
constexpr int kFullField = 7005;
constexpr int kRows[] = {135, 645, 1020, 1395, 1770, 2145};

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
      {kSHouseCode,   0,  QStringLiteral("*코    드"), kLeft,  kRows[0], kLabel, 900},
      {kSHouseName,   1,  QStringLiteral("*창 고 명"), kRight, kRows[0], kLabel, kRightField},
      {kSHouseTel,    2,  QStringLiteral(" 전화번호"), kLeft,  kRows[1], kLabel, kLeftField},
      {kSHouseFax,    3,  QStringLiteral(" 팩스번호"), kRight, kRows[1], kLabel, kRightField},
      {kSHouseMobile, 4,  QStringLiteral(" 휴대폰No"), kLeft,  kRows[2], kLabel, kLeftField},
      {kSHouseZip,    5,  QStringLiteral(" 우편번호"), kLeft,  kRows[3], kLabel, 900},
      {kSHouseAddr1,  6,  QStringLiteral(" 주    소"), kLeft,  kRows[4], kLabel, 3900},
      {kSHouseAddr2,  -1, QString(),                  5070,   kRows[4], 0,      3075},
      {kSHouseMemo,   7,  QStringLiteral(" 메    모"), kLeft,  kRows[5], kLabel, kFullField},
  });
  // clang-format on
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  line->setGeometry(TwipsToPx(kLeft), TwipsToPx(495), TwipsToPx(8085), 2);
  applyFieldRules(StorehouseStore().fields());
  setUpAddress(kSHouseZip, kSHouseAddr1, kSHouseAddr2, kSHouseMemo);
  loadForm();
}
