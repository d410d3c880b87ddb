#include <gtest/gtest.h>

#include <QFile>

#include "pos_fixture.h"
#include "slips/pos/approval_journal.h"

namespace {

using LeftApprovalsTest = PosTest;

// What the counter finds at its start from an earlier run: an approval
// whose receipt is stored goes without a word; the others are listed with
// deal, amount, approval number and time, and stay until the cashier says
// they are dealt with.
TEST_F(LeftApprovalsTest, TheCounterListsTheApprovalsWithoutAReceiptUntilTheyAreDealtWith) {
  const PosDeal paid = saved(QStringLiteral("C1"), {"P1"});
  const PosDeal unpaid = saved(QStringLiteral("C1"), {"P2"});
  ExecOrThrow(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, type, bigo,"
                             " deallistno) VALUES (1, ?, 'C1', 1000, 5, '11112222', ?)"),
              {QLatin1String(kDay), paid.deallistno});
  const JournaledApproval recorded{paid.deallistno, QStringLiteral("1000"),
                                   QStringLiteral("11112222"),
                                   QStringLiteral("2005-08-25 18:02:07")};
  const JournaledApproval left{unpaid.deallistno, QStringLiteral("2500"),
                               QStringLiteral("33334444"), QStringLiteral("2005-08-25 18:05:40")};
  ASSERT_TRUE(JournalApproval(recorded));
  ASSERT_TRUE(JournalApproval(left));

  // "No": not yet checked.
  seam.answer(vbNo);
  ShowLeftCardApprovals();
  ASSERT_EQ(seam.boxes.size(), 1);
  const QString shown = seam.boxes[0].text;
  EXPECT_TRUE(shown.contains(QStringLiteral(
      "거래번호 05-08-25 01 0002, 금액 2,500, 승인번호 33334444, 2005-08-25 18:05:40")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("단말기에서 취소")));
  EXPECT_FALSE(shown.contains(QStringLiteral("11112222")));
  EXPECT_EQ(ReadApprovalJournal(), std::vector<JournaledApproval>{left});

  // Shown again at the next start; "Yes" takes it off.
  seam.clear();
  seam.answer(vbYes);
  ShowLeftCardApprovals();
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("33334444")));
  EXPECT_TRUE(ReadApprovalJournal().empty());
  EXPECT_FALSE(QFile::exists(ApprovalJournalFile()));

  seam.clear();
  ShowLeftCardApprovals();
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
