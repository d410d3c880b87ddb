/*
 * Sets up the customer picker on MasterPickForm. pickerSetup gives the columns, the search fields,
 * the row source CustomerLists::pick and the FrmCust_save editor, and it builds a list row from
 * the editor's record and person-in-charge name after an edit. The constructor adds the name-view
 * box, whose toggle swaps the company-name and short-name columns through ShowNameColumn. The
 * trade-side filter is read from the picker's argument and handed to the editor as its preset, so
 * a new customer starts on that side.
 */
#include "masters/customers/ui/FrmCust_sel.h"

#include <QCheckBox>

#include "masters/customers/customer_lists.h"
#include "masters/customers/ui/FrmCust_save.h"
#include "masters/customers/ui/name_columns.h"

namespace {

// clang-format off
MasterPickForm::Setup pickerSetup() {
  return {
      .name = QLatin1String(CustomerLists::kPickerForm),
      .caption = QStringLiteral("거래처 검색"),
      .clientWidth = 12600,
      .columns = {{QStringLiteral("코드"), 6.5},
                  {QStringLiteral("상호명"), 28.62, ColumnKind::Text, 0, true},
                  {QStringLiteral("약칭"), 28.62},
                  {QStringLiteral("성명"), 7},
                  {QStringLiteral("담당자"), 7},
                  {QStringLiteral("전화번호"), 12.63},
                  {QStringLiteral("주소"), 28.62},
                  {QStringLiteral("메모"), 9.87}},
      .numericCode = false,
      .resultColumns = {1, 2},
      .wrapRows = true,
      .searchFields = CustomerLists::pickerFields(),
      .rows = CustomerLists::pick,
      .rowFromEditor =
          [](const MasterEditForm& editor) {
            // The downcast relies on the editor being the FrmCust_save that .editor makes.
            const auto& customer = static_cast<const FrmCust_save&>(editor);
            return CustomerLists::pickerRow(customer.record(), customer.chargeName());
          },
      .editor = EditorOf<FrmCust_save>(),
  };
}
// clang-format on

}  // namespace

FrmCust_sel::FrmCust_sel(QWidget* parent)
    : MasterPickForm(pickerSetup(), parent),
      m_chkViewCName(new QCheckBox(QStringLiteral("상호명 보기(&N)"), this)) {
  m_chkViewCName->setObjectName(QStringLiteral("chkViewCName"));
  addTopControl(m_chkViewCName, StripPlace::BeforeButtons);
  connect(m_chkViewCName, &QCheckBox::toggled, this,
          [this](bool ticked) { ShowNameColumn(*spList(), ticked); });
}

int FrmCust_sel::sideFilter() const { return CustomerLists::sideFilter(argument()); }

QVariant FrmCust_sel::editorPreset(int mode) const {
  // Every mode gets the same preset, the trade-side filter.
  Q_UNUSED(mode);
  return sideFilter();
}
