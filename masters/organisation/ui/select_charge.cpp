/*
 * Builds the staff picker and the staff editor in register mode, each inside a unique_ptr wrapper.
 * SelectCharge passes both to SelectOrRegister.
 */
#include "masters/organisation/ui/select_charge.h"

#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "masters/organisation/ui/FrmLUser_sel.h"

std::unique_ptr<PickerWindow> StaffPicker(QWidget* anchor, int alignment) {
  return std::make_unique<MasterPicker>(new FrmLUser_sel, anchor, alignment);
}

std::unique_ptr<RegisterEditor> StaffRegisterEditor(const QString& word, QWidget* anchor,
                                                    int alignment) {
  return std::make_unique<MasterRegisterEditor>(new FrmLUser_save, word, anchor, alignment);
}

QString SelectCharge(const QString& word, QString& code, QWidget* anchor, int alignment,
                     bool offerNew) {
  // The editor comes from a lambda that copies word, anchor and alignment, so a FrmLUser_save is
  // built only when SelectOrRegister calls it, not on every search.
  return SelectOrRegister(QStringLiteral("담당자"), StaffPicker(anchor, alignment), word, code,
                          offerNew, QString(),
                          [=] { return StaffRegisterEditor(word, anchor, alignment); });
}
