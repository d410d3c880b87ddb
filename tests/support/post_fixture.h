#pragma once

#include <QString>
#include <vector>

// Puts post-code rows {ZIPCODE, SIDO, GUGUN, DONG} (BUNJI "1~99") into the
// program folder's dbPost.db, which ships empty.
struct PostRow {
  const char* zip;
  const char* sido;
  const char* gugun;
  const char* dong;
};
void InsertPostRows(const std::vector<PostRow>& rows);
