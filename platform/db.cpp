#include "platform/db.h"

#include <cmath>

namespace db {

bool Statement::bind(int position, const QVariant& value) {
  const int type = value.typeId();
  if ((type == QMetaType::Double || type == QMetaType::Float) && !std::isfinite(value.toDouble())) {
    m_error = Error{ErrorKind::Query, 0,
                    QStringLiteral("숫자가 아닌 값(무한대 또는 NaN)은 저장할 수 없습니다.")};
    return false;
  }
  return bindValue(position, value);
}

bool Statement::textAt(int column, QString* text) const {
  const QVariant v = value(column);
  if (v.typeId() != QMetaType::QString) return false;
  *text = v.toString();
  return true;
}

bool Statement::numberAt(int column, double* number) const {
  const QVariant v = value(column);
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
      *number = v.toDouble();
      return true;
    case QMetaType::UnknownType:
      *number = 0;
      return true;
    default:
      return false;
  }
}

bool Statement::bindAll(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i)
    if (!bind(i + 1, values.at(i))) return false;
  return true;
}

}  // namespace db
