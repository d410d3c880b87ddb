#include "reports/report_rows.h"

FilterChoice ReportFilter::choice(const QString& name) const { return choices.value(name); }

int ReportFilter::option(const QString& name) const { return options.value(name); }

bool ReportFilter::ticked(const QString& name) const { return option(name) != 0; }

QString SubtitleText(const Subtitle& subtitle, const ReportFilter& f) {
  if (subtitle.opening.isEmpty()) return QString();
  QString text =
      subtitle.opening + (subtitle.period ? subtitle.period(f)
                          : f.hasPeriod() ? f.startDate + QStringLiteral(" ~ ") + f.endDate
                                          : QStringLiteral("전체"));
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
