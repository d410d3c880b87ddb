#include <QFileInfo>

#include "core/report_db.h"
#include "core/session.h"
#include "main_fixture.h"
#include "platform/settings_store.h"
#include "shell/app_flow.h"

namespace {

using AppFlowTest = MainWindowTest;

}  // namespace

// After the login: the start notice unless it was ticked away, then the
// main window, which opens the start screen.
TEST_F(AppFlowTest, LoginHandsOverToNoticeAndMainWindow) {
  struct Case {
    const char* noMsg;  // null: never written
    bool notice;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"0", true}, Case{"1", false}}) {
    SCOPED_TRACE(c.noMsg ? c.noMsg : "(missing)");
    if (c.noMsg) setConfig(QStringLiteral("NoMsg"), QString::fromLatin1(c.noMsg));
    setConfig(QStringLiteral("시작화면"), QStringLiteral("5"));
    bool mainShownBeforeNotice = false;
    modalShown.clear();
    onModal = [&](QDialog*) {
      mainShownBeforeNotice = IsFormLoaded(QStringLiteral("frmMain"));
      return 0;
    };
    ContinueAfterLogin();
    main = qobject_cast<frmMain*>(FindForm(QStringLiteral("frmMain")));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(modalShown, c.notice ? QStringList{QStringLiteral("frmIntroMsg")} : QStringList());
    EXPECT_FALSE(mainShownBeforeNotice);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(loadedCount(QStringLiteral("FrmSlip_pos")), 1);
    deleteAllWindows();
  }
}

// The end of the run releases the session: both databases closed, the
// report database's file deleted.
TEST_F(AppFlowTest, EndProgramShutsDown) {
  const QString report = dbsFolder() + QLatin1Char('/') + QString::fromLatin1(kReportFile);
  ASSERT_TRUE(QFileInfo::exists(report));
  EndProgram();
  EXPECT_EQ(g_oMainConn, nullptr);
  EXPECT_EQ(g_oRptConn, nullptr);
  EXPECT_FALSE(QFileInfo::exists(report));
}
