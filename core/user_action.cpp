/*
 * Runs a user action's database work and decides where a failure goes. runWrite is the shared path
 * for every write helper: it opens a DbTransaction, commits only when the write's WriteEnd says
 * done, and rethrows when the transaction is nested or the box passes on. Otherwise it shows the
 * ActionBox, the unknown-outcome message, or the refusal. ActionBox picks the standard box or a
 * window's own, and gives lock-wait failures their own message. RunUserAction catches failures for
 * an action that is not one write.
 */
#include "core/user_action.h"

#include "core/database.h"
#include "core/session.h"

ActionBox::ActionBox(const QString& procedure, const QString& holder, ActionHolder kind)
    : m_show([procedure, holder, kind](const ErrInfo& info) {
        if (kind == ActionHolder::Form)
          ShowFormError(info, procedure, holder);
        else
          ShowModuleError(info, procedure, holder);
      }) {}

ActionBox::ActionBox(std::function<void(const ErrInfo&)> show) : m_show(std::move(show)) {}

ActionBox ActionBox::Quiet() {
  ActionBox box(std::function<void(const ErrInfo&)>{});
  box.m_quiet = true;
  return box;
}

// Built on Quiet, so a PassOn box shows nothing even if show() is reached.
ActionBox ActionBox::PassOn() {
  ActionBox box = Quiet();
  box.m_passOn = true;
  return box;
}

void ActionBox::show(const ErrInfo& info) const {
  // A Quiet box stays silent even for a lock wait.
  if (m_quiet) return;
  // The engine's words ("database is locked", "canceling statement due to
  // lock timeout") tell the user nothing; the write rolled back whole.
  if (IsLockWaitFailure(info)) {
    ShowLockWaitFailure(true);
    return;
  }
  if (m_show) m_show(info);
}

WriteEnd WriteEnd::Refused(const QString& text, void (*box)(const QString&, const QString&),
                           const QString& title) {
  return Refused([text, box, title] { box(text, title); });
}

WriteEnd WriteEnd::Refused(std::function<void()> tell) {
  WriteEnd end(false);
  end.m_tell = std::move(tell);
  return end;
}

namespace {

WriteOutcome runWrite(db::Connection* conn, const ActionBox& box,
                      const std::function<WriteEnd()>& write, ErrInfo* unknown = nullptr) {
  if (!conn) {
    if (box.passesOn()) throw DbException(ObjectNotSetError());
    box.show(ObjectNotSetError());
    return WriteOutcome::NotCommitted;
  }
  // Read before the transaction opens. A level above zero means the write joins a caller's
  // transaction, so a failure must reach the caller's handler, which shows the box only after the
  // whole action has rolled back.
  const bool nested = conn->transactionLevel() > 0;
  WriteEnd end(false);
  bool committed = false;
  try {
    DbTransaction tx(conn, DbTransaction::Failure::Throw);
    end = write();
    // When the write returns false or a refusal, the commit is skipped and committed stays false.
    if (end.done()) committed = tx.commit();
  } catch (const DbOutcomeUnknown& e) {
    // Rethrown when nested so that the outermost runWrite or handler decides. Otherwise a given
    // `unknown` receives the engine's words and no message is shown here.
    if (nested || box.passesOn()) throw;
    if (unknown)
      *unknown = e.info();
    else
      ShowOutcomeUnknown(e.info());
    return WriteOutcome::Unknown;
  } catch (const DbException& e) {
    if (nested || box.passesOn()) throw;
    box.show(e.info());
    return WriteOutcome::NotCommitted;
  }
  // This runs after the try block, once tx has left its scope, so the refusal is told with no
  // transaction open.
  if (!end.done()) end.tell();
  return committed ? WriteOutcome::Committed : WriteOutcome::NotCommitted;
}

}  // namespace

bool RunWriteAction(const ActionBox& box, const std::function<WriteEnd()>& write) {
  return runWrite(g_oMainConn.get(), box, write) == WriteOutcome::Committed;
}

bool RunWriteActionOn(db::Connection* conn, const ActionBox& box,
                      const std::function<WriteEnd()>& write) {
  return runWrite(conn, box, write) == WriteOutcome::Committed;
}

WriteOutcome RunWriteActionTold(const ActionBox& box, const std::function<WriteEnd()>& write,
                                ErrInfo* unknown) {
  return runWrite(g_oMainConn.get(), box, write, unknown);
}

// The returned false only says the action stopped early; writes committed before the failure stay.
bool RunUserAction(const QString& procedure, const QString& holder,
                   const std::function<void()>& action, ActionHolder kind) {
  try {
    action();
    return true;
  } catch (const DbOutcomeUnknown& e) {
    ShowOutcomeUnknown(e.info());
    return false;
  } catch (const DbFailureShown&) {
    return false;  // its box is shown already
  } catch (const DbException& e) {
    // Writes of the action that ended before the failure may be kept.
    if (IsLockWaitFailure(e.info()))
      ShowLockWaitFailure(false);
    else
      ActionBox(procedure, holder, kind).show(e.info());
    return false;
  }
}
