#pragma once

#include <memory>
#include <utility>

#include "platform/db.h"

namespace db {

// A statement that hands every call to the one it wraps, for a wrapper
// that looks at its runs (recording them, timing them). A value bind()
// refuses never reaches the wrapped statement: its error is this one's.
class ForwardingStatement : public Statement {
 public:
  explicit ForwardingStatement(std::unique_ptr<Statement> inner) : m_inner(std::move(inner)) {}

  StepResult step() override { return m_inner->step(); }
  int columnCount() const override { return m_inner->columnCount(); }
  QString columnName(int column) const override { return m_inner->columnName(column); }
  QVariant value(int column) const override { return m_inner->value(column); }
  bool textAt(int column, QString* text) const override { return m_inner->textAt(column, text); }
  bool numberAt(int column, double* number) const override {
    return m_inner->numberAt(column, number);
  }
  bool reset() override { return m_inner->reset(); }
  Error error() const override { return m_error.isError() ? m_error : m_inner->error(); }
  bool send() override { return m_inner->send(); }

 protected:
  bool bindValue(int position, const QVariant& value) override {
    return m_inner->bind(position, value);
  }

 private:
  std::unique_ptr<Statement> m_inner;
};

// A connection that hands every call to the one it wraps, for a wrapper
// that changes only what it looks at (counting statements, recording them,
// running a hook before one).
class ForwardingConnection : public Connection {
 public:
  explicit ForwardingConnection(std::unique_ptr<Connection> inner) : m_inner(std::move(inner)) {}

  Engine engine() const override { return m_inner->engine(); }
  bool isOpen() const override { return m_inner->isOpen(); }
  void close() override { m_inner->close(); }
  QString path() const override { return m_inner->path(); }
  bool readOnly() const override { return m_inner->readOnly(); }
  std::unique_ptr<Statement> prepare(const QString& sql, Error* error) override {
    return m_inner->prepare(sql, error);
  }
  bool execScript(const QString& sql, Error* error) override {
    return m_inner->execScript(sql, error);
  }
  qint64 lastInsertKey() override { return m_inner->lastInsertKey(); }
  int changes() const override { return m_inner->changes(); }
  qint64 roundTrips() const override { return m_inner->roundTrips(); }
  bool begin(Error* error) override { return m_inner->begin(error); }
  bool beginRead(Error* error) override { return m_inner->beginRead(error); }
  bool commit(Error* error) override { return m_inner->commit(error); }
  bool rollback(Error* error) override { return m_inner->rollback(error); }

  Connection* inner() const { return m_inner.get(); }
  // The wrapped connection, handed back; this one is then unusable.
  std::unique_ptr<Connection> release() { return std::move(m_inner); }

 private:
  std::unique_ptr<Connection> m_inner;
};

}  // namespace db
