/*
 * Sends a painted document to one of three outputs: a PDF file while a path is set, a print
 * preview dialog, or a printer queue. Send makes a high-resolution QPrinter named after the
 * document and picks the branch. Each branch calls the document's optional prepare before paint.
 * Failures go through fail, which fills the optional error text and returns false. The PDF path
 * and the preview hook are namespace-wide state, set by setPdfOutput and setPreviewShow.
 */
#include "platform/ui/print_destination.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/ui/widget_interaction.h"

namespace PrintDestination {

namespace {

// While non-empty, Send ignores the route and writes every document to this file.
QString g_pdfOutput;
// Empty: sendToPreview runs the dialog modally with exec().
PreviewShow g_previewShow;

// Returns false so that a branch can end with return fail(...); a null error pointer just drops
// the reason.
bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

bool sendToPdf(const Document& doc, QPrinter& printer, QString* error) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(g_pdfOutput);
  if (doc.prepare) doc.prepare(printer);
  // paintCopies is true and no copy count is set, so the document paints its copies one after
  // another.
  if (!doc.paint(printer, true))
    return fail(error, QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + g_pdfOutput);
  return true;
}

bool sendToPreview(const Document& doc, QPrinter& printer, QWidget* owner, QString* error) {
  if (!doc.printerName.isEmpty()) printer.setPrinterName(doc.printerName);
  if (doc.prepare) doc.prepare(printer);
  // Zero or negative copy counts are raised to one.
  printer.setCopyCount(qMax(1, doc.copies));
  QPrintPreviewDialog preview(&printer, owner ? owner : BoxOwner());
  preview.setWindowTitle(doc.name);
  bool painted = true;
  // paintRequested can fire once per redraw; painted is ANDed each time, so one failed redraw
  // makes the whole send fail.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&](QPrinter* target) { painted = doc.paint(*target, false) && painted; });
  if (g_previewShow)
    g_previewShow(preview);
  else
    preview.exec();
  // Closing the preview without printing still counts as success, unless a redraw failed.
  return painted || fail(error, QStringLiteral("미리보기를 그리지 못했습니다."));
}

bool sendToQueue(const Document& doc, QPrinter& printer, QString* error) {
  const QString name =
      doc.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : doc.printerName;
  if (name.isEmpty()) return fail(error, QStringLiteral("설치된 프린터가 없습니다."));
  // Qt would quietly print to another printer, or to a file, for a queue
  // it does not know.
  if (!QPrinterInfo::availablePrinterNames().contains(name))
    return fail(error, QStringLiteral("프린터를 찾을 수 없습니다: ") + name);
  printer.setPrinterName(name);
  // Checked after naming the printer: a printer that Qt reports invalid, or one that has switched
  // to a non-native output format, is refused.
  if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
    return fail(error, QStringLiteral("프린터를 사용할 수 없습니다: ") + name);
  if (doc.prepare) doc.prepare(printer);
  printer.setCopyCount(qMax(1, doc.copies));
  // A paint that reports failure, or a printer left in the Error or Aborted state after painting,
  // both count as a rejected job.
  if (!doc.paint(printer, false) || printer.printerState() == QPrinter::Error ||
      printer.printerState() == QPrinter::Aborted)
    return fail(error, QStringLiteral("프린터가 인쇄 작업을 받지 않았습니다: ") + name);
  return true;
}

}  // namespace

bool Send(const Document& document, Route route, QWidget* owner, QString* error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.name);
  // The PDF override is checked before the route, so a preview request also goes to the file.
  if (!g_pdfOutput.isEmpty()) return sendToPdf(document, printer, error);
  if (route == Route::Preview) return sendToPreview(document, printer, owner, error);
  return sendToQueue(document, printer, error);
}

void setPdfOutput(const QString& path) { g_pdfOutput = path; }
QString pdfOutput() { return g_pdfOutput; }
void setPreviewShow(PreviewShow show) { g_previewShow = std::move(show); }

}  // namespace PrintDestination
