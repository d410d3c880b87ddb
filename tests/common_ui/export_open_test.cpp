#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/ui/spread_helpers.h"
#include "core/messages.h"
#include "platform/paths.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"

namespace {

class ExportOpenTest : public ProgramFolderTest {};

// The export is written but the desktop has no program for spreadsheets:
// the user learns where the file is.
TEST_F(ExportOpenTest, AnExportNoProgramOpensIsShownWithItsPlace) {
  sheet::SpreadGrid grid;
  grid.sheet().setCols(2);
  grid.sheet().setRows(2);
  grid.sheet().setText(1, 1, QStringLiteral("000123"));
  grid.sheet().setText(2, 2, QStringLiteral("벨무어"));
  seam.documentsOpen = false;
  ExportToExcelFile(grid, QStringLiteral("Sheet1"), true);

  const QString file = ProgramPath(QStringLiteral("ExpExcel/Exp261212_103000.xlsx"));
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(seam.documents, QStringList{file});
  EXPECT_EQ(seam.boxTexts(), QStringList{SavedFileNotOpenedText(file)});
  EXPECT_TRUE(seam.boxTexts().value(0).endsWith(QFileInfo(file).absoluteFilePath()));
}

}  // namespace
