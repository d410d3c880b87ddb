// What the analysis lists read beyond the trade: delivery vehicles and the
// runs on slip lines, changes and deletions of sales lines with the edit
// log on, sample issues and special discounts, each through the store or
// the line save the windows use.
#include <QTextStream>

#include "common/numbers.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/text.h"
#include "gen_business.h"
#include "masterdata/code_table.h"
#include "masters/finance/delcar_store.h"
#include "slips/samples/sample_dispatches.h"
#include "slips/trade/customer_prices.h"
#include "slips/trade/slip_delete.h"
#include "slips/trade/slip_line_save.h"

namespace gen {

namespace {

// A stored line as the slip editor's grid holds it, with the state the
// editor had for its slip.
struct StoredLine {
  slip::SlipState state;
  slip::SlipLine line;
  int ocode = 1;
};

StoredLine ReadStored(const DbQuery& q, int side, const slip::EditorSettings& settings) {
  StoredLine s;
  s.ocode = int(q.number(1));
  s.state.side = side;
  s.state.ccode = q.text(2);
  s.state.charge = g_sUCode;
  s.state.scode = int(q.number(3));
  const QString date = q.text(4);
  s.state.month = date.left(7);
  s.state.settings = settings;
  slip::SlipLine& l = s.line;
  l.code = q.text(0);
  l.day = date.mid(8, 2);
  l.scode = s.state.scode;
  l.pcode = q.text(5);
  l.pname = q.text(6);
  l.pnorm = q.text(7);
  l.qnt = q.number(8);
  l.price = q.number(9);
  l.amount = q.number(10);
  l.tax = q.number(11);
  l.dc = q.number(12);
  return s;
}

const QString kLineColumns = QStringLiteral(
    "code, ocode, ccode, scode, dealdate, pcode, pname, pnorm, qnt, price, amount, tax, dc");

// Plans one committed cell of a stored line and writes it in a transaction
// of its own, as the slip editor saves a cell.
bool SaveCell(StoredLine& s, const slip::SlipLine& after, const slip::CellEdit& edit) {
  g_iOCode = short(s.ocode);
  std::optional<slip::LinePlan> plan = slip::PlanLine(s.state, after, slip::SaveMode::Change, edit);
  if (!plan) return false;
  DbTransaction tx(DbTransaction::Failure::Throw);
  if (slip::WriteLine(*plan).outcome != slip::LineOutcome::Written) return false;
  tx.commit();
  return true;
}

}  // namespace

bool MakeAnalysis(Business& b) {
  QTextStream err(stderr);
  shape::Random& r = b.random;
  const QDate last = b.settings.last;
  const QString yearStart = last.addYears(-1).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  const QString monthStart =
      QDate(last.year(), last.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
  const QString end = last.toString(QStringLiteral("yyyy-MM-dd"));
  try {
    // Vehicles of every place, as the vehicle editor saves them.
    std::vector<std::pair<int, double>> cars;  // code, fare
    for (int place = 1; place <= b.settings.places; ++place) {
      g_iOCode = short(place);
      for (int i = 0; i < 4; ++i) {
        DelCarRecord car;
        const double fare = double(r.between(5, 40)) * 100;
        car[kCarFare] = NumberToText(fare);
        car[kCarNo] = QStringLiteral("%1%2가%3")
                          .arg(QStringLiteral("서울"))
                          .arg(r.between(10, 99))
                          .arg(r.between(1000, 9999));
        car[kCarDriver] = QStringLiteral("기사%1").arg(place * 10 + i);
        qint64 code = 0;
        if (!DelCarStore::save(car, kModeNew, code).ok) return false;
        cars.push_back({int(code), fare});
      }
    }
    // Runs: one line in eight of the last year carries a vehicle, chosen
    // on the line's "운행차량" cell.
    const slip::EditorSettings settings = slip::ReadEditorSettings();
    qint64 runs = 0;
    for (int side : {1, 0}) {
      std::vector<StoredLine> lines;
      {
        DbQuery q(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM ") +
                      (side == 1 ? QStringLiteral("sale") : QStringLiteral("buy")) +
                      QStringLiteral(" WHERE tcode = 1 AND dealdate BETWEEN ? AND ? ORDER BY code"),
                  {yearStart, end});
        while (q.next())
          if (r.chance(0.125)) lines.push_back(ReadStored(q, side, settings));
      }
      for (StoredLine& s : lines) {
        const auto& [code, fare] = cars[size_t(r.below(int(cars.size())))];
        slip::SlipLine after = s.line;
        after.carCode = code;
        after.fare = fare;
        if (SaveCell(s, after, {slip::kColCar, QString(), QString::number(code)})) ++runs;
      }
    }
    // The edit log on for the last month's changes: a quantity typed over
    // on one sales line in five, and one in sixty deleted.
    SetOption(QStringLiteral("전표수정로그기록"), QStringLiteral("1"));
    slip::EditorSettings logging = settings;
    logging.editLog = 1;
    std::vector<StoredLine> month;
    {
      DbQuery q(QStringLiteral("SELECT ") + kLineColumns +
                    QStringLiteral(" FROM sale WHERE tcode = 1 AND dealdate BETWEEN ? AND ?"
                                   " AND taxlistno = '' ORDER BY code"),
                {monthStart, end});
      while (q.next()) month.push_back(ReadStored(q, 1, logging));
    }
    qint64 changes = 0, deletions = 0;
    for (StoredLine& s : month) {
      if (r.chance(1.0 / 60)) {
        g_iOCode = short(s.ocode);
        if (slip::DeleteSlipLine(s.line.code, {.side = 1, .editLog = true})) ++deletions;
      } else if (r.chance(0.2)) {
        slip::SlipLine after = s.line;
        after.qnt = s.line.qnt + (s.line.qnt < 0 ? -1 : 1);
        if (SaveCell(s, after, {slip::kColQnt, NumberToText(s.line.qnt), NumberToText(after.qnt)}))
          ++changes;
      }
    }
    // Sample issues of the last year at every place, of two dispatch kinds
    // made in the code-table editor.
    CodeTableEditor kinds;
    kinds.SetFormMode(QStringLiteral("출고구분"), QStringLiteral("saletype"),
                      QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("code > 1"));
    std::vector<int> kindCodes;
    for (const char* name : {"샘플", "증정"}) {
      qint64 code = 0;
      if (!kinds.saveName(code, QString::fromUtf8(name))) return false;
      kindCodes.push_back(int(code));
    }
    qint64 samples = 0;
    for (QDate day = last.addYears(-1).addDays(1); day <= last; day = day.addDays(1)) {
      if (day.dayOfWeek() == 7) continue;
      for (int i = r.between(0, 4); i > 0; --i) {
        const Customer& c = b.customers[size_t(b.buyers[size_t(r.below(int(b.buyers.size())))])];
        const Product& p = b.products[size_t(r.below(int(b.products.size())))];
        g_iOCode = short(c.ocode);
        SampleRow row;
        row.dealdate = day.toString(QStringLiteral("yyyy-MM-dd"));
        row.scode = 1;
        row.tcode = kindCodes[size_t(r.below(int(kindCodes.size())))];
        row.ccode = c.code;
        row.pcode = p.code;
        row.pname = p.name;
        row.pnorm = p.norm;
        row.qnt = r.between(1, 5);
        row.prnbigo = r.chance(0.3) ? QStringLiteral("전시용") : QString();
        if (InsertSample(row) == SampleWrite::Done) ++samples;
      }
    }
    // Special discounts agreed over the last year, as the slip keeps them.
    for (int i = 0; i < 400; ++i) {
      const bool sale = r.chance(0.7);
      const std::vector<int>& who = sale ? b.buyers : b.sellers;
      const Customer& c = b.customers[size_t(who[size_t(r.below(int(who.size())))])];
      const Product& p = b.products[size_t(r.below(int(b.products.size())))];
      const QString date = last.addDays(-r.below(365)).toString(QStringLiteral("yyyy-MM-dd"));
      g_iOCode = short(c.ocode);
      RunWriteAction(ActionBox::PassOn(), [&]() -> WriteEnd {
        slip::SaveSpecDC(date, double(r.between(1, 20)) * 10, p.code, c.code, sale ? 1 : 0);
        return true;
      });
    }
    g_iOCode = 1;
    QTextStream(stdout) << QStringLiteral(
                               "analysis: %1 vehicles, %2 runs, %3 logged changes, %4 logged"
                               " deletions, %5 sample issues\n")
                               .arg(cars.size())
                               .arg(runs)
                               .arg(changes)
                               .arg(deletions)
                               .arg(samples);
    return true;
  } catch (const DbException& e) {
    err << "analysis share: " << e.info().description << "\n";
    return false;
  }
}

}  // namespace gen
