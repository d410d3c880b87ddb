/*
 * Holds what the master-data stores share. It provides their common refusal texts and the
 * numbering and duplicate check of fixed-length text codes. It also provides the delete
 * confirmation, the stock check, and two runners that put a delete or a save inside
 * RunWriteAction. Inside a runner, a refusal returned by the work ends the transaction without
 * committing and is told to the user afterwards, and a database failure shows the runner's box.
 * Both return true only when the work committed.
 */
#include "masterdata/master_store.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/user_action.h"
#include "platform/interaction.h"

QString SystemRecordText() {
  return JoinLines({QStringLiteral("시스템의 기본자료이므로 삭제할 수 없습니다."),
                    QStringLiteral("현재자료를 수정후 사용하세요.")});
}

QString CodeExistsText(const QString& typedCode) {
  return QStringLiteral("『") + typedCode + QStringLiteral("』는 이미 존재하는 코드입니다.");
}

QString StockLeftText() {
  return JoinLines(
      {QStringLiteral("재고가 남아 있으므로 삭제할 수 없습니다."),
       QStringLiteral("창고간 재고이동이나 재고조정으로 재고를 정리한 후 삭제하세요.")});
}

QString NextTextCode(const QString& table, short length, const QString& prefix,
                     const QString& formName) {
  try {
    // The prefix is turned into capitals so the completed code matches the capitals kept in the
    // column.
    return GetNextCode(table, QStringLiteral("code"), length, prefix.toUpper());
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("GetNextCode"), formName);
    return QString();
  }
}

bool TextCodeOnLeave(const QString& table, short length, QString& typedCode,
                     const QString& formName) {
  typedCode = typedCode.toUpper();
  // A code shorter than the length is completed. True is returned even when the completion failed
  // and typedCode became empty.
  if (typedCode.size() < length) {
    typedCode = NextTextCode(table, length, typedCode, formName);
    return true;
  }
  try {
    // The codes are kept in capitals: the key itself answers.
    if (CountRows(table, QStringLiteral("code = ?"), {typedCode}) == 0) return true;
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("CheckDuplicate"), formName);
    // After a failed check, false keeps the focus in the code field.
    return false;
  }
  MsgInfo(CodeExistsText(typedCode));
  return false;
}

bool ConfirmDelete(bool hasRow) {
  if (!hasRow) {
    MsgInfo(SelectToDeleteText());
    return false;
  }
  // True only on a Yes answer; any other answer cancels the delete.
  return MsgYesNo(ReallyDeleteText()) == vbYes;
}

bool HoldsStock(const QString& column, qint64 code) { return HoldsStock(column, QVariant(code)); }

bool HoldsStock(const QString& column, const QVariant& code) {
  // Quantities are sums of doubles: a residue far below any quantity
  // decimal the program shows is no stock.
  const QString sql =
      QStringLiteral(
          "SELECT CASE WHEN EXISTS (SELECT 1 FROM invn_real WHERE %1 = ? AND ABS(qnt) > 1e-9)"
          " OR EXISTS (SELECT 1 FROM invn_base WHERE %1 = ? AND ABS(qnt) > 1e-9)"
          " THEN 1 ELSE 0 END")
          .arg(column);
  // The code is bound twice, once for each EXISTS. column is put into the SQL text by arg, not
  // bound.
  return GetSQLValue(sql, {code, code}).toInt() != 0;
}

bool RunMasterDelete(const MasterDelete& del) {
  // On a database failure, this box shows CannotDeleteText together with the error's details.
  const ActionBox box([](const ErrInfo& info) { ShowErrMsg(CannotDeleteText(), info); });
  return RunWriteAction(box, [&]() -> WriteEnd {
    // The checks run silently while the transaction holds the write lock.
    const QString label = FirstInUse(del.rules, del.code, del.quoted);
    if (!label.isEmpty()) return WriteEnd::Refused(InUseMessage(label));
    if (!del.stockColumn.isEmpty() &&
        HoldsStock(del.stockColumn, del.quoted ? del.code : QVariant(del.code.toLongLong())))
      return WriteEnd::Refused(StockLeftText());
    // Zero rows deleted means the row was already gone; the refusal comes before any owned rows
    // are touched.
    if (ExecOrThrow(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(del.table, del.keyColumn),
                    {del.code}) == 0)
      return WriteEnd::Refused(CannotDeleteText(), MsgWarn);
    for (const OwnedRows& rows : del.owned)
      ExecOrThrow(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(rows.table), QLatin1String(rows.column)),
                  {del.code});
    // Runs last, inside the same transaction, so a throw here undoes the delete and the owned rows
    // with it.
    if (del.alsoWrite) del.alsoWrite(del.code);
    return true;
  });
}

bool RunStoreSave(const QString& formName, const std::function<bool()>& ask,
                  const std::function<QString()>& write) {
  const ActionBox box(QStringLiteral("SaveRec"), formName, ActionHolder::Form);
  bool committed = false;
  // The questions may read; a failure there gets the same box as the write's.
  RunUserAction(
      QStringLiteral("SaveRec"), formName,
      [&] {
        // A false from ask returns before any transaction, leaving committed false.
        if (ask && !ask()) return;
        committed = RunWriteAction(box, [&]() -> WriteEnd {
          const QString refusal = write();
          // An empty text from write commits; any other text is refused and told.
          if (refusal.isEmpty()) return true;
          return WriteEnd::Refused(refusal);
        });
      },
      ActionHolder::Form);
  return committed;
}
