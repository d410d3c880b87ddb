#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

using namespace sheet;

namespace {

// The text of each page of a printed PDF, without blanks: the reader
// guesses blanks from the gaps between letters, and the blank letters Qt
// embeds come back as U+0001.
QStringList pdfPages(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(-1);
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page.remove(QRegularExpression(QStringLiteral("[\\s\\x{1}]")));
  return pages;
}

class SpreadPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath(QStringLiteral("grid.pdf"));
    SpreadPrinter::setPdfOutput(pdf);
  }
  void TearDown() override { SpreadPrinter::setPdfOutput(QString()); }

  QTemporaryDir dir;
  QString pdf;
};

// A never-shown list of 200 rows: two header rows with spans, a hidden
// column, a number column, and a merged column whose one long run crosses
// the first page break.
TEST_F(SpreadPrinterTest, PrintsTheTitleTheHeaderOnEveryPageAndEachRowOnce) {
  SpreadGrid grid;
  Sheet& s = grid.sheet();
  s.setCols(5);
  s.setHeaderRows(2);
  s.setHeaderText(1, QStringLiteral("코드"));
  s.setHeaderSpan(0, 1, 2, 1);
  s.setHeaderText(2, QStringLiteral("묶음"));
  s.setHeaderSpan(0, 2, 2, 1);
  s.setHeaderText(3, QStringLiteral("비공개"), 0);
  s.setHeaderText(4, QStringLiteral("재고현황"), 0);
  s.setHeaderSpan(0, 4, 1, 2);
  s.setHeaderText(4, QStringLiteral("수량"), 1);
  s.setHeaderText(5, QStringLiteral("금액"), 1);
  s.setColumnHidden(3, true);
  s.setMerge(2, Merge::Always);
  s.setKind(Range::column(5), CellKind::Number);
  s.setColumnWidth(1, 10);
  s.setColumnWidth(2, 14);
  {
    Sheet::UpdateBlocker blocker(s);
    s.setRows(200);
    for (int r = 1; r <= 200; ++r) {
      s.setText(r, 1, QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0')));
      s.setText(r, 2, r >= 40 && r <= 70 ? QStringLiteral("긴묶음") : QStringLiteral("G%1").arg(r));
      s.setText(r, 3, QStringLiteral("감춘값"));
      s.setText(r, 4, QString::number(r));
      s.setValue(r, 5, r * 1000.0);
    }
  }

  SpreadPrinter::PrintSheet(grid, QStringLiteral("FrmRPT_test"), QStringLiteral("재고 현황표"),
                            QStringLiteral("벨무어상사"),
                            QStringLiteral("( 기간: 2026-12-01 ~ 2026-12-12 )"), 1, 0.5, 0.5, 0.5,
                            0.5);
  const QStringList pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("재고현황표")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("벨무어상사")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("(기간:2026-12-01~2026-12-12)")));
  EXPECT_FALSE(pages[1].contains(QStringLiteral("재고현황표")));
  const QString all = pages.join(QLatin1Char('\f'));
  EXPECT_FALSE(all.contains(QStringLiteral("감춘값")));
  EXPECT_FALSE(all.contains(QStringLiteral("비공개")));
  for (qsizetype p = 0; p < pages.size(); ++p) {
    for (const char* header : {"코드", "묶음", "재고현황", "수량", "금액"})
      EXPECT_TRUE(pages[p].contains(QString::fromUtf8(header)))
          << "page " << p + 1 << " " << header;
    EXPECT_TRUE(pages[p].contains(QStringLiteral("-%1/%2-").arg(p + 1).arg(pages.size()))) << p + 1;
  }
  // No row is lost or printed twice at a page break.
  for (int r = 1; r <= 200; ++r) {
    const QString code = QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(all.count(code), 1) << code.toStdString();
  }
  EXPECT_FALSE(pages[0].contains(QStringLiteral("R200")));
  EXPECT_TRUE(pages.last().contains(QStringLiteral("R200")));
  EXPECT_TRUE(pages.last().contains(QStringLiteral("200,000")));
  // The run that crosses the break shows once on each of its pages.
  EXPECT_EQ(pages[0].count(QStringLiteral("긴묶음")), 1);
  EXPECT_EQ(pages[1].count(QStringLiteral("긴묶음")), 1);
}

// A wide landscape report is scaled to the page: its last column prints.
TEST_F(SpreadPrinterTest, AWideGridIsScaledToThePageWidth) {
  SpreadGrid grid;
  Sheet& s = grid.sheet();
  s.setCols(30);
  s.setRows(2);
  for (int c = 1; c <= 30; ++c) {
    s.setColumnWidth(c, 12);
    s.setHeaderText(c, QStringLiteral("항목%1").arg(c));
    s.setText(1, c, QStringLiteral("값%1").arg(c));
  }
  SpreadPrinter::PrintSheet(grid, QStringLiteral("FrmRPT_wide"), QStringLiteral("넓은 보고서"),
                            QString(), QString(), 2, 0.4, 0.3, 0.5, 0.5);
  const QStringList pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("항목30")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("값30")));
}

// An empty grid prints its title and header.
TEST_F(SpreadPrinterTest, AnEmptyGridPrintsItsHeader) {
  SpreadGrid grid;
  grid.sheet().setCols(2);
  grid.sheet().setHeaderText(1, QStringLiteral("거래처"));
  SpreadPrinter::PrintSheet(grid, QStringLiteral("FrmRPT_empty"), QStringLiteral("빈 목록"),
                            QString(), QString(), 1, 0.5, 0.5, 0.5, 0.5);
  const QStringList pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("빈목록")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("거래처")));
}

}  // namespace
