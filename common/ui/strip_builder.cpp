/*
 * Lays a window's strip out left to right: each call appends to m_row, which starts as the filter
 * row and becomes a new commands row after commands(). An Across row is already placed by StripRow
 * in the constructor. A Condition strip's two rows are handed to LayOutConditionPanel by place().
 */
#include "common/ui/strip_builder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include "common/ui/TickList.h"
#include "common/ui/forms.h"

namespace {

constexpr int kStripGapTwips = 45;
constexpr int kStripFieldTwips = 300;

}  // namespace

// The 300-twip field converted to pixels, plus 2 pixels for the frame.
int StripFieldHeight() { return TwipsToPx(kStripFieldTwips) + 2; }

StripBuilder::StripBuilder(QWidget* strip, Shape shape)
    : m_strip(strip),
      m_shape(shape),
      m_gap(TwipsToPx(kStripGapTwips)),
      m_filters(shape == Across ? StripRow(strip, kStripGapTwips) : new QHBoxLayout),
      m_row(m_filters) {
  m_filters->setSpacing(m_gap);
}

StripBuilder& StripBuilder::field(const QString& caption, QWidget* field, int stretch) {
  m_row->addWidget(FieldCaption(caption, m_strip));
  m_row->addWidget(field, stretch);
  return *this;
}

StripBuilder& StripBuilder::fields(const QList<StripField>& fields) {
  AddStripFields(m_row, m_strip, fields);
  return *this;
}

StripBuilder& StripBuilder::caption(const QString& caption) {
  m_row->addWidget(FieldCaption(caption, m_strip));
  return *this;
}

StripBuilder& StripBuilder::add(QWidget* control, int stretch) {
  m_row->addWidget(control, stretch);
  return *this;
}

// Each gap is m_gap pixels, so gap(0) adds no space.
StripBuilder& StripBuilder::gap(int gaps) {
  m_row->addSpacing(gaps * m_gap);
  return *this;
}

StripBuilder& StripBuilder::stretch() {
  m_row->addStretch(1);
  return *this;
}

StripBuilder& StripBuilder::ticks(const TickList& ticks, int gaps) {
  m_row->addWidget(ticks.allBox());
  gap(gaps);
  m_row->addWidget(ticks.countCaption());
  m_row->addWidget(ticks.countLabel());
  return *this;
}

StripBuilder& StripBuilder::commands() {
  m_commands = new QHBoxLayout;
  m_commands->setSpacing(m_gap);
  m_row = m_commands;
  return *this;
}

void StripBuilder::place() {
  if (m_shape != Condition) return;
  // A Condition strip without commands still gets an empty commands row before both rows are laid
  // out.
  if (!m_commands) commands();
  LayOutConditionPanel(m_strip, m_filters, m_commands);
}
