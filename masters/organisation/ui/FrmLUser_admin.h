#pragma once

#include <QString>

#include "masterdata/ui/MasterListForm.h"

class QCheckBox;

// The staff-user list "사용자 관리": the visible users by code, searched,
// added, changed and deleted through the staff editor, printed as "사용자
// 리스트" and exported; beside it the rights grid spMenu with every
// registered menu and a mark for whether the list's active user may open
// it. A mark changes in the database at once; there is no save button.
//
// The rights grid always belongs to one user, the one it was loaded for,
// and is loaded again whenever the list's active row comes to hold another
// user (a move, a search or refresh, an addition, a delete): a mark is
// written only for the user whose rights it shows.
//
// The administrator ("00") sees and manages everybody; any other user sees
// his own row only, may open it (for his password) and may look at, but not
// change, his rights.
class FrmLUser_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmLUser_admin(QWidget* parent = nullptr);

  // The editor's callback: 1 a user was added (a new last row, whose empty
  // rights the grid then shows), 2 the active row's user was changed.
  Q_INVOKABLE void SyncUpdateLUser(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }

  sheet::SpreadGrid* spMenu() const { return m_spMenu; }
  QCheckBox* chkAllSel() const { return m_chkAllSel; }
  // The user whose rights spMenu shows; empty while the list has no row.
  QString rightsUser() const { return m_rightsUser; }

  // Fills the rights grid for the user (empty: no user), writing nothing.
  void LoadMenuRights(const QString& ucode);
  // Grants or withdraws the menu of the rights grid's row for its user;
  // refused, with its message, for the administrator's rights and for any
  // session but the administrator's.
  void ToggleRight(int row);

 protected:
  void layoutList() override;

 private:
  void buildRightsGrid();
  QString activeUser() const;
  // Loads the rights again when the active row holds another user than
  // the grid's (always, when `reload`).
  void followActiveUser(bool reload);
  void showMark(int row, bool granted);
  void selectAll(bool ticked);

  sheet::SpreadGrid* m_spMenu = nullptr;
  QCheckBox* m_chkAllSel = nullptr;
  QString m_rightsUser;
  bool m_afterDoubleClick = false;
};
