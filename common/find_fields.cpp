/*
 * Keeps a picker's searchable fields with their ticks and match modes, and builds the search
 * condition from the ticked ones. Settings are keyed by the current parent name plus the field's
 * index, so saved choices stay on the same fields only while AddFItem adds them in the same order.
 * ReadSetting and SelDefFItem only ever tick. setChecked and setMode save each choice at once.
 */
#include "common/find_fields.h"

#include "core/session.h"
#include "platform/settings_store.h"

namespace {

const QString kSection = QStringLiteral("Config");

}  // namespace

QString FindFieldList::key(int index) const {
  // A parent name P with index 2 gives the key "P_2".
  return m_parent + QLatin1Char('_') + QString::number(index);
}

void FindFieldList::remember(const QString& key, const QString& value) const {
  SaveSetting(g_sAppName, kSection, key, value);
}

void FindFieldList::AddFItem(const QString& caption, const QString& fieldName, const QString& opsql,
                             bool numeric) {
  // Modes are always held as codes, so opsql passes through MatchModeCode.
  m_fields.append({caption, fieldName, MatchModeCode(opsql), false, numeric});
}

void FindFieldList::SelDefFItem(int index) { SelDefFItem(index, GetSettings(g_sAppName)); }

void FindFieldList::SelDefFItem(int index, const ProfileValues& stored) {
  if (index < 0 || index >= count()) return;
  // Only an empty stored value counts as nothing remembered, so a saved "0" keeps the field
  // unticked.
  if (stored.value(kSection, key(index)).isEmpty()) m_fields[index].checked = true;
}

void FindFieldList::ReadSetting() { ReadSetting(GetSettings(g_sAppName)); }

void FindFieldList::ReadSetting(const ProfileValues& stored) {
  for (int i = 0; i < count(); ++i) {
    // A missing tick reads as "0", so a tick that SelDefFItem set is never cleared here.
    if (stored.value(kSection, key(i), QStringLiteral("0")) == QLatin1String("1"))
      m_fields[i].checked = true;
    const QString mode = stored.value(kSection, key(i) + QStringLiteral("_OP"));
    // With no saved mode, the field keeps the mode AddFItem gave it.
    if (!mode.isEmpty()) m_fields[i].mode = MatchModeCode(mode);
  }
}

short FindFieldList::SelCount() const {
  short n = 0;
  for (const Field& f : m_fields)
    if (f.checked) ++n;
  return n;
}

QList<FieldMatch> FindFieldList::matches(const QString& word) const {
  QList<FieldMatch> result;
  for (const Field& f : m_fields) {
    if (!f.checked) continue;
    // A numeric field gets the word as typed; other fields get it through TelSearchWord for their
    // column.
    result.append(
        {f.fieldName, f.mode, f.numeric ? word : TelSearchWord(f.fieldName, word), f.numeric});
  }
  return result;
}

SqlCond FindFieldList::GetSQL(const QString& sFindWD) const {
  SqlCond result;
  for (const FieldMatch& f : matches(sFindWD))
    result.join(QStringLiteral(" OR "), f.numeric ? BuildNumberFindCond(f.columns, f.word, f.mode)
                                                  : BuildFindCond(f.columns, f.word, f.mode));
  return result;
}

void FindFieldList::appendSearch(QString& sql, SqlParams& params, const QString& word,
                                 const IndexedTable& indexed) const {
  // An empty word, or no ticked field, adds nothing, so the query keeps all its rows.
  if (word.isEmpty() || SelCount() == 0) return;
  // The index condition comes first; then the OR group is added inside parentheses by grouped().
  AppendAnd(sql, params, SearchIndexCond(indexed, matches(word)));
  AppendAnd(sql, params, GetSQL(word).grouped());
}

bool FindFieldList::allChecked() const {
  for (const Field& f : m_fields)
    if (!f.checked) return false;
  return true;
}

int FindFieldList::modeIndex(int index) const {
  if (index < 0 || index >= count()) return -1;
  return MatchModeIndex(m_fields.at(index).mode);
}

void FindFieldList::setChecked(int index, bool checked) {
  if (index < 0 || index >= count()) return;
  m_fields[index].checked = checked;
  // Unticks are saved as "0", so they outlast SelDefFItem's default on later set-ups.
  remember(key(index), checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void FindFieldList::setAllChecked(bool checked) {
  // Each field is saved on its own through setChecked.
  for (int i = 0; i < count(); ++i) setChecked(i, checked);
}

void FindFieldList::setMode(int index, const QString& modeOrText) {
  if (index < 0 || index >= count()) return;
  const QString code = MatchModeCode(modeOrText);
  m_fields[index].mode = code;
  // The code is saved, not the combo text, so ReadSetting gets back a code.
  remember(key(index) + QStringLiteral("_OP"), code);
}
