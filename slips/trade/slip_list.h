#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "slips/trade/slip_state.h"

// The slip list: one customer's ordinary lines (`tcode` 1) of one day or of
// the work month, in the order of date and code, every business place's
// lines among them; a line whose product has no product row is not listed.
namespace slip {

struct ListRequest {
  int side = 1;
  QString ccode;
  QString month;            // "YYYY-MM"
  QString day;              // "DD", read in the one-day mode
  bool wholeMonth = false;  // optListDay(1) "월"
  QString onlyUser;         // not empty: only the lines this user entered
};

// The lines as the grid shows them, boxes and pieces worked out by the
// session's box settings and vehicles shown while they are in use. Throws
// DbException.
std::vector<SlipLine> ListSlipLines(const ListRequest& request);
// The same lines handed to `each` one at a time as they are read, none of
// them kept: the window writes each into its grid at once. Throws
// DbException, after the lines read before the failure were handed over.
void EachSlipLine(const ListRequest& request, const std::function<void(const SlipLine&)>& each);
// One stored line of the side as the list shows it; none when it is not
// there (or not listable). A database failure reaches the caller.
std::optional<SlipLine> ReadSlipLine(int side, const QString& code);
// The same after a failed save: a database failure gives none as well.
std::optional<SlipLine> ReadSlipLineAfterFailure(int side, const QString& code);

// The quantity of the customer's newest ordinary sales line of the product
// with a positive quantity, in any business place; 0 for the unregistered
// item, an empty customer or none.
double GetLastSaleQnt(const QString& ccode, const QString& pcode);

// The window caption of a sales slip with a statement number: "매출전표 등록
// (명세서No : 000000-00-0000)", the number formatted; without a number the
// caption with an empty number.
QString SaleCaptionWithDealNo(const QString& dealListNo);
// The statement number of a sales line; empty when none. A database failure
// reaches the caller.
QString ReadDealListNo(const QString& code);

}  // namespace slip
