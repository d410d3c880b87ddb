/*
 * Registers the staff list, editor and picker factories by class name. It also ties the FindStaff
 * find box to StaffPicker and to StaffRegisterEditor.
 */
#include "business/ui/ucFindBox.h"
#include "common/ui/forms.h"
#include "masters/organisation/ui/FrmLUser_admin.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "masters/organisation/ui/FrmLUser_sel.h"
#include "masters/organisation/ui/org_windows.h"
#include "masters/organisation/ui/select_charge.h"

void RegisterStaffWindows() {
  RegisterFormFactory(QStringLiteral("FrmLUser_admin"), [] { return new FrmLUser_admin; });
  RegisterFormFactory(QStringLiteral("FrmLUser_save"), [] { return new FrmLUser_save; });
  RegisterFormFactory(QStringLiteral("FrmLUser_sel"), [] { return new FrmLUser_sel; });
  // Every staff find box searches as SelectCharge does.
  RegisterFindPicker(FindStaff, StaffPicker,
                     [](const QString& word, const QString&, QWidget* anchor, int alignment) {
                       // The lambda ignores its second string argument; only the typed word
                       // reaches the editor as the new login ID.
                       return StaffRegisterEditor(word, anchor, alignment);
                     });
}
