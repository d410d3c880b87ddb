#pragma once

#include "business/progress.h"

// The progress window behind a rule's progress (GetCustPrev, the scratch
// copies): the rule's caption and number of steps, one bar step per step,
// the window unloaded when the rule closes it, however the rule ends.
class ProgressWindowSink : public ProgressSink {
 public:
  void open(const QString& caption, int steps) override;
  void step() override;
  void close() override;
};
