#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"

class QHBoxLayout;
class QWidget;
class TickList;

// The height of a strip's fields (a period, a find box, a text box): 300
// twips and their frame.
int StripFieldHeight();

// Places the controls of a window's strip in reading order, the strip's gap
// (45 twips) between them:
//
//   StripBuilder top(pnlTop(), StripBuilder::Condition);
//   top.field(QStringLiteral("기간:"), m_hmDate).gap().add(m_chkRePrn).stretch().ticks(*m_ticks);
//   top.commands().stretch().buttons(this, {{"btnQuery", "조회 F5", &Form::Refresh_Sheet}});
//   top.place();
//
// A Condition strip is the search panel of a list window: "검색조건" beside
// its filters over its commands (LayOutConditionPanel), placed by place().
// An Across strip is one row across the strip, its margin at both ends
// (StripRow).
class StripBuilder {
 public:
  enum Shape { Condition, Across };

  StripBuilder(QWidget* strip, Shape shape);

  // The field after its caption, right-aligned against it.
  StripBuilder& field(const QString& caption, QWidget* field, int stretch = 0);
  // Filters as AddStripFields lays them out: a gap before each caption.
  StripBuilder& fields(const QList<StripField>& fields);
  StripBuilder& caption(const QString& caption);
  StripBuilder& add(QWidget* control, int stretch = 0);
  StripBuilder& gap(int gaps = 1);
  StripBuilder& stretch();
  // "전체선택", `gaps` gaps, then "선택수:" and the count.
  StripBuilder& ticks(const TickList& ticks, int gaps = 1);
  template <typename Form>
  StripBuilder& buttons(Form* form, std::initializer_list<StripCommand<Form>> commands) {
    AddStripButtons(m_row, m_strip, form, commands);
    return *this;
  }
  // On to the row of commands under the filters (Condition only).
  StripBuilder& commands();
  // The row being filled, for what the builder does not know.
  QHBoxLayout* row() const { return m_row; }
  // Lays the panel out; nothing left to do for an Across strip.
  void place();

 private:
  QWidget* m_strip;
  Shape m_shape;
  int m_gap;  // pixels
  QHBoxLayout* m_filters;
  QHBoxLayout* m_commands = nullptr;
  QHBoxLayout* m_row;
};
