#pragma once

#include <array>

#include "common/ui/forms.h"

class CaptionPanel;
class CommandButton;
class LineGrid;
class QLabel;
class QRadioButton;
class TextField;

namespace sheet {
class SpreadGrid;
}

// The multiple prices "다중단가" of one product and trade side at the
// session's place, opened modally by the product editor for a saved
// product. Every cell committed in the grid is written at once (the last,
// empty row inserts the next price number); F4 deletes the last price only,
// so that the numbers stay 1 to n. "기본단가" shows the product's base
// prices, "계산결과" what the row costs (its type applied to the base
// purchase price). Another product is found by typing its name and Enter.
class FrmMltyPrice : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmMltyPrice(QWidget* parent = nullptr);

  // The product (code, and its name as the box shows it) and the side
  // (0 매입, 1 매출); the base prices and the rows are shown.
  void InitForm(const QString& pcode, const QString& pname, int bsnsMode);
  void Refresh_Sheet();
  // F4: the last stored price, after the question.
  void DeleteLastPrice();

  sheet::SpreadGrid* spList() const { return m_spList; }
  TextField* txtinput() const { return m_txtinput; }
  QRadioButton* Option1(int side) const { return m_Option1.at(size_t(side)); }
  QLabel* lblGeneralPrice() const { return m_lblGeneralPrice; }
  QLabel* lblResult() const { return m_lblResult; }
  QString productCode() const { return m_pcode; }
  int side() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowBasePrice();
  void AddNewRow(int row);
  void ClearProduct();
  void CalcResultPrice(int row);
  bool writeCell(int row, int col);
  void findProduct();

  CaptionPanel* m_lblProduct;
  TextField* m_txtinput;
  std::array<QRadioButton*, 2> m_Option1{};
  QLabel* m_lblGeneralPrice;
  QLabel* m_lblResult;
  CommandButton* m_btnClose;
  sheet::SpreadGrid* m_spList;
  LineGrid* m_lines;
  QString m_pcode;
  double m_basePurchase = 0;
  int m_resultRow = 0;
};
