#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "business/lookups.h"
#include "masterdata/master_fields.h"

// The customers and suppliers (`customer`) as the editor FrmCust_save, the
// list FrmCust_admin and the picker FrmCust_sel keep them, with their
// balance rows in `cust_base` (month "000000" the opening row). A save, a
// delete and the repair of opening rows are each one transaction; every
// message goes through the seam once it has ended.

// The editor's field array (htField). 17 and 20 are never shown: they hold
// the current balances the list and picker read after a save.
enum CustField {
  kCustCode = 0,       // code, six characters, capitals
  kCustName = 1,       // compname (상호명), required
  kCustCeo = 2,        // ceoname (성명)
  kCustTel = 3,        // telno1
  kCustFax = 4,        // fax
  kCustMobile = 5,     // hpno
  kCustRegNo = 6,      // compsn (사업.주민번호)
  kCustStatus = 7,     // status (업태)
  kCustItem = 8,       // item (종목)
  kCustDiscount = 9,   // sale_dc, percent
  kCustZip = 10,       // zipcode
  kCustAddr1 = 11,     // addr1
  kCustAddr2 = 12,     // addr2
  kCustMemo = 13,      // bigo (메모)
  kCustLimit = 14,     // limitbaln (한도금액)
  kCustBaseBuy = 15,   // cust_base_buy (기초매입잔액)
  kCustAlias = 16,     // compalias (약칭), required
  kCustBalnBuy = 17,   // curn_baln_buy
  kCustBaseSale = 18,  // cust_base_sale (기초매출잔액)
  kCustLogin = 19,     // loginid (주문 ID), capitals
  kCustBalnSale = 20,  // curn_baln_sale
  kCustPassword = 21,  // loginpwd (주문암호), as typed
};
inline constexpr int kCustFieldCount = 22;
// Refusals name these inputs beside the array by their own numbers.
inline constexpr int kCustPartInput = 22;  // the trade-side combo

// The trade sides (CustPart), also the list's tabs minus one.
enum CustPart { kSupplier = 0, kCustomer = 1, kBothSides = 2 };

// A customer as the editor holds it: the field array and the inputs beside it.
struct CustomerRecord : FieldRecord<kCustFieldCount> {
  int part = kCustomer;
  int taxmode = 0;       // VATMode: the VAT combo's item
  int multypriceno = 0;  // the price-level combo's item
  int salestop = 0;      // 0 normal, 1 trade stopped, 2 limit lifted for now
  QString charge;        // the person in charge (local_user.code)
  QString opendate;      // "YYYY-MM-DD" or ""
  QString closedate;     // kept as loaded; no input shows it
};

namespace CustomerStore {

inline const char* const kFormName = "FrmCust_save";

// Index, column, input limit and kind of every field of the array.
const QList<EditorField>& fields();

// The short name made from a company name: every "(주)", then "(유)",
// then "㈜" taken out; nothing else changes.
QString StripCompType(const QString& name);

// The trade-stop code of the two boxes, "거래중지" winning.
int TradeStopCode(bool stopped, bool limitLifted);

// Which opening balances a trade side lets the user type: a supplier the
// payable, a customer the receivable, both sides both; no side none.
struct OpeningInputs {
  bool payable = false;
  bool receivable = false;
};
OpeningInputs OpeningInputsOf(int part);

// The price levels: "기본단가", "1번 단가" … "5번 단가", and one item for
// every further number up to the highest `pseq` of any multiple price;
// "기본단가" selected. A failed query shows its box and gives the six.
LookupList FillMultyPriceCombo();

// The customer's row; Null columns read as empty texts, amounts as plain
// numbers. False when no customer has the code (the record is left as it
// is) or the query failed (after its box).
bool load(const QString& code, CustomerRecord& record);

// The first required input missing: the trade side ("거래구분"), the
// company name ("상호명"), the short name ("약칭"), in a new customer
// without the auto code the code ("코드").
FieldRefusal validate(const CustomerRecord& record, EditorMode mode, bool autoCode);

// The next code with that prefix: the prefix and a zero-padded serial one
// above the highest code of six characters with that prefix (an empty
// prefix gives the next all-digit code). Empty after "해당 순번이 최대값을
// 넘어 자동으로 값을 구할 수가 없습니다." when none is left, or after the
// error box of a failed query.
QString nextCode(const QString& prefix);

// Leaving the code field of a new customer typed by hand: fewer than six
// characters are completed with nextCode; six that are taken are refused
// ("『…』는 이미 존재하는 코드입니다.", false: the focus stays).
bool codeOnLeave(QString& typedCode);

// The save of the editor. Before anything is written: the required names
// ("상호명", "약칭"), the code (auto code, or "코드" required), the
// questions about an equal company name and short name (No stops). Then
// one transaction: a taken order ID or (new customer) code is refused; the
// row is inserted with its opening rows in `cust_base` (the opening row and
// one for every month kept), or updated, its current balances and every
// `cust_base` row of it moving by the change of the opening balances
// against the values stored at that moment. A database failure rolls back
// and shows the one error box naming "SaveRec" of FrmCust_save. On success
// the record holds what is stored: the code, and in 17 and 20 the current
// balances; a new customer's code and company name are in `addedRec`.
SaveResult save(CustomerRecord& record, EditorMode mode, bool autoCode);

// The rows of `cust_base` of a new customer: the opening row and one row
// for every month any customer has, each with the opening balances.
// Throws DbException; joins the caller's transaction.
void SeedCustBase(const QString& code, double payable, double receivable);
// Moves the customer's `cust_base` rows (from `month` on, every row when
// empty) by the differences; nothing when both are 0. Throws DbException;
// joins the caller's transaction.
void AddCustBase(const QString& code, double dBuy, double dSale, const QString& month = QString());

// The delete of the list: refused while a sales or purchase line, a
// receipt, a payment, a bill, a tax invoice or an estimate names the
// customer (the first such window is named); otherwise the customer goes
// with its balance rows, discount rates, special prices and discounts, and
// its products lose it as their main supplier, in one transaction. True
// when deleted; every refusal and failure has been told.
bool remove(const QString& code);

// The repair of opening rows: every customer (of every place, hidden ones
// too) whose "000000" row differs from the opening balances on its row, or
// is missing, gets it set or inserted, in one transaction. `begin` is told
// the number of customers to repair, `step` each one done; nothing is
// asked or told the user but a failure's error box (ok false, everything
// rolled back).
struct RepairProgress {
  std::function<void(int count)> begin{};
  std::function<void()> step{};
};
struct RepairResult {
  bool ok = false;
  int found = 0;    // customers whose opening row was wrong or missing
  int written = 0;  // rows set or inserted
};
RepairResult RepairOpeningBalances(const RepairProgress& progress = {});

}  // namespace CustomerStore
