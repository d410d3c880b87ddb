/*
 * Bridges the generic master editor to a NumberedStore. Each display, save and code check builds a
 * record vector from the current field texts and hands it to the store. When the store succeeds,
 * the store's fields are shown again from the record it filled or changed.
 */
#include "masterdata/ui/NumberedEditForm.h"

#include <algorithm>

NumberedEditForm::NumberedEditForm(const Setup& setup, const NumberedStore& store, QWidget* parent)
    : MasterEditForm(setup, parent), m_store(store) {}

std::vector<QString> NumberedEditForm::storeRecord() const {
  int size = 0;
  // The record is sized to the highest field index plus one, so fields at indices 0 and 3 give
  // four slots, and slots 1 and 2 stay empty.
  for (const EditorField& f : m_store.fields()) size = std::max(size, f.index + 1);
  std::vector<QString> record(static_cast<size_t>(size));
  for (const EditorField& f : m_store.fields()) record[size_t(f.index)] = fieldText(f.index);
  return record;
}

bool NumberedEditForm::DispRec(const QString& code) {
  std::vector<QString> record = storeRecord();
  // The store fills the record; when the load fails, the fields keep what they showed before.
  if (!m_store.load(TypedNumber(code), record)) return false;
  showRecord(m_store.fields(), record);
  return true;
}

MasterEditForm::Saved NumberedEditForm::SaveRec(bool autoCode) {
  std::vector<QString> record = storeRecord();
  const SaveResult result = m_store.save(record, EditorMode(mode()), autoCode);
  if (result.ok) {
    // A new record's code field now shows the number it was given.
    showRecord(m_store.fields(), record);
  }
  return {result.ok, result.focusField, result.addedRec};
}

bool NumberedEditForm::codeOnLeave(QString& typedCode) { return m_store.codeIsFree(typedCode); }
