#include "documents/taxinvoices/ui/tax_fields.h"

#include <QRadioButton>

#include "common/ui/TextField.h"
#include "common/ui/forms.h"

std::vector<QRadioButton*> TaxOptionButtons(const char* name,
                                            std::initializer_list<const char*> captions,
                                            QWidget* parent) {
  std::vector<QRadioButton*> buttons;
  int i = 0;
  for (const char* caption : captions) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i++));
    buttons.push_back(b);
  }
  return buttons;
}

TextField* TaxNumberField(const char* name, int digits, QWidget* parent) {
  auto* field = new TextField(QLatin1String(name), parent);
  field->setAcceptType(TextField::AcceptNumber);
  field->setMaxLength(digits);
  field->setAlignment(Qt::AlignCenter);
  field->setFixedWidth(TwipsToPx(digits == 6 ? 900 : 550));
  return field;
}
