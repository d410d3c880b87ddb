#include "office_fixture.h"

#include <QApplication>

#include "app/windows.h"
#include "core/session.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "platform/db.h"
#include "platform/ui/SpreadGrid.h"

void OfficeWindowsTest::SetUp() {
  ProgramFolderTest::SetUp();
  RegisterAppWindows();
}

void OfficeWindowsTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  delete list.data();
  flushDeletes();
  ProgramFolderTest::TearDown();
}

FrmOffice_admin* OfficeWindowsTest::openList() {
  list = new FrmOffice_admin;
  list->show();
  QApplication::setActiveWindow(list);
  list->spList()->setFocus(Qt::OtherFocusReason);
  return list;
}

int OfficeWindowsTest::txLevel() { return g_oMainConn->transactionLevel(); }
