#pragma once

#include <QString>
#include <optional>

#include "core/settings_table.h"

// Each kind of document the program prints itself has its own printer and
// its own top and left margins, kept per workstation. The kind's name is
// the prefix of its settings and stands in the dialogs' captions.
enum PrnKind : short {
  PrnKindTaxBill = 0,   // "세금계산서"
  PrnKindDealList = 1,  // "거래명세표"
  PrnKindDM = 2,        // "DM"
  PrnKindA4 = 3,        // "A4일반"
};
constexpr short kPrnKindCount = 4;

// The kind's name; empty for a number that is no kind.
QString PrnKindName(short kind);

enum class PrnSetting { Printer, MarginT, MarginL };
// The setting of a kind (a kind out of range is taken as the statement's).
Setting PrnSettingOf(short kind, PrnSetting which);

// The margins of a kind as a run uses them: the stored centimetres (the
// number at the start of each text) in inches. The text grid moves by them
// (PrnStart's offsets); the blank forms count their offsets in twelfths of
// an inch across and sixths of an inch down.
struct PrintMargins {
  double leftInches = 0;
  double topInches = 0;
  double formOffsetX() const { return leftInches * 12; }
  double formOffsetY() const { return topInches * 6; }
};
PrintMargins ReadPrintMargins(short kind);
// The kind's printer; empty: the printer current when it prints.
QString ReadKindPrinter(short kind);

// The supplier's seal a document prints, from the path its options keep:
// the path while its picture can be read. A seal whose file was moved or
// deleted, or holds no picture, is left off: the document prints without
// it, and the user is told so once, here.
QString SealToPrint(const QString& path);

// A margin as the user types it: a number with an optional sign and decimal
// point, blanks around it allowed ("-0.3", " 1.50"). Nothing for anything
// else (an empty entry, letters).
std::optional<double> ParseMarginEntry(const QString& entry);
