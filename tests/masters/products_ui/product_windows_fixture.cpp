/*
 * Implements the editor caller and the fixture's setup and teardown. The caller's callback copies
 * the editor's seven htField texts, class, VAT type and product kind into heard, so a test can see
 * what each save carried.
 */
#include "product_windows_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "../products/product_rows.h"
#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/text.h"
#include "masters/products/product_store.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/ui/SpreadGrid.h"

// The editor calls this by name through Q_INVOKABLE. ASSERT_NE returns early when Frm is not a
// FrmProd_save.
void EditorCaller::SyncUpdateProd(QWidget* Frm, int eUpdateMode) {
  auto* editor = qobject_cast<FrmProd_save*>(Frm);
  ASSERT_NE(editor, nullptr);
  Heard h;
  h.mode = eUpdateMode;
  // Fields 0 to 6 inclusive, seven in all.
  for (int i = 0; i <= 6; ++i) h.fields << editor->htField(i)->text();
  h.classCode = editor->cmbField()->code().toString();
  h.className = editor->className();
  h.vat = editor->cmbVatType()->currentText();
  h.kind = editor->cboPType()->currentIndex();
  heard << h;
}

// Resetting both statics means no remembered class or product row leaks from one test into the
// next.
void ProductWindowsTest::SetUp() {
  DatabaseTest::SetUp();
  RegisterAppWindows();
  FrmProd_sel::s_rememberedProductRow = 0;
  FrmProd_sel::s_rememberedClassRow = 0;
  AddProductBusiness();
}

// Fails any test that queued a dialog user which was never used. Deferred deletes are flushed
// before the database is torn down.
void ProductWindowsTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  flushDeletes();
  DatabaseTest::TearDown();
}

// A null result comes back as a string through NullToStr.
QString ProductWindowsTest::text(const QString& sql, const SqlParams& params) {
  return NullToStr(GetSQLValue(sql, params));
}

void ProductWindowsTest::addProduct(const QString& code, const QString& name, const QString& norm,
                                    int ptype, const QString& classcode, double buy, double sale) {
  AddProductRows(code, name, norm, ptype, classcode, buy, sale);
}
