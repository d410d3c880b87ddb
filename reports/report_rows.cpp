/*
 * Reads a ReportFilter's controls, falling back to defaults, and composes the printed subtitle. It
 * also appends the customer, place and chosen-code conditions that report queries share. Each
 * condition's value is pushed to params right after its placeholder, so the values stay in
 * placeholder order.
 */
#include "reports/report_rows.h"

#include "core/session.h"

FilterChoice ReportFilter::choice(const QString& name) const { return choices.value(name); }

int ReportFilter::option(const QString& name) const { return options.value(name); }

bool ReportFilter::ticked(const QString& name) const { return option(name) != 0; }

QString SubtitleText(const Subtitle& subtitle, const ReportFilter& f) {
  if (subtitle.opening.isEmpty()) return QString();
  // The period part comes from the report's own function, else from both dates, else from the
  // whole-history word when no start date is set.
  QString text =
      subtitle.opening + (subtitle.period ? subtitle.period(f)
                          : f.hasPeriod() ? f.startDate + QStringLiteral(" ~ ") + f.endDate
                                          : QStringLiteral("전체"));
  // Each piece prints only its first choice with text. When no customer is chosen but a staff user
  // is, ", 담당자: " and that user's text follow.
  for (const SubtitlePiece& piece : subtitle.pieces) {
    for (const auto& [lead, source] : piece.choices) {
      const QString value = source ? source(f) : QString();
      if (value.isEmpty()) continue;
      text += lead + value;
      break;
    }
  }
  return text + QStringLiteral(" )");
}

FilterText ChoiceText(const QString& name) {
  return [name](const ReportFilter& f) { return f.choice(name).text; };
}

void AppendCustomerOrPlace(QString& sql, QVariantList& params, const ReportFilter& filter,
                           const QString& box, const QString& customerColumn,
                           const QString& placeColumn) {
  const QString customer = filter.choice(box).code;
  if (!customer.isEmpty()) {
    sql += QStringLiteral(" AND %1 = ?").arg(customerColumn);
    params << customer;
  } else {
    // With no customer chosen, the session's place bounds the rows through the place column.
    sql += QStringLiteral(" AND %1 = ?").arg(placeColumn);
    params << int(g_iOCode);
  }
}

void AppendChosen(QString& sql, QVariantList& params, const ReportFilter& filter,
                  const QString& name, const QString& column) {
  const QString code = filter.choice(name).code;
  if (code.isEmpty()) return;
  sql += QStringLiteral(" AND %1 = ?").arg(column);
  params << code;
}
