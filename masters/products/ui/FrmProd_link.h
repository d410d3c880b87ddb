#pragma once

#include "common/ui/forms.h"

class CommandButton;
class QComboBox;
class QFrame;
class TextField;

namespace sheet {
class SpreadGrid;
}

// The component editor "제품 연결" of one product (the parent), opened
// modally by the catalogue: every semi-finished product and raw material
// but the parent, the linked ones first. A quantity typed against a
// candidate links it (or changes its link) at once, 0 or a cleared cell
// removes it after a question; a link that would make the parent a
// component of itself is refused ("연결 불능"). "연결정보 복사" replaces the
// parent's links by another product's. The number of decimals of the
// quantities is a shared setting chosen here. F3 goes to the name filter,
// Enter in it lists again.
class FrmProd_link : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmProd_link(QWidget* parent = nullptr);

  // The parent's code and its label for the title ("name(norm)"); lists.
  void InitForm(const QString& code, const QString& caption);
  void Refresh_Sheet();
  void CopyLinks();  // btnCopy

  sheet::SpreadGrid* spList() const { return m_spList; }
  TextField* txtinput() const { return m_txtinput; }
  QComboBox* cmbDecNum() const { return m_cmbDecNum; }
  QString productCode() const { return m_code; }

 private:
  void InitSheet();
  bool writeQuantity(int row);
  void decimalsChosen(int index);

  QFrame* m_pnlTop;
  QFrame* m_pnlList;
  TextField* m_txtinput;
  QComboBox* m_cmbDecNum;
  CommandButton* m_btnCopy;
  CommandButton* m_btnClose;
  sheet::SpreadGrid* m_spList;
  QString m_code;
};
