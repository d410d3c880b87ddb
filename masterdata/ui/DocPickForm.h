#pragma once

#include <QString>
#include <functional>

#include "masterdata/ui/MasterGrid.h"
#include "masterdata/ui/PickDialog.h"

class CommandButton;
class DateRange;
class QFrame;
class ucFindBox;
namespace sheet {
class SpreadGrid;
}

// The picker of a stored document (a direct tax invoice, an estimate, a
// point-of-sale receipt): a modal dialog of fixed size that lists the
// documents of a period, of one customer or of all, one row a document,
// and hands the chosen one's key back. Nothing is chosen by itself, not
// even a single match: the user picks with "선택 &S", Enter or a double
// click on a row.
//
// The protocol: the caller creates the picker, sets what it narrows
// (a side through the concrete picker's InitForm), calls DoReport for the
// first listing, places it (PositionFormAt), shows it modally and reads
// Result() after it has closed: the key column's text of the chosen row,
// empty when the user closed it without choosing.
//
// The first listing runs before the window shows and tells nothing when
// it finds nothing; a search from the window says "검색된 결과가 없습니다.".
// A failing read shows the data-access box once and leaves the list empty.
class DocPickForm : public PickDialog {
  Q_OBJECT

 public:
  struct Setup {
    QString name{};           // "FrmTax_immd_sel"
    QString caption{};        // "임의발행한 매출계산서 검색"
    int clientWidth = 10770;  // twips
    int clientHeight = 6300;
    // The grid's columns; the key column (usually the last) is hidden.
    QList<MasterColumn> columns{};
    int keyCol = 0;  // 1-based; 0 means the last column
    // The find box's filter: a customer's trade side as text ("1" customers).
    QString customerFilter{QStringLiteral("1")};
    // The rows (column 1 first) of the documents dated from..to
    // ("YYYY-MM-DD"), of the customer `ccode` or of every customer when it
    // is empty. May throw DbException.
    std::function<MasterRows(const QString& from, const QString& to, const QString& ccode)> rows{};
  };

  explicit DocPickForm(Setup setup, QWidget* parent = nullptr);
  ~DocPickForm() override;

  // The first listing, before the window shows.
  void DoReport() { Refresh_Sheet(); }
  // Lists what the period and the customer on screen select.
  void Refresh_Sheet();
  // The chosen document's key; empty when nothing was chosen.
  QString Result() const { return m_result; }

  void setCustomerFilter(const QString& filter);
  void setCaption(const QString& caption) { setWindowTitle(caption); }

  DateRange* htDate() const { return m_htDate; }
  ucFindBox* fbCust() const { return m_fbCust; }
  sheet::SpreadGrid* spList() const { return m_spList; }
  CommandButton* button(const QString& name) const;

  void ChooseRecord();  // btnSel, Enter or a double click on a row

 private:
  void search();  // btnFind, F5
  int keyCol() const;

  Setup m_setup;
  QString m_result;
  QFrame* m_pnlTop;
  QFrame* m_pnlList;
  DateRange* m_htDate;
  ucFindBox* m_fbCust;
  sheet::SpreadGrid* m_spList;
};
