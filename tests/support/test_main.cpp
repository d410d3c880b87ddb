#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

// One application object for every test of a logic executable: no widgets,
// no windowing system.
int main(int argc, char** argv) {
  QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
