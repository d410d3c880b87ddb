#pragma once

#include <QString>
#include <optional>

#include "business/box_counts.h"
#include "common/dates.h"

// The sales and purchase slip editor as values: its settings, the state of
// its controls that a save reads, and one line of its grid. The window keeps
// these in its controls; the line save, the edit log and the listing take
// them as values, so that they run without a window.
namespace slip {

// The columns of the slip grid spList, the same on both sides. Row 0 is the
// header; the last row is the entry row, whose code cell is empty.
enum SlipCol {
  kColSel = 1,      // 선택: "1" ticked (not stored)
  kColDay = 2,      // 일자: "DD"
  kColCarCode = 3,  // 차량코드 (hidden)
  kColCar = 4,      // 운행차량: car number
  kColFare = 5,     // 운임
  kColPCode = 6,    // 상품코드 (hidden): "000000" an unregistered item
  kColPName = 7,    // 상  품  명: bold while the line has a memo
  kColNorm = 8,     // 규  격
  kColBox = 9,      // 박스
  kColPiece = 10,   // 낱개
  kColQnt = 11,     // 수량
  kColUnit = 12,    // 단위 (locked, grey)
  kColPrice = 13,   // 단  가
  kColAmount = 14,  // 공급가액
  kColTax = 15,     // 부가세
  kColDC = 16,      // 할  인
  kColTotal = 17,   // 합계액: RC14+RC15-RC16
  kColMemo = 18,    // 비고 (hidden): the line memo
  kColCode = 19,    // 전표번호 (hidden): the line's code, empty on the entry row
  kColSHouse = 20,  // 창고코드 (hidden)
  kColDealNo = 21,  // 명세서No (hidden)
  kColTaxNo = 22,   // 계산서No (hidden)
  kColPack = 23,    // 내품수 (hidden): pieces per box, at least 1
};
constexpr int kSlipCols = 23;

// The unregistered item: typed by name, never moves stock.
inline const QString& UnregisteredItem() {
  static const QString code = QStringLiteral("000000");
  return code;
}

// The slip table of a side: 1 "sale", 0 (and any other) "buy".
QString SlipTable(int side);

// The twelve settings the editor keeps in public variables (m_iAutoMVCol …),
// read when it opens and followed when the settings dialog changes them.
struct EditorSettings {
  int autoMVCol = 0;      // 전표_수량NextPos
  int skipQnt = 0;        // 전표수량Skip
  int viewOnlyMine = 0;   // 자기전표만보기
  int useSpecPri = 1;     // 특별단가사용
  int noLock = 0;         // 전표수정묻지않기
  int useSpecDC = 1;      // 특별DC사용
  int typeBatchDC = 0;    // 일괄DC적용방식: 0 discount column, 1 off the price
  int inputTypeDC = 0;    // 전표DC입력방식: 1 a special discount below 100 is a percent
  int inputTypePri = 0;   // 전표단가입력방식: 1 a special price below 100 is a percent
  int allowEditSale = 0;  // 기능제한_전표수정
  int allowTStop = 0;     // 기능제한_거래중지
  int editLog = 0;        // 전표수정로그기록: sales-line changes logged
};
EditorSettings ReadEditorSettings();

// What a save reads of the editor besides the line.
struct SlipState {
  int side = 1;             // busimode: 1 sale, 0 purchase
  QString ccode;            // fbCust's code
  QString charge;           // fbUser's code: a new line's person in charge
  int scode = 1;            // the warehouse chosen in hcmbSHouse: a new line's
  QString month;            // the work month "YYYY-MM" (btnDate)
  double standingRate = 0;  // the customer's sale_dc (txtInput(5))
  int priceNo = 0;          // the customer's multypriceno (tag of txtInput(2))
  EditorSettings settings;
};

// One line of the grid (columns 2 to 23), as the grid shows it.
struct SlipLine {
  QString day;                  // 2
  int carCode = 0;              // 3
  QString carNo;                // 4
  double fare = 0;              // 5
  QString pcode;                // 6
  QString pname;                // 7
  QString pnorm;                // 8
  std::optional<double> boxes;  // 9: empty unless counted in boxes
  double pieces = 0;            // 10
  double qnt = 0;               // 11
  QString unit;                 // 12
  double price = 0;             // 13
  double amount = 0;            // 14
  double tax = 0;               // 15
  double dc = 0;                // 16
  QString memo;                 // 18
  QString code;                 // 19
  int scode = 0;                // 20
  QString dealListNo;           // 21
  QString taxListNo;            // 22
  double pack = 1;              // 23
  // Kept for the boxes when they are typed (박스직접입력).
  double storedBoxes = 0;
  double storedPieces = 0;

  double total() const { return amount + tax - dc; }  // column 17
};

// Boxes and pieces of the line's quantity as the grid shows them
// (ShowBoxes).
void ShowBoxPieces(SlipLine& line, int boxUse, bool boxInput);

// Dates of the editor. A month is "YYYY-MM", a day "DD", a date "YYYY-MM-DD"
// (IsValidDate).
// The month `step` months from `month`.
QString MoveMonth(const QString& month, int step);
// The day when the month has it, else the month's last day.
QString DayInMonth(const QString& month, const QString& day);
// The two-digit day of a typed one ("5" → "05"); the text unchanged when it
// is no number.
QString TwoDigitDay(const QString& typed);

}  // namespace slip
