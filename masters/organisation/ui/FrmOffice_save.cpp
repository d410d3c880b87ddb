/*
 * Lays out the business-place editor on NumberedEditForm, which loads, saves and checks codes
 * through the OfficeStore passed in. The constructor places fourteen fields in two label-and-field
 * columns measured in twips and draws a rule below the first row. It then applies the store's
 * field rules, wires the address fields and calls loadForm last. The code field is codeField, and
 * the name serves as both nameField and paramField.
 */
#include "masters/organisation/ui/FrmOffice_save.h"

#include <QFrame>

#include "masters/organisation/office_store.h"

namespace {

// Two columns of label and field, in twips.
constexpr int kOfficeLeft = 90;
constexpr int kOfficeRight = 4155;
// Both right-column fields and the full-width memo end at 8145 twips (4155 + 1050 + 2940 and 90 +
// 1050 + 7005), inside the 8265-twip client width; left fields end at 3990, before the right
// column starts.
constexpr int kOfficeLabel = 1050;
constexpr int kOfficeLeftField = 2850;
constexpr int kOfficeRightField = 2940;
constexpr int kOfficeFullField = 7005;
// Tops of the eight rows: row 0 holds code and name, row 6 both address lines, and row 7 the memo
// across both columns.
constexpr int kOfficeRows[] = {135, 645, 1020, 1410, 1785, 2160, 2550, 2925};

}  // namespace

// The second address line starts at 5070 with a zero-width label, 30 twips past the first line's
// end (90 + 1050 + 3900 = 5040).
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
      {kOfficeCode,   0,  QStringLiteral("*코    드"), kOfficeLeft,  kOfficeRows[0], kOfficeLabel, 900},
      {kOfficeName,   1,  QStringLiteral("*상    호"), kOfficeRight, kOfficeRows[0], kOfficeLabel, kOfficeRightField},
      {kOfficeCeo,    2,  QStringLiteral(" 대표자명"), kOfficeLeft,  kOfficeRows[1], kOfficeLabel, kOfficeLeftField},
      {kOfficeRegNo,  3,  QStringLiteral(" 사업자No"), kOfficeRight, kOfficeRows[1], kOfficeLabel, kOfficeRightField},
      {kOfficeTel1,   5,  QStringLiteral(" 전화번호"), kOfficeLeft,  kOfficeRows[2], kOfficeLabel, kOfficeLeftField},
      {kOfficeFax,    6,  QStringLiteral(" 팩스번호"), kOfficeRight, kOfficeRows[2], kOfficeLabel, kOfficeRightField},
      {kOfficeTel2,   -1, QString(),                  kOfficeLeft,  kOfficeRows[3], kOfficeLabel, kOfficeLeftField},
      {kOfficeMobile, 7,  QStringLiteral(" 휴대폰No"), kOfficeRight, kOfficeRows[3], kOfficeLabel, kOfficeRightField},
      {kOfficeStatus, 4,  QStringLiteral(" 업    태"), kOfficeLeft,  kOfficeRows[4], kOfficeLabel, kOfficeLeftField},
      {kOfficeItem,   8,  QStringLiteral(" 종    목"), kOfficeRight, kOfficeRows[4], kOfficeLabel, kOfficeRightField},
      {kOfficeZip,    12, QStringLiteral(" 우편번호"), kOfficeLeft,  kOfficeRows[5], kOfficeLabel, 900},
      {kOfficeAddr1,  13, QStringLiteral(" 주    소"), kOfficeLeft,  kOfficeRows[6], kOfficeLabel, 3900},
      {kOfficeAddr2,  -1, QString(),                  5070,   kOfficeRows[6], 0,      3075},
      {kOfficeMemo,   14, QStringLiteral(" 메    모"), kOfficeLeft,  kOfficeRows[7], kOfficeLabel, kOfficeFullField},
  });
  // clang-format on
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // The rule at 495 twips falls between row 0 (135) and row 1 (645). Its height of 2 is in pixels,
  // while the other values are converted from twips.
  line->setGeometry(TwipsToPx(kOfficeLeft), TwipsToPx(495), TwipsToPx(8085), 2);
  // These calls name fields by id, so they run only after addFields has created them; loadForm
  // comes once every widget and rule is in place.
  applyFieldRules(OfficeStore().fields());
  setUpAddress(kOfficeZip, kOfficeAddr1, kOfficeAddr2, kOfficeMemo);
  loadForm();
}
