#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "printing/print_settings.h"

class PrintEngine;

// The one look of the program's report documents (the claim statement now;
// the purchase order, the estimate, the delivery note, the tax-invoice
// totals and the daily summary after it): A4 portrait, the title, the two
// parties boxed side by side (the receiver the paper is addressed to on the
// left, our business with its particulars from its `office` row on the
// right, each captioned by its role in the trade), the period, a ruled
// table whose amounts stand right-aligned, a totals line, an optional note
// at the foot and the page number on every page. A document that runs over
// a page goes on under a short heading and the table's captions again.
//
// Everything prints in the fixed-pitch face ("굴림체"), in which a Hangul
// letter is two Latin letters wide: widths are counted in those letters
// ("bytes"), and a text is right-aligned or centred by its byte count.

struct HouseColumn {
  enum class Align { Left, Centre, Right };
  QString caption;
  int bytes = 10;  // the width of its widest text; ignored for the stretched column
  Align align = Align::Left;
  bool stretch = false;  // takes what the others leave of the page's width
};

// The supplier's particulars, as its business place records them.
struct HouseSupplier {
  QString regNo;     // 사업자등록번호 (`compsn`)
  QString name;      // 상호 (`compname`)
  QString ceo;       // 대표자 (`ceoname`)
  QString address;   // `addr1` and `addr2`
  QString business;  // 업태 / 종목 (`status`, `item`)
  QString tel;       // 전화 / 팩스 (`telno1`, `fax`)
};
// The business place's row; throws PrintError (MissingReportData) when the
// place has none, DbException when it cannot be read.
HouseSupplier ReadSupplier(short office);

// Our side of the trade the paper is about, which captions the two party
// boxes: on what we sell (the bill, the estimate, the delivery note) we are
// "공급자" and the receiver "공급받는자"; on a purchase order the receiver
// supplies us and the captions change places.
enum class HouseSide { Sale, Purchase };

struct HouseDocument {
  QString title;  // "청 구 서"
  HouseSide side = HouseSide::Sale;
  QString receiver;           // printed with " 귀하"; empty: none
  QStringList receiverLines;  // under the receiver's name: its particulars
  // Our business place's particulars, whichever side we are on.
  HouseSupplier supplier;
  QString period;  // the period line, whole ("기간: …")
  std::vector<HouseColumn> columns;
  std::vector<QStringList> rows;  // one text per column
  QStringList totals;             // the totals line, bold; empty: none
  QStringList note;               // lines in a box at the foot; empty: none
};

// Prints the document as one job (it ends with EndDoc) at `origin`, the
// document kind's margins. The engine has been started on its printer.
void PrintHouseDocument(PrintEngine& engine, const HouseDocument& document,
                        const PrintMargins& origin);

// The page count the document takes (what its page numbers count to).
int HousePageCount(const HouseDocument& document);
