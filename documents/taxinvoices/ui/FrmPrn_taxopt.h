#pragma once

#include <QString>
#include <array>
#include <vector>

#include "common/ui/forms.h"
#include "core/settings_table.h"

class CodeCombo;
class CommandButton;
class DateField;
class PrinterChoice;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class SealPicture;

// The print options of the tax invoice ("세금계산서 발행"): the paper, what
// the invoice shows, the VAT split of tax-free lines, the issue date, the
// business place the new invoices record, the seal, the printer and the
// margins. Every option is stored the moment the user changes it (a change
// stays even when the dialog is then cancelled); the fixed issue date and
// the business place are stored by the buttons. Result tells the window
// what to do: 0 nothing, 1 issue and print, 2 issue without printing.
class FrmPrn_taxopt : public DialogBase {
  Q_OBJECT
  Q_PROPERTY(int Result READ Result)

 public:
  explicit FrmPrn_taxopt(QWidget* parent = nullptr);

  int Result() const { return m_result; }
  // For a reprint: "재발행 넘김", the VAT split and the business place go.
  void hideIssueControls();

 private:
  struct Option {
    QCheckBox* box;
    Setting setting;
  };

  void load();
  void enableDependents();
  void store(Setting setting, const QString& value);
  // The fixed issue date and the business place, stored on the way out;
  // false when they could not be stored.
  bool storeOnLeaving();
  void closeWith(int result);

  int m_result = 0;
  bool m_loading = false;
  QComboBox* m_cmbPaperStyle = nullptr;
  PrinterChoice* m_printer = nullptr;
  SealPicture* m_seal = nullptr;
  std::vector<Option> m_options;
  QCheckBox* m_chkVatDiv = nullptr;
  QCheckBox* m_chkFreeTaxForm = nullptr;
  QCheckBox* m_chkPrnDateCust = nullptr;
  DateField* m_hdDate = nullptr;
  std::array<QRadioButton*, 2> m_optBillType{};
  std::array<QRadioButton*, 3> m_optPrnDate{};
  CodeCombo* m_hcmbBPlace = nullptr;
  QLabel* m_lblBPlace = nullptr;
  CommandButton* m_btnPrint = nullptr;
  CommandButton* m_btnIgnorePrint = nullptr;
  CommandButton* m_btnClose = nullptr;
};
