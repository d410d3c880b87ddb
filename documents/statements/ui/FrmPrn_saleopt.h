#pragma once

#include <QString>
#include <array>
#include <vector>

#include "common/ui/forms.h"
#include "core/settings_table.h"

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
// option is stored the moment the user changes it (a change stays even when
// the dialog is then cancelled), except the fixed issue date, which only
// "발행 F7" stores. Result tells the statement window what to do: 0
// nothing, 1 number the lines and print, 2 number them without printing.
class FrmPrn_saleopt : public DialogBase {
  Q_OBJECT
  Q_PROPERTY(int Result READ Result)

 public:
  explicit FrmPrn_saleopt(QWidget* parent = nullptr);

  int Result() const { return m_result; }
  // "발행 넘김": hidden while issued statements are reprinted.
  CommandButton* btnIgnorePrint() const { return m_btnIgnorePrint; }

 private:
  struct Option {
    QCheckBox* box;
    Setting setting;
  };

  void buildPaperPanel();
  void buildOptionFrame();
  void buildButtons();
  void load();
  void enableDependents();
  void store(Setting setting, const QString& value);
  void closeWith(int result);
  void onPrint();
  void onNormLenValidate(bool& cancel);

  int m_result = 0;
  bool m_loading = false;
  QFrame* m_pnlPaper = nullptr;
  QFrame* m_fraOption = nullptr;
  QFrame* m_pnlButtons = nullptr;
  QComboBox* m_cmbPaperStyle = nullptr;
  PrinterChoice* m_printer = nullptr;
  std::vector<Option> m_options;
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
