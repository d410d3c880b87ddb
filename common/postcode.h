#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/db.h"

// The post-code lookup (the window frmZipcode is a view over this): finds
// post codes and addresses in the table Post of DBS/dbPost.db, on a
// connection of its own, opened at first use and closed with the object.
class PostCodeLookup {
 public:
  struct Row {
    QString zipcode;
    QString sido;
    QString gugun;
    QString dong;
    QString bunji;
  };

  PostCodeLookup();
  ~PostCodeLookup();
  PostCodeLookup(const PostCodeLookup&) = delete;
  PostCodeLookup& operator=(const PostCodeLookup&) = delete;

  static QString databasePath();

  // Opens the connection unless done before; a missing file gives the
  // warning "우편번호 DB를 찾을 수 없습니다." with the path, once.
  bool open();
  bool isOpen() const;

  // "빠른검색": the word begins the dong name (the default) rather than
  // appearing anywhere in it. Read from the settings; the user's change is
  // remembered at once.
  bool fastFind() const { return m_fastFind; }
  void setFastFind(bool fast);

  // Runs the search and keeps its rows: a word that is numeric once its
  // dashes are gone looks up the post code, any other the dong name; an
  // empty word lists every row. Ordered by post code. False when the query
  // failed (its box has been shown); the rows are then empty.
  bool RefreshSheet(const QString& word);
  const QList<Row>& rows() const { return m_rows; }
  // The window closes: only the last search's rows go.
  void releaseRows() { m_rows.clear(); }

  // The start of a lookup: 2 without a word (nothing searched) or with
  // several rows, 1 when exactly one row was found and taken, 0 when none
  // was found or the one row has no post code.
  uchar InitForm(const QString& sData);

  // Search from the window: asks for a word when there is none and says so
  // when nothing is found. Returns the number of rows found.
  int searchFromWindow(const QString& word);
  // Takes row r (1-based, 0 none) when it has a post code.
  bool takeRow(int r);
  // The user's choice in the window: "리스트에서 선택하세요." when the row
  // cannot be taken.
  bool chooseRow(int r);

  // The chosen post code (a six-character one as 000-000) and address
  // (SIDO, GUGUN and DONG joined by blanks), empty until a row is taken.
  const QString& Post() const { return m_post; }
  const QString& Addr() const { return m_addr; }
  // A new showing of the window starts without a choice.
  void clearChoice();

 private:
  std::unique_ptr<db::Connection> m_conn;
  bool m_triedOpen = false;
  bool m_fastFind = true;
  QList<Row> m_rows;
  QString m_post;
  QString m_addr;
};
