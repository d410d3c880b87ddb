#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/sheet_types.h"

// What a report's query hands the report window (reports/ui/ReportForm.h)
// and what it is asked with. The query lives in its area's logic library,
// needs no widgets and throws DbException on a database failure; the
// window lists its rows and adds the total row.

// What a row of a report is. Code that looks for a row asks for its kind,
// never for its place: a user sort moves the rows, and a subtotal or
// carried-forward row stands wherever its group does.
enum class RowKind {
  Carry,     // the balance carried into the period ("[전기이월]")
  Detail,    // a slip line, a customer, a product
  Sum,       // a line that sums others of the query (a day, a month)
  Money,     // a receipt or payment among slip lines
  Subtotal,  // "[소 계]"
  Total,     // "[합 계]"
};

struct ReportRow {
  RowKind kind = RowKind::Detail;
  // Column 1 first: a text, a number (double), or nothing for an empty cell.
  QVariantList cells{};
  // The row's own text colour (a ledger's receipts); a Carry row keeps the
  // carry colour whatever it says.
  std::optional<sheet::Rgb> color{};
  // Cells of their own colour, by column, over the row's.
  QHash<int, sheet::Rgb> cellColors{};
};
using ReportRows = std::vector<ReportRow>;

// A find box or combo as the query saw it: its code (empty: none chosen)
// and the text it showed.
struct FilterChoice {
  QString code{};
  QString text{};
};

// The window's filters as they stood when the user asked for the report.
// Controls are named by their design names ("fbCust", "hcmbSHouse",
// "optSUMType", "chkAll"), which the report's query and its window share.
struct ReportFilter {
  int busimode = -1;  // the side told by InitForm: 0 purchase, 1 sale; -1 none
  int kind = 0;       // the kind of list InitForm took with the side
  // "YYYY-MM-DD"; both empty where the report asks for no period (its
  // period box unticked: the whole history).
  QString startDate{};
  QString endDate{};
  QHash<QString, FilterChoice> choices{};  // find boxes and combos
  QHash<QString, int> options{};           // option groups: the index; check boxes: 0 or 1

  // An unknown name reads as nothing chosen, option 0.
  FilterChoice choice(const QString& name) const;
  int option(const QString& name) const;
  bool ticked(const QString& name) const;
  bool hasPeriod() const { return !startDate.isEmpty(); }
};

// The subtitle a report prints under its title, made of what the listing
// on paper was asked for: the opening text and the period ("( 검색기간: " +
// "2026-08-01 ~ 2026-08-31", or "전체" for a listing without a period),
// then each piece, then " )". A piece is the
// first of its choices whose text is not empty, after that choice's lead
// text (", 거래처: " and the customer, or else ", 담당자: " and the staff
// user); nothing when all are empty.
using FilterText = std::function<QString(const ReportFilter&)>;
struct SubtitlePiece {
  QList<std::pair<QString, FilterText>> choices{};
};
struct Subtitle {
  QString opening{};    // empty: the report prints no subtitle
  FilterText period{};  // empty: start " ~ " end, or "전체"
  QList<SubtitlePiece> pieces{};
};
QString SubtitleText(const Subtitle& subtitle, const ReportFilter& filter);
// The text a find box or combo showed, for a piece.
FilterText ChoiceText(const QString& name);

// The conditions most report queries share, added to `sql` with their
// values: " AND <customerColumn> = ?" with the customer chosen in the find
// box `box`, or else " AND <placeColumn> = ?" with the session's place.
void AppendCustomerOrPlace(QString& sql, QVariantList& params, const ReportFilter& filter,
                           const QString& box, const QString& customerColumn,
                           const QString& placeColumn);
// " AND <column> = ?" with the code chosen in the find box or combo `name`;
// nothing when none is chosen.
void AppendChosen(QString& sql, QVariantList& params, const ReportFilter& filter,
                  const QString& name, const QString& column);
