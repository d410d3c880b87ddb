#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "common/ui/forms.h"
#include "core/settings_table.h"

class DateField;
class QCheckBox;

// The print options of a document window (the statements, the tax
// invoices): a fixed dialog whose tick boxes are stored under their
// settings the moment the user changes them, so that a change stays even
// when the dialog is then cancelled, and never while the dialog sets them
// from what is stored. Result tells the document window what to do: 0
// nothing, 1 issue and print, 2 issue without printing.
class DocumentOptionsDialog : public DialogBase {
  Q_OBJECT
  Q_PROPERTY(int Result READ Result)

 public:
  int Result() const { return m_result; }

 protected:
  DocumentOptionsDialog(const QString& name, const QString& caption, QWidget* parent);

  struct Option {
    QCheckBox* box;
    Setting setting;
  };

  // A tick box under its design name.
  static QCheckBox* tickBox(const char* name, const char* caption, QWidget* parent);
  // The boxes kept under their settings ("1" ticked, "0" not); after a
  // change is stored, `changed` runs (what the boxes enable).
  void keepOptions(std::vector<Option> options, const std::function<void()>& changed = {});
  const std::vector<Option>& options() const { return m_options; }
  // Ticks the kept boxes as stored; call while loading.
  void tickStoredOptions();
  // The issue date the user fixes for every document (`box` ticked, the day
  // in `date`), kept under `setting` apart from the other options: it is
  // stored only on the way out, since a date ticked but not meant to stay
  // would date every later document.
  void keepFixedDate(Setting setting, QCheckBox* box, DateField* date);
  // Shows the stored one, or today unticked; call while loading.
  void showFixedDate();
  // Stores it (empty when unticked); false when it could not be stored.
  bool storeFixedDate();
  // Stores a change the user made; nothing while loading or hidden.
  void store(Setting setting, const QString& value);
  void closeWith(int result);

  bool m_loading = false;

 private:
  int m_result = 0;
  std::vector<Option> m_options;
  Setting m_fixedDate{};
  QCheckBox* m_fixedDateBox = nullptr;
  DateField* m_fixedDateField = nullptr;
};
