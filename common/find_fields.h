#pragma once

#include <QList>
#include <QString>

#include "common/search_conditions.h"
#include "platform/private_profile.h"

// The search-field selector of a picker (the dialog FrmFindFldList is a view
// over this): the picker's searchable fields, each with a tick and a match
// mode, remembered per picker in section "Config" under ParentName_i (tick,
// "1"/"0") and ParentName_i_OP (mode code).
class FindFieldList {
 public:
  struct Field {
    QString caption;    // shown in the check list
    QString fieldName;  // column expression ("p.name", "telno1,telno2,hpno")
    QString mode;       // match-mode code
    bool checked = false;
    bool numeric = false;  // a number column: "=" compares numbers
  };

  // The owner's form name, the prefix of the remembered keys.
  void setParentName(const QString& name) { m_parent = name; }

  // Set-up by the owner while the dialog is hidden; nothing is remembered.
  void AddFItem(const QString& caption, const QString& fieldName, const QString& opsql,
                bool numeric = false);
  // Ticks the field when nothing is remembered for it.
  void SelDefFItem(int index);
  // Restores remembered ticks (never unticks) and modes.
  void ReadSetting();
  // The same from the settings as one look at them found them: a set-up
  // that ticks defaults and restores the choices reads the file once.
  void SelDefFItem(int index, const ProfileValues& stored);
  void ReadSetting(const ProfileValues& stored);

  short SelCount() const;
  // The conditions of the ticked fields joined with OR, in list order, no
  // outer parentheses; empty when no field is ticked.
  SqlCond GetSQL(const QString& sFindWD) const;
  // What the owner adds to its list query: " AND (" GetSQL ")" when the word
  // is not empty and a field is ticked. A query over a table with a search
  // index names it: the rows are then narrowed through the index first
  // (SearchIndexCond), the same rows found.
  void appendSearch(QString& sql, SqlParams& params, const QString& word,
                    const IndexedTable& indexed = {}) const;

  int count() const { return int(m_fields.size()); }
  const Field& field(int index) const { return m_fields.at(index); }
  const QList<Field>& fields() const { return m_fields; }
  // True when every field is ticked ("전체(&A)" shows ticked).
  bool allChecked() const;
  // Index in MatchModeTexts() of the field's mode, -1 when it is none of them.
  int modeIndex(int index) const;

  // The user's choices in the dialog, each remembered at once.
  void setChecked(int index, bool checked);
  void setAllChecked(bool checked);
  // Takes a mode code or a combo text; an index outside the list does nothing.
  void setMode(int index, const QString& modeOrText);

 private:
  // The ticked fields with the word each is compared with.
  QList<FieldMatch> matches(const QString& word) const;
  QString key(int index) const;
  void remember(const QString& key, const QString& value) const;

  QString m_parent;
  QList<Field> m_fields;
};
