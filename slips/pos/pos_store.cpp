#include "slips/pos/pos_store.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>

#include "business/closed_month.h"
#include "business/postings.h"
#include "business/product_types.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/user_action.h"
#include "documents/deal_numbers.h"
#include "slips/pos/pos_deal_list.h"
#include "slips/pos/pos_store_rows.h"

namespace {

ActionBox posBox(const char* procedure) {
  return {QLatin1String(procedure), QLatin1String(kPosForm), ActionHolder::Form};
}

// The grid's range of numbers: what the counter can show and store.
bool sane(double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }

// What the counter takes of a line before anything is read: a product of
// the register, a quantity and a price it can show. The refusal's text.
std::optional<QString> badLine(const PosLine& l) {
  if (l.pcode == QLatin1String(kUnregisteredProductCode)) return UnregisteredProductText();
  if (l.pcode.isEmpty() || !sane(l.qnt) || !sane(l.price)) return BadQuantityText();
  return std::nullopt;
}

// Stores the line under the deal's number, date and customer, with its
// postings; the line's code, or the empty text when the serials of the
// date and user are used up.
QString storeLine(const PosDeal& deal, const PosLine& line) {
  QString code = GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("code"), deal.dealdate);
  if (code.isEmpty()) return code;
  ExecOrThrow(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm,"
                     " qnt, price, amount, tax, dc, total, dealdate, charge, regucode,"
                     " boxqnt, piceqnt, deallistno, prnbigo)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, '')"),
      {code, int(g_iOCode), deal.ccode, line.scode, line.pcode, line.pname, line.pnorm, line.qnt,
       line.price, line.amount, line.tax, line.dc, line.total(), deal.dealdate, g_sUCode, g_sUCode,
       deal.deallistno});
  UpdateCustBalance(deal.ccode, line.total(), 1);
  UpdateRealStock(line.pcode, -line.qnt, line.scode, g_iOCode);
  return code;
}

WriteEnd overflowRefusal(bool dealNumber) {
  return WriteEnd::Refused([dealNumber] {
    MsgInfo(NumberOverflowText());
    if (dealNumber) MsgInfo(NoDealNumberText());
  });
}

// "?, ?, …", one mark for each key, the keys bound in their place.
template <typename Key>
QString marksFor(const QSet<Key>& keys, SqlParams& params) {
  QString marks;
  for (const Key& k : keys) {
    marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    params << k;
  }
  return marks;
}

// The customer, the warehouses and the products the lines name, read in
// one statement, and each line's figures worked out from its quantity and
// price by its product's VAT rule for the customer (GetVATType's), as the
// counter works them out, with no discount: the counter gives none. The
// refusal when one of them is not there.
std::optional<WriteEnd> priceLines(const QString& ccode, std::vector<PosLine>& lines) {
  if (ccode.isEmpty()) return WriteEnd::Refused(NoCustomerText());
  QSet<QString> products;
  QSet<int> houses;
  for (const PosLine& l : lines) {
    products.insert(l.pcode);
    houses.insert(l.scode);
  }
  SqlParams params{ccode};
  const QString houseMarks = marksFor(houses, params);
  const QString productMarks = marksFor(products, params);
  DbQuery rows(QStringLiteral("SELECT c.n, c.taxmode, h.n, p.code, COALESCE(p.taxmode, 0)"
                              " FROM (SELECT COUNT(*) AS n, COALESCE(MAX(taxmode), 0) AS taxmode"
                              " FROM customer WHERE code = ?) AS c"
                              " CROSS JOIN (SELECT COUNT(*) AS n FROM storehouse"
                              " WHERE code IN (%1)) AS h"
                              " LEFT JOIN product_m AS p ON p.code IN (%2)")
                   .arg(houseMarks, productMarks),
               params);
  QHash<QString, int> taxmodes;
  double customerMode = 0;
  bool customer = false;
  qsizetype foundHouses = 0;
  while (rows.next()) {
    customer = rows.number(0) > 0;
    customerMode = rows.number(1);
    foundHouses = qsizetype(rows.number(2));
    if (!rows.text(3).isEmpty()) taxmodes.insert(rows.text(3), int(rows.number(4)));
  }
  if (!customer) return WriteEnd::Refused(CustomerGoneText());
  if (taxmodes.size() != products.size()) return WriteEnd::Refused(ProductGoneText());
  if (foundHouses != houses.size()) return WriteEnd::Refused(NoWarehouseText());
  for (PosLine& l : lines) {
    l.vatType = taxmodes.value(l.pcode) == 0 ? 0 : int(customerMode);
    l.amount = 0;
    l.tax = 0;
    l.dc = 0;
    SetLineQnt(l, l.qnt);
    if (!sane(l.amount) || !sane(l.tax)) return WriteEnd::Refused(BadQuantityText());
  }
  return std::nullopt;
}

// Whether the database holds the rows of a first save as it wrote them:
// its mark, and under its number the lines of the codes and products it
// drew (codes a workstation drew after it, had it never committed, would
// carry other products or another number).
bool storedAsWritten(const PosDeal& written) {
  DbQuery rows(QStringLiteral("SELECT s.code, s.pcode FROM sale AS s, posdeal AS d"
                              " WHERE d.deallistno = s.deallistno AND s.deallistno = ?"
                              " AND s.ocode = ? ORDER BY s.code"),
               {written.deallistno, int(g_iOCode)});
  size_t i = 0;
  while (rows.next()) {
    if (i >= written.lines.size() || rows.text(0) != written.lines[i].code ||
        rows.text(1) != written.lines[i].pcode)
      return false;
    ++i;
  }
  return i == written.lines.size();
}

enum class EarlierSave { Stored, NotStored, Unknown };

// Whether a first save whose outcome is not known stands: looked for under
// the writers' lock, which on the server waits until the lost commit has
// been made or given up, so that what is not there now never will be.
// Unknown, with `failure` saying why, while even the look fails.
EarlierSave lookForUnsureSave(const PosDeal& written, ErrInfo* failure) {
  bool found = false;
  try {
    if (!RunWriteAction(ActionBox::PassOn(), [&]() -> WriteEnd {
          found = storedAsWritten(written);
          return true;
        }))
      return EarlierSave::Unknown;
  } catch (const DbException& e) {
    *failure = e.info();
    return EarlierSave::Unknown;
  }
  return found ? EarlierSave::Stored : EarlierSave::NotStored;
}

}  // namespace

bool SaveNewDeal(PosDeal& deal) {
  if (deal.lines.empty()) {
    MsgInfo(NoDealRowsText());
    return false;
  }
  if (!IsValidDate(deal.dealdate)) {
    MsgInfo(NoSuchDateText());
    return false;
  }
  for (const PosLine& l : deal.lines)
    if (const std::optional<QString> refusal = badLine(l)) {
      MsgInfo(*refusal);
      return false;
    }
  ErrInfo failure;
  // An earlier save of these lines may stand: nothing is stored again until
  // it is known not to, and while nobody can tell, that is what is said,
  // not the failure of the look, which speaks only of itself.
  if (const std::shared_ptr<const PosDeal> earlier = deal.unsureSave) {
    switch (lookForUnsureSave(*earlier, &failure)) {
      case EarlierSave::Stored:
        deal = *earlier;
        return true;
      case EarlierSave::Unknown:
        ShowOutcomeUnknown(failure);
        return false;
      case EarlierSave::NotStored:
        deal.unsureSave.reset();
        break;
    }
  }
  const ActionBox box = posBox("SaveNewDeal");
  if (!PreparePosDealMark(box)) return false;
  PosDeal saved = deal;
  ErrInfo lost;
  const WriteOutcome end = RunWriteActionTold(
      box,
      [&]() -> WriteEnd {
        if (InClosedMonth(saved.dealdate)) return WriteEnd::Refused(ClosedMonthText());
        if (auto refused = priceLines(saved.ccode, saved.lines)) return *refused;
        // Drawn under the writers' lock: no other workstation draws between
        // this number and the rows that carry it.
        saved.deallistno = NextDealListNo(saved.dealdate);
        if (saved.deallistno.isEmpty()) return overflowRefusal(true);
        ExecOrThrow(QStringLiteral("INSERT INTO posdeal (deallistno, ocode) VALUES (?, ?)"),
                    {saved.deallistno, int(g_iOCode)});
        for (PosLine& line : saved.lines) {
          line.code = storeLine(saved, line);
          if (line.code.isEmpty()) return overflowRefusal(false);
        }
        return true;
      },
      &lost);
  if (end == WriteOutcome::NotCommitted) return false;
  // A commit without its answer is told only once the database has been
  // asked: a deal it holds is saved, one it does not hold failed, as any
  // failed save.
  switch (end == WriteOutcome::Committed ? EarlierSave::Stored
                                         : lookForUnsureSave(saved, &failure)) {
    case EarlierSave::Stored:
      deal = std::move(saved);
      return true;
    case EarlierSave::NotStored:
      MsgInfo(SaveFailedText());
      return false;
    case EarlierSave::Unknown:
      deal.unsureSave = std::make_shared<const PosDeal>(std::move(saved));
      ShowOutcomeUnknown(lost);
      return false;
  }
  return false;
}

bool InsertDealRow(PosDeal& deal, PosLine line) {
  if (deal.isNew()) {
    MsgInfo(NoDealNumberText());
    return false;
  }
  if (const std::optional<QString> refusal = badLine(line)) {
    MsgInfo(*refusal);
    return false;
  }
  std::vector<PosLine> priced{line};
  const bool done = RunWriteAction(posBox("InsertDealRow"), [&]() -> WriteEnd {
    const std::optional<StoredDeal> stored = ReadStoredDeal(deal.deallistno);
    if (!stored) return WriteEnd::Refused(DealNotFoundText(deal.deallistno));
    if (InClosedMonth(stored->dealdate)) return WriteEnd::Refused(ClosedMonthText());
    if (stored->paid) return WriteEnd::Refused(DealPaidText());
    // The line was priced for the customer and date on the counter.
    if (stored->ccode != deal.ccode || stored->dealdate != deal.dealdate)
      return WriteEnd::Refused(DealChangedText());
    if (auto refused = priceLines(deal.ccode, priced)) return *refused;
    priced[0].code = storeLine(deal, priced[0]);
    if (priced[0].code.isEmpty()) return overflowRefusal(false);
    return true;
  });
  if (done) deal.lines.push_back(std::move(priced[0]));
  return done;
}

bool UpdateDealRowQnt(PosDeal& deal, size_t index, double qnt) {
  if (index >= deal.lines.size()) return false;
  PosLine& line = deal.lines[index];
  if (!sane(qnt)) {
    MsgInfo(BadQuantityText());
    return false;
  }
  if (!line.stored()) {
    if (!deal.isNew()) {
      MsgInfo(NoLineCodeText());
      return false;
    }
    SetLineQnt(line, qnt);
    return true;
  }
  bool gone = false;
  StoredLine written;
  const bool done = RunWriteAction(posBox("UpdateDealRowQnt"), [&]() -> WriteEnd {
    const std::optional<StoredLine> stored = ReadStoredLine(line.code);
    if (!stored || stored->deallistno != deal.deallistno) {
      gone = true;
      return WriteEnd::Refused(SaveFailedText());
    }
    if (InClosedMonth(stored->dealdate)) return WriteEnd::Refused(ClosedMonthText());
    if (stored->paid) return WriteEnd::Refused(DealPaidText());
    written = *stored;
    SetLineQnt(written.line, qnt);
    const double total = written.line.total();
    if (ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = ?, amount = ?, tax = ?, total = ?"
                                   " WHERE code = ?"),
                    {qnt, written.line.amount, written.line.tax, total, line.code}) == 0)
      return WriteEnd::Refused(SaveFailedText());
    // The differences to the row as stored, whatever the counter showed.
    UpdateCustBalance(stored->ccode, total - stored->total, 1);
    UpdateRealStock(stored->line.pcode, -(qnt - stored->line.qnt), stored->line.scode,
                    stored->ocode);
    return true;
  });
  if (done)
    TakeStoredValues(line, written.line);
  else if (gone)
    deal.lines.erase(deal.lines.begin() + qsizetype(index));
  return done;
}

bool DeleteDealRow(PosDeal& deal, size_t index) {
  if (index >= deal.lines.size()) return false;
  const PosLine& line = deal.lines[index];
  if (line.stored()) {
    if (!PreparePosDealMark(posBox("DeleteDealRow"))) return false;
    const bool done = RunWriteAction(posBox("DeleteDealRow"), [&]() -> WriteEnd {
      const std::optional<StoredLine> stored = ReadStoredLine(line.code);
      if (!stored || stored->deallistno != deal.deallistno)
        return WriteEnd::Refused(CannotDeleteText(), MsgWarn);
      if (InClosedMonth(stored->dealdate)) return WriteEnd::Refused(ClosedMonthText());
      if (stored->paid) return WriteEnd::Refused(DealPaidText());
      if (ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = ?"), {line.code}) == 0)
        return WriteEnd::Refused(CannotDeleteText(), MsgWarn);
      UpdateCustBalance(stored->ccode, -stored->total, 1);
      UpdateRealStock(stored->line.pcode, stored->line.qnt, stored->line.scode, stored->ocode);
      // With its last line the deal is gone, and so is its mark.
      ExecOrThrow(QStringLiteral("DELETE FROM posdeal WHERE deallistno = ? AND NOT EXISTS"
                                 " (SELECT 1 FROM sale WHERE deallistno = ?)"),
                  {deal.deallistno, deal.deallistno});
      return true;
    });
    if (!done) return false;
  } else if (!deal.isNew()) {
    MsgInfo(NoLineCodeText());
    return false;
  }
  deal.lines.erase(deal.lines.begin() + qsizetype(index));
  if (deal.lines.empty()) {
    deal.deallistno.clear();
    deal.recvCode = 0;
  }
  return true;
}

QString DealChangedText() {
  return QStringLiteral("다른 컴퓨터에서 변경된 거래입니다. 전표 검색으로 거래를 다시 불러오세요.");
}
QString DealPaidText() {
  return QStringLiteral("입금이 끝난 거래는 상품을 추가, 수정, 삭제할 수 없습니다.");
}
QString CustomerGoneText() {
  return QStringLiteral("고객이 등록되어 있지 않습니다. 고객을 다시 선택하세요.");
}
QString ProductGoneText() {
  return QStringLiteral("등록되어 있지 않은 상품이 있습니다. 그 줄을 지우고 다시 입력하세요.");
}
QString BadQuantityText() { return QStringLiteral("수량이나 금액이 올바르지 않습니다."); }
QString UnregisteredProductText() {
  return QStringLiteral("등록되지 않은 상품은 판매할 수 없습니다. 상품을 먼저 등록하세요.");
}
QString NoWarehouseText() { return QStringLiteral("창고가 입력되지 않았습니다."); }
