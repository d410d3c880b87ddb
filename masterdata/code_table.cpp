#include "masterdata/code_table.h"

#include <cmath>

#include "core/database.h"
#include "core/messages.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"

namespace {

// The tables whose rows keep a code of the edited table, in the order asked.
QList<InUseRule> inUseRules(const QString& table) {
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
  QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(m_codeField, m_nameField, m_table);
  if (!m_filter.isEmpty()) sql += QStringLiteral(" WHERE ") + m_filter;
  sql += QStringLiteral(" ORDER BY ") + m_nameField;
  Recordset rs;
  OpenRecordset(rs, sql);
  QList<Row> rows;
  for (; !rs.atEnd(); rs.moveNext()) rows.append({qint64(rs.number(0)), rs.text(1)});
  if (rows.isEmpty() && rs.isOpen() && notifyEmpty) MyFloatMsg(NoSearchResultText(), 500, 1);
  return rows;
}

int CodeTableEditor::rowAfterReload(int rememberedRow, int rowCount) {
  if (rowCount <= 0) return 0;
  return rememberedRow >= 1 && rememberedRow <= rowCount ? rememberedRow : 1;
}

bool CodeTableEditor::saveName(qint64& code, const QString& name) const {
  const QString text = CutAtNul(name);
  DbTransaction tx;
  if (!tx.ok()) return false;
  if (code != 0) {
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, m_nameField, m_codeField);
    return ExecuteSQL(sql, {text, code}) > 0 && tx.commit();
  }
  if (ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m_table, m_nameField),
                 {text}) <= 0)
    return false;
  qint64 newCode = 0;
  try {
    newCode = GetIdentity();
  } catch (const DbException& e) {
    tx.rollback();
    ShowFormError(e.info(), QStringLiteral("spList_EditMode"), QStringLiteral("frmCommSprEdit"));
    return false;
  }
  if (!tx.commit()) return false;
  code = newCode;
  return true;
}

qint64 CodeTableEditor::codeOfCell(const QString& text) {
  return qint64(std::llround(LeadingNumber(text)));
}

bool CodeTableEditor::confirmDelete(qint64 code) { return ConfirmDelete(code != 0); }

bool CodeTableEditor::deleteRecord(qint64 code) const {
  try {
    DbTransaction tx;
    if (!tx.ok()) return false;
    // The checks run silently inside the transaction, which holds the write
    // lock; every box waits until it has ended.
    const QString label = FirstInUse(inUseRules(m_table), code, false);
    if (!label.isEmpty()) {
      tx.rollback();
      MsgInfo(InUseMessage(label));
      return false;
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_codeField);
    if (ExecuteSQL(sql, {code}) == 0) {
      tx.rollback();
      MsgWarn(CannotDeleteText());
      return false;
    }
    return tx.commit();
  } catch (const DbException& e) {
    ShowErrMsg(CannotDeleteText(), e.info());
    return false;
  }
}

bool CodeTableEditor::editLock() {
  return ReadSetting(Setting::CommEditLock) == QLatin1String("1");
}

void CodeTableEditor::setEditLock(bool locked) {
  WriteSetting(Setting::CommEditLock, locked ? QStringLiteral("1") : QStringLiteral("0"));
}
