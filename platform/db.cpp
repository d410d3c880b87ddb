#include "platform/db.h"

namespace db {

bool Statement::bindAll(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i)
    if (!bind(i + 1, values.at(i))) return false;
  return true;
}

}  // namespace db
