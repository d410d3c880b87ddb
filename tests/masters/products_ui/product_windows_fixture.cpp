#include "product_windows_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "../products/product_rows.h"
#include "app/windows.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/ucFindBox.h"
#include "core/session.h"
#include "core/text.h"
#include "fake_pickers.h"
#include "masters/products/product_store.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/db.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// The supplier picker of the tests: "대한" is 대한철강, nothing else is found.
class SupplierPicker : public PickerWindow {
 public:
  explicit SupplierPicker(QStringList& searches) : m_searches(searches) {}
  int FindRecords(const QString& word, const QString& argument) override {
    m_searches << word + QLatin1Char('|') + argument;
    if (word != QStringLiteral("대한")) return 0;
    m_result = QStringLiteral("S00001") + QChar(0) + QStringLiteral("대한철강");
    return 1;
  }
  void showModal() override {}
  QString Result() const override { return m_result; }

 private:
  QStringList& m_searches;
  QString m_result;
};

}  // namespace

void EditorCaller::SyncUpdateProd(QWidget* Frm, int eUpdateMode) {
  auto* editor = qobject_cast<FrmProd_save*>(Frm);
  ASSERT_NE(editor, nullptr);
  Heard h;
  h.mode = eUpdateMode;
  for (int i = 0; i <= 6; ++i) h.fields << editor->htField(i)->text();
  h.classCode = editor->cmbField()->code().toString();
  h.className = editor->className();
  h.vat = editor->cmbVatType()->currentText();
  h.kind = editor->cboPType()->currentIndex();
  heard << h;
}

void ProductWindowsTest::SetUp() {
  ProgramFolderTest::SetUp();
  RegisterAppWindows();
  RegisterFindPicker(FindCustomer, [this](QWidget*, int) {
    return std::make_unique<SupplierPicker>(supplierSearches);
  });
  FrmProd_sel::s_rememberedProductRow = 0;
  FrmProd_sel::s_rememberedClassRow = 0;
  AddProductBusiness();
}

void ProductWindowsTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  UnregisterFindPicker(FindCustomer);
  flushDeletes();
  ProgramFolderTest::TearDown();
}

void ProductWindowsTest::flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TextField* ProductWindowsTest::field(QWidget* editor, int index) {
  return editor->findChild<TextField*>(QStringLiteral("htField(%1)").arg(index));
}

void ProductWindowsTest::type(QWidget* editor, int index, const QString& text) {
  TextField* f = field(editor, index);
  f->setFocus(Qt::TabFocusReason);
  f->selectAll();
  QTest::keyClick(f, Qt::Key_Delete);
  typeText(f, text);
}

void ProductWindowsTest::typeText(QWidget* target, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(target, char(ch.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(ch));
      QApplication::sendEvent(target, &commit);
    }
  }
}

void ProductWindowsTest::pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target && (window == target || window->isAncestorOf(target)) ? target : window,
                  key, mods);
}

void ProductWindowsTest::click(QWidget* window, const QString& button) {
  QTest::mouseClick(window->findChild<CommandButton*>(button), Qt::LeftButton);
}

QStringList ProductWindowsTest::gridRow(QWidget* window, const QString& grid, int row) {
  const sheet::Sheet& s = window->findChild<sheet::SpreadGrid*>(grid)->sheet();
  QStringList texts;
  for (int c = 1; c <= s.cols(); ++c) texts << s.text(row, c);
  return texts;
}

int ProductWindowsTest::gridRows(QWidget* window, const QString& grid) {
  return window->findChild<sheet::SpreadGrid*>(grid)->sheet().rows();
}

QString ProductWindowsTest::text(const QString& sql, const SqlParams& params) {
  return NullToStr(GetSQLValue(sql, params));
}

int ProductWindowsTest::txLevel() { return g_oMainConn->transactionLevel(); }

void ProductWindowsTest::addProduct(const QString& code, const QString& name, const QString& norm,
                                    int ptype, const QString& classcode, double buy, double sale) {
  AddProductRows(code, name, norm, ptype, classcode, buy, sale);
}
