#pragma once

#include <QString>
#include <array>

#include "core/settings_table.h"
#include "documents/ui/DocumentOptionsDialog.h"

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
// margins. Every option is stored the moment the user changes it; the fixed
// issue date and the business place are stored by the buttons.
class FrmPrn_taxopt : public DocumentOptionsDialog {
  Q_OBJECT

 public:
  explicit FrmPrn_taxopt(QWidget* parent = nullptr);

  // For a reprint: "재발행 넘김", the VAT split and the business place go.
  void hideIssueControls();

 private:
  void load();
  void enableDependents();
  // The fixed issue date and the business place, stored on the way out;
  // false when they could not be stored.
  bool storeOnLeaving();

  QComboBox* m_cmbPaperStyle = nullptr;
  PrinterChoice* m_printer = nullptr;
  SealPicture* m_seal = nullptr;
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
