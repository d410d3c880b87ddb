/*
 * Edits the bomlist rows that make up a product's components. Every change goes through runWrite
 * as a single action, committed when its lambda answers true; a WriteEnd::Refused ends it with a
 * message. link updates first and inserts only when no row changed, checking for a loop with
 * ChkBomCycle inside the transaction. unlink confirms before deleting, Candidates reads the
 * products eligible as components together with their link quantities, and CopyLinks replaces the
 * parent's whole list with another product's.
 */
#include "masters/products/bom_links.h"

#include <functional>

#include "business/bom.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "platform/interaction.h"

namespace BomLinks {

namespace {

QString formName() { return QString::fromLatin1(kFormName); }

QString loopTitle() { return QStringLiteral("연결 불능"); }
QString unlinkTitle() { return QStringLiteral("연결해제"); }

QString linkLoopText() {
  return JoinLines({QStringLiteral("이미 선택한 부품의 연결정보에 해당 제품이 포함되어 있습니다."),
                    QStringLiteral("이는 무한루프(반복) 상황이 되므로, 연결처리 될수 없습니다.")});
}

QString copyLoopText() {
  return JoinLines({QStringLiteral("선택한 제품의 연결정보에 현재 제품이 포함되어 있습니다."),
                    QStringLiteral("이는 무한루프(반복) 상황이 되므로, 연결정보를 복사할 수 "
                                   "없습니다.")});
}

QString copySelfText() {
  return QStringLiteral("현재 제품 자신의 연결정보는 복사할 수 없습니다. 다른 제품을 선택하세요.");
}

// One write as one action, committed when `write` answers true: its box on
// failure names the procedure of the window.
bool runWrite(const QString& procedure, const std::function<WriteEnd()>& write) {
  // Every write here passes through this, so each call is its own transaction and none spans two
  // calls.
  return RunWriteAction({procedure, formName(), ActionHolder::Form}, write);
}

bool link(const QString& parent, const QString& component, double qnt) {
  return runWrite(QStringLiteral("spList_EditMode"), [&]() -> WriteEnd {
    // A row updated means the pair was already linked, so the structure does not change and no
    // loop check is needed. For example, B linked under A at 2 and typed as 3 just updates that
    // row.
    if (ExecOrThrow(QStringLiteral("UPDATE bomlist SET qnt = ? WHERE pcode = ? AND pscode = ?"),
                    {qnt, parent, component}) > 0)
      return true;
    // Checked inside the transaction: no link made meanwhile can close a loop.
    if (component == parent || ChkBomCycle(component, parent, 1))
      return WriteEnd::Refused(linkLoopText(), MsgInfo, loopTitle());
    // Reached only for a new pair that closes no loop.
    ExecOrThrow(QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, ?)"),
                {parent, component, qnt});
    return true;
  });
}

bool unlink(const QString& parent, const QString& component) {
  // The question comes before any transaction, so answering No writes nothing and returns false.
  if (MsgYesNo(QStringLiteral("연결을 해제합니까?"), unlinkTitle(), false) != vbYes) return false;
  return runWrite(QStringLiteral("spList_EditMode"), [&]() -> WriteEnd {
    // Zero rows deleted means the candidate had no link; the refusal is shown with MsgWarn once
    // the action has ended.
    if (ExecOrThrow(QStringLiteral("DELETE FROM bomlist WHERE pcode = ? AND pscode = ?"),
                    {parent, component}) == 0)
      return WriteEnd::Refused(
          QStringLiteral("연결 해제를 하는 도중 자료를 찾을 수 없거나, 오류가 발생하였습니다."),
          MsgWarn, unlinkTitle());
    return true;
  });
}

}  // namespace

QList<Candidate> Candidates(const QString& parent, const QString& filter) {
  QString sql = QStringLiteral(
      "SELECT p.code, c.name AS clsname, p.name AS pname, p.norm, b.qnt, b.pcode"
      " FROM product_m AS p INNER JOIN pclass AS c ON p.classcode = c.code"
      " LEFT JOIN bomlist AS b ON (p.code = b.pscode AND b.pcode = ?)"
      " WHERE p.code <> ? AND p.ptype > 0");
  // parent is bound twice: once so that only its own links join in, and once to leave the parent
  // itself out of the candidates.
  SqlParams params{parent, parent};
  if (!filter.isEmpty()) {
    sql += QStringLiteral(" AND UPPER(p.name) LIKE UPPER(?)");
    // The filter is wrapped in % on both sides and both sides are upper-cased, so "bolt" finds
    // "Hex BOLT 10".
    params << QStringLiteral("%") + filter + QStringLiteral("%");
  }
  // The linked first; both engines put the rows without a link last only when told.
  sql += QStringLiteral(
      " ORDER BY CASE WHEN b.pcode IS NULL THEN 1 ELSE 0 END, c.name, p.name, p.norm, p.code");
  Recordset rs;
  OpenRecordset(rs, sql, params);
  QList<Candidate> rows;
  for (; !rs.atEnd(); rs.moveNext()) {
    Candidate c{rs.text(0), rs.text(1), rs.text(2), rs.text(3), std::nullopt};
    // b.pcode is null only when the LEFT JOIN found no link, leaving qnt empty; for a linked row,
    // column 4 holds b.qnt.
    if (!rs.isNull(QStringLiteral("pcode"))) c.qnt = rs.number(4);
    rows.append(c);
  }
  return rows;
}

bool SetQuantity(const QString& parent, const QString& component, double qnt) {
  // The comparison is exact: any nonzero value, even 0.001, links, and only 0 unlinks.
  return qnt != 0 ? link(parent, component, qnt) : unlink(parent, component);
}

int CopyLinks(const QString& parent, const QString& source) {
  // Checked before any transaction opens, so copying a product onto itself writes nothing and
  // shows its own message.
  if (source == parent) {
    MsgInfo(copySelfText(), loopTitle());
    return -1;
  }
  int copied = 0;
  const bool ran = runWrite(QStringLiteral("btnCopy_Click"), [&]() -> WriteEnd {
    // Asks whether the parent already lies below the source; copying then would make the parent
    // its own component.
    if (ChkBomCycle(source, parent, 1))
      return WriteEnd::Refused(copyLoopText(), MsgInfo, loopTitle());
    // The old links go first, so a component both lists share ends with the source's quantity
    // rather than a second row.
    ExecOrThrow(QStringLiteral("DELETE FROM bomlist WHERE pcode = ?"), {parent});
    // copied is the INSERT's row count: a source with 3 links gives 3, and an empty source leaves
    // the parent with no links and 0.
    copied = ExecOrThrow(QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt)"
                                        " SELECT ?, pscode, qnt FROM bomlist WHERE pcode = ?"),
                         {parent, source});
    return true;
  });
  // A refusal and a failed write both give -1 without the count message.
  if (!ran) return -1;
  MsgInfo(QString::number(copied) + QStringLiteral("건의 연결정보가 복사되었습니다."));
  return copied;
}

QString CopyPrompt() {
  return JoinLines(
      {QStringLiteral("이미 연결정보를 가진 다른 제품과 동일하게 연결설정을 자동으로 처리하는 "
                      "기능입니다."),
       QString(),
       QStringLiteral("현재 제품의 모든 연결정보는 삭제되며, 선택된 제품의 연결정보로 대체됩니다."),
       QString(), QStringLiteral("연결정보를 가져올 제품을 검색후 선택하세요.(전체:*)")});
}

}  // namespace BomLinks
