#pragma once

#include <optional>

#include "masterdata/ui/MasterPickForm.h"
#include "masters/products/product_lists.h"

class QCheckBox;
class QLabel;

// The product picker "상품 검색": the classes on the left (spCList), the
// products of the chosen class, or of all classes while "전체보기" is
// ticked, on the right (spPList), with the prices of the session's place.
// SelectProduct and the product find boxes use it through the picker
// protocol (MasterPicker): FindRecords(word, options) lists the matches of
// every class, takes a single one into Result at once and leaves the
// picker to be shown for several; -1 when a read failed, after its one
// box.
//
// The options (ProdFindOptions) add the stock column of a warehouse, a
// product-type mask, several products chosen at once (the mark column,
// Space, a click on a check box or a block of rows), and the customer and
// trade side of the two marks a sales slip may ask for: the change of the
// latest purchase price ("매입변동", blue up, red down) and the product the
// customer dealt in last under the word (red, bold, the cursor on it).
//
// Result: code, name, norm, barcode, sale price (the plain number) and
// unit of the chosen row, separated by U+0000; the marked rows' results in
// grid order joined by "|", U+0000, U+0000, "|". The class and row chosen
// last are remembered for the session: a search without a word opens on
// that class and row.
class FrmProd_sel : public MasterPickForm {
  Q_OBJECT

 public:
  explicit FrmProd_sel(QWidget* parent = nullptr);

  Q_INVOKABLE int FindRecords(const QString& sFWord, const QString& param = QString()) override;
  // Fills the product grid for the class (every class while "전체보기" is
  // ticked), the search word and the options.
  void Refresh_SheetP(const QString& classcode);
  void Refresh_Sheet() override;
  Q_INVOKABLE void SyncUpdateProd(QWidget* Frm, int eUpdateMode);

  sheet::SpreadGrid* spCList() const { return m_spCList; }
  sheet::SpreadGrid* spPList() const { return spList(); }
  QCheckBox* chkAllPList() const { return m_chkAllPList; }
  QCheckBox* chkHidePrice() const { return m_chkHidePrice; }
  QLabel* lblCountRec() const { return m_lblCountRec; }
  const ProdFindOptions& options() const { return m_options; }

  // The product row and class row chosen last; they outlive the picker for
  // the session (0: none yet).
  static int s_rememberedProductRow;
  static int s_rememberedClassRow;

  // A word searched as FindRecords searches it, without the window, so that
  // a product typed or scanned is taken without making a window that is
  // never shown: whether no product, one or several match (found 0, 1 or
  // 2), and for one its record as Result would hold it (the remembered
  // product row set to 1, as FindRecords sets it); found -1 when the read
  // failed, its box shown. None for an empty word, which lists a class in
  // the window.
  // With a stock warehouse in the options, the one product found carries
  // its stock there as the search read it.
  struct Match {
    int found = 0;
    QString result;
    std::optional<double> stock{};
  };
  static std::optional<Match> FindWithoutWindow(const QString& sFWord, const QString& param);

 protected:
  void layoutList() override;
  bool mayAdd() override;
  QVariant editorPreset(int mode) const override;
  // The product list as every picker, then the class list while it is shown
  // with a choice in it.
  void focusOnActivation() override;

 private:
  void designGrids();
  bool Refresh_SheetC();  // false after a failed read
  QString activeClassCode() const;
  void applyAllList();
  void applyHiddenPrice(bool hidden);
  void widenName(double byChars);
  void showColumnTakingRoom(int col);
  void toggleRowMark(int row);
  void onMarkClicked(int row);
  void onClassRowEntered(int row);
  void MarkPrePrice();
  void MarkPreProduct(const QString& word);

  sheet::SpreadGrid* m_spCList;
  QCheckBox* m_chkAllPList;
  QCheckBox* m_chkHidePrice;
  QLabel* m_lblCountRec;
  ProdFindOptions m_options;
  int m_lastDealSwitch = 0;
  int m_priceChangeSwitch = 0;
  int m_markCount = 0;
  int m_listedClassRow = 0;
  bool m_filling = false;
};
