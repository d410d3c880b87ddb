#include "slips/trade/slip_line_save.h"

#include "business/closed_month.h"
#include "business/postings.h"
#include "business/prices.h"
#include "business/vat.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"
#include "slips/trade/customer_prices.h"
#include "slips/trade/slip_columns.h"
#include "slips/trade/slip_list.h"
#include "slips/trade/slip_log.h"
#include "slips/trade/slip_panel.h"

namespace slip {

namespace {

// A written line answers with its stored columns, then its place,
// customer and total.
QString returning() {
  return QStringLiteral(" RETURNING ") + StoredLineColumns() +
         QStringLiteral(", ocode, ccode, total");
}

struct StoredFacts {
  int ocode = 0;
  QString ccode;
  double total = 0;
};

// The line as the database answered it; what it does not keep comes from
// the plan.
SlipLine lineFrom(const DbQuery& r, const SlipLine& planned, StoredFacts* facts) {
  SlipLine l = planned;
  ReadStoredLine(r, l);
  facts->ocode = int(r.number(kStoredLineColumns));
  facts->ccode = r.text(kStoredLineColumns + 1);
  facts->total = r.number(kStoredLineColumns + 2);
  ShowBoxPieces(l, g_nBoxUse, g_bBoxInput != 0);
  return l;
}

// A(q, p): the amount at the amount decimals; R0: whole won.
double amountOf(double q, double p) { return RoundHalf(q * p, g_nAmtDec); }
double wholeWon(double x) { return RoundHalf(x, 0); }

// The line's discount rate: the customer's standing rate, else its rate of
// the product's class (both percents), else its price factor of the
// product's material.
struct Rate {
  double r = 0;
  bool material = false;
};

// What pricing a line reads of its customer and product: the VAT type, the
// stored special discount and the two rates, and where a price is worked
// out (a new line, another product) the prices too. One statement, read the
// first time a price, a discount or the amounts need any of them (a line
// priced by hand amount needs none): on the server each statement is a
// round trip the user waits for before the cell moves on. The VAT type
// follows GetVATType, the rates GetDCRates, the discount GetSpecDC's read,
// the prices GetSpecialPrice's, GetBasePrice's and GetMultyPrice's reads.
class LineFacts {
 public:
  LineFacts(const SlipState& st, const QString& pcode) : m_st(st), m_pcode(pcode) {}

  // The line is to be priced: the one read brings the prices too.
  void priceIt() { m_priced = true; }

  int vatType() { return facts().vatType; }
  // The special discount offered, as GetSpecDC offers it (asked).
  double specialDiscount() { return OfferSpecDC(facts().specialDC, m_st.settings.useSpecDC); }
  const Rate& rate() {
    if (!m_rate) {
      m_rate = Rate{m_st.standingRate, false};
      if (m_rate->r == 0) {
        const Read& f = facts();
        m_rate = f.classRate != 0 ? Rate{f.classRate, false} : Rate{f.materialFactor, true};
      }
    }
    return *m_rate;
  }
  // The special price offered, as GetSpecialPrice offers it (asked).
  double specialPrice() { return OfferSpecialPrice(prices().special); }
  // The side's base price, as GetBasePrice gives it.
  double basePrice() {
    const Prices& p = prices();
    return m_st.side == 1 ? p.sale : p.buy;
  }
  // The price a line starts from, as GetUnitPrice gives it for the slip's
  // price number.
  double unitPrice() {
    const Prices& p = prices();
    if (m_st.priceNo != 0 && p.multyNo != 0) {
      const double multiple = MultyPriceOf(p.multyPrice, p.multyType, p.buy);
      if (multiple != 0) return multiple;
    }
    return m_st.side == 0 ? p.buy : p.sale;
  }

 private:
  // A row that is not there reads as 0, as the price functions give it; a
  // multiple price that is not there has no type (and so no price).
  struct Prices {
    double special = 0;
    double buy = 0;
    double sale = 0;
    int multyNo = 0;
    double multyPrice = 0;
    int multyType = -1;
  };
  struct Read {
    int vatType = 0;
    double specialDC = 0;
    double classRate = 0;
    double materialFactor = 0;
    std::optional<Prices> prices;
  };

  const Prices& prices() {
    priceIt();
    return *facts().prices;
  }

  // Read again with the prices when a price is wanted after the rest was
  // read without them (priceIt() comes first wherever a line is priced).
  const Read& facts() {
    const bool withPrices = m_priced;
    if (m_read && (!withPrices || m_read->prices)) return *m_read;
    QString sql = QStringLiteral(
        "SELECT CASE WHEN ? <> ? AND COALESCE(p.taxmode, 0) = 0 THEN 0"
        " ELSE COALESCE((SELECT taxmode FROM customer WHERE code = ?), 0) END,"
        " COALESCE((SELECT amount FROM special_dc WHERE ccode = ? AND pcode = ? AND part = ?),"
        " 0),"
        " COALESCE((SELECT dcrate FROM pclsdc WHERE ccode = ? AND clscode = p.classcode), 0),"
        " COALESCE((SELECT dcrate FROM qltydc WHERE ccode = ? AND qcode = p.qcode), 0)");
    SqlParams params{m_pcode, UnregisteredItem(), m_st.ccode, m_st.ccode,
                     m_pcode, m_st.side,          m_st.ccode, m_st.ccode};
    if (withPrices) {
      sql += QStringLiteral(
          ", COALESCE((SELECT amount FROM special_price WHERE ccode = ? AND pcode = ?"
          " AND part = ? ORDER BY sdate DESC LIMIT 1), 0),"
          " COALESCE(d.buyprice, 0), COALESCE(d.saleprice, 0), COALESCE(c.multypriceno, 0),"
          " COALESCE(m.price, 0), CASE WHEN m.pcode IS NULL THEN -1 ELSE m.pricetype END");
      params << m_st.ccode << m_pcode << m_st.side;
    }
    // A product that is not there has no VAT of its own and no rates.
    sql += QStringLiteral(" FROM (SELECT 1 AS one) AS o LEFT JOIN product_m AS p ON p.code = ?");
    params << m_pcode;
    if (withPrices) {
      sql += QStringLiteral(
          " LEFT JOIN product_d AS d ON d.pcode = ? AND d.ocode = ?"
          " LEFT JOIN customer AS c ON c.code = ?"
          " LEFT JOIN multy_price AS m ON m.pcode = ? AND m.pseq = c.multypriceno"
          " AND m.part = ? AND m.ocode = ?");
      params << m_pcode << int(g_iOCode) << m_st.ccode << m_pcode << m_st.side << int(g_iOCode);
    }
    DbQuery row(sql, params);
    Read read;
    if (row.next()) {
      read = {int(row.number(0)), row.number(1), row.number(2), row.number(3), std::nullopt};
      if (withPrices)
        read.prices = Prices{row.number(4),      row.number(5), row.number(6),
                             int(row.number(7)), row.number(8), int(row.number(9))};
    }
    if (withPrices && !read.prices) read.prices = Prices{};
    m_read = read;
    return *m_read;
  }

  const SlipState& m_st;
  QString m_pcode;
  bool m_priced = false;
  std::optional<Read> m_read;
  std::optional<Rate> m_rate;
};

// The automatic discount of a sales line without special values.
double automaticDiscount(const Rate& rate, double q, double p) {
  const double a = amountOf(q, p);
  return rate.material ? a - wholeWon(a * rate.r) : wholeWon(rate.r / 100 * a);
}

QString discountQuestion(double d) {
  return JoinLines({QStringLiteral("특별DC값이 ") + NumberToText(d) + QStringLiteral("입니다."),
                    PercentQuestionText()});
}

// The price chain after the special price `special` (0 none or declined):
// the multiple or base price without one; with one, in percent mode a value
// below 100 (or one the user declines to take as an amount) is a percent of
// the base price. Returns whether the line carries a special price.
bool priceChain(const SlipState& st, LineFacts& facts, double special, double& p) {
  if (special == 0) {
    p = facts.unitPrice();
    return false;
  }
  p = special;
  if (st.settings.inputTypePri == 1) {
    const bool amount = p >= 100 && MsgYesNo(PercentQuestionText(),
                                             QStringLiteral("단가 입력방법 선택"), true) == vbYes;
    if (!amount) p = wholeWon(facts.basePrice() * p / 100);
  }
  return true;
}

// A special discount as an amount: in percent mode a value below 100 (or
// one the user declines to take as an amount) is a percent of the amount.
double specialDiscount(const SlipState& st, double d, double q, double p) {
  if (d == 0 || st.settings.inputTypeDC != 1) return d;
  const bool amount =
      d >= 100 && MsgYesNo(discountQuestion(d), QStringLiteral("DC입력방법 선택"), true) == vbYes;
  return amount ? d : wholeWon(d / 100 * amountOf(q, p));
}

// Price and discount of a product's line: the special discount and price
// offered, the chain, then the automatic discount of a sales line that has
// neither, taken off the price or into the discount column.
void priceLine(const SlipState& st, LineFacts& facts, double q, double& p, double& D) {
  facts.priceIt();
  const double d = facts.specialDiscount();
  const bool special =
      priceChain(st, facts, st.settings.useSpecPri == 1 ? facts.specialPrice() : 0, p);
  if (st.side == 1 && d == 0 && !special && facts.rate().r != 0) {
    const Rate& rate = facts.rate();
    if (st.settings.typeBatchDC == 1) {
      p = rate.material ? wholeWon(p * rate.r) : p - wholeWon(p * rate.r / 100);
      D = 0;
    } else {
      D = automaticDiscount(rate, q, p);
    }
    return;
  }
  D = specialDiscount(st, d, q, p);
}

void planNew(LinePlan& plan, const SlipState& st, LineFacts& facts) {
  SlipLine& l = plan.line;
  const double k = l.pack;
  double q = 0, b = 0, c = 0;
  // With the edit log on, a new sales line starts at 0 so that its first
  // quantity is typed (and not logged).
  if (!(st.side == 1 && st.settings.editLog == 1)) {
    if (st.side == 1 && ReadSettingNumber(Setting::PreProduct) == 1)
      q = GetLastSaleQnt(st.ccode, l.pcode);
    if (k > 1 && g_nBoxUse == 1) {
      if (q == 0) q = k;
      const BoxSplit split = SplitIntoBoxes(q, k);
      b = split.boxes;
      c = split.pieces;
    } else if (q == 0) {
      q = 1;
    }
  }
  double p = 0, D = 0;
  priceLine(st, facts, q, p, D);
  double S = 0, V = 0;
  SplitSupplyVAT(facts.vatType(), q, p, S, V);
  l.qnt = q;
  l.price = p;
  l.amount = S;
  l.tax = V;
  l.dc = D;
  l.scode = st.scode;
  l.storedBoxes = b;
  l.storedPieces = c;
}

// The stored line's assignments for the committed column; false when the
// column has nothing to store.
bool planChange(LinePlan& plan, const SlipState& st, LineFacts& facts, const SlipLine& row,
                const CellEdit& edit) {
  SlipLine& l = plan.line;
  const double oldValue = CellNumber(edit.oldText);
  const double newValue = CellNumber(edit.newText);
  double dS = 0, dV = 0, dD = 0;
  bool recompute = false;
  auto add = [&plan](const char* column, double diff) {
    plan.sets.push_back({column, true, diff});
  };
  auto set = [&plan](const char* column, const QVariant& value) {
    plan.sets.push_back({column, false, value});
  };
  switch (edit.col) {
    case kColQnt:
      plan.dq = newValue - oldValue;
      add("qnt", plan.dq);
      recompute = true;
      break;
    case kColPrice:
      add("price", newValue - oldValue);
      recompute = true;
      break;
    case kColAmount:
      dS = newValue - oldValue;
      add("amount", dS);
      break;
    case kColTax:
      dV = newValue - oldValue;
      add("tax", dV);
      break;
    case kColDC:
      dD = newValue - oldValue;
      add("dc", dD);
      break;
    case kColDay:
      set("dealdate", plan.date);
      break;
    case kColNorm:
      set("pnorm", CutAtNul(edit.newText));
      break;
    case kColCar:
      set("delcarcode", row.carCode);
      set("cartage", row.fare);
      break;
    case kColFare:
      set("cartage", row.fare);
      break;
    case kColPName: {
      // Another product: priced afresh for it, the differences written.
      const double p0 = row.price;
      const double D0 = row.dc;
      double p = 0, D = 0;
      priceLine(st, facts, row.qnt, p, D);
      set("pcode", row.pcode);
      set("pname", CutAtNul(edit.newText));
      set("pnorm", CutAtNul(row.pnorm));
      if (p != p0) {
        l.price = p;
        add("price", p - p0);
      }
      if (D != D0) {
        l.dc = D;
        dD = D - D0;
        add("dc", dD);
      }
      l.pname = CutAtNul(edit.newText);
      plan.productChanged = true;
      recompute = true;
      break;
    }
    default:
      return false;
  }
  if (recompute) {
    double S = 0, V = 0;
    SplitSupplyVAT(facts.vatType(), l.qnt, l.price, S, V);
    dS = S - row.amount;
    dV = V - row.tax;
    add("amount", dS);
    add("tax", dV);
    l.amount = S;
    l.tax = V;
  }
  if (st.side == 1 && st.settings.typeBatchDC == 0 &&
      (edit.col == kColQnt || edit.col == kColPrice)) {
    // The discount follows the new quantity or price: the special discount
    // (asked again, read as a new line reads it), else the automatic one.
    const double d = facts.specialDiscount();
    const double D = d != 0 || facts.rate().r == 0
                         ? specialDiscount(st, d, l.qnt, l.price)
                         : automaticDiscount(facts.rate(), l.qnt, l.price);
    if (D != row.dc) {
      dD = D - row.dc;
      add("dc", dD);
      l.dc = D;
    }
  }
  plan.dT = dS + dV - dD;
  if (plan.dT != 0) add("total", plan.dT);
  // The first quantity of a fresh line belongs to entering it, not a change.
  const bool firstQuantity = edit.col == kColQnt && oldValue == 0 && edit.newestRow;
  plan.log = st.side == 1 && st.settings.editLog == 1 && !firstQuantity;
  return true;
}

// The warning of the save that carried the balance over the limit, from the
// customer's row as this save's posting left it; shown after the commit.
void warnCreditLimit(const PostedCustomer& after, int side, double posted) {
  if (posted <= 0) return;
  const CustomerCredit credit = CreditOf(side, after);
  if (!credit.watched) return;
  const double limit = credit.limit;
  if (credit.balance > limit && credit.balance - posted <= limit) {
    const QString text = CreditLimitHead(credit.compname, limit) + QStringLiteral("되었습니다.");
    ShowAfterCommit([text] { MsgInfo(text); });
  }
}

// A stock posting sent ahead of its answer: the stock it left comes back
// with the commit. None when nothing was posted.
struct LineStock {
  PostedStock where;
  SentStock sent;
};
std::optional<LineStock> postStock(const QString& pcode, double diff, int scode, int ocode) {
  std::optional<SentStock> sent = SendRealStock(pcode, diff, scode, ocode);
  if (!sent) return std::nullopt;
  return LineStock{{ocode, scode, pcode, 0}, *sent};
}

// What the commit's answers fill in: the stored row of a new line (none for
// a change, whose row was read before) and the stock left.
std::function<void(LineWritten&)> readAfterCommit(std::shared_ptr<DbQuery> row, SlipLine planned,
                                                  std::optional<LineStock> stock) {
  return [row = std::move(row), planned = std::move(planned),
          stock = std::move(stock)](LineWritten& w) {
    StoredFacts facts;
    if (row && row->next()) w.line = lineFrom(*row, planned, &facts);
    if (stock) {
      w.stock = stock->where;
      w.stock->qnt = stock->sent.stockLeft();
    }
  };
}

// On the server a new line costs two round trips inside its transaction:
// the BEGIN, the customer's posting and the code's read in one flight (the
// posting's answer read with the code's, so that a customer gone is found
// before anything is committed), then the line, the stock and the COMMIT.
LineWritten writeNew(const LinePlan& plan) {
  LineWritten out;
  const SlipLine& l = plan.line;
  const double total = l.total();
  const SentBalance customer = SendCustBalance(plan.ccode, total, plan.side);
  const QString table = SlipTable(plan.side);
  const QString code = GetNextDocCodeQuiet(table, QStringLiteral("code"), plan.date);
  if (code.isEmpty()) {
    out.outcome = LineOutcome::CodesUsedUp;
    return out;
  }
  const PostedCustomer posted = customer.read();
  auto row = std::make_shared<DbQuery>(
      QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, pname, pnorm,"
                     " qnt, price, amount, tax, dc, total, dealdate, charge, regucode,"
                     " boxqnt, piceqnt, delcarcode, cartage, tcode)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                     " ?, 1)")
              .arg(table) +
          returning(),
      SqlParams{code,
                int(g_iOCode),
                plan.ccode,
                l.scode,
                l.pcode,
                CutAtNul(l.pname),
                CutAtNul(l.pnorm),
                l.qnt,
                l.price,
                l.amount,
                l.tax,
                l.dc,
                total,
                plan.date,
                plan.charge,
                g_sUCode,
                l.storedBoxes,
                l.storedPieces,
                l.carCode,
                l.fare},
      nullptr, DbQuery::Sent);
  out.line = l;
  out.line.code = code;
  ShowBoxPieces(out.line, g_nBoxUse, g_bBoxInput != 0);
  std::optional<LineStock> stock =
      postStock(l.pcode, plan.side == 1 ? -l.qnt : l.qnt, l.scode, int(g_iOCode));
  out.posted = total;
  warnCreditLimit(posted, plan.side, total);
  out.afterCommit = readAfterCommit(std::move(row), l, std::move(stock));
  out.outcome = LineOutcome::Written;
  return out;
}

// On the server a change costs two round trips inside its transaction: the
// BEGIN, the log's rows, the line's UPDATE and the customer's posting in
// one flight (the posting goes to the line's own customer by the line's
// code, so it need not wait for the UPDATE's answer), then the stock and
// the COMMIT.
LineWritten writeChange(const LinePlan& plan) {
  LineWritten out;
  if (plan.sets.empty()) return out;
  const QString table = SlipTable(plan.side);
  const QString& code = plan.line.code;
  if (plan.log) WriteSaleLogChange(code, plan.sets, plan.date);
  QString oldProduct;
  if (plan.productChanged)
    oldProduct =
        GetSQLValue(QStringLiteral("SELECT pcode FROM %1 WHERE code = ?").arg(table), {code})
            .toString();
  StoredFacts facts;
  QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
  SqlParams params;
  params.reserve(qsizetype(plan.sets.size()) + 1);
  for (const ColumnChange& c : plan.sets) {
    const QLatin1String column(c.column);
    if (!params.isEmpty()) sql += QStringLiteral(", ");
    sql += c.add ? column + QStringLiteral(" = ") + column + QStringLiteral(" + ?")
                 : column + QStringLiteral(" = ?");
    params << c.value;
  }
  params << code;
  sql += QStringLiteral(" WHERE code = ?");
  if (plan.invoiceLock) sql += QStringLiteral(" AND COALESCE(taxlistno, '') = ''");
  if (plan.statementLock) sql += QStringLiteral(" AND COALESCE(deallistno, '') = ''");
  {
    DbQuery row(sql + returning(), params, nullptr, DbQuery::Sent);
    // A line that the UPDATE does not find is refused and everything rolled
    // back, this posting with it.
    const SentBalance customer = SendLineCustBalance(table, code, plan.dT, plan.side);
    if (!row.next()) {
      out.outcome = LineOutcome::NoRow;
      return out;
    }
    out.line = lineFrom(row, plan.line, &facts);
    const PostedCustomer posted = customer.read();
    const SlipLine& s = out.line;
    // Stock postings go to the line's own warehouse and business place.
    const double sign = plan.side == 1 ? -1 : 1;
    std::optional<LineStock> stock = postStock(s.pcode, sign * plan.dq, s.scode, facts.ocode);
    if (plan.productChanged) {
      SendRealStock(oldProduct, -sign * s.qnt, s.scode, facts.ocode);
      if (auto last = postStock(s.pcode, sign * s.qnt, s.scode, facts.ocode)) stock = last;
    }
    out.posted = plan.dT;
    warnCreditLimit(posted, plan.side, plan.dT);
    out.afterCommit = readAfterCommit(nullptr, s, std::move(stock));
  }
  out.outcome = LineOutcome::Written;
  return out;
}

}  // namespace

QString PercentQuestionText() {
  return JoinLines({QStringLiteral("입력한 값을 %로 계산하지 않고 금액으로 처리할까요?"), QString(),
                    QStringLiteral("[   예   ] : 입력값 그대로 금액으로 처리"),
                    QStringLiteral("[아니오] : %로 계산")});
}

std::optional<LinePlan> PlanLine(const SlipState& state, const SlipLine& row, SaveMode mode,
                                 const CellEdit& edit) {
  if (row.pcode.isEmpty()) {
    MsgInfo(
        FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), QStringLiteral("상품")));
    return std::nullopt;
  }
  if (state.ccode.isEmpty()) {
    MsgInfo(
        FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), QStringLiteral("거래처")));
    return std::nullopt;
  }
  LinePlan plan;
  plan.mode = mode;
  plan.side = state.side;
  plan.ccode = state.ccode;
  plan.charge = state.charge;
  plan.date = state.month + QLatin1Char('-') + row.day;
  plan.line = row;
  if (!IsValidDate(plan.date)) {
    MsgInfo(NoSuchDateText());
    return std::nullopt;
  }
  LineFacts facts(state, row.pcode);
  if (mode == SaveMode::NewLine) {
    planNew(plan, state, facts);
    return plan;
  }
  if (!planChange(plan, state, facts, row, edit)) return std::nullopt;
  return plan;
}

LineWritten WriteLine(const LinePlan& plan) {
  return plan.mode == SaveMode::NewLine ? writeNew(plan) : writeChange(plan);
}

void ReadAfterCommit(LineWritten& written) {
  if (!written.afterCommit) return;
  const auto read = std::move(written.afterCommit);
  written.afterCommit = nullptr;
  read(written);
}

void TellLineOutcome(LineOutcome outcome) {
  switch (outcome) {
    case LineOutcome::NoRow:
      MsgInfo(SaveFailedText());
      break;
    case LineOutcome::CodesUsedUp:
      MsgInfo(NumberOverflowText());
      break;
    case LineOutcome::Written:
    case LineOutcome::NothingToWrite:
      break;
  }
}

ActionBox SaveFailureBox() {
  return ActionBox([](const ErrInfo& info) {
    Seam().messageBox(
        JoinLines({StandardErrorText(info, QStringLiteral("RecSave"), QStringLiteral("Form"),
                                     QStringLiteral("FrmSlip_sale")),
                   QString(), SaveFailedText()}),
        g_sAppName, vbOKOnly);
  });
}

LineSaveResult SaveLine(const SlipState& state, const SlipLine& row, SaveMode mode,
                        const CellEdit& edit) {
  LineSaveResult result;
  result.date = state.month + QLatin1Char('-') + row.day;
  const std::optional<LinePlan> plan = PlanLine(state, row, mode, edit);
  LineWritten written;
  const bool saved =
      plan && RunWriteAction(SaveFailureBox(), [&]() -> WriteEnd {
        // Closed on another workstation since the window's own check.
        if (InClosedMonth(plan->date)) return WriteEnd::Refused(ClosedMonthText());
        written = WriteLine(*plan);
        if (written.outcome == LineOutcome::Written) return true;
        return WriteEnd::Refused([outcome = written.outcome] { TellLineOutcome(outcome); });
      });
  if (saved) {
    ReadAfterCommit(written);
    result.saved = true;
    result.posted = written.posted;
    result.date = plan->date;
    result.shown = written.line;
    result.stock = written.stock;
    return result;
  }
  // A stored line shows what the database holds, whatever the save had
  // worked out before it failed.
  if (mode == SaveMode::Change && !row.code.isEmpty()) {
    result.shown = ReadSlipLineAfterFailure(state.side, row.code);
  }
  return result;
}

}  // namespace slip
