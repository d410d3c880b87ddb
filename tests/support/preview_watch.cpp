/*
 * A watch replaces the preview hook for its lifetime. Its handler captures the watch itself to
 * fill pages and title, so the destructor must put the refusing handler back before the object is
 * gone; previews nobody watches then fail the test and close at once.
 */
#include "preview_watch.h"

#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include "platform/ui/print_destination.h"
#include "window_driver.h"

PreviewWatch::PreviewWatch(const QString& shotName) {
  PrintDestination::setPreviewShow([this, shotName](QPrintPreviewDialog& preview) {
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    if (!view) return;
    preview.resize(900, 1000);
    preview.show();
    view->updatePreview();
    view->fitInView();
    pages = view->pageCount();
    title = preview.windowTitle();
    WindowDriver::shot(&preview, shotName);
    preview.close();
  });
}

PreviewWatch::~PreviewWatch() { RefuseUnattendedPreviews(); }

void RefuseUnattendedPreviews() {
  PrintDestination::setPreviewShow([](QPrintPreviewDialog& preview) {
    ADD_FAILURE() << "a print preview nobody watches: " << preview.windowTitle().toStdString();
    preview.close();
  });
}
