/*
 * Drives a DocPickForm whose row source records the period and customer code of each request and
 * can be made to throw, and checks through the seam what the user is told. The fixture's rows,
 * asked and failing fields are read by the lambda in setup() at each call, so a test changes them
 * between listings to steer the next search. The first test follows four steps: a listing before
 * the window shows, a choice with nothing listed, a search by F5 and by the find button, and a
 * choice by Enter. The second follows a read that fails and a close that chooses nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/DateRange.h"
#include "core/database.h"
#include "masterdata/ui/DocPickForm.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"
#include "window_driver.h"

using namespace WindowDriver;

namespace {

// One call to the row source: the period bounds and customer code it was given, kept in `asked` in
// order of arrival.
struct Asked {
  QString from, to, ccode;
};

class DocPickFormTest : public SeamTest {
 protected:
  // A picker over `rows`, recording what each listing asked for; a listing
  // throws while `failing` is set.
  DocPickForm::Setup setup() {
    DocPickForm::Setup s;
    s.name = QStringLiteral("FrmTest_sel");
    s.caption = QStringLiteral("문서 검색");
    s.columns = {{QStringLiteral("일자"), 11},
                 {QStringLiteral("거래처명"), 20},
                 {QStringLiteral("금액"), 12, ColumnKind::Amount},
                 {QStringLiteral("코드"), 12, ColumnKind::Text, 0, true}};
    // The first test checks that the customer find box reports this filter value back.
    s.customerFilter = QStringLiteral("0");
    // Captures this, so each call reads the current rows and failing rather than their values when
    // setup() ran; the fixture must outlive the picker.
    s.rows = [this](const QString& from, const QString& to, const QString& ccode) {
      asked.append({from, to, ccode});
      // The thrown DbException carries the text that the second test looks for in the single error
      // box.
      if (failing) throw DbException(ErrInfo{-1, QStringLiteral("no such table: doc")});
      return rows;
    };
    return s;
  }

  MasterRows rows;
  QList<Asked> asked;
  bool failing = false;
};

TEST_F(DocPickFormTest, ListsThePeriodAndCustomerAndHandsBackTheChosenKeyOnlyWhenTheUserChooses) {
  DocPickForm picker(setup());
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("문서 검색"));
  EXPECT_EQ(picker.fbCust()->filterVal(), QStringLiteral("0"));
  picker.htDate()->setStartDate(QStringLiteral("2026-12-01"));
  picker.htDate()->setEndDate(QStringLiteral("2026-12-31"));

  // The first listing runs before the window shows and tells nothing.
  picker.DoReport();
  EXPECT_TRUE(seam.notices.isEmpty());
  // rows is still empty here, so the grid has no rows, and the empty notices show that this first
  // listing says nothing.
  EXPECT_EQ(gridRows(&picker), 0);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].from, QStringLiteral("2026-12-01"));
  // No customer has been chosen yet, so no code is handed to the row source; the box's filter
  // value is not sent in its place.
  EXPECT_EQ(asked[0].ccode, QString());

  picker.show();
  QApplication::setActiveWindow(&picker);
  // Choosing with nothing listed: told, the window stays.
  click(&picker, QStringLiteral("btnSel"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("리스트에서 자료를 선택하세요.")});
  EXPECT_TRUE(picker.isVisible());
  // A search from the window that finds nothing says so; F5 searches as
  // its caption says.
  press(&picker, Qt::Key_F5);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});

  // One match is listed, never chosen by itself.
  rows = {{QStringLiteral("2026-12-03"), QStringLiteral("가나상사"), QStringLiteral("1000"),
           QStringLiteral("261203010001")},
          {QStringLiteral("2026-12-05"), QStringLiteral("다라'상회"), QStringLiteral("2500"),
           QStringLiteral("261205010001")}};
  // Setting the code before the find click makes the next listing carry it, which asked.last()
  // then shows.
  picker.fbCust()->setCode(QStringLiteral("000007"));
  click(&picker, QStringLiteral("btnFind"));
  EXPECT_EQ(asked.last().ccode, QStringLiteral("000007"));
  EXPECT_EQ(asked.last().to, QStringLiteral("2026-12-31"));
  ASSERT_EQ(gridRows(&picker), 2);
  // Grid row 2 is the second row from the source; its entries 1 and 2 are name and amount, and the
  // apostrophe passes through unchanged.
  EXPECT_EQ(gridRow(&picker, 2).mid(1, 2),
            (QStringList{QStringLiteral("다라'상회"), QStringLiteral("2500")}));
  // Rows are listed but none is chosen yet, so Result stays empty and the dialog stays open.
  EXPECT_TRUE(picker.Result().isEmpty());
  EXPECT_TRUE(picker.isVisible());
  shot(&picker, QStringLiteral("doc_picker"));

  // Enter on a row chooses its key and closes.
  picker.spList()->setActiveCell(2, 1);
  picker.spList()->setFocus(Qt::OtherFocusReason);
  press(&picker, Qt::Key_Return);
  EXPECT_EQ(picker.Result(), QStringLiteral("261205010001"));
  EXPECT_FALSE(picker.isVisible());
  EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(DocPickFormTest, AFailingReadShowsOneBoxAndAnEmptyListWithoutTheNoResultNotice) {
  rows = {{QStringLiteral("2026-12-03"), QStringLiteral("가나상사"), QStringLiteral("1000"),
           QStringLiteral("261203010001")}};
  DocPickForm picker(setup());
  picker.DoReport();
  ASSERT_EQ(gridRows(&picker), 1);
  picker.show();
  QApplication::setActiveWindow(&picker);
  // Set only after the first listing, so the grid starts with one row and the failing search must
  // clear it.
  failing = true;
  press(&picker, Qt::Key_F5);
  EXPECT_EQ(gridRows(&picker), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("no such table: doc")));
  // The error box is shown instead of the no-result notice, not along with it.
  EXPECT_TRUE(seam.notices.isEmpty());
  // Closing chooses nothing.
  click(&picker, QStringLiteral("btnClose"));
  EXPECT_TRUE(picker.Result().isEmpty());
  EXPECT_EQ(picker.result(), QDialog::Rejected);
}

}  // namespace
