#include "slip_stand_in.h"

#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "masters/finance/ui/FrmBNote_save.h"
#include "window_driver.h"

namespace {

// Collects the field texts in the order the indexes are given, so each callback chooses the order
// the slip would read them in.
QStringList fields(QWidget* editor, std::initializer_list<int> indexes) {
  QStringList texts;
  for (int i : indexes) texts << WindowDriver::field(editor, i)->text();
  return texts;
}

}  // namespace

void SlipStandIn::SyncUpdateBNote(QWidget* Frm, int eUpdateMode) {
  // Fields 0, 1, 2 and 13, then the first date field, give number, amount, issuer, remarks and due
  // date. The cast requires Frm to be a bill editor.
  QStringList read = fields(Frm, {0, 1, 2, 13});
  read << static_cast<FrmBNote_save*>(Frm)->hdField(0)->text();
  calls.append({QStringLiteral("SyncUpdateBNote"), eUpdateMode, read});
}

void SlipStandIn::SyncUpdateBBook(QWidget* Frm, int eUpdateMode) {
  calls.append({QStringLiteral("SyncUpdateBBook"), eUpdateMode, fields(Frm, {0, 2, 3, 1})});
}

void SlipStandIn::SyncUpdateCRCard(QWidget* Frm, int eUpdateMode) {
  calls.append({QStringLiteral("SyncUpdateCRCard"), eUpdateMode, fields(Frm, {0, 1})});
}

// The account arrives by value, so nothing is read from a window here.
void SlipStandIn::SyncUpdateACNT(int code, const QString& name, int gubun, int eUpdateMode) {
  calls.append({QStringLiteral("SyncUpdateACNT"),
                eUpdateMode,
                {QString::number(code), name, QString::number(gubun)}});
}
