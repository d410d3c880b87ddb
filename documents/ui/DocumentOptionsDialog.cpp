/*
 * Provides the shared workings of the print-option dialogs. keepOptions ties each tick box to its
 * setting, so each toggle is written at once. tickStoredOptions and showFixedDate load the stored
 * state, storeFixedDate writes the fixed date on the way out, and closeWith records the result
 * before closing.
 */
#include "documents/ui/DocumentOptionsDialog.h"

#include <QCheckBox>

#include "common/ui/DateField.h"

DocumentOptionsDialog::DocumentOptionsDialog(const QString& name, const QString& caption,
                                             QWidget* parent)
    : DialogBase(name, parent) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

QCheckBox* DocumentOptionsDialog::tickBox(const char* name, const char* caption, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

void DocumentOptionsDialog::keepOptions(std::vector<Option> options,
                                        const std::function<void()>& changed) {
  m_options = std::move(options);
  for (const Option& o : m_options) {
    // o is captured by value, so each box writes its own setting.
    connect(o.box, &QCheckBox::toggled, this, [this, o, changed](bool on) {
      store(o.setting, on ? QStringLiteral("1") : QStringLiteral("0"));
      if (changed) changed();
    });
  }
}

void DocumentOptionsDialog::tickStoredOptions() {
  // Only a stored 1 ticks a box; any other stored value leaves it unticked.
  for (const Option& o : m_options) o.box->setChecked(ReadSettingNumber(o.setting) == 1);
}

void DocumentOptionsDialog::keepFixedDate(Setting setting, QCheckBox* box, DateField* date) {
  m_fixedDate = setting;
  m_fixedDateBox = box;
  m_fixedDateField = date;
}

void DocumentOptionsDialog::showFixedDate() {
  const QString fixed = ReadSetting(m_fixedDate).trimmed();
  // A stored date that the field rejects falls back to today, unticked, just like an empty one.
  if (!fixed.isEmpty() && m_fixedDateField->setText(fixed)) {
    m_fixedDateBox->setChecked(true);
  } else {
    m_fixedDateField->setToday();
    m_fixedDateBox->setChecked(false);
  }
}

bool DocumentOptionsDialog::storeFixedDate() {
  return WriteSetting(m_fixedDate,
                      m_fixedDateBox->isChecked() ? m_fixedDateField->text() : QString());
}

void DocumentOptionsDialog::store(Setting setting, const QString& value) {
  // Toggles made while loading or before the dialog is shown are not stored.
  if (m_loading || !isVisible()) return;
  WriteSetting(setting, value);
}

void DocumentOptionsDialog::closeWith(int result) {
  m_result = result;
  // Result 0 closes as rejected; any other result closes as accepted.
  done(result == 0 ? QDialog::Rejected : QDialog::Accepted);
}
