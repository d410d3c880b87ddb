#include "documents/house_style.h"

#include <algorithm>
#include <cmath>

#include "core/database.h"
#include "core/text.h"
#include "documents/report_registry.h"
#include "printing/print_engine.h"

namespace {

// The page, in inches from the printable origin before the margins.
constexpr double kLeft = 0.6;
constexpr double kRight = 7.67;
constexpr double kTop = 0.5;
constexpr double kBottom = 10.85;  // where the table and the note must end
constexpr double kFooterTop = 11.05;

constexpr double kBodySize = 9;
// A byte of the fixed-pitch face is half its size wide.
double byteWidth(double points) { return points / 144; }
constexpr double kPad = 0.06;  // inside a table cell, either side

constexpr double kHeadHeight = 0.3;  // the table's captions
constexpr double kRowHeight = 0.22;
constexpr double kTotalsHeight = 0.3;
constexpr double kNoteGap = 0.2;
constexpr double kNoteLine = 0.2;
constexpr double kNotePad = 0.08;

// Where the table begins on the first page, under the parties and the
// period (lower when the receiver's lines need it), and on the pages after
// it, under the short heading.
constexpr double kFirstTableTop = 3.0;
constexpr double kPeriodAboveTable = 0.3;
constexpr double kPartiesAboveTable = 0.41;
constexpr double kNextTableTop = 1.1;

// The two party boxes: the receiver's on the left, ours on the right, each
// with the strip of its caption ("공급자", "공급받는자") at its left edge.
constexpr double kPartiesTop = 1.15;
constexpr double kPartyStrip = 0.35;
constexpr double kReceiverRight = 3.8;
constexpr double kReceiverPad = 0.12;
constexpr double kReceiverRule = 0.36;  // under the name
constexpr double kReceiverLinesTop = 0.45;
constexpr double kReceiverLine = 0.2;
constexpr double kSupplierLeft = 4.1;
constexpr double kSupplierRow = 0.24;
constexpr int kSupplierRows = 6;
constexpr double kSupplierCaption = 0.85;  // "등록번호" …
// A document addressed to nobody prints its lines there unboxed.
constexpr double kOwnLinesTop = 0.05;

constexpr int kThick = 4;  // printer dots
constexpr int kThin = 1;
constexpr quint32 kRuleGrey = Rgb(170, 170, 170);

struct PagePlan {
  int firstRow = 0;
  int rowCount = 0;
};

double noteHeight(const HouseDocument& d) {
  return d.note.isEmpty() ? 0 : kNoteGap + 2 * kNotePad + kNoteLine * double(d.note.size());
}

double tailHeight(const HouseDocument& d) {
  return (d.totals.isEmpty() ? 0 : kTotalsHeight) + noteHeight(d);
}

// The captions of the receiver's box and of ours.
struct PartyCaptions {
  QString receiver, ours;
};
PartyCaptions partyCaptions(HouseSide side) {
  const QString supplier = QStringLiteral("공급자"), buyer = QStringLiteral("공급받는자");
  return side == HouseSide::Purchase ? PartyCaptions{supplier, buyer}
                                     : PartyCaptions{buyer, supplier};
}

double supplierBottom() { return kPartiesTop + kSupplierRow * kSupplierRows; }

// The receiver's box is as high as ours, or as its lines need.
double receiverBottom(const HouseDocument& d) {
  const double lines = kReceiverLine * double(d.receiverLines.size());
  if (d.receiver.isEmpty()) return kPartiesTop + kOwnLinesTop + lines;
  return std::max(supplierBottom(), kPartiesTop + kReceiverLinesTop + lines + kReceiverPad / 2);
}

double tableTop(const HouseDocument& d, int page) {
  if (page > 0) return kNextTableTop;
  return std::max(kFirstTableTop,
                  std::max(supplierBottom(), receiverBottom(d)) + kPartiesAboveTable);
}

// The rows of each page. The totals and the note stay on the page of the
// last rows; when they do not fit there, the last row goes over with them.
std::vector<PagePlan> planPages(const HouseDocument& d) {
  std::vector<PagePlan> pages;
  const int rows = int(d.rows.size());
  int row = 0;
  for (int page = 0;; ++page) {
    const double space = kBottom - tableTop(d, page) - kHeadHeight;
    const int remaining = rows - row;
    if (remaining * kRowHeight + tailHeight(d) <= space || space <= 0) {
      pages.push_back({row, remaining});
      return pages;
    }
    int take = std::min(remaining, int(std::floor(space / kRowHeight)));
    if (take == remaining && remaining > 1) --take;
    pages.push_back({row, take});
    row += take;
  }
}

class HousePage {
 public:
  HousePage(PrintEngine& engine, const PrintMargins& origin) : m_e(engine), m_o(origin) {}

  void text(double x, double y, const QString& text, double size = kBodySize, bool bold = false) {
    m_e.PrnTextXY(x + m_o.leftInches, y + m_o.topInches, text, kBlack, short(std::lround(size)),
                  bold);
  }
  // The text's width in inches in the fixed-pitch face.
  static double width(const QString& text, double size) { return LenAnsi(text) * byteWidth(size); }
  void textRight(double right, double y, const QString& t, double size = kBodySize,
                 bool bold = false) {
    text(right - width(t, size), y, t, size, bold);
  }
  void textCentre(double left, double right, double y, const QString& t, double size = kBodySize,
                  bool bold = false) {
    text((left + right - width(t, size)) / 2, y, t, size, bold);
  }
  // The text's top in a band of that height, so that it stands in its middle.
  static double middle(double top, double height, double size) {
    return top + (height - size / 72 * 1.2) / 2;
  }
  void rule(double x1, double y1, double x2, double y2, int dots, quint32 color = kBlack) {
    m_e.PrnLineXY(x1 + m_o.leftInches, y1 + m_o.topInches, x2 + m_o.leftInches, y2 + m_o.topInches,
                  short(dots), color, -1, kDrawSolid);
  }
  void box(double x1, double y1, double x2, double y2, int dots) {
    m_e.PrnLineXY(x1 + m_o.leftInches, y1 + m_o.topInches, x2 + m_o.leftInches, y2 + m_o.topInches,
                  short(dots), kBlack, 0, kDrawSolid);
  }

 private:
  PrintEngine& m_e;
  PrintMargins m_o;
};

// The text cut to what fits the width, at the body size or the one given.
QString fitted(const QString& text, double widthInches, double size = kBodySize) {
  const int bytes = int(std::floor(widthInches / byteWidth(size)));
  return LenAnsi(text) > bytes ? LeftAnsi(text, short(qMax(0, bytes))) : text;
}

class Renderer {
 public:
  Renderer(PrintEngine& engine, const HouseDocument& doc, const PrintMargins& origin)
      : m_e(engine), m_doc(doc), m_page(engine, origin) {
    layoutColumns();
  }

  void print() {
    const std::vector<PagePlan> pages = planPages(m_doc);
    for (size_t p = 0; p < pages.size(); ++p) {
      if (p > 0) m_e.NewPage();
      if (p == 0)
        firstHeading();
      else
        nextHeading();
      const bool last = p + 1 == pages.size();
      double y = table(tableTop(m_doc, int(p)), pages[p]);
      if (last) {
        if (!m_doc.totals.isEmpty()) y = totals(y);
        note(y);
      }
      m_page.textCentre(kLeft, kRight, kFooterTop,
                        QStringLiteral("- %1 / %2 -").arg(p + 1).arg(pages.size()), 8);
    }
    m_e.EndDoc();
  }

 private:
  void layoutColumns() {
    double fixed = 0;
    for (const HouseColumn& c : m_doc.columns)
      if (!c.stretch) fixed += c.bytes * byteWidth(kBodySize) + 2 * kPad;
    const double stretch = std::max(0.0, kRight - kLeft - fixed);
    double x = kLeft;
    for (const HouseColumn& c : m_doc.columns) {
      m_edges.push_back(x);
      x += c.stretch ? stretch : c.bytes * byteWidth(kBodySize) + 2 * kPad;
    }
    m_edges.push_back(kRight);
  }

  void firstHeading() {
    const double titleSize = 20;
    m_page.textCentre(kLeft, kRight, kTop, m_doc.title, titleSize, true);
    const double half = HousePage::width(m_doc.title, titleSize) / 2 + 0.25;
    const double centre = (kLeft + kRight) / 2;
    m_page.rule(centre - half, kTop + 0.42, centre + half, kTop + 0.42, kThin);
    m_page.rule(centre - half, kTop + 0.46, centre + half, kTop + 0.46, kThin);

    receiver();
    supplier();
    m_page.text(kLeft, tableTop(m_doc, 0) - kPeriodAboveTable, m_doc.period, 10);
  }

  // A box's caption, its letters stacked down the strip at its left edge.
  void captionStrip(double left, double top, double bottom, const QString& caption) {
    const double right = left + kPartyStrip;
    m_page.rule(right, top, right, bottom, kThin);
    const double step = (bottom - top) / double(caption.size());
    for (int i = 0; i < caption.size(); ++i)
      m_page.textCentre(left, right, HousePage::middle(top + step * i, step, 10), caption.mid(i, 1),
                        10, true);
  }

  void receiver() {
    const double textLeft = kLeft + kPartyStrip + kReceiverPad;
    const double textRight = kReceiverRight - kReceiverPad;
    // A table the business keeps for itself (the tax-invoice totals) is
    // addressed to nobody: its lines take the receiver's place, unboxed.
    if (m_doc.receiver.isEmpty()) {
      double y = kPartiesTop + kOwnLinesTop;
      for (const QString& line : m_doc.receiverLines) {
        m_page.text(kLeft, y, fitted(line, kReceiverRight - kLeft));
        y += kReceiverLine;
      }
      return;
    }
    const double bottom = receiverBottom(m_doc);
    m_page.box(kLeft, kPartiesTop, kReceiverRight, bottom, kThick / 2);
    captionStrip(kLeft, kPartiesTop, bottom, partyCaptions(m_doc.side).receiver);
    // A long name is cut, so that " 귀하" stays inside the box.
    const QString honorific = QStringLiteral(" 귀하");
    const double nameSize = 14;
    m_page.text(textLeft, kPartiesTop + 0.05,
                fitted(m_doc.receiver, textRight - textLeft - HousePage::width(honorific, nameSize),
                       nameSize) +
                    honorific,
                nameSize, true);
    m_page.rule(textLeft, kPartiesTop + kReceiverRule, textRight, kPartiesTop + kReceiverRule,
                kThick / 2);
    double y = kPartiesTop + kReceiverLinesTop;
    for (const QString& line : m_doc.receiverLines) {
      m_page.text(textLeft, y, fitted(line, textRight - textLeft));
      y += kReceiverLine;
    }
  }

  void supplier() {
    const HouseSupplier& s = m_doc.supplier;
    const QStringList captions{QStringLiteral("등록번호"),  QStringLiteral("상    호"),
                               QStringLiteral("대 표 자"),  QStringLiteral("주    소"),
                               QStringLiteral("업태/종목"), QStringLiteral("전화/팩스")};
    const QStringList values{s.regNo, s.name, s.ceo, s.address, s.business, s.tel};
    const double top = kPartiesTop, bottom = supplierBottom();
    const double label = kSupplierLeft + kPartyStrip;
    const double caption = label + kSupplierCaption;
    m_page.box(kSupplierLeft, top, kRight, bottom, kThick / 2);
    captionStrip(kSupplierLeft, top, bottom, partyCaptions(m_doc.side).ours);
    m_page.rule(caption, top, caption, bottom, kThin);
    for (int i = 0; i < captions.size(); ++i) {
      const double y = top + kSupplierRow * i;
      if (i > 0) m_page.rule(label, y, kRight, y, kThin, kRuleGrey);
      const double textTop = HousePage::middle(y, kSupplierRow, kBodySize);
      m_page.textCentre(label, caption, textTop, captions[i]);
      m_page.text(caption + kPad, textTop, fitted(values[i], kRight - caption - 2 * kPad));
    }
  }

  void nextHeading() {
    m_page.text(kLeft, kTop, m_doc.title, 12, true);
    if (!m_doc.receiver.isEmpty())
      m_page.textRight(kRight, kTop + 0.03, m_doc.receiver + QStringLiteral(" 귀하"), 10, true);
    m_page.text(kLeft, kTop + 0.3, m_doc.period);
    m_page.rule(kLeft, kTop + 0.52, kRight, kTop + 0.52, kThin);
  }

  void cells(double top, double height, const QStringList& texts, bool bold) {
    const double y = HousePage::middle(top, height, kBodySize);
    for (size_t c = 0; c < m_doc.columns.size(); ++c) {
      const QString t = texts.value(int(c));
      if (t.isEmpty()) continue;
      const double left = m_edges[c] + kPad, right = m_edges[c + 1] - kPad;
      switch (m_doc.columns[c].align) {
        case HouseColumn::Align::Left:
          m_page.text(left, y, fitted(t, right - left), kBodySize, bold);
          break;
        case HouseColumn::Align::Centre:
          m_page.textCentre(left, right, y, t, kBodySize, bold);
          break;
        case HouseColumn::Align::Right:
          m_page.textRight(right, y, t, kBodySize, bold);
          break;
      }
    }
  }

  // The captions and the page's rows; returns where they end.
  double table(double top, const PagePlan& plan) {
    m_page.box(kLeft, top, kRight, top + kHeadHeight, kThick);
    QStringList captions;
    for (const HouseColumn& c : m_doc.columns) captions << c.caption;
    const double headTextTop = HousePage::middle(top, kHeadHeight, kBodySize);
    for (size_t c = 0; c < m_doc.columns.size(); ++c)
      m_page.textCentre(m_edges[c], m_edges[c + 1], headTextTop, captions[int(c)], kBodySize, true);
    double y = top + kHeadHeight;
    for (int r = plan.firstRow; r < plan.firstRow + plan.rowCount; ++r) {
      cells(y, kRowHeight, m_doc.rows[size_t(r)], false);
      y += kRowHeight;
      m_page.rule(kLeft, y, kRight, y, kThin, kRuleGrey);
    }
    columnRules(top, y);
    m_page.rule(kLeft, top, kLeft, y, kThick);
    m_page.rule(kRight, top, kRight, y, kThick);
    m_page.rule(kLeft, y, kRight, y, kThick);
    return y;
  }

  void columnRules(double top, double bottom) {
    for (size_t c = 1; c + 1 < m_edges.size(); ++c)
      m_page.rule(m_edges[c], top, m_edges[c], bottom, kThin);
  }

  double totals(double top) {
    const double bottom = top + kTotalsHeight;
    m_page.rule(kLeft, top + 0.03, kRight, top + 0.03, kThin);
    cells(top + 0.03, kTotalsHeight - 0.03, m_doc.totals, true);
    columnRules(top + 0.03, bottom);
    m_page.box(kLeft, top, kRight, bottom, kThick);
    return bottom;
  }

  void note(double top) {
    if (m_doc.note.isEmpty()) return;
    const double boxTop = top + kNoteGap;
    m_page.box(kLeft, boxTop, kRight, boxTop + noteHeight(m_doc) - kNoteGap, kThin);
    double y = boxTop + kNotePad;
    for (const QString& line : m_doc.note) {
      m_page.text(kLeft + 0.12, HousePage::middle(y, kNoteLine, 10), line, 10);
      y += kNoteLine;
    }
  }

  PrintEngine& m_e;
  const HouseDocument& m_doc;
  HousePage m_page;
  std::vector<double> m_edges;  // the columns' left edges, then the right edge
};

}  // namespace

HouseSupplier ReadSupplier(short office) {
  DbQuery row(QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2, status, item,"
                             " telno1, fax FROM office WHERE code = ?"),
              {int(office)});
  if (!row.next())
    throw PrintError(MissingReportData(QStringLiteral("office ") + QString::number(office)));
  const auto joined = [](const QString& a, const QString& b, const QString& separator) {
    return a.isEmpty() || b.isEmpty() ? a + b : a + separator + b;
  };
  return {row.text(0),
          row.text(1),
          row.text(2),
          joined(row.text(3), row.text(4), QStringLiteral(" ")),
          joined(row.text(5), row.text(6), QStringLiteral(" / ")),
          joined(row.text(7), row.text(8), QStringLiteral(" / "))};
}

void PrintHouseDocument(PrintEngine& engine, const HouseDocument& document,
                        const PrintMargins& origin) {
  Renderer(engine, document, origin).print();
}

int HousePageCount(const HouseDocument& document) { return int(planPages(document).size()); }
