/*
 * Runs one warehouse search through SelectRecord with a freshly built picker, collecting the taken
 * warehouse's name to return.
 */
#include "masters/organisation/ui/select_shouse.h"

#include <memory>

#include "business/pickers.h"
#include "masters/organisation/ui/FrmSHouse_sel.h"

QString SelectSHouse(const QString& word, QString& code, QWidget* anchor, int alignment) {
  QString name;
  SelectRecord(QStringLiteral("창고"),
               std::make_unique<MasterPicker>(new FrmSHouse_sel, anchor, alignment), word, code,
               name, false);
  return name;
}
