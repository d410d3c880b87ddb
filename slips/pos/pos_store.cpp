#include "slips/pos/pos_store.h"

#include <QSet>
#include <cmath>

#include "business/closed_month.h"
#include "business/postings.h"
#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/user_action.h"
#include "slips/pos/pos_deal_list.h"
#include "slips/pos/pos_store_rows.h"

namespace {

ActionBox posBox(const char* procedure) {
  return {QLatin1String(procedure), QLatin1String(kPosForm), ActionHolder::Form};
}

// The grid's range of numbers: what the counter can show and store.
bool sane(double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }

bool saneLine(const PosLine& l) {
  return !l.pcode.isEmpty() && l.scode > 0 && sane(l.qnt) && sane(l.price) && sane(l.amount) &&
         sane(l.tax) && sane(l.dc);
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

// The customer and products a deal's lines name are there; the refusal
// otherwise.
std::optional<WriteEnd> missingParties(const QString& ccode, const std::vector<PosLine>& lines) {
  if (ccode.isEmpty()) return WriteEnd::Refused(NoCustomerText());
  QSet<QString> products;
  for (const PosLine& l : lines) products.insert(l.pcode);
  QString marks;
  SqlParams params{ccode};
  for (const QString& p : products) {
    marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    params << p;
  }
  DbQuery row(QStringLiteral("SELECT (SELECT COUNT(*) FROM customer WHERE code = ?),"
                             " (SELECT COUNT(*) FROM product_m WHERE code IN (%1))")
                  .arg(marks),
              params);
  row.next();
  if (row.number(0) == 0) return WriteEnd::Refused(CustomerGoneText());
  if (row.number(1) != products.size()) return WriteEnd::Refused(ProductGoneText());
  return std::nullopt;
}

}  // namespace

bool SaveNewDeal(PosDeal& deal) {
  if (deal.lines.empty()) {
    MsgInfo(NoDealRowsText());
    return false;
  }
  if (!IsValidDate(deal.dealdate)) {
    MsgInfo(NotADateText(deal.dealdate));
    return false;
  }
  for (const PosLine& l : deal.lines)
    if (!saneLine(l)) {
      MsgInfo(BadQuantityText());
      return false;
    }
  if (!PreparePosDealMark(posBox("SaveNewDeal"))) return false;
  PosDeal saved = deal;
  const bool done = RunWriteAction(posBox("SaveNewDeal"), [&]() -> WriteEnd {
    if (InClosedMonth(saved.dealdate)) return WriteEnd::Refused(ClosedMonthText());
    if (auto refused = missingParties(saved.ccode, saved.lines)) return *refused;
    // Drawn under the writers' lock: no other workstation draws between
    // this number and the rows that carry it.
    saved.deallistno =
        GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("deallistno"), saved.dealdate);
    if (saved.deallistno.isEmpty()) return overflowRefusal(true);
    ExecOrThrow(QStringLiteral("INSERT INTO posdeal (deallistno, ocode) VALUES (?, ?)"),
                {saved.deallistno, int(g_iOCode)});
    for (PosLine& line : saved.lines) {
      line.code = storeLine(saved, line);
      if (line.code.isEmpty()) return overflowRefusal(false);
    }
    return true;
  });
  if (done) deal = std::move(saved);
  return done;
}

bool InsertDealRow(PosDeal& deal, PosLine line) {
  if (deal.isNew()) {
    MsgInfo(NoDealNumberText());
    return false;
  }
  if (!saneLine(line)) {
    MsgInfo(BadQuantityText());
    return false;
  }
  const bool done = RunWriteAction(posBox("InsertDealRow"), [&]() -> WriteEnd {
    const std::optional<StoredDeal> stored = ReadStoredDeal(deal.deallistno);
    if (!stored) return WriteEnd::Refused(DealNotFoundText(deal.deallistno));
    if (InClosedMonth(stored->dealdate)) return WriteEnd::Refused(ClosedMonthText());
    if (stored->paid) return WriteEnd::Refused(DealPaidText());
    // The line was priced for the customer and date on the counter.
    if (stored->ccode != deal.ccode || stored->dealdate != deal.dealdate)
      return WriteEnd::Refused(DealChangedText());
    if (auto refused = missingParties(deal.ccode, {line})) return *refused;
    line.code = storeLine(deal, line);
    if (line.code.isEmpty()) return overflowRefusal(false);
    return true;
  });
  if (done) deal.lines.push_back(std::move(line));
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
