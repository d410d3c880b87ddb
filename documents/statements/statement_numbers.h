#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Statement numbers (sale.deallistno): the date of the statement's first
// line as yymmdd, the user's code and a four-digit serial, shared with the
// deal numbers of the point of sale (documents/deal_numbers.h). A statement
// is nothing but the lines that carry its number.

// The selected lines of one customer in the list, numbered as one
// statement.
struct StatementToNumber {
  QString firstDate;  // "YYYY-MM-DD" of its first selected line
  QStringList lineCodes;
  std::vector<int> rows;  // where the lines stand in the list
};

// A selected line of the list.
struct SelectedLine {
  int row = 0;
  QString customer;  // the customer column: code and name
  QString dealdate;
  QString code;
};
// The statements of the selection in the list's order: one for each run of
// lines of one customer, whatever their dates, dated by its first line.
std::vector<StatementToNumber> StatementsOfSelection(const std::vector<SelectedLine>& lines);

enum class NumberingOutcome {
  Numbered,
  Taken,    // a line had been numbered meanwhile (another workstation)
  UsedUp,   // the serials of that date and user are used up
  Failed,   // the database failed
  BadDate,  // a statement of the selection has no date of the calendar
};
struct NumberedStatement {
  NumberingOutcome outcome = NumberingOutcome::Failed;
  QString number;  // when numbered
};

// Numbers each statement in a write transaction of its own: the number is
// drawn and every line written only while it is still unissued. A
// statement that cannot be numbered whole rolls back and is told about
// after its rollback; the others go on. A selection of which a statement
// has no date of the calendar ("2026-02-30", "") is refused whole, with the
// message, before anything is numbered: its number would carry no date.
std::vector<NumberedStatement> NumberStatements(const std::vector<StatementToNumber>& statements);

// An issued line as the list shows it.
struct IssuedLine {
  QString code;
  QString number;
};
// Takes the numbers of the lines back in one transaction: all of them, or
// none after one box (a line whose number changed meanwhile or that has
// none, a number that is a counter deal's, a database failure).
bool WithdrawStatements(const std::vector<IssuedLine>& lines);

// The refusal of a counter deal's number.
QString CounterNumberText();
