#include <QCoreApplication>
#include <cstdio>

#include "platform/single_instance.h"

// single_instance_probe APP_NAME
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  if (!AcquireSingleInstance(QString::fromUtf8(argv[1]))) {
    std::puts("refused");
    return 3;
  }
  std::puts("acquired");
  std::fflush(stdout);
  // Holds the lock until the test closes our input (or kills us).
  while (std::getchar() != EOF) {
  }
  return 0;
}
