/*
 * Guards master-data deletes by counting the rows that still refer to a value, and serves small
 * queries shared by several windows. These are the bank-account and card lists with their
 * count-based refresh, the post-code lookup behind the address fields, and the delivery-state
 * write of an order line. The bank-book list and its refresh build their query from one shared
 * condition, so the refresh counts exactly the rows the list would hold.
 */
#include "business/in_use.h"

#include "common/postcode.h"
#include "core/session.h"

QString InUseMessage(const QString& label) {
  return QStringLiteral("해당 데이터가 「") + label +
         QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.");
}

bool CheckInUse(const QString& table, const QString& field, const QVariant& value, bool quoted,
                const QString& label, bool showMsg, const QString& extraCond,
                const SqlParams& extraParams) {
  QVariant bound = value;
  if (quoted) {
    bound = value.toString();
  } else if (value.typeId() == QMetaType::QString) {
    bool isInt = false;
    const qint64 n = value.toString().trimmed().toLongLong(&isInt);
    bool isReal = false;
    const double d = value.toString().trimmed().toDouble(&isReal);
    if (isInt)
      bound = n;
    else if (isReal)
      bound = d;
  }
  QString condition = field + QStringLiteral(" = ?");
  SqlParams params{bound};
  // The extra parameters go after the bound value, because the field's placeholder comes before
  // those of the extra condition.
  if (!extraCond.isEmpty()) {
    condition += QStringLiteral(" AND ") + extraCond;
    params += extraParams;
  }
  if (CountRows(table, condition, params) == 0) return false;
  if (showMsg) MsgInfo(InUseMessage(label));
  return true;
}

namespace {

// Shared by the open and refresh calls so that both see the same set of rows, bound to the
// session's office code.
const QString kBankBookCondition = QStringLiteral("ocode = ? AND hidden = 0");
const QString kCRCardCondition = QStringLiteral("hidden = 0");

}  // namespace

void OpenBankBookRS(Recordset& rs) {
  OpenRecordset(
      rs,
      QStringLiteral("SELECT code, bkname AS aname, name AS aname2 FROM bankbook WHERE ") +
          kBankBookCondition + QStringLiteral(" ORDER BY code"),
      {g_iOCode});
}

void OpenCRCardRS(Recordset& rs) {
  OpenRecordset(rs, QStringLiteral("SELECT code, name AS aname, '' AS aname2 FROM crcard WHERE ") +
                        kCRCardCondition + QStringLiteral(" ORDER BY code"));
}

void RefreshBankBookRS(Recordset& rs) {
  // Only the row count is compared, so a change that keeps the count, such as a rename, leaves the
  // open list as it is.
  if (rs.recordCount() == CountRows(QStringLiteral("bankbook"), kBankBookCondition, {g_iOCode}))
    return;
  CloseAdoObj(rs);
  OpenBankBookRS(rs);
}

void RefreshCRCardRS(Recordset& rs) {
  if (rs.recordCount() == CountRows(QStringLiteral("crcard"), kCRCardCondition)) return;
  CloseAdoObj(rs);
  OpenCRCardRS(rs);
}

bool GetPostAddr(const QString& word, QString& post, QString& addr,
                 const PostWindowRunner& showWindow) {
  PostCodeLookup lookup;
  if (!lookup.open()) return false;  // its warning has been shown
  // 0 matches shows the not-found box. 1 match is taken at once. Any other result shows the window
  // when a runner is given.
  switch (lookup.InitForm(word)) {
    case 0:
      MsgInfo(QStringLiteral("해당 주소를 찾을 수 없습니다."));
      return false;
    case 1:
      break;
    default:
      if (showWindow) showWindow(lookup);
      // An empty Post() means the window was closed without a choice, so the output arguments stay
      // untouched.
      if (lookup.Post().isEmpty()) return false;
  }
  post = lookup.Post();
  addr = lookup.Addr();
  return true;
}

bool UpdateOrdDelivery(int delType, double delQnt, int ordNo, int seq) {
  // Success means at least one row was changed; zero changed rows gives the message and false.
  if (ExecuteSQL(QStringLiteral(
                     "UPDATE ordbook_d SET deltype = ?, delqnt = ? WHERE ordno = ? AND seq = ?"),
                 {delType, delQnt, ordNo, seq}) > 0)
    return true;
  MsgInfo(QStringLiteral("납품처리도중 오류가 발생했습니다."));
  return false;
}
