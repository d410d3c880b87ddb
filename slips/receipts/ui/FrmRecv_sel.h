#pragma once

#include <QString>

#include "masterdata/ui/PickDialog.h"

class CommandButton;
class DateRange;
class ucFindBox;
namespace sheet {
class SpreadGrid;
}

// The list of receipts ("입금 검색") or payments ("출금 검색") of the
// session's place in a period, of one partner or of all. The slip opens it
// to find a stored slip: a double click or Enter chooses a row (Result is
// its code; even a single row is chosen only by the user). F4 deletes the
// active row with its postings; the list is the only place that deletes.
class FrmRecv_sel : public PickDialog {
  Q_OBJECT

 public:
  explicit FrmRecv_sel(QWidget* parent = nullptr);
  ~FrmRecv_sel() override;

  // Side 0 payments, 1 receipts; the period and the partner to list
  // (an empty code lists every partner). Returns the number of rows.
  int FindRecords(int eBMode, const QString& sFromDate, const QString& sToDate,
                  const QString& CCode, const QString& cname);
  void Refresh_Sheet();
  // The chosen row's code; -1 when nothing was chosen.
  qint64 Result() const { return m_result; }

  // F4: the active row deleted after the question; true when it went.
  bool RecDelete();

 private:
  void choose();
  void query();

  int m_side = 1;
  qint64 m_result = -1;
  DateRange* m_hmDate;
  ucFindBox* m_fbCust;
  CommandButton* m_btnQuery;
  CommandButton* m_btnClose;
  sheet::SpreadGrid* m_spList;
};
