#pragma once

// The DDL and seed rows of the program's three databases, compiled in from
// the .sql files of this folder.
namespace schema {
const char* mainSql();    // 44 tables of the shared main database
const char* reportSql();  // 9 scratch tables of the per-session report database
const char* postSql();    // the post-code table
const char* sampleSql();  // rows of the shipped sample database
}  // namespace schema
