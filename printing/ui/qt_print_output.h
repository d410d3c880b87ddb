#pragma once

// Puts the print layer on paper: every print run's jobs go to their
// printer's queue, to the preview or to the PDF file of
// PrintDestination::setPdfOutput, and texts are measured in the faces they
// print in. The program calls it once at start; tests that print call it
// before their first run.
void InstallPrintOutput();
