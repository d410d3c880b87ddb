// The rights grid of the staff list: one registered menu a row, marked when
// the grid's user may open it.
#include <QCheckBox>
#include <QFrame>
#include <utility>

#include "common/ui/form_ini.h"
#include "common/ui/forms.h"
#include "common/ui/spread_helpers.h"
#include "masters/organisation/menu_rights.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_admin.h"
#include "platform/ui/SpreadGrid.h"

namespace {

enum RightsColumn { kColMark = 1, kColTitle = 2, kColMenuId = 3 };

// Twips inside pnlList: the margin of both grids, the rights grid's width,
// the top of the rights grid below chkAllSel.
constexpr int kMargin = 45;
constexpr int kRightsWidth = 3600;
constexpr int kRightsTop = 360;
constexpr int kBoxHeight = 285;

const sheet::Rgb kGrantedBack = sheet::rgb(224, 255, 224);

}  // namespace

void FrmLUser_admin::buildRightsGrid() {
  m_spMenu = new sheet::SpreadGrid(pnlList());
  m_spMenu->setObjectName(QStringLiteral("spMenu"));
  m_chkAllSel = new QCheckBox(QStringLiteral("전체 메뉴선택(&A)"), pnlList());
  m_chkAllSel->setObjectName(QStringLiteral("chkAllSel"));

  sheet::Sheet& s = m_spMenu->sheet();
  s.setCols(3);
  const std::pair<const char*, double> columns[] = {{"허용", 4}, {"메뉴명", 18}, {"CODE", 4.5}};
  for (int c = 1; c <= 3; ++c) {
    s.setHeaderText(c, QString::fromUtf8(columns[c - 1].first));
    s.setColumnWidth(c, columns[c - 1].second);
  }
  s.setRowHeaderWidth(3);
  // Locked: a mark changes only through ToggleRight, which asks the store.
  CommonSpreadDesign(*m_spMenu, true, true, true, false, false);
  s.setKind(sheet::Range::column(kColMark), sheet::CellKind::Check);
  SetIntCellType(*m_spMenu, kColMenuId);
  LoadSpreadIni(*m_spMenu, FormIniPath(objectName()));
  connect(m_spMenu, &sheet::SpreadGrid::columnWidthChanged, this, [this](int col1, int col2) {
    for (int c = col1; c <= col2; ++c) SaveSpreadIni(this, *m_spMenu, c);
  });

  connect(m_spMenu, &sheet::SpreadGrid::clicked, this, [this](int row, int col) {
    // The second release of a double click is no click of its own.
    if (std::exchange(m_afterDoubleClick, false)) return;
    if (col == kColMark) ToggleRight(row);
  });
  connect(m_spMenu, &sheet::SpreadGrid::doubleClicked, this, [this](int row, int col) {
    m_afterDoubleClick = true;
    // A double click on the mark has toggled it with its first click.
    if (col != kColMark) ToggleRight(row);
  });
  connect(m_spMenu, &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    m_afterDoubleClick = false;
    if (e.mods != Qt::NoModifier) return;
    switch (e.key) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        e.consumed = true;
        ToggleRight(m_spMenu->activeRow());
        break;
      case Qt::Key_Left:
        e.consumed = true;
        spList()->setFocus(Qt::OtherFocusReason);
        break;
      default:
        break;
    }
  });
  connect(m_chkAllSel, &QCheckBox::clicked, this, &FrmLUser_admin::selectAll);
}

void FrmLUser_admin::layoutList() {
  MasterListForm::layoutList();
  if (!m_spMenu) return;
  const int m = TwipsToPx(kMargin);
  const int w = TwipsToPx(kRightsWidth);
  const int panelWidth = pnlList()->width(), panelHeight = pnlList()->height();
  const int left = panelWidth - m - w;
  const int top = TwipsToPx(kRightsTop);
  m_spMenu->setGeometry(left, top, w, qMax(0, panelHeight - top - m));
  m_chkAllSel->setGeometry(left + TwipsToPx(150), m, w - TwipsToPx(150), TwipsToPx(kBoxHeight));
  spList()->setGeometry(m, m, qMax(0, panelWidth - 3 * m - w), qMax(0, panelHeight - 2 * m));
}

void FrmLUser_admin::LoadMenuRights(const QString& ucode) {
  m_rightsUser = ucode;
  {
    const QSignalBlocker quiet(m_chkAllSel);
    m_chkAllSel->setChecked(false);
  }
  if (StaffStore::isAdministrator()) m_chkAllSel->setEnabled(MenuRights::maySelectAll(ucode));

  const QList<MenuRight> rights = ucode.isEmpty() ? QList<MenuRight>() : MenuRights::load(ucode);
  sheet::Sheet& s = m_spMenu->sheet();
  sheet::Sheet::UpdateBlocker batch(s);
  s.setRows(0);
  s.setRows(int(rights.size()));
  for (int r = 1; r <= s.rows(); ++r) {
    const MenuRight& right = rights.at(r - 1);
    s.setText(r, kColTitle, right.title);
    s.setText(r, kColMenuId, QString::number(right.menuId));
    showMark(r, right.granted);
  }
}

void FrmLUser_admin::showMark(int row, bool granted) {
  sheet::Sheet& s = m_spMenu->sheet();
  s.setText(row, kColMark, granted ? QStringLiteral("1") : QStringLiteral("0"));
  s.setBackColor(sheet::Range::row(row), granted ? kGrantedBack : GridColorWhite());
}

void FrmLUser_admin::ToggleRight(int row) {
  const sheet::Sheet& s = m_spMenu->sheet();
  if (row < 1 || row > s.rows()) return;
  // The grid shows the user it was loaded for; should the list have moved
  // on unnoticed, the grid follows it and nothing is written.
  if (activeUser() != m_rightsUser) {
    LoadMenuRights(activeUser());
    return;
  }
  const qint64 menuId = s.text(row, kColMenuId).toLongLong();
  const bool granted = !s.isChecked(row, kColMark);
  if (menuId > 0 && MenuRights::set(menuId, m_rightsUser, granted)) showMark(row, granted);
  m_spMenu->setFocus(Qt::OtherFocusReason);
}

void FrmLUser_admin::selectAll(bool ticked) {
  if (activeUser() != m_rightsUser || !MenuRights::setAll(m_rightsUser, ticked)) {
    const QSignalBlocker quiet(m_chkAllSel);
    m_chkAllSel->setChecked(!ticked);
    return;
  }
  const sheet::Sheet& s = m_spMenu->sheet();
  for (int r = 1; r <= s.rows(); ++r)
    if (s.isChecked(r, kColMark) != ticked) showMark(r, ticked);
}
