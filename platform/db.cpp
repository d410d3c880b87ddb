/*
 * Checks what a statement stores and eases what it reads. bind() asks BindRefusal whether a number
 * is finite and within kLargestNumber before the engine's bindValue sees it, and bindAll binds a
 * list from position 1 on, stopping at the first refusal. The readers take a column's text or
 * number from value() when its type allows. A process-wide hook, swapped by SetLockWaitHook, hears
 * of long lock waits.
 */
#include "platform/db.h"

#include <cmath>
#include <utility>

#include "platform/sheet_number.h"

namespace db {

QString BindRefusal(const QVariant& value) {
  double number = 0;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      number = value.toDouble();
      if (!std::isfinite(number))
        return QStringLiteral("숫자가 아닌 값(무한대 또는 NaN)은 저장할 수 없습니다.");
      break;
    // A 32-bit integer cannot reach the limit.
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      number = value.toDouble();
      break;
    // Text, blobs, 32-bit integers and invalid (NULL) values are never refused.
    default:
      return QString();
  }
  if (std::fabs(number) <= kLargestNumber) return QString();
  return QStringLiteral("크기가 %1를 넘는 숫자는 저장할 수 없습니다.")
      .arg(sheet::formatNumber(kLargestNumber, sheet::NumberFormat{}));
}

namespace {
// A function-local static, built on first use, so the hook exists before anyone installs or tells
// it.
LockWaitHook& lockWaitHook() {
  static LockWaitHook hook;
  return hook;
}
}  // namespace

LockWaitHook SetLockWaitHook(LockWaitHook hook) {
  return std::exchange(lockWaitHook(), std::move(hook));
}

void TellLockWait(LockWaitState state) {
  if (lockWaitHook()) lockWaitHook()(state);
}

bool Statement::bind(int position, const QVariant& value) {
  const QString refusal = BindRefusal(value);
  if (!refusal.isEmpty()) {
    m_error = Error{ErrorKind::Query, 0, refusal};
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
    // An invalid QVariant is NULL; it reads as 0 and still counts as a number.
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
