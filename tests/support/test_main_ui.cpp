#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLocale>

#include "common/ui/late_call.h"

// One application object for every test of an executable; windows are shown
// offscreen.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
  QApplication app(argc, argv);
  QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 9));
  ::testing::InitGoogleTest(&argc, argv);
  // A window calling another back by a name it lacks fails the test.
  SetMissingCallHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
  return RUN_ALL_TESTS();
}
