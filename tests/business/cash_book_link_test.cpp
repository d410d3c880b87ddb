/*
 * Checks GetCashTypeName: codes 1 to 3 have names, and zero, negative or larger codes give empty
 * text.
 */
#include <gtest/gtest.h>

#include "business/cash_book_link.h"

namespace {

TEST(CashBookLinkTest, EachMeansHasItsNameAndNoOtherCodeHasOne) {
  const struct {
    qint64 ctype;
    const char* name;
  } cases[] = {{1, "현금"}, {2, "통장"}, {3, "카드"}, {0, ""}, {4, ""}, {-1, ""}, {6, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(GetCashTypeName(c.ctype), QString::fromUtf8(c.name)) << c.ctype;
}

}  // namespace
