#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "business/box_counts.h"

// The sales lines the statement window lists: unissued lines of a period
// (no statement number yet) or, in issued mode, the lines whose statement
// number carries a date of the period, of the session's business place and
// optionally one customer. Ordinary sales only (tcode 1), ordered by
// customer name and code, statement number, date and line code. The lines
// of the counter's deals carry their deal's number and are neither: that
// number is the counter's (documents/deal_numbers.h).

struct StatementQuery {
  QString from, to;  // "YYYY-MM-DD"
  QString ccode;     // empty: every customer
  bool issued = false;
};

struct StatementLine {
  QString ccode, compname, dealdate, pname, pnorm;
  double qnt = 0, price = 0, amount = 0, tax = 0, dc = 0, total = 0;
  QString code, deallistno, pcode, bcode, unit;
  double packqnt = 1;  // pieces per box, 1 when below 1
  double boxqnt = 0, piceqnt = 0;
  int part = 0;  // the customer's trade side
};

// The lines, or nothing after the data-access box.
std::optional<std::vector<StatementLine>> ListStatementLines(const StatementQuery& query);

// The box and piece columns as the list shows them, by the rule the slip
// editor shows them by (ShowBoxes).
ShownBoxes ShowStatementBoxes(const StatementLine& line, int boxUse, bool boxInput);

// The statement number column of an unissued line.
QString UnissuedText();  // "미발행"
