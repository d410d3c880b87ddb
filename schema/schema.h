#pragma once

// The DDL and seed rows of the program's three databases, compiled in from
// the .sql files of this folder.
namespace schema {
const char* mainSql();    // 45 tables of the shared main database
const char* reportSql();  // 9 scratch tables of the per-session report database
const char* postSql();    // the post-code table
const char* sampleSql();  // rows of the shipped sample database
// The main database's search index on SQLite (a trigram index and its
// triggers) and on PostgreSQL (pg_trgm indexes); each also adds the index
// to a database made without it.
const char* searchSql();
const char* searchpgSql();
}  // namespace schema
