#include <gtest/gtest.h>

#include <QApplication>

#include "common/ui/form_look.h"
#include "masterdata/ui/late_call.h"
#include "modal_users.h"
#include "preview_watch.h"

// One application object for every test of an executable; windows are shown
// offscreen, with the program's locale, face and Qt texts.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ApplyProgramLook();
  ::testing::InitGoogleTest(&argc, argv);
  // A window calling another back by a name it lacks fails the test.
  SetMissingCallHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
  RefuseUnattendedModals();
  RefuseUnattendedPreviews();
  return RUN_ALL_TESTS();
}
