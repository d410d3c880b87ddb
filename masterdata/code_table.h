#pragma once

#include <QList>
#include <QString>

// The data side of the code-table editor frmCommSprEdit: a small table of a
// numeric key and a name (the materials `qlty`, the sale types `saletype`),
// listed, renamed, added to and deleted one user action at a time. The
// table and column names come from the calling window, never from input.
class CodeTableEditor {
 public:
  struct Row {
    qint64 code = 0;
    QString name;
  };

  // The caller's choice of table: the title, the table, its code and name
  // columns and a condition without "WHERE" (may be empty).
  void SetFormMode(const QString& sTitle, const QString& sTblName, const QString& sFld_Code,
                   const QString& sFld_Name, const QString& sFilter);
  const QString& title() const { return m_title; }
  const QString& table() const { return m_table; }

  // The rows ordered by name. With `notifyEmpty` an empty list shows the
  // notice "검색된 결과가 없습니다.". A failed query has shown its box and
  // gives no rows.
  QList<Row> loadList(bool notifyEmpty) const;
  // The row to make current after a reload: the remembered one while it
  // still exists, otherwise the first (rows counted from 1; 0 when none).
  static int rowAfterReload(int rememberedRow, int rowCount);

  // Writes a typed name: code 0 (the empty last row) inserts a record and
  // sets `code` to its new key; any other code renames that record. False
  // when nothing was written; the box has been shown and the cell should
  // get its old text back.
  bool saveName(qint64& code, const QString& name) const;

  // The code of a grid row from the text of its hidden code cell.
  static qint64 codeOfCell(const QString& text);
  // Before a delete: "먼저 그리드에서 삭제할 자료를 선택하세요." for code 0,
  // otherwise the question; true on Yes.
  static bool confirmDelete(qint64 code);
  // Deletes the record unless rows of other tables use it (the in-use
  // message names their window). True when it was deleted.
  bool deleteRecord(qint64 code) const;

  // "CommEdit_Lock": with the lock on, every change is asked first.
  static bool editLock();
  static void setEditLock(bool locked);

 private:
  QString m_title;
  QString m_table;
  QString m_codeField;
  QString m_nameField;
  QString m_filter;
};
