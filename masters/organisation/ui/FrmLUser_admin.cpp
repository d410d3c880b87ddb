/*
 * Sets up the staff list from a MasterListForm::Setup that wires in the StaffLists queries, the
 * FrmLUser_save editor and StaffStore's delete check and delete. It then keeps the rights grid
 * tied to the list's active user. For a session other than the administrator's, the add, delete
 * and query buttons, htName and the select-all box are disabled. Signals from the list's sheet
 * call followActiveUser, which reloads the rights only when the active user differs from the
 * grid's user, except at the end of a batch.
 */
#include "masters/organisation/ui/FrmLUser_admin.h"

#include <QCheckBox>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "masters/organisation/org_lists.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// clang-format off
MasterListForm::Setup staffListSetup() {
  return {
      .name = QString::fromLatin1(StaffLists::kListForm),
      .caption = QStringLiteral("사용자 관리"),
      .widthTwips = 10350,
      .heightTwips = 9075,
      .columns = {{QStringLiteral("코드"), 3.5},
                  {QStringLiteral("ID"), 7},
                  {QStringLiteral("성명"), 7},
                  {QStringLiteral("연락처"), 12.5},
                  {QStringLiteral("소속 사업장"), 13},
                  {QStringLiteral("메모"), 8}},
      .findKeys = StaffLists::findKeys(),
      .defaultFindKey = StaffLists::kDefaultFindKey,
      .activeCol = 3,
      .numericCode = false,
      .print = {.title = QStringLiteral("사용자 리스트")},
      .rows = StaffLists::list,
      .count = StaffLists::count,
      .rowFromEditor = [](const MasterEditForm& editor) {
        // qobject_cast gives null when the editor is not a FrmLUser_save, and the row then gets an
        // empty place name.
        const auto* staff = qobject_cast<const FrmLUser_save*>(&editor);
        return StaffLists::listRow(editor.fieldRecord<OrgRecord>(),
                                   staff ? staff->placeName() : QString());
      },
      .editor = EditorOf<FrmLUser_save>(),
      .confirmDelete = StaffStore::confirmDelete,
      .remove = StaffStore::remove,
  };
}
// clang-format on

}  // namespace

FrmLUser_admin::FrmLUser_admin(QWidget* parent) : MasterListForm(staffListSetup(), parent) {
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
  // Only a change in column 1 is followed; edits in other columns leave the rights grid as it is.
  connect(&list, &sheet::Sheet::cellChanged, this, [this](int, int col) {
    if (col == 1) followActiveUser(false);
  });
  connect(&list, &QAbstractItemModel::rowsRemoved, this, [this] { followActiveUser(false); });
  // The end of a batch always reloads the rights, even when the active user is the same one the
  // grid already shows.
  connect(&list, &sheet::Sheet::batchEnded, this, [this] { followActiveUser(true); });

  // Right arrow with no modifier is always consumed. It moves focus to the rights grid only when
  // that grid has rows, otherwise focus stays on the list.
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if (e.key != Qt::Key_Right || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    if (m_spMenu->sheet().rows() > 0) m_spMenu->setFocus(Qt::OtherFocusReason);
  });
}

QString FrmLUser_admin::activeUser() const { return GetSelCode(); }

void FrmLUser_admin::followActiveUser(bool reload) {
  const QString user = activeUser();
  // The reload also records the new user in m_rightsUser, so the next signal for the same user
  // writes nothing and does not reload.
  if (reload || user != m_rightsUser) LoadMenuRights(user);
}
