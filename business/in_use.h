#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "core/database.h"
#include "core/messages.h"
#include "core/recordset.h"

class PostCodeLookup;

// The guard of every master-data delete, and small queries several windows
// share: the settlement-means lists of bank accounts and cards, the
// post-code lookup of the editors' address fields and the delivery state of
// an order line.

// "해당 데이터가 「label」에서 사용중이기 때문에 삭제할 수 없습니다."
QString InUseMessage(const QString& label);

// True when a row of `table` has `field` equal to `value` (and meets the
// extra condition). The value is always bound: as text when `quoted`, else
// as the number its text reads as. With `showMsg` a refusal shows the
// in-use message. A database error reaches the caller (DbException).
bool CheckInUse(const QString& table, const QString& field, const QVariant& value, bool quoted,
                const QString& label, bool showMsg, const QString& extraCond = QString(),
                const SqlParams& extraParams = {});

// The settlement-means lists (columns code, aname, aname2): the session
// place's visible bank accounts, and the visible credit cards (aname2 empty).
void OpenBankBookRS(Recordset& rs);
void OpenCRCardRS(Recordset& rs);
// Reopens the list only when the number of visible rows has changed.
void RefreshBankBookRS(Recordset& rs);
void RefreshCRCardRS(Recordset& rs);

// Shows the post-code window modally over the active window for the
// lookup's rows; the window leaves Post() empty when closed without a choice.
using PostWindowRunner = std::function<void(PostCodeLookup&)>;
// Finds the post code and address for a typed word: one match is taken at
// once, several are offered in the window, none is told. False when nothing
// was chosen; `post` and `addr` are written only on true.
bool GetPostAddr(const QString& word, QString& post, QString& addr,
                 const PostWindowRunner& showWindow);

// Writes the delivery state and delivered quantity of an order line; false,
// after "납품처리도중 오류가 발생했습니다.", when no line was changed.
bool UpdateOrdDelivery(int delType, double delQnt, int ordNo, int seq);
