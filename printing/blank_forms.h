#pragma once

class PrintEngine;

// The blank document forms for plain paper: frames, rules and fixed
// captions drawn on the current page of a print run, over which the
// document's data is printed afterwards on the engine's text grid. Each
// form moves by the document's whole margin: offsetX counts twelfths of an
// inch across, offsetY sixths of an inch down (PrintMargins::formOffsetX/Y).
// They draw in "돋움체" with transparent text and leave the surface in
// inches with black text, the face still "돋움체". A failure on the way
// ends the run (PrintError), which tells the user once.

// The full-page transaction statement, in blue; the first item column is
// headed for barcodes with barcodeHeader.
void DealList_Form_A4Type(PrintEngine& engine, double offsetX, double offsetY, bool barcodeHeader);

// The two-copy tax invoice: the supplier's copy in red above, the
// receiver's in blue below, a dashed cut line between. A non-zero taxFree
// draws the invoice of tax-free supplies.
void Print_Form_TaxBill(PrintEngine& engine, double offsetX, double offsetY, short taxFree);

// The two-copy half-page transaction statement: red supplier's copy above,
// blue receiver's copy below, a thin black cut line between.
void Print_Form_DealList_A4Half(PrintEngine& engine, double offsetX, double offsetY);
