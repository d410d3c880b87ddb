#include "masters/organisation/ui/FrmLUser_admin.h"

#include <QCheckBox>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "masters/organisation/org_lists.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "platform/ui/SpreadGrid.h"

namespace {

MasterListForm::Setup listSetup() {
  MasterListForm::Setup s;
  s.name = QString::fromLatin1(StaffLists::kListForm);
  s.caption = QStringLiteral("사용자 관리");
  s.widthTwips = 10350;
  s.heightTwips = 9075;
  s.columns = {{QStringLiteral("코드"), 3.5},       {QStringLiteral("ID"), 7},
               {QStringLiteral("성명"), 7},         {QStringLiteral("연락처"), 12.5},
               {QStringLiteral("소속 사업장"), 13}, {QStringLiteral("메모"), 8}};
  for (const FindKey& key : StaffLists::findKeys()) s.findKeys.append({key.caption, key.columns});
  s.defaultFindKey = StaffLists::kDefaultFindKey;
  s.activeCol = 3;
  s.numericCode = false;
  s.printTitle = QStringLiteral("사용자 리스트");
  return s;
}

}  // namespace

FrmLUser_admin::FrmLUser_admin(QWidget* parent) : MasterListForm(listSetup(), parent) {
  buildRightsGrid();
  if (!StaffStore::isAdministrator()) {
    for (const char* name : {"btnRecAdd", "btnRecDel", "btnQuery"})
      button(QLatin1String(name))->setEnabled(false);
    htName()->setEnabled(false);
    m_chkAllSel->setEnabled(false);
  }

  // Whatever moves the list's active row to another user (a click, a key,
  // a search or refresh, an addition, a delete) brings that user's rights.
  sheet::Sheet& list = spList()->sheet();
  connect(&list, &sheet::Sheet::activeCellChanged, this, [this] { followActiveUser(false); });
  connect(&list, &sheet::Sheet::cellChanged, this, [this](int, int col) {
    if (col == 1) followActiveUser(false);
  });
  connect(&list, &QAbstractItemModel::rowsRemoved, this, [this] { followActiveUser(false); });
  connect(&list, &sheet::Sheet::batchEnded, this, [this] { followActiveUser(true); });

  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if (e.key != Qt::Key_Right || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    if (m_spMenu->sheet().rows() > 0) m_spMenu->setFocus(Qt::OtherFocusReason);
  });
}

MasterRows FrmLUser_admin::listRows(const QString& columns, const QString& word,
                                    const QString& matchMode, const RowLimit& limit) {
  return StaffLists::list({columns, word, matchMode}, limit);
}

int FrmLUser_admin::recordCount() { return StaffLists::count(); }

QStringList FrmLUser_admin::rowFromEditor(const MasterEditForm& editor) {
  const auto* staff = qobject_cast<const FrmLUser_save*>(&editor);
  return StaffLists::listRow(editor.fieldRecord<FieldRecord>(),
                             staff ? staff->placeName() : QString());
}

MasterEditForm* FrmLUser_admin::createEditor() { return new FrmLUser_save(this); }

bool FrmLUser_admin::confirmDelete(const QString& code) { return StaffStore::confirmDelete(code); }

bool FrmLUser_admin::DeleteRec(const QString& code) { return StaffStore::remove(code); }

QString FrmLUser_admin::activeUser() const { return GetSelCode(); }

void FrmLUser_admin::followActiveUser(bool reload) {
  const QString user = activeUser();
  if (reload || user != m_rightsUser) LoadMenuRights(user);
}
