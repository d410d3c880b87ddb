#pragma once

#include <QString>

// Where a long rule reports its progress: the progress window in the
// program, a recorder in the tests. The rule opens it with its caption and
// number of steps, steps it, and closes it however the rule ends.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void open(const QString& caption, int steps) = 0;
  virtual void step() = 0;
  virtual void close() = 0;
};

// Opens a sink (when there is one) for the length of a scope.
class ProgressRun {
 public:
  ProgressRun(ProgressSink* sink, const QString& caption, int steps) : m_sink(sink) {
    if (m_sink) m_sink->open(caption, steps);
  }
  ~ProgressRun() {
    if (m_sink) m_sink->close();
  }
  ProgressRun(const ProgressRun&) = delete;
  ProgressRun& operator=(const ProgressRun&) = delete;
  void step() {
    if (m_sink) m_sink->step();
  }

 private:
  ProgressSink* m_sink;
};
