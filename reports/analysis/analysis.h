#pragma once

#include <QString>
#include <functional>

#include "reports/report_rows.h"

// The sales and purchase analysis lists: the special prices and
// discounts, the operating profit, the receipts and payments, the
// sales-slip edit log, the vehicle runs and the sample issues. Queries
// throw DbException; the deletes are one statement each in a write action
// of their own.
namespace Analysis {

inline const QString kCustomerBox = QStringLiteral("fbCust");
inline const QString kProductBox = QStringLiteral("fbProd");
inline const QString kUserBox = QStringLiteral("fbUser");

QString UnassignedText();  // "미지정"

// ---- special prices and discounts (kind 0 prices, 1 discounts) ----------
enum SpecialCol {
  kSpecPCode = 1,
  kSpecPName,
  kSpecPNorm,
  kSpecCCode,
  kSpecCust,
  kSpecAmount,
  kSpecDate,
  kSpecKey,
};
// "special_price" or "special_dc".
QString SpecialTable(int kind);
ReportRows SpecialRows(const ReportFilter& f);

enum class DeleteOutcome {
  Deleted,
  Gone,    // no row of that key: deleted meanwhile elsewhere, or never there
  Failed,  // the failure's box is shown; nothing deleted
};
// Deletes the special price or discount of a key; a key that is not
// positive deletes nothing (Gone). The failure box names `holder`.
DeleteOutcome DeleteSpecial(int kind, qint64 key, const QString& holder);

// ---- operating profit ---------------------------------------------------
inline const QString kProfitMode = QStringLiteral("optSUMType");
inline const QString kProfitSort = QStringLiteral("optSort");
inline const QString kProfitVat = QStringLiteral("chkAddVat");
enum ProfitMode { kByLine = 0, kByProduct, kByCustomer, kByCharge, kBySupplier };
enum ProfitCol {
  kProfitGroup = 1,
  kProfitPCode,
  kProfitPName,
  kProfitPNorm,
  kProfitUnit,
  kProfitQnt,
  kProfitCost,
  kProfitTotal,
  kProfitGain,
  kProfitRate,
  // The code the group text stands for (customer, staff user, supplier):
  // the subtotals run on it, so that two of one name stay apart.
  kProfitKey,
};
// Brings the stored costs of a period up to date (AutoCalc); false when
// they were not.
using CostUpdate = std::function<bool(const QString& from, const QString& to)>;
CostUpdate StoredCostUpdate();
// Asks `update` for the filter's period. A run already under way leaves
// the costs as stored, to be listed; any other failure has shown its box
// and is thrown on as DbFailureShown, so that nothing is listed from
// costs half brought up to date.
void UpdateCosts(const ReportFilter& f, const CostUpdate& update);
ReportRows ProfitRows(const ReportFilter& f);

// ---- receipts and payments ---------------------------------------------
inline const QString kRecvSort = QStringLiteral("optSort");
inline const QString kPayTypeCombo = QStringLiteral("cmbCashType");
enum RecvOrder { kByName = 0, kByCode, kByDate };
enum RecvCol {
  kRecvKey1 = 1,  // the three key columns: customer code, name and date,
  kRecvKey2,      // or date, code and name in the order by date
  kRecvKey3,
  kRecvTypeCode,
  kRecvTypeName,
  kRecvAmount,
  kRecvDc,
  kRecvTotal,
  kRecvFee,
  kRecvMemo,
  kRecvRemark,
};
// Where the key columns stand in an order.
struct KeyPositions {
  int code;
  int name;
  int date;
};
KeyPositions PositionsOf(int order);
// "receive" for the sale side, "payment" for the purchase side.
QString MoneyTable(int busimode);
ReportRows ReceiptRows(const ReportFilter& f);

// ---- the sales-slip edit log ------------------------------------------
inline const QString kPlaceCombo = QStringLiteral("hcmbBPlace");
enum LogCol {
  kLogPart = 1,
  kLogNo,
  kLogTime,
  kLogSaleNo,
  kLogDate,
  kLogCust,
  kLogPName,
  kLogPNorm,
  kLogQnt,
  kLogPrice,
  kLogAmount,
  kLogTax,
  kLogDc,
  kLogTotal,
  kLogUser,
};
// In log order, the before row of a change first. A deleted line's row
// is red; on an after row the cells of columns 5 to 15 whose text differs
// from the row above are blue.
ReportRows EditLogRows(const ReportFilter& f);
// Deletes the log rows up to `lastLogNo` (of one place; 0: every place):
// rows logged after the list was read stay. Throws DbException.
enum class LogDelete { Deleted, NoneLeft };
LogDelete DeleteEditLog(qint64 lastLogNo, int place);

// ---- delivery-vehicle runs --------------------------------------------
inline const QString kCarBox = QStringLiteral("fbDCar");
enum CarCol {
  kCarCode = 1,
  kCarNo,
  kCarDate,
  kCarPName,
  kCarPNorm,
  kCarQnt,
  kCarFare,
  kCarAmount,
  kCarCust,
};
// The lines of every kind that carry a vehicle, per vehicle; the fare
// amount quantity × unit fare rounded to whole units.
ReportRows VehicleRunRows(const ReportFilter& f);

// ---- sample issues -----------------------------------------------------
inline const QString kIssueCombo = QStringLiteral("cboSaleType");
enum SampleCol {
  kSampDate = 1,
  kSampSCode,
  kSampSName,
  kSampTCode,
  kSampTName,
  kSampCCode,
  kSampCust,
  kSampPCode,
  kSampPName,
  kSampPNorm,
  kSampQnt,
  kSampPrice,
  kSampAmount,
  kSampRemark,
  kSampCode,
};
// The sales lines of every issue kind but 1 (or of the one chosen), of
// every place.
ReportRows SampleIssueRows(const ReportFilter& f);

}  // namespace Analysis
