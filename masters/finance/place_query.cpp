/*
 * Builds the query for a list or picker that shows only the session place's rows of a table, with
 * g_iOCode bound as the single parameter.
 */
#include "masters/finance/place_query.h"

#include "core/session.h"

ListQuery PlaceQuery(const char* table, const char* columns, const char* order) {
  return {.sql = QStringLiteral("SELECT %1 FROM %2 WHERE ocode = ?")
                     .arg(QLatin1String(columns), QLatin1String(table)),
          .conditioned = true,
          .params = {g_iOCode},
          .order = QString::fromLatin1(order)};
}
