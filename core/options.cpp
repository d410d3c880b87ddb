#include "core/options.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"

namespace {

struct Overflow {};

// A stored text as a whole number of the target's size: the leading numeric
// part, rounded to the nearest (halves to even, as the conversion always did).
template <typename T>
T toTarget(const QString& text) {
  const double v = std::nearbyint(LeadingNumber(text));
  if (!std::isfinite(v) || v < double(std::numeric_limits<T>::min()) ||
      v > double(std::numeric_limits<T>::max()))
    throw Overflow{};
  return static_cast<T>(v);
}

}  // namespace

QString GetOption(const QString& key, const QString& defaultValue) {
  Recordset rs;
  if (OpenRecordset(rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {key}) >
      0)
    return rs.text(0);
  if (!rs.isOpen()) {
    // The read failed and has been reported; a write would fail the same way.
    return defaultValue;
  }
  bool ok = false;
  const int inserted = ExecuteSQL(
      QStringLiteral(
          "INSERT INTO options (optname, optvalue) VALUES (?, ?) ON CONFLICT (optname) DO NOTHING"),
      {key, defaultValue}, &ok);
  if (ok && inserted == 0) {
    // Another workstation stored the key in the meantime: its value counts.
    if (OpenRecordset(rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {key}) >
        0)
      return rs.text(0);
  }
  return defaultValue;
}

bool SetOption(const QString& key, const QString& value) {
  bool ok = false;
  ExecuteSQL(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) "
                            "ON CONFLICT (optname) DO UPDATE SET optvalue = excluded.optvalue"),
             {key, value}, &ok);
  return ok;
}

bool ReadOptions() {
  try {
    g_sLockMon = GetOption(QStringLiteral("마감년월"), QStringLiteral("000000"));
    g_nWonRound = toTarget<int>(GetOption(QStringLiteral("원단위처리"), QStringLiteral("0")));
    g_nQntDec = toTarget<int>(GetOption(QStringLiteral("수량소수점수"), QStringLiteral("0")));
    g_nPriDec = toTarget<int>(GetOption(QStringLiteral("단가소수점수"), QStringLiteral("0")));
    g_nAmtDec = toTarget<int>(GetOption(QStringLiteral("금액소수점수"), QStringLiteral("0")));
    g_nBomQntDec =
        toTarget<int>(GetOption(QStringLiteral("소요수량소수점수"), QStringLiteral("0")));
    g_iPTypeFilter[0] =
        toTarget<short>(GetOption(QStringLiteral("매입상품검색필터"), QStringLiteral("7")));
    g_iPTypeFilter[1] =
        toTarget<short>(GetOption(QStringLiteral("매출상품검색필터"), QStringLiteral("7")));
    g_nVATRound = toTarget<int>(GetOption(QStringLiteral("부가세소수처리"), QStringLiteral("0")));
    for (int i = 0; i < 2; ++i)
      g_nBasePriUpd[size_t(i)] = toTarget<int>(
          GetOption(QStringLiteral("기초단가변경_") + QString::number(i), QStringLiteral("0")));
    g_nStockAlert =
        toTarget<int>(GetOption(QStringLiteral("적정재고부족알림"), QStringLiteral("3")));
    g_bBoxInput = toTarget<short>(GetOption(QStringLiteral("박스직접입력"), QStringLiteral("0")));
  } catch (const Overflow&) {
    ShowModuleError({6, QStringLiteral("오버플로")}, QStringLiteral("ReadOptions"),
                    QStringLiteral("modMain"));
    return false;
  }
  return true;
}
