/*
 * Checks that the test program starts with Qt's own Korean translations loaded, so stock Qt dialog
 * titles and a line edit's standard context menu read in Korean. The test is skipped when the
 * Korean Qt catalogue is not in Qt's translations directory.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "common/ui/form_look.h"

namespace {

// Looks for qtbase_ko.qm under Qt's translations path; without that file none of the expectations
// below can hold.
bool koreanQtTextsInstalled() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ko.qm"));
}

// The test program starts as the program does (ApplyProgramLook).
TEST(ProgramLook, QtsOwnDialogsAndMenusSpeakKorean) {
  if (!koreanQtTextsInstalled()) GTEST_SKIP() << "qt6-translations-l10n is not installed";
  EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
            QStringLiteral("인쇄 미리 보기"));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("인쇄"));

  QLineEdit field(QStringLiteral("0212345678"));
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  // Action texts can carry a shortcut after a tab, so section keeps only the part before it and
  // each item is compared by its label alone.
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_TRUE(texts.contains(QStringLiteral("복사(&C)"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("모두 선택"))) << texts.join(u'|').toStdString();
}

}  // namespace
