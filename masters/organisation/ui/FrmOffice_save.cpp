#include "masters/organisation/ui/FrmOffice_save.h"

#include <QFrame>

#include "masters/organisation/office_store.h"

namespace {

// Two columns of label and field, in twips.
constexpr int kLeft = 90;
constexpr int kRight = 4155;
constexpr int kLabel = 1050;
constexpr int kLeftField = 2850;
constexpr int kRightField = 2940;
constexpr int kFullField = 7005;
constexpr int kRows[] = {135, 645, 1020, 1410, 1785, 2160, 2550, 2925};

}  // namespace

FrmOffice_save::FrmOffice_save(QWidget* parent)
    : NumberedEditForm({.name = QString::fromLatin1(kOfficeForm),
                        .designCaption = QStringLiteral("사업장(지점) 추가, 수정"),
                        .entity = QStringLiteral("사업장(지점)"),
                        .callback = QStringLiteral("SyncUpdateBPlace"),
                        .clientWidth = 8265,
                        .clientHeight = 3855,
                        .codeField = kOfficeCode,
                        .nameField = kOfficeName,
                        .paramField = kOfficeName},
                       OfficeStore(), parent) {
  // clang-format off
  addFields({
      {kOfficeCode,   0,  QStringLiteral("*코    드"), kLeft,  kRows[0], kLabel, 900},
      {kOfficeName,   1,  QStringLiteral("*상    호"), kRight, kRows[0], kLabel, kRightField},
      {kOfficeCeo,    2,  QStringLiteral(" 대표자명"), kLeft,  kRows[1], kLabel, kLeftField},
      {kOfficeRegNo,  3,  QStringLiteral(" 사업자No"), kRight, kRows[1], kLabel, kRightField},
      {kOfficeTel1,   5,  QStringLiteral(" 전화번호"), kLeft,  kRows[2], kLabel, kLeftField},
      {kOfficeFax,    6,  QStringLiteral(" 팩스번호"), kRight, kRows[2], kLabel, kRightField},
      {kOfficeTel2,   -1, QString(),                  kLeft,  kRows[3], kLabel, kLeftField},
      {kOfficeMobile, 7,  QStringLiteral(" 휴대폰No"), kRight, kRows[3], kLabel, kRightField},
      {kOfficeStatus, 4,  QStringLiteral(" 업    태"), kLeft,  kRows[4], kLabel, kLeftField},
      {kOfficeItem,   8,  QStringLiteral(" 종    목"), kRight, kRows[4], kLabel, kRightField},
      {kOfficeZip,    12, QStringLiteral(" 우편번호"), kLeft,  kRows[5], kLabel, 900},
      {kOfficeAddr1,  13, QStringLiteral(" 주    소"), kLeft,  kRows[6], kLabel, 3900},
      {kOfficeAddr2,  -1, QString(),                  5070,   kRows[6], 0,      3075},
      {kOfficeMemo,   14, QStringLiteral(" 메    모"), kLeft,  kRows[7], kLabel, kFullField},
  });
  // clang-format on
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  line->setGeometry(TwipsToPx(kLeft), TwipsToPx(495), TwipsToPx(8085), 2);
  applyFieldRules(OfficeStore().fields());
  setUpAddress(kOfficeZip, kOfficeAddr1, kOfficeAddr2, kOfficeMemo);
  loadForm();
}
