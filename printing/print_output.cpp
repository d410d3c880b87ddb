#include "printing/print_output.h"

namespace {

PrintOutputFactory& factory() {
  static PrintOutputFactory installed;
  return installed;
}

// Before the painting layer is installed nothing can reach paper: the first
// job says so rather than vanishing.
class NoOutput : public PrintOutput {
 public:
  void deliver(PrintedJob) override {
    throw PrintError(PrinterFailure(QStringLiteral("인쇄 출력이 준비되지 않았습니다.")));
  }
  void finish() override {}
};

}  // namespace

PrintOutputFactory SetPrintOutputFactory(PrintOutputFactory next) {
  PrintOutputFactory previous = std::move(factory());
  factory() = std::move(next);
  return previous;
}

std::unique_ptr<PrintOutput> OpenPrintOutput(PrintRoute route, const QString& runName) {
  if (factory()) return factory()(route, runName);
  return std::make_unique<NoOutput>();
}
