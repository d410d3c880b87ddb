#include "program_fixture.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/session.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace {

void prepareCommon(std::unique_ptr<QTemporaryDir>& dir, ScriptedSeam& seam,
                   Interaction*& previous) {
  dir = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir->isValid());
  ResetSession();
  g_sAppName = QString::fromUtf8(kAppTitle);
  SetProgramFolder(dir->filePath(QStringLiteral("program")));
  SetSettingsFolder(dir->filePath(QStringLiteral("settings")));
  previous = InstallSeam(&seam);
  InitFloatMsg();
}

void restoreCommon(Interaction* previous) {
  ResetSession();
  InstallSeam(previous);
  SetSettingsFolder(QString());
}

}  // namespace

void ProgramFolderTest::SetUp() {
  prepareCommon(dir, seam, m_previousSeam);
  QString error;
  ASSERT_TRUE(SetupProgramFolder(programFolder(), &error)) << error.toStdString();
  ASSERT_TRUE(OpenConnection(g_oMainConn, dbsFolder() + QStringLiteral("/dbMain.db"), QString()));
  g_sDBFolder = dbsFolder();
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
}

void ProgramFolderTest::TearDown() { restoreCommon(m_previousSeam); }

QString ProgramFolderTest::programFolder() const {
  return dir->filePath(QStringLiteral("program"));
}
QString ProgramFolderTest::dbsFolder() const { return programFolder() + QStringLiteral("/DBS"); }

void ProgramFolderTest::openReportDatabase() { ASSERT_TRUE(CreateRPTFile(dbsFolder())); }

void SeamTest::SetUp() { prepareCommon(dir, seam, m_previousSeam); }
void SeamTest::TearDown() { restoreCommon(m_previousSeam); }
