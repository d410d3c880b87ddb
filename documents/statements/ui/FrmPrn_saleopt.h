#pragma once

#include <QString>
#include <array>

#include "core/settings_table.h"
#include "documents/ui/DocumentOptionsDialog.h"

class CommandButton;
class DateField;
class PrinterChoice;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class SealPicture;
class TextField;

// The print options of the transaction statement ("거래명세표 발행"): the
// paper, the printer and margins, and what the statement shows. Every
// option is stored the moment the user changes it, except the fixed issue
// date, which only "발행 F7" stores. Result: 1 number the lines and print,
// 2 number them without printing.
class FrmPrn_saleopt : public DocumentOptionsDialog {
  Q_OBJECT

 public:
  explicit FrmPrn_saleopt(QWidget* parent = nullptr);

  // "발행 넘김": hidden while issued statements are reprinted.
  CommandButton* btnIgnorePrint() const { return m_btnIgnorePrint; }

 private:
  void buildPaperPanel();
  void buildOptionFrame();
  void buildButtons();
  void load();
  void enableDependents();
  void onPrint();
  void onNormLenValidate(bool& cancel);

  QFrame* m_pnlPaper = nullptr;
  QFrame* m_fraOption = nullptr;
  QFrame* m_pnlButtons = nullptr;
  QComboBox* m_cmbPaperStyle = nullptr;
  PrinterChoice* m_printer = nullptr;
  QCheckBox* m_chkPrnBox = nullptr;
  QCheckBox* m_ChkNonKum = nullptr;
  QCheckBox* m_chkPrnDate = nullptr;
  QCheckBox* m_chkPrnSerial = nullptr;
  QCheckBox* m_chkPrnDateCust = nullptr;
  QCheckBox* m_chkSplitNorm = nullptr;
  std::array<QRadioButton*, 2> m_optPrevBalance{};
  DateField* m_hdDate = nullptr;
  TextField* m_htNormLen = nullptr;
  TextField* m_htBBookNo = nullptr;
  SealPicture* m_seal = nullptr;
  CommandButton* m_btnPrint = nullptr;
  CommandButton* m_btnIgnorePrint = nullptr;
  CommandButton* m_btnClose = nullptr;
};
