/*
 * Builds the bank-account editor on NumberedEditForm: five labelled fields stacked in one column
 * with the code first, and BankBookStore doing the loading and saving. The field rules come from
 * the store's field list and are applied only once every field exists.
 */
#include "masters/finance/ui/FrmBBook_save.h"

#include "masters/finance/bankbook_store.h"

namespace {

// Label and field columns, in twips.
constexpr int kBBookLeft = 90;
constexpr int kBBookLabel = 1050;
// The width shared by number, bank and account name; the code and memo have their own widths.
constexpr int kBBookField = 3000;
// Tops of the five rows, 375 twips apart: 135, 510, 885, 1260, 1635.
constexpr int kBBookRows[] = {135, 510, 885, 1260, 1635};

}  // namespace

FrmBBook_save::FrmBBook_save(QWidget* parent)
    : NumberedEditForm({.name = QString::fromLatin1(kBBookForm),
                        .designCaption = QStringLiteral("은행계좌 추가, 수정"),
                        .entity = QStringLiteral("계좌"),
                        .callback = QStringLiteral("SyncUpdateBBook"),
                        .clientWidth = 6000,
                        .clientHeight = 2600,
                        .codeField = kBBookCode,
                        .nameField = kBBookNumber,
                        .paramField = kBBookNumber},
                       BankBookStore(), parent) {
  // clang-format off
  addFields({
      {kBBookCode,   0, QStringLiteral("*코    드"), kBBookLeft, kBBookRows[0], kBBookLabel, 900},
      {kBBookNumber, 1, QStringLiteral("*계좌번호"), kBBookLeft, kBBookRows[1], kBBookLabel, kBBookField},
      {kBBookBank,   2, QStringLiteral("*은 행 명"), kBBookLeft, kBBookRows[2], kBBookLabel, kBBookField},
      {kBBookName,   3, QStringLiteral(" 계 좌 명"), kBBookLeft, kBBookRows[3], kBBookLabel, kBBookField},
      {kBBookMemo,   4, QStringLiteral(" 메    모"), kBBookLeft, kBBookRows[4], kBBookLabel, 4700},
  });
  // clang-format on
  applyFieldRules(BankBookStore().fields());
  // Comes last, after every field and rule is in place.
  loadForm();
}
