/*
 * Searches the post-code table on the object's own connection and keeps the rows found. Taking a
 * row turns it into the formatted Post() and Addr() that callers read. InitForm starts a lookup,
 * searchFromWindow searches again from the window, and takeRow or chooseRow take a 1-based row.
 */
#include "common/postcode.h"

#include <QFileInfo>

#include "core/database.h"
#include "core/messages.h"
#include "core/program_folder.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "platform/paths.h"

// Fast find is on only when the stored setting is exactly "1"; a missing or other value matches
// anywhere in the dong.
PostCodeLookup::PostCodeLookup()
    : m_fastFind(ReadSetting(Setting::PostFastFind) == QLatin1String("1")) {}

PostCodeLookup::~PostCodeLookup() { CloseAdoObj(m_conn); }

QString PostCodeLookup::databasePath() {
  return ProgramPath(QStringLiteral("DBS/") + QLatin1String(kPostDbFile));
}

bool PostCodeLookup::open() {
  // A later call never retries or warns again; it reports whether the first attempt's connection
  // is open.
  if (m_triedOpen) return isOpen();
  m_triedOpen = true;
  const QString path = databasePath();
  if (!QFileInfo(path).isFile()) {
    MsgWarn(JoinLines({QStringLiteral("우편번호 DB를 찾을 수 없습니다."), path}));
    return false;
  }
  return OpenConnection(m_conn, path, QString());
}

bool PostCodeLookup::isOpen() const { return m_conn && m_conn->isOpen(); }

void PostCodeLookup::setFastFind(bool fast) {
  m_fastFind = fast;
  WriteSetting(Setting::PostFastFind, fast ? QStringLiteral("1") : QStringLiteral("0"));
}

bool PostCodeLookup::RefreshSheet(const QString& word) {
  m_rows.clear();
  open();
  QString sql = QStringLiteral("SELECT ZIPCODE, SIDO, GUGUN, DONG, BUNJI FROM Post");
  SqlParams params;
  if (!word.isEmpty()) {
    QString digits = word;
    digits.remove(QLatin1Char('-'));
    if (IsAsciiDigits(digits)) {
      // Stored codes come with and without the dash; neither side's dashes count.
      sql += QStringLiteral(" WHERE REPLACE(ZIPCODE, '-', '') = ?");
      params << digits;
    } else {
      sql += QStringLiteral(" WHERE DONG LIKE ?");
      // The word's own % and _ still act as LIKE wildcards.
      params << (m_fastFind ? word + QLatin1Char('%') : QLatin1Char('%') + word + QLatin1Char('%'));
    }
  }
  sql += QStringLiteral(" ORDER BY ZIPCODE");
  Recordset rs;
  if (!OpenRecordsetOn(m_conn.get(), rs, sql, params)) return false;
  for (; !rs.atEnd(); rs.moveNext())
    m_rows.append({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
  return true;
}

uchar PostCodeLookup::InitForm(const QString& sData) {
  if (sData.isEmpty()) return 2;
  RefreshSheet(sData);
  // A single row is taken at once without the window; with several, nothing is taken yet.
  if (m_rows.size() == 1) {
    if (takeRow(1)) return 1;
    MsgInfo(QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."));
    return 0;
  }
  return m_rows.isEmpty() ? 0 : 2;
}

int PostCodeLookup::searchFromWindow(const QString& word) {
  if (word.isEmpty()) {
    MsgInfo(QStringLiteral("검색어를 입력하세요."));
    return 0;
  }
  // A failed query has shown its own box; "not found" would mislead.
  if (RefreshSheet(word) && m_rows.isEmpty())
    MsgInfo(QLatin1Char('\'') + word + QStringLiteral("' 를 찾을 수 없습니다."));
  return int(m_rows.size());
}

bool PostCodeLookup::takeRow(int r) {
  // With 3 rows, r = 3 takes m_rows[2]; r = 0 or 4 is refused.
  if (r < 1 || r > m_rows.size()) return false;
  const Row& row = m_rows.at(r - 1);
  if (row.zipcode.isEmpty()) return false;
  // "123456" becomes "123-456"; any other length, including an already dashed code, is kept as
  // stored.
  m_post = row.zipcode.size() == 6 ? row.zipcode.left(3) + QLatin1Char('-') + row.zipcode.mid(3)
                                   : row.zipcode;
  // BUNJI is read but left out of the address.
  m_addr = row.sido + QLatin1Char(' ') + row.gugun + QLatin1Char(' ') + row.dong;
  return true;
}

bool PostCodeLookup::chooseRow(int r) {
  if (takeRow(r)) return true;
  MsgInfo(QStringLiteral("리스트에서 선택하세요."));
  return false;
}

void PostCodeLookup::clearChoice() {
  m_post.clear();
  m_addr.clear();
}
