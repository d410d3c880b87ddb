#pragma once

#include "core/database.h"
#include "core/text.h"
#include "masters/products/product_lists.h"
#include "slip_window_fixture.h"

// The slip editor typed into as a person types: keys go to the focused
// widget (the cell being edited), questions are answered and pickers used
// by users queued in advance. The lines, balances and stock are read back
// from the database.
class SlipTypingTest : public SlipWindowTest {
 protected:
  // The products in a class, with their stock rows, as the product editor
  // saves them (the product search lists only such products).
  void SetUp() override {
    SlipWindowTest::SetUp();
    ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0001', '문구')"));
    ExecOrThrow(QStringLiteral("UPDATE product_m SET classcode = '0001'"));
    stockRows();
  }
  // Box counting and vehicles as the settings dialog leaves them: in the
  // workstation's settings (read again when the main window starts) and in
  // the session.
  static void useBoxesAndVehicles(int boxUse, bool vehicles) {
    WriteSetting(Setting::BoxUse, QString::number(boxUse));
    WriteSetting(Setting::DelCarUse, vehicles ? QStringLiteral("1") : QStringLiteral("0"));
    g_nBoxUse = boxUse;
    g_bDelCarUse = vehicles;
  }
  // A stock row of 0 in warehouse 1 for every product that has none.
  static void stockRows() {
    ExecOrThrow(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, 1,"
                       " code, 0 FROM product_m WHERE code NOT IN (SELECT pcode FROM"
                       " invn_real WHERE ocode = 1 AND scode = 1)"));
  }
  // The slip of a side with the customer chosen and the grid focused on
  // the entry row.
  FrmSlip_sale* openSlip(int side = 1) {
    FrmSlip_sale* slip = open(side);
    chooseCustomer(slip, QStringLiteral("한빛"));
    grid(slip)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    window = slip;
    return slip;
  }
  sheet::SpreadGrid* list() const { return grid(window); }
  sheet::Sheet& sheet() const { return grid(window)->sheet(); }

  // Steps as a person takes them: "<Enter>", "<Up>", "<Down>", "<Tab>",
  // "<F2>", "<F4>", "<Ctrl+F4>", "<Alt+F4>", "<Esc>"; "@row,col" a click on that cell; "#name" a
  // click on the window's button; anything else typed.
  void keys(const QStringList& steps) {
    for (const QString& step : steps) {
      if (step.startsWith(QLatin1Char('#'))) {
        click(window, step.mid(1));
      } else if (step.startsWith(QLatin1Char('@'))) {
        const QStringList at = step.mid(1).split(QLatin1Char(','));
        clickCell(list(), at.value(0).toInt(), at.value(1).toInt());
      } else if (step.startsWith(QLatin1Char('<'))) {
        const auto [key, modifiers] = keyOf(step);
        keyToFocus(key, modifiers);
      } else {
        typeToFocus(step);
      }
    }
  }
  std::pair<int, int> active() const { return {list()->activeRow(), list()->activeCol()}; }

  // A user of the product picker who marks the rows (with Space) and takes
  // them, or takes the one row given; 0 closes it without a choice.
  static User pickProducts(QList<int> rows) {
    return [rows](QDialog* d) {
      if (rows.isEmpty() || rows.first() == 0) {
        click(d, QStringLiteral("btnClose"));
        return;
      }
      auto* g = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spPList"));
      g->setFocus();
      if (rows.size() > 1) {
        for (int row : rows) {
          g->setActiveCell(row, kPickName);
          press(d, Qt::Key_Space);
        }
      }
      g->setActiveCell(rows.first(), kPickName);
      click(d, QStringLiteral("btnSel"));
    };
  }

  // The stored lines of the side in the order entered: day, product,
  // quantity, price, discount, total, and a vehicle's code and fare.
  static QStringList stored(int side = 1) {
    QStringList lines;
    DbQuery q(QStringLiteral("SELECT dealdate, pcode, qnt, price, dc, total, delcarcode, cartage"
                             " FROM %1 ORDER BY code")
                  .arg(slip::SlipTable(side)));
    while (q.next()) {
      QString line =
          QStringLiteral("%1 %2 q%3 p%4 d%5 t%6")
              .arg(q.text(0).right(2), q.text(1), NumberToText(q.number(2)),
                   NumberToText(q.number(3)), NumberToText(q.number(4)), NumberToText(q.number(5)));
      // A vehicle run: the vehicle's code and fare.
      if (q.number(6) != 0)
        line +=
            QStringLiteral(" car%1/%2").arg(NumberToText(q.number(6)), NumberToText(q.number(7)));
      lines << line;
    }
    return lines;
  }
  // Whether the customer's balance and every stock row agree with the
  // stored lines (from nothing before the test's lines); the disagreement
  // otherwise.
  static QString disagreement(int side = 1) {
    const QString table = slip::SlipTable(side);
    const double lines =
        GetSQLValue(
            QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM %1 WHERE ccode = 'C1'").arg(table))
            .toDouble();
    const double balance = side == 1 ? receivable() : payable();
    QStringList out;
    if (balance != lines) out << QStringLiteral("balance %1, lines %2").arg(balance).arg(lines);
    DbQuery q(QStringLiteral("SELECT p.code, COALESCE((SELECT SUM(qnt) FROM %1 WHERE pcode ="
                             " p.code), 0), COALESCE((SELECT SUM(qnt) FROM invn_real WHERE"
                             " pcode = p.code), 0) FROM product_m AS p WHERE p.code <> '000000'"
                             " ORDER BY p.code")
                  .arg(table));
    while (q.next()) {
      const double moved = side == 1 ? -q.number(1) : q.number(1);
      if (moved != q.number(2))
        out << QStringLiteral("%1 stock %2, lines %3").arg(q.text(0)).arg(q.number(2)).arg(moved);
    }
    return out.join(QStringLiteral("; "));
  }
  // The first line of every box shown since the last call.
  QStringList takeBoxes() {
    QStringList firsts;
    for (const ScriptedSeam::Box& b : seam.boxes)
      firsts << b.text.section(QStringLiteral("\r\n"), 0, 0);
    seam.boxes.clear();
    return firsts;
  }

  QPointer<FrmSlip_sale> window;

 private:
  static std::pair<int, int> keyOf(const QString& step) {
    static const QHash<QString, std::pair<int, int>> names{
        {QStringLiteral("<Enter>"), {Qt::Key_Return, 0}},
        {QStringLiteral("<Up>"), {Qt::Key_Up, 0}},
        {QStringLiteral("<Down>"), {Qt::Key_Down, 0}},
        {QStringLiteral("<Tab>"), {Qt::Key_Tab, 0}},
        {QStringLiteral("<F4>"), {Qt::Key_F4, 0}},
        {QStringLiteral("<Ctrl+F4>"), {Qt::Key_F4, Qt::ControlModifier}},
        {QStringLiteral("<Alt+F4>"), {Qt::Key_F4, Qt::AltModifier}},
        {QStringLiteral("<Esc>"), {Qt::Key_Escape, 0}},
        {QStringLiteral("<F2>"), {Qt::Key_F2, 0}}};
    return names.value(step, {Qt::Key_unknown, 0});
  }
};
