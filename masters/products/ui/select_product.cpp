#include "masters/products/ui/select_product.h"

#include <QPointer>

#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"

namespace {

// The product search of SelectProduct and the find boxes: the picker window
// is made only when the user has a choice to make. One product typed or
// scanned (and none) is settled by the search alone, as most lines of a
// slip are.
class ProductSearch final : public PickerWindow {
 public:
  ProductSearch(QWidget* anchor, int alignment, bool* readFailed, std::optional<double>* stock)
      : m_anchor(anchor), m_alignment(alignment), m_readFailed(readFailed), m_stock(stock) {}
  int FindRecords(const QString& word, const QString& argument) override {
    return told(findRecords(word, argument));
  }
  void showModal() override {
    if (m_picker) m_picker->showModal();
  }
  QString Result() const override { return m_picker ? m_picker->Result() : m_result; }

 private:
  int findRecords(const QString& word, const QString& argument) {
    if (m_stock) m_stock->reset();
    if (const auto match = FrmProd_sel::FindWithoutWindow(word, argument);
        match && match->found <= 1) {
      m_result = match->result;
      if (m_stock && match->found == 1) *m_stock = match->stock;
      return match->found;
    }
    m_picker = std::make_unique<MasterPicker>(new FrmProd_sel, m_anchor, m_alignment);
    return m_picker->FindRecords(word, argument);
  }
  // The caller learns of a failed read (-1), whose box has been shown.
  int told(int found) const {
    if (m_readFailed) *m_readFailed = found < 0;
    return found;
  }

  QPointer<QWidget> m_anchor;
  int m_alignment;
  std::unique_ptr<MasterPicker> m_picker;
  QString m_result;
  bool* m_readFailed;
  std::optional<double>* m_stock;
};

}  // namespace

std::unique_ptr<PickerWindow> ProductPicker(QWidget* anchor, int alignment, bool* readFailed,
                                            std::optional<double>* stock) {
  return std::make_unique<ProductSearch>(anchor, alignment, readFailed, stock);
}

std::unique_ptr<RegisterEditor> ProductRegisterEditor(const QString& word, QWidget* anchor,
                                                      int alignment) {
  // A product registered from a search starts without a class.
  return std::make_unique<MasterRegisterEditor>(new FrmProd_save, word, anchor, alignment,
                                                QVariant(QString()));
}

QString SelectProduct(const QString& word, QString& code, QWidget* anchor, int alignment,
                      bool offerNew, bool raw, const QString& options, bool* readFailed,
                      std::optional<double>* stock) {
  if (readFailed) *readFailed = false;
  if (stock) stock->reset();
  return SelectProductRecord(ProductPicker(anchor, alignment, readFailed, stock), word, code,
                             offerNew,
                             raw, options,
                             [=] { return ProductRegisterEditor(word, anchor, alignment); });
}
