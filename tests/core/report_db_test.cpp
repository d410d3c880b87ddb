/*
 * Tests the report database, a workstation copy dbReport.db that CreateRPTFile makes in the
 * databases folder from the template dbReport_SRC.db, opens as g_oRptConn, and that CloseRPTFile
 * closes and deletes. The tests cover a stale copy left by an abnormal end, a missing RPT folder
 * that only warns against a missing template that fails, a copy stopped by a file-size limit, and
 * the helpers RPTExistData, ClearTable and RPTUpdate that work on the copy's tables through its
 * own connection.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QFile>
#include <csignal>

#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "program_fixture.h"

namespace {

class ReportDbTest : public ProgramFolderTest {
 protected:
  QString copyPath() const { return dbsFolder() + QStringLiteral("/dbReport.db"); }
  // Counts a table's rows in the report copy through its own connection, not the main one.
  int rptCount(const QString& table) {
    return GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
  }
};

TEST_F(ReportDbTest, AStaleCopyIsReplacedByAnEmptyTemplateCopyAndDeletedAtTheEnd) {
  openReportDatabase();
  ExecuteSQLOn(g_oRptConn.get(),
               QStringLiteral("INSERT INTO tmp_shouse (code, name) VALUES (1, 'x')"));
  // Dropping the connection without CloseRPTFile leaves the file on disk, so the next
  // CreateRPTFile meets a stale copy.
  g_oRptConn.reset();  // the run ends abnormally: the copy stays

  ASSERT_TRUE(QFile::exists(copyPath()));
  ASSERT_TRUE(CreateRPTFile(dbsFolder()));
  EXPECT_EQ(g_sRptDBFile, copyPath());
  // This workstation's own, as the databases it is made from.
  EXPECT_EQ(FileMode(copyPath()), 0600);
  EXPECT_EQ(g_sRptPath, programFolder() + QStringLiteral("/RPT"));
  // The row inserted into the stale copy is gone, so the copy was replaced from the template
  // rather than reused.
  EXPECT_FALSE(RPTExistData(QStringLiteral("tmp_shouse")));
  EXPECT_TRUE(seam.boxes.isEmpty());

  CloseRPTFile();
  EXPECT_FALSE(g_oRptConn);
  EXPECT_FALSE(QFile::exists(copyPath()));
  CloseRPTFile();  // a second close does nothing
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(ReportDbTest, AMissingTemplateEndsThePreparationAndAMissingRptFolderOnlyWarns) {
  // Without the RPT folder the preparation still succeeds, showing one warning box that names the
  // missing path.
  QDir(programFolder() + QStringLiteral("/RPT")).removeRecursively();
  ASSERT_TRUE(CreateRPTFile(dbsFolder()));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("파일 경로 오류"));
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral(
                "출력 파일 경로가 없어졌거나 옮겨졌습니다.\r\n출력 파일 경로를 확인하세요.\r\n") +
                programFolder() + QStringLiteral("/RPT"));

  CloseRPTFile();
  seam.clear();
  QDir(programFolder()).mkpath(QStringLiteral("RPT"));
  // Without the template the creation fails with a file-error box.
  QFile::remove(dbsFolder() + QStringLiteral("/dbReport_SRC.db"));
  EXPECT_FALSE(CreateRPTFile(dbsFolder()));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("파일 오류"));
  EXPECT_TRUE(seam.boxes[0].text.startsWith(
      QStringLiteral("원본 레포트DB파일이 없어졌거나 옮겨졌습니다.\r\n")));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);
}

// The copy stops at a file-size limit the way it stops on a full disk: the
// write fails with the system's error, not with a short file left behind.
TEST_F(ReportDbTest, ACopyThatRunsOutOfSpaceIsReportedAsSuchAndLeavesNoFile) {
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // With SIGXFSZ ignored, a write beyond the 4096-byte limit fails with an error instead of ending
  // the process; the old limit and handler are put back before the checks.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = before;
  tight.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool created = CreateRPTFile(dbsFolder());
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(created);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("디스크 공간 부족"));
  EXPECT_TRUE(seam.boxes[0].text.startsWith(
      QStringLiteral("디스크 공간이 부족하여 레포트DB파일을 만들 수 없습니다.")));
  // No partial copy is left behind and no connection stays open.
  EXPECT_FALSE(QFile::exists(copyPath()));
  EXPECT_FALSE(g_oRptConn);
}

TEST_F(ReportDbTest, ExistDataAndClearTable) {
  openReportDatabase();
  EXPECT_FALSE(RPTExistData(QStringLiteral("prevbaln")));
  ExecuteSQLOn(g_oRptConn.get(),
               QStringLiteral("INSERT INTO prevbaln (ccode) VALUES ('A'), ('B')"));
  EXPECT_TRUE(RPTExistData(QStringLiteral("prevbaln")));
  EXPECT_TRUE(ClearTable(QStringLiteral("prevbaln")));
  EXPECT_FALSE(RPTExistData(QStringLiteral("prevbaln")));
  EXPECT_TRUE(ClearTable(QStringLiteral("prevbaln")));  // an empty table clears too

  // A missing table gives false and an error box naming RPTExistData, not an exception.
  EXPECT_FALSE(RPTExistData(QStringLiteral("nowhere")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure RPTExistData of Module modReport")));
}

TEST_F(ReportDbTest, RptUpdateAddsSourceValuesToExistingRows) {
  openReportDatabase();
  ExecuteSQLOn(
      g_oRptConn.get(),
      QStringLiteral(
          "INSERT INTO balnlist (ccode, prebaln) VALUES ('A', 10), ('B', 20), ('C''Q', 0)"));
  // The source: per customer a sum, a Null for B and a key no row has.
  const QString source = QStringLiteral(
      "SELECT 'A', 5 UNION ALL SELECT 'B', NULL UNION ALL SELECT 'Z', 7 UNION ALL SELECT 'A', 1.5 "
      "UNION ALL SELECT 'C''Q', ?");
  // Column 1 of each source row is added to prebaln of the row whose ccode equals column 0, with 3
  // bound to the source's ?: A gets 10+5+1.5=16.5, B keeps 20 despite its Null, C'Q gets 0+3, and
  // Z, with no row, adds none.
  ASSERT_TRUE(RPTUpdate(source, QStringLiteral("balnlist"), QStringLiteral("prebaln"), 1,
                        QStringLiteral("ccode"), 0, QString(), -1, {3}));
  Recordset rs;
  OpenRecordsetOn(
      g_oRptConn.get(), rs,
      QStringLiteral("SELECT group_concat(ccode || '=' || prebaln, ' ') FROM balnlist"));
  EXPECT_EQ(rs.text(0), QStringLiteral("A=16.5 B=20.0 C'Q=3.0"));
  EXPECT_EQ(rptCount(QStringLiteral("balnlist")), 3);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
