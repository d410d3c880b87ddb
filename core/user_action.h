#pragma once

#include <QString>
#include <functional>

// One error path for a user action that writes. The action opens a
// DbTransaction(DbTransaction::Failure::Throw), does its writes and postings
// with throwing calls (ExecOrThrow, GetSQLValue, the posting functions) and
// commits; RunUserAction catches a database failure there, after the
// transaction has rolled back, and shows the one standard error box
// ("Error N (description) in procedure P of Module M"). No box is shown
// while the write lock is held.
//
//   const bool saved = RunUserAction("SaveRec", "FrmCust_save", [&] {
//     DbTransaction tx(DbTransaction::Failure::Throw);
//     store.save(record);
//     tx.commit();
//   });
//
// Returns true when the action ran to its end without a failure.
enum class ActionHolder { Module, Form };
bool RunUserAction(const QString& procedure, const QString& holder,
                   const std::function<void()>& action, ActionHolder kind = ActionHolder::Module);
