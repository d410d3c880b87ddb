/*
 * Implements MasterEditForm's record hooks once for every editor backed by a NumberedStore.
 * Display loads a record by its code as a TypedNumber. Saving writes the form's fields in the
 * current mode, and leaving the code field asks whether the typed code is free.
 */
#include "masters/organisation/ui/NumberedEditForm.h"

NumberedEditForm::NumberedEditForm(const Setup& setup, const NumberedStore& store, QWidget* parent)
    : MasterEditForm(setup, parent), m_store(store) {}

bool NumberedEditForm::DispRec(const QString& code) {
  FieldRecord record;
  if (!m_store.load(TypedNumber(code), record)) return false;
  showRecord(m_store.fields(), record);
  return true;
}

MasterEditForm::Saved NumberedEditForm::SaveRec(bool autoCode) {
  FieldRecord record = fieldRecord<FieldRecord>();
  const SaveResult result = m_store.save(record, EditorMode(mode()), autoCode);
  if (result.ok) {
    // A new record's code field now shows the number it was given.
    showRecord(m_store.fields(), record);
    afterSave(result);
  }
  // After a failed save the form keeps what was typed; focusField and addedRec pass through to
  // MasterEditForm unchanged.
  return {result.ok, result.focusField, result.addedRec};
}

bool NumberedEditForm::codeOnLeave(QString& typedCode) { return m_store.codeIsFree(typedCode); }
