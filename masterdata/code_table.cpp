/*
 * Implements the code-table editor's database work. SetFormMode stores the table, column and
 * filter names, and every later query is assembled from them, so it must be called first. loadList
 * reads the code-and-name pairs. saveName renames or inserts inside one user write action, and
 * deleteRecord checks the in-use rules for the table before deleting. The edit lock is a "1" or
 * "0" setting.
 */
#include "masterdata/code_table.h"

#include <cmath>

#include "core/database.h"
#include "core/messages.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "core/user_action.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"

namespace {

// The tables whose rows keep a code of the edited table, in the order asked.
QList<InUseRule> inUseRules(const QString& table) {
  // Table names are matched without regard to case. Any other table gets no rules, so its deletes
  // are not checked against other tables.
  if (table.compare(QLatin1String("qlty"), Qt::CaseInsensitive) == 0)
    return {{"product_m", "qcode", "상품관리"}};
  if (table.compare(QLatin1String("saletype"), Qt::CaseInsensitive) == 0)
    return {{"sale", "tcode", "샘플출고"}, {"buy", "tcode", "샘플입고"}};
  return {};
}

}  // namespace

void CodeTableEditor::SetFormMode(const QString& sTitle, const QString& sTblName,
                                  const QString& sFld_Code, const QString& sFld_Name,
                                  const QString& sFilter) {
  m_title = sTitle;
  m_table = sTblName;
  m_codeField = sFld_Code;
  m_nameField = sFld_Name;
  m_filter = sFilter;
}

QList<CodeTableEditor::Row> CodeTableEditor::loadList(bool notifyEmpty) const {
  // The names are pasted into the text as given, and the filter is appended as it is.
  QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(m_codeField, m_nameField, m_table);
  if (!m_filter.isEmpty()) sql += QStringLiteral(" WHERE ") + m_filter;
  sql += QStringLiteral(" ORDER BY ") + m_nameField;
  Recordset rs;
  OpenRecordset(rs, sql);
  QList<Row> rows;
  for (; !rs.atEnd(); rs.moveNext()) rows.append({qint64(rs.number(0)), rs.text(1)});
  // The isOpen check keeps a failed query, which has already shown its box, from also showing the
  // empty notice.
  if (rows.isEmpty() && rs.isOpen() && notifyEmpty) MyFloatMsg(NoSearchResultText(), 500, 1);
  return rows;
}

int CodeTableEditor::rowAfterReload(int rememberedRow, int rowCount) {
  // For example, remembered 2 of 3 rows gives 2, remembered 5 of 3 gives 1, and no rows gives 0.
  if (rowCount <= 0) return 0;
  return rememberedRow >= 1 && rememberedRow <= rowCount ? rememberedRow : 1;
}

bool CodeTableEditor::saveName(qint64& code, const QString& name) const {
  const QString text = CutAtNul(name);
  // The result goes to a copy so that `code` changes only when the whole action succeeds.
  qint64 newCode = code;
  const bool saved = RunWriteAction(
      {QStringLiteral("spList_EditMode"), QStringLiteral("frmCommSprEdit"), ActionHolder::Form},
      [&] {
        // A rename counts only when a row was changed; if the record is gone, nothing is updated
        // and the result is false.
        if (code != 0)
          return ExecOrThrow(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                 .arg(m_table, m_nameField, m_codeField),
                             {text, code}) > 0;
        ExecOrThrow(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m_table, m_nameField),
                    {text});
        // The new key is read right after the insert, inside the same action.
        newCode = GetIdentity();
        return true;
      });
  if (saved) code = newCode;
  return saved;
}

qint64 CodeTableEditor::codeOfCell(const QString& text) {
  // The leading number is rounded to the nearest integer. For example, "12abc" gives 12 and "3.6"
  // gives 4.
  return qint64(std::llround(LeadingNumber(text)));
}

bool CodeTableEditor::confirmDelete(qint64 code) { return ConfirmDelete(code != 0); }

bool CodeTableEditor::deleteRecord(qint64 code) const {
  MasterDelete del;
  del.table = m_table;
  del.keyColumn = m_codeField;
  del.code = code;
  del.rules = inUseRules(m_table);
  return RunMasterDelete(del);
}

bool CodeTableEditor::editLock() {
  return ReadSetting(Setting::CommEditLock) == QLatin1String("1");
}

void CodeTableEditor::setEditLock(bool locked) {
  WriteSetting(Setting::CommEditLock, locked ? QStringLiteral("1") : QStringLiteral("0"));
}
