/*
 * Checks the main-window services that other windows call. The picker anchor is the given widget
 * until a main window exists, then that window's toolbar, and the given widget again once the
 * window is deleted. The caller-ID calls do nothing without a main window. A renamed session place
 * is shown with "&" doubled, flush with the toolbar's right end.
 */
#include <gtest/gtest.h>

#include <QToolBar>

#include "common/ui/CaptionPanel.h"
#include "common/ui/main_services.h"
#include "core/app_events.h"
#include "core/session.h"
#include "main_fixture.h"

namespace {

class MainServicesTest : public MainWindowTest {};

TEST_F(MainServicesTest, PickersOpenBelowTheToolbarWhileTheMainWindowIsThere) {
  QWidget finder;
  EXPECT_EQ(MainPickerAnchor(&finder), &finder);
  // Without a main window the caller-ID services do nothing.
  MainCloseSeeID();
  MainOpenSeeID();
  EXPECT_TRUE(seam.boxes.isEmpty());

  openMain();
  EXPECT_EQ(MainPickerAnchor(&finder), main->Toolbar1());

  deleteAllWindows();
  EXPECT_EQ(MainPickerAnchor(&finder), &finder);
}

TEST_F(MainServicesTest, TheMainWindowShowsTheSessionsPlaceByTheNameItIsGiven) {
  openMain();
  g_sOName = QStringLiteral("새 이름 & 상사");
  emit AppEvents::instance().sessionPlaceRenamed();
  EXPECT_EQ(main->pnlUserName()->caption(), QStringLiteral("새 이름 && 상사"));
  // The whole name stays in view at the toolbar's right end.
  const QRect place = main->pnlUserName()->geometry();
  // At least its size hint wide, so the name is not cut off.
  EXPECT_GE(place.width(), main->pnlUserName()->sizeHint().width());
  EXPECT_EQ(place.right() + 1, main->Toolbar1()->width());
}

}  // namespace
