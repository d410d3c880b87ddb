#pragma once

#include <QString>
#include <functional>

#include "core/messages.h"

namespace db {
class Connection;
}

// One error path for a user action. Its database calls throw (ExecOrThrow,
// GetSQLValue, DbQuery, the posting functions, a DbTransaction with
// Failure::Throw); the helper at the action catches the failure once the
// transaction has rolled back and shows the one box. No box is shown while
// the write lock is held.

enum class ActionHolder { Module, Form };

// The one box a failed user action shows.
class ActionBox {
 public:
  // The standard box: "Error N (description) in procedure P of Module M"
  // (or "of Form F").
  ActionBox(const QString& procedure, const QString& holder,
            ActionHolder kind = ActionHolder::Module);
  // A box in the window's own words (a prompt above the failure, …).
  explicit ActionBox(std::function<void(const ErrInfo&)> show);
  // No box at all, for a write the program makes on its own behalf and
  // simply makes again next time (a password's hash at login).
  static ActionBox Quiet();
  // No box here: the failure is thrown on (DbException) even where the
  // write began the transaction itself. For a store whose callers run it
  // inside their own action and catch there (the receipts, the sample
  // dispatches, the stock adjustments), and for the scratch table a report
  // frame fills and reports.
  static ActionBox PassOn();

  bool passesOn() const { return m_passOn; }
  // Shows the box; a lock wait that gave up is told in the lock wait's own
  // words whatever the box (LockWaitText), for the write rolled back.
  void show(const ErrInfo& info) const;

 private:
  std::function<void(const ErrInfo&)> m_show;
  bool m_passOn = false;
  bool m_quiet = false;
};

// How the write of a user action ends. `true`: done, the transaction
// commits. `false`: nothing is kept, and the caller tells what it found
// from what the write left in its variables. A refusal: nothing is kept,
// and the refusal is told after the rollback.
class WriteEnd {
 public:
  // Implicit, so that a write says `return true;` when it is done.
  WriteEnd(bool done) : m_done(done) {}  // NOLINT(google-explicit-constructor)
  static WriteEnd Refused(const QString& text,
                          void (*box)(const QString&, const QString&) = MsgInfo,
                          const QString& title = QString());
  static WriteEnd Refused(std::function<void()> tell);

  bool done() const { return m_done; }
  void tell() const {
    if (m_tell) m_tell();
  }

 private:
  bool m_done;
  std::function<void()> m_tell;
};

// The idiom of every write: a transaction, the write, a commit when the
// write says it is done.
//
//   const bool saved = RunWriteAction({"SaveRec", "FrmCust_save", ActionHolder::Form},
//                                     [&]() -> WriteEnd {
//     if (InClosedMonth(date)) return WriteEnd::Refused(ClosedMonthText());
//     store.save(record);
//     return true;
//   });
//
// Opens a DbTransaction(Failure::Throw) on the main connection and commits
// only when the write returns true. A database failure
// rolls back and then shows `box` (a lock wait that gave up: LockWaitText,
// nothing saved); a refusal rolls back and then is told.
// A commit whose outcome is not known (the connection lost after it went)
// shows ShowOutcomeUnknown instead of `box` and counts as not done: the
// caller cannot say it was saved, and the box has not said it was lost.
// Called while a transaction is open on the connection (a store's write
// inside a bigger action), it joins that transaction as a savepoint: a
// failure passes on to the caller's handler, which shows the one box after
// the whole action has rolled back; a refusal undoes only the write's own
// part and is told then, as the caller's own refusals are. With
// ActionBox::PassOn() a failure is thrown on at every level (an unknown
// outcome as DbOutcomeUnknown). Returns true when the write is known to be
// committed.
bool RunWriteAction(const ActionBox& box, const std::function<WriteEnd()>& write);
// The same on another connection (the report database); a connection that
// is not there is a failure.
bool RunWriteActionOn(db::Connection* conn, const ActionBox& box,
                      const std::function<WriteEnd()>& write);

// How a write action ended, for a caller that goes on differently after a
// commit whose outcome is not known (it looks for what the write stored,
// or stops a series of writes saying so) than after a failure.
enum class WriteOutcome { Committed, NotCommitted, Unknown };
// RunWriteAction on the main connection, with the same boxes, telling how
// it ended: Unknown after ShowOutcomeUnknown, or, with `unknown`, with the
// engine's words put there and the telling left to the caller, which looks
// for what the write stored first.
WriteOutcome RunWriteActionTold(const ActionBox& box, const std::function<WriteEnd()>& write,
                                ErrInfo* unknown = nullptr);

// The write of a store that tells how it ended by an outcome of its own
// (RecvWrite, SampleWrite, …) and leaves the catching to its callers:
// kept when `write` returns `done`, otherwise rolled back (only its own
// part inside a bigger action) and the outcome returned; a failure is
// thrown on (ActionBox::PassOn()).
//
//   return RunStoreWrite(RecvWrite::Done, [&] {
//     if (!ReadRecv(side, code)) return RecvWrite::NoRow;
//     …
//     return RecvWrite::Done;
//   });
template <typename Outcome, typename Write>
Outcome RunStoreWrite(Outcome done, const Write& write) {
  Outcome outcome = done;
  RunWriteAction(ActionBox::PassOn(), [&]() -> WriteEnd {
    outcome = write();
    return outcome == done;
  });
  return outcome;
}

// A user action that is not one write: reads, questions, several writes
// each of its own. Returns true when the action ran to its end without a
// failure; on a failure, after any transaction opened inside has rolled
// back, shows the standard box (for a commit whose outcome is not known,
// ShowOutcomeUnknown; for a lock wait that gave up, LockWaitText without
// saying that nothing was saved).
bool RunUserAction(const QString& procedure, const QString& holder,
                   const std::function<void()>& action, ActionHolder kind = ActionHolder::Module);
