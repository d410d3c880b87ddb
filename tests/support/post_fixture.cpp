/*
 * Inserts each row into the post-code database at the lookup's path, one prepared statement per
 * row with BUNJI fixed to '1~99'. The ASSERTs return from this function at the first failure,
 * leaving later rows out.
 */
#include "post_fixture.h"

#include <gtest/gtest.h>

#include "common/postcode.h"
#include "platform/db.h"

void InsertPostRows(const std::vector<PostRow>& rows) {
  db::Error err;
  auto conn = db::openSqlite(PostCodeLookup::databasePath(), db::OpenOptions{}, &err);
  ASSERT_TRUE(conn) << err.message.toStdString();
  for (const PostRow& r : rows) {
    auto stmt = conn->prepare(
        QStringLiteral(
            "INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES (?, ?, ?, ?, '1~99')"),
        &err);
    ASSERT_TRUE(stmt) << err.message.toStdString();
    stmt->bindAll({QString::fromUtf8(r.zip), QString::fromUtf8(r.sido), QString::fromUtf8(r.gugun),
                   QString::fromUtf8(r.dong)});
    ASSERT_EQ(stmt->step(), db::Statement::StepResult::Done);
  }
}
