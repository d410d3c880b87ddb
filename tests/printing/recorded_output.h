#pragma once

#include <memory>
#include <vector>

#include "platform/interaction.h"
#include "printing/print_output.h"
#include "printing/printers.h"

// The print runs' output for the engine's tests: every delivered job is
// kept; a test can make the output refuse jobs as a failing queue would.
struct RecordedOutput {
  std::vector<PrintedJob> delivered;
  int finishedRuns = 0;
  bool refuse = false;

  RecordedOutput() {
    m_previous = SetPrintOutputFactory(
        [this](PrintRoute, const QString&) { return std::make_unique<Output>(*this); });
    ForgetCurrentPrinter();
  }
  ~RecordedOutput() {
    SetPrintOutputFactory(std::move(m_previous));
    ForgetCurrentPrinter();
  }
  RecordedOutput(const RecordedOutput&) = delete;
  RecordedOutput& operator=(const RecordedOutput&) = delete;

 private:
  struct Output : PrintOutput {
    explicit Output(RecordedOutput& owner) : owner(owner) {}
    void deliver(PrintedJob job) override {
      if (owner.refuse)
        throw PrintError(PrinterFailure(QStringLiteral("프린터가 인쇄 작업을 받지 않았습니다.")));
      owner.delivered.push_back(std::move(job));
    }
    void finish() override { ++owner.finishedRuns; }
    RecordedOutput& owner;
  };
  PrintOutputFactory m_previous;
};

// The pictures a job draws, on every page (a seal, a logo).
inline int PicturesIn(const PrintedJob& job) {
  int n = 0;
  for (const PrintedPage& page : job.pages)
    for (const PrintOp& op : page.ops) n += op.kind == PrintOp::Kind::Picture;
  return n;
}
