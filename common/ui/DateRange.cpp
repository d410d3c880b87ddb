/*
 * Pairs a start and an end DateField around a centred "~" label and re-emits either field's Change
 * as its own. A new range starts on the current month. The presets build both dates from
 * Seam().today() and set them through setPeriod.
 */
#include "common/ui/DateRange.h"

#include <QLabel>

#include "platform/interaction.h"

DateRange::DateRange(QWidget* parent)
    : QWidget(parent),
      m_start(new DateField(QStringLiteral("hdStart"), this)),
      m_tilde(new QLabel(QStringLiteral("~"), this)),
      m_end(new DateField(QStringLiteral("hdEnd"), this)) {
  m_tilde->setAlignment(Qt::AlignCenter);
  // Focusing the range puts the cursor in the start date.
  setFocusProxy(m_start);
  setFocusPolicy(Qt::StrongFocus);
  connect(m_start, &DateField::Change, this, &DateRange::Change);
  // setPeriod can therefore emit Change twice, once per field that actually changes.
  connect(m_end, &DateField::Change, this, &DateRange::Change);
  setMinimumHeight(m_start->minimumHeight());
  applyPreset();
}

DateRange::DateRange(const QString& name, QWidget* parent) : DateRange(parent) {
  setObjectName(name);
}

void DateRange::setPeriod(const QDate& start, const QDate& end) {
  m_start->setDate(start);
  m_end->setDate(end);
}

void DateRange::applyPreset(Preset preset) {
  const QDate today = Seam().today();
  switch (preset) {
    case PresetCurrentMonth: {
      const QDate first(today.year(), today.month(), 1);
      // The last day is the first of next month less one day: 2024-02-10 gives 2024-02-01 to
      // 2024-02-29.
      setPeriod(first, first.addMonths(1).addDays(-1));
      break;
    }
    case PresetToday:
      setPeriod(today, today);
      break;
    case PresetMonthToDate:
      setPeriod(QDate(today.year(), today.month(), 1), today);
      break;
    case PresetCurrentYear:
      setPeriod(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
      break;
    case PresetYearToDate:
      setPeriod(QDate(today.year(), 1, 1), today);
      break;
  }
}

void DateRange::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void DateRange::layoutChildren() {
  // The tilde gets the width of " ~ " plus 2 px, and the fields split the rest. The end field is
  // aligned to the right edge, so an odd pixel shows as a gap: width 200 and tilde 21 give fields
  // 89 px wide, the tilde at 89–110 and the end field from 111.
  const int tildeWidth = fontMetrics().horizontalAdvance(QStringLiteral(" ~ ")) + 2;
  const int fieldWidth = qMax(0, (width() - tildeWidth) / 2);
  m_start->setGeometry(0, 0, fieldWidth, height());
  m_tilde->setGeometry(fieldWidth, 0, tildeWidth, height());
  m_end->setGeometry(width() - fieldWidth, 0, fieldWidth, height());
}
