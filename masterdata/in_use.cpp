/*
 * Tells whether other tables still hold a master code and which window they belong to. CheckInUse
 * counts the matching rows with the value bound as a parameter and can show the refusal.
 * FirstInUse walks the rules in order, without a message, and stops at the first hit.
 */
#include "masterdata/in_use.h"

QString InUseMessage(const QString& label) {
  return QStringLiteral("해당 데이터가 「") + label +
         QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.");
}

bool CheckInUse(const QString& table, const QString& field, const QVariant& value, bool quoted,
                const QString& label, bool showMsg, const QString& extraCond,
                const SqlParams& extraParams) {
  QVariant bound = value;
  if (quoted) {
    bound = value.toString();
  } else if (value.typeId() == QMetaType::QString) {
    // An unquoted text becomes an integer when it reads as one and a real otherwise. For example,
    // " 42 " gives 42 and "4.5" gives 4.5. Text that reads as neither is bound as it is.
    bool isInt = false;
    const qint64 n = value.toString().trimmed().toLongLong(&isInt);
    bool isReal = false;
    const double d = value.toString().trimmed().toDouble(&isReal);
    if (isInt)
      bound = n;
    else if (isReal)
      bound = d;
  }
  QString condition = field + QStringLiteral(" = ?");
  SqlParams params{bound};
  if (!extraCond.isEmpty()) {
    condition += QStringLiteral(" AND ") + extraCond;
    // The extra parameters follow the value, in the order of the placeholders in the condition.
    params += extraParams;
  }
  if (CountRows(table, condition, params) == 0) return false;
  if (showMsg) MsgInfo(InUseMessage(label));
  return true;
}

QString FirstInUse(const QList<InUseRule>& rules, const QVariant& value, bool quoted) {
  for (const InUseRule& rule : rules) {
    QString label = QString::fromUtf8(rule.label);
    if (CheckInUse(QLatin1String(rule.table), QLatin1String(rule.field), value,
                   rule.quoted.value_or(quoted), label, false,
                   rule.extra ? QString::fromUtf8(rule.extra) : QString()))
      return label;
  }
  return QString();
}
