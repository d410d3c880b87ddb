#pragma once

#include <QString>
#include <optional>
#include <vector>

// Estimates ("견적서"): quotations to a customer, a header row in
// `estimate_m` with its lines in `estimate_d`. They post nothing: no
// balance, no stock, no slip rows. The editor has no save button; every
// committed cell is one write of its own, and the header's amount is a
// running sum that each line write moves by the line's difference, inside
// the same transaction, so that a change made meanwhile on another
// workstation is never overwritten by what this screen showed.
//
// The writes tell their own refusals and failures (one box, after the
// rollback) and report through their result whether anything was kept. A
// line write that would take the header's amount past the largest number
// the books keep (db::kLargestNumber) is refused as a bound figure is.
namespace estimate {

struct Header {
  QString code = {};  // empty until the first line is saved
  short ocode = 0;
  QString ccode = {};
  QString estidate = {};  // "YYYY-MM-DD"
  QString derivedate = {};
  QString title = {};
  double amount = 0;
  int vattype = 1;  // 1 prices include VAT ("부가세 포함"), 0 VAT on top
  QString refer = {};
  QString validate = {};
  QString paytype = {};
  QString bigo = {};
  int state = 0;  // 1 once transferred to sales
};

struct Line {
  int seq = 0;
  QString pcode = {};  // "000000" for an item typed by name only
  QString pname = {};
  QString pnorm = {};
  QString unit = {};
  double qnt = 0;
  double price = 0;
  double amount = 0;
};

// The code of an item that is no registered product.
QString UnregisteredCode();

// ---- reads (throw DbException) ----------------------------------------------

std::optional<Header> ReadHeader(const QString& code);
std::vector<Line> ReadLines(const QString& code);

// What the window shows of its customer and prices its lines by.
struct CustomerTerms {
  QString code = {};
  QString tel = {};  // `telno1`
  QString fax = {};
  double saleDc = 0;  // percent
  int priceNo = 0;    // `multypriceno`: 0 no multiple price
};
std::optional<CustomerTerms> ReadCustomerTerms(const QString& ccode);

// ---- writes ------------------------------------------------------------------

// The first write of a line typed into the entry row. Without a code the
// header is written first with every field of `header`, its code the next
// of the estimate date and the session user; with one the line joins that
// estimate (also when its last line was deleted before). Either way the
// header's amount grows by the line's amount in the same transaction. A
// new header needs a customer that is registered, an estimate date that
// is a date, a planned delivery date that is one or empty, and a VAT of 0
// or 1. Empty after a refusal or failure (told to the user), with nothing
// written.
struct SavedLine {
  QString code = {};
  int seq = 0;
  double headerAmount = 0;  // the header's amount as stored now
};
std::optional<SavedLine> SaveNewLine(const Header& header, const Line& line);

// One committed cell of a stored line, as one transaction: the column, the
// line's amount worked out from the stored values (a quantity or price
// change rounds it to whole units), and the header's amount moved by the
// line amount's difference. `column` is the grid's identifier: "qnt",
// "price", "amount" (a text that is no number is refused with
// "숫자를 입력하세요."; empty is 0), "pnorm", "unit", or "pname" for a picked
// product (`picked` gives its code, name, norm, unit and price). Empty
// after a refusal or failure (told), with nothing written.
struct StoredCell {
  Line line;  // the line as stored now
  double headerAmount = 0;
};
std::optional<StoredCell> UpdateDetail(const QString& code, int seq, const QString& column,
                                       const QString& text, const Line& picked = {});

// One header field of a stored estimate, the column one of `estimate_m`'s
// fields the editor shows, checked as a new header's: "estidate" a date,
// "derivedate" a date or empty, "amount" a number, "vattype" "0" or "1".
// False after a refusal or failure (told), with nothing written.
bool UpdateMaster(const QString& code, const QString& column, const QString& value);

// Deletes one line and takes its amount off the header's; the header's
// amount as stored now, empty after a refusal or failure (told).
std::optional<double> DeleteLine(const QString& code, int seq);

// Deletes the estimate; its lines go with it. False after a refusal or
// failure (told).
bool DeleteEstimate(const QString& code);

// ---- the picker's list -------------------------------------------------------

// The estimates of the session's place dated in the period (optionally of
// one customer) that have lines, by code: one row each of 견적일자,
// 거래처명, 견적금액 (the header's), 건수, 견적내용, 납품예정일 and the
// code. Throws DbException.
struct ListedEstimate {
  QString estidate = {};
  QString compname = {};
  double amount = 0;
  int lines = 0;
  QString title = {};
  QString derivedate = {};
  QString code = {};
};
std::vector<ListedEstimate> ListEstimates(const QString& from, const QString& to,
                                          const QString& ccode);

// The message texts the editor's refusals share with its window.
QString NoCustomerText();
QString EstimateMissingText(const QString& code);

}  // namespace estimate
