/*
 * Reads, writes and searches the free-text memo kept in customer.note. A save runs inside a write
 * action and counts the rows its UPDATE touched. A search builds one LIKE query ordered like the
 * customer list, and hitLine flattens each hit to a single display line.
 */
#include "masters/customers/customer_memo.h"

#include "core/database.h"
#include "core/text.h"
#include "core/user_action.h"

namespace {
constexpr short kNameWidth = 20;
}  // namespace

namespace CustomerMemo {

QString load(const QString& code) {
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT note FROM customer WHERE code = ?"), {code});
  // A missing customer gives an empty string, the same as an empty memo.
  return rs.atEnd() ? QString() : rs.text(0);
}

bool exists(const QString& text) { return !text.trimmed().isEmpty(); }

SaveOutcome save(const QString& code, const QString& text) {
  int written = 0;
  const bool ok = RunWriteAction(
      {QStringLiteral("SaveMemo"), QStringLiteral("FrmCust_memo"), ActionHolder::Form}, [&] {
        written = ExecOrThrow(QStringLiteral("UPDATE customer SET note = ? WHERE code = ?"),
                              {CutAtNul(text).trimmed(), code});
        // The action succeeds even when no row matched; the written count decides NoRow
        // afterwards.
        return true;
      });
  if (!ok) return SaveOutcome::Failed;
  return written > 0 ? SaveOutcome::Saved : SaveOutcome::NoRow;
}

QList<Hit> search(const QString& word) {
  QString sql = QStringLiteral("SELECT code, compname, note FROM customer");
  SqlParams params;
  // "*" alone lists every non-empty memo. Any other word, including an empty one, is matched
  // anywhere in the memo, ignoring case.
  if (word == QLatin1String("*")) {
    sql += QStringLiteral(" WHERE note <> ''");
  } else {
    sql += QStringLiteral(" WHERE UPPER(note) LIKE UPPER(?)");
    params << QLatin1Char('%') + CutAtNul(word) + QLatin1Char('%');
  }
  sql += QStringLiteral(" ORDER BY compalias, compname, code");
  Recordset rs;
  OpenRecordset(rs, sql, params);
  QList<Hit> hits;
  for (; !rs.atEnd(); rs.moveNext()) hits.append({rs.text(0), rs.text(1), rs.text(2)});
  return hits;
}

QString hitLine(const Hit& hit) {
  QString note = hit.note;
  // CRLF is replaced first, so each pair becomes one blank rather than two.
  note.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // Memos typed here keep their lines apart with a line feed alone.
  note.replace(QLatin1Char('\n'), QLatin1Char(' '));
  note.replace(QLatin1Char('\r'), QLatin1Char(' '));
  // A name cut inside a Hangul syllable loses the whole syllable: it is
  // padded again, so that every colon stands in the same column.
  const QString blank = QStringLiteral(" ");
  const QString name = rpad(rpad(hit.compname, kNameWidth, blank), kNameWidth, blank);
  return hit.code + QLatin1Char(' ') + name + QStringLiteral(" : ") + note;
}

}  // namespace CustomerMemo
