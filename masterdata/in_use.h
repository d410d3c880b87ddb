#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/database.h"

// The guard of every master-data delete: before a record goes, the tables
// whose rows keep its code are asked, in a fixed order, and the first that
// still names it is told the user by the window it belongs to.

// "해당 데이터가 「label」에서 사용중이기 때문에 삭제할 수 없습니다."
QString InUseMessage(const QString& label);

// True when a row of `table` has `field` equal to `value` (and meets the
// extra condition). The value is always bound: as text when `quoted`, else
// as the number its text reads as. With `showMsg` a refusal shows the
// in-use message. A database error reaches the caller (DbException).
bool CheckInUse(const QString& table, const QString& field, const QVariant& value, bool quoted,
                const QString& label, bool showMsg, const QString& extraCond = QString(),
                const SqlParams& extraParams = {});

// A table whose rows keep a master code, and the window named when one does.
struct InUseRule {
  const char* table;
  const char* field;
  const char* label;
  // A further condition on the row, program text without values: a bank
  // account is named by a receipt only in rows of its means ("type = 6").
  const char* extra = nullptr;
  // How this table keeps the code: as text or as a number; unset, as the
  // master's own code is kept.
  std::optional<bool> quoted = std::nullopt;
};

// The label of the first rule with a row naming the value, or the empty
// text; no box. A database error reaches the caller (DbException).
QString FirstInUse(const QList<InUseRule>& rules, const QVariant& value, bool quoted);
