#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

#include "business_shape.h"
#include "platform/db.h"
#include "platform/interaction.h"

namespace bench {

// Answers like a user at the keyboard: takes most special prices, counts
// the stock and credit-limit warnings, and reports every other box (a
// failure) on stderr.
class AnsweringSeam : public SystemInteraction {
 public:
  explicit AnsweringSeam(std::uint64_t seed) : m_random(seed) {}
  int messageBox(const QString& text, const QString& title, int style) override;
  void floatNotice(const QString&, int) override {}
  QDateTime now() override { return m_now; }

  qint64 stockWarnings = 0;
  qint64 limitWarnings = 0;
  qint64 questions = 0;
  qint64 failures = 0;
  QDateTime m_now;

 private:
  shape::Random m_random;
};

// A connection that counts the statements run over it: every statement
// stepped (prepared or taken from the connection's cache), every script, and
// the beginning and end of each transaction.
class CountingConnection : public db::Connection {
 public:
  explicit CountingConnection(std::unique_ptr<db::Connection> inner) : m_inner(std::move(inner)) {}
  db::Engine engine() const override { return m_inner->engine(); }
  bool isOpen() const override { return m_inner->isOpen(); }
  void close() override { m_inner->close(); }
  QString path() const override { return m_inner->path(); }
  std::unique_ptr<db::Statement> prepare(const QString& sql, db::Error* error) override {
    ++statements;
    return m_inner->prepare(sql, error);
  }
  bool execScript(const QString& sql, db::Error* error) override {
    ++statements;
    return m_inner->execScript(sql, error);
  }
  qint64 lastInsertKey() override { return m_inner->lastInsertKey(); }
  int changes() const override { return m_inner->changes(); }
  bool begin(db::Error* error) override {
    ++statements;
    return m_inner->begin(error);
  }
  bool commit(db::Error* error) override {
    ++statements;
    return m_inner->commit(error);
  }
  bool rollback(db::Error* error) override {
    ++statements;
    return m_inner->rollback(error);
  }

  qint64 statements = 0;

 private:
  std::unique_ptr<db::Connection> m_inner;
};

// The median of `repeats` runs of `work` in milliseconds; `before`, when
// given, runs ahead of each run and is not timed.
double medianMs(int repeats, const std::function<void()>& work,
                const std::function<void()>& before = {});

}  // namespace bench
