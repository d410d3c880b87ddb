/*
 * Checks that GetPTypeName names product kinds 0, 1 and 2, and returns empty text for 3 and -1.
 */
#include <gtest/gtest.h>

#include "business/product_types.h"

namespace {

TEST(ProductTypesTest, EachKindHasItsNameAndNothingElseHasOne) {
  const struct {
    int ptype;
    const char* name;
  } cases[] = {{0, "완제품"}, {1, "반제품"}, {2, "원재료"}, {3, ""}, {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(GetPTypeName(c.ptype), QString::fromUtf8(c.name)) << c.ptype;
}

}  // namespace
