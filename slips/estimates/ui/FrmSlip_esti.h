#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <utility>

#include "common/ui/forms.h"
#include "common/ui/line_grid.h"
#include "slips/estimates/estimate_print.h"
#include "slips/estimates/estimate_store.h"

class CaptionPanel;
class CommandButton;
class DateField;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class TextField;
class ucFindBox;

namespace sheet {
class SpreadGrid;
struct KeyDownEvent;
}  // namespace sheet

// The estimate window "견적서": one estimate of a customer, typed line by
// line into the grid's entry row at the customer's prices. There is no
// save button: the first line writes the header with what the fields hold,
// each later cell and each header field is written as it is committed, and
// the header's amount follows every line. F3 finds a stored estimate, F7
// prints it, F4 deletes a line.
class FrmSlip_esti : public FormBase {
  Q_OBJECT

 public:
  explicit FrmSlip_esti(QWidget* parent = nullptr);
  ~FrmSlip_esti() override;

  // The shown estimate's code; empty for a new one.
  QString code() const;
  // Shows a stored estimate (the picker's choice).
  void DispData(const QString& code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool queryUnload() override;

 private:
  // ---- building and the header (FrmSlip_esti.cpp) ----------------------------
  void buildTop();
  void buildList();
  void buildKeys();
  void connectHeader();
  void ClearMaster(bool keepCust);
  void btnNew_Click();
  void setShownCode(const QString& code);
  void DispCustInfo();
  void fbCust_FindComplete(bool succ);
  bool DispMaster(const QString& code);
  void DispDetail();
  void headerFocusIn(QWidget* field, Qt::FocusReason reason);
  void headerFocusOut(QWidget* field);
  void writeHeaderField(const QString& column, const QString& value, QWidget* field);
  void showStoredHeaderField(QWidget* field);
  void OptVat_Click(int index);
  estimate::Header typedHeader() const;
  void btnRecDel_Click();
  void btnFind_Click();
  void PrintEstimate(estimate::PrintKind kind);

  // ---- the grid (FrmSlip_esti_grid.cpp) ----------------------------------------
  void InitSpread();
  CommitOutcome checkCell(const LineEdit& edit);
  CommitOutcome commitCell(const LineEdit& edit);
  CommitOutcome commitProduct(const LineEdit& edit);
  CommitOutcome saveNewLine(int row, const estimate::Line& line);
  void showLine(int row, const estimate::Line& line);
  bool showStoredLine(int row);
  void showHeaderAmount(double amount);
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;
  void spList_KeyDown(sheet::KeyDownEvent& event);
  void deleteLine();
  int GetLineSeq(int row) const;

  QString m_sCode;
  int m_iState = 0;
  int m_iUseSpecPri = 1;
  estimate::CustomerTerms m_terms;
  bool m_loading = true;
  // The text a header field had when it got the focus.
  QHash<QWidget*, QString> m_focusText;

  QFrame* pnlTop = nullptr;
  QFrame* pnlList = nullptr;
  QHash<int, CaptionPanel*> pnlLabel;
  CaptionPanel* lblCode = nullptr;
  ucFindBox* fbCust = nullptr;
  CaptionPanel* pnlInfo[2] = {};
  DateField* hdField[2] = {};
  QHash<int, TextField*> htField;
  QLabel* lblHanKum = nullptr;
  QComboBox* cboField[2] = {};
  QRadioButton* OptVat[2] = {};
  QCheckBox* chkNoPrnNorm = nullptr;
  QCheckBox* chkPrnDate = nullptr;
  QCheckBox* chkPrnNo = nullptr;
  CommandButton* btnNew = nullptr;
  CommandButton* btnRecDel = nullptr;
  CommandButton* btnPrint = nullptr;
  CommandButton* btnFind = nullptr;
  CommandButton* btnMoveSale = nullptr;
  CommandButton* btnPrnSale = nullptr;
  CommandButton* btnClose = nullptr;
  sheet::SpreadGrid* spList = nullptr;
  LineGrid* m_lines = nullptr;
};
