#pragma once

#include "common/find_fields.h"
#include "common/ui/forms.h"
#include "masterdata/master_lists.h"

class CodeCombo;
class CommandButton;
class QCheckBox;
class QListWidget;
class QListWidgetItem;

// The search-field selector "검색범위 선택" of a picker: a check list of the
// picker's searchable fields, each with its match mode. The picker keeps
// one instance from its load to its end, sets it up while it is hidden
// (ParentName, AddFItem, SelDefFItem, ReadSetting), shows it below its
// search box and asks it for the conditions of its query. Every tick and
// mode the user chooses here is remembered at once.
class FrmFindFldList : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmFindFldList(QWidget* parent = nullptr);

  void setParentName(const QString& vNewValue) { m_fields.setParentName(vNewValue); }
  void AddFItem(const QString& caption, const QString& FieldName, const QString& opsql,
                bool numeric = false);
  void SelDefFItem(int Index);
  void ReadSetting();
  // All of the set-up at once: the owner's name, its fields, the defaults
  // ticked and the remembered choices read.
  void setUp(const QString& parentName, const QList<SelectorField>& fields);
  short SelCount() const { return m_fields.SelCount(); }
  SqlCond GetSQL(const QString& sFindWD) const { return m_fields.GetSQL(sFindWD); }
  // " AND (…)" with the ticked fields' conditions, when there is a word.
  void appendSearch(QString& sql, SqlParams& params, const QString& word) const {
    m_fields.appendSearch(sql, params, word);
  }
  const FindFieldList& fields() const { return m_fields; }

  // Shows the dialog modally below `searchBox`, left edges aligned.
  int showBelow(QWidget* searchBox);

  QListWidget* fieldList() const { return m_lstFindFld; }
  CodeCombo* modeCombo() const { return m_cmbFindOP; }
  QCheckBox* allBox() const { return m_chkAll; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The list and the "전체" box as the fields stand.
  void showFields();
  void syncModeCombo();
  void onItemChanged(QListWidgetItem* item);
  void onAllClicked();
  void onModeChosen(int index);

  FindFieldList m_fields;
  QCheckBox* m_chkAll;
  CommandButton* m_btnClose;
  QListWidget* m_lstFindFld;
  CodeCombo* m_cmbFindOP;
  bool m_syncing = false;
};
