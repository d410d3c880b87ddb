#include "platform/ui/SpreadDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

#include "platform/ui/SpreadGrid.h"

namespace sheet {

namespace {

bool dark(Rgb c) { return red(c) * 299 + green(c) * 587 + blue(c) * 114 < 128'000; }

}  // namespace

SpreadDelegate::SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  paintCell(*painter, option.rect, option.rect, index.row() + 1, index.column() + 1, true);
}

void SpreadDelegate::paintCell(QPainter& p, const QRect& rect, const QRect& textRect, int row,
                               int col, bool selectable) const {
  const Sheet& s = m_grid->sheet();
  const CellStyle st = s.style(row, col);
  Rgb back = s.shownBackColor(row, st);
  std::optional<Rgb> fore = st.fore;
  if (selectable && m_grid->isSelected(row, col)) {
    back = s.look().selectionBack;
    if (dark(back)) fore = rgb(255, 255, 255);
  }
  if (const auto h = m_grid->highlight(); h && h->row == row && h->col == col) {
    back = h->back;
    fore = h->fore;
  }
  p.fillRect(rect, toQColor(back));

  if (st.kind == CellKind::Custom) {
    if (const auto* painter = m_grid->columnPainter(col)) {
      p.save();
      p.setClipRect(rect);
      (*painter)(p, rect, row);
      p.restore();
      return;
    }
  }
  QStyle* style = m_grid->style();
  if (st.kind == CellKind::Check) {
    QStyleOptionButton box;
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth);
    box.rect = QRect(0, 0, size, size);
    box.rect.moveCenter(rect.center());
    box.state =
        QStyle::State_Enabled | (s.isChecked(row, col) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, m_grid);
    return;
  }

  QFont font = m_grid->font();
  font.setPointSizeF(st.fontSize > 0 ? st.fontSize : s.look().fontSize);
  font.setBold(st.bold);
  if (st.kind == CellKind::Button) {
    QStyleOptionButton button;
    button.rect = rect.adjusted(1, 1, -1, -1);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.text = s.text(row, col);
    button.fontMetrics = QFontMetrics(font);
    p.save();
    p.setFont(font);
    style->drawControl(QStyle::CE_PushButton, &button, &p, m_grid);
    p.restore();
    return;
  }

  QString text = s.displayText(row, col, st);
  if (text.isEmpty()) return;
  text.remove(QLatin1Char('\r'));
  Qt::Alignment h = st.hAlign;
  if (!h)
    h = st.kind == CellKind::Number || st.kind == CellKind::Percent ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
  p.save();
  p.setFont(font);
  p.setPen(fore ? toQColor(*fore) : QColor(Qt::black));
  p.setClipRect(rect);
  p.drawText(textRect.adjusted(3, 0, -3, 0), int(h | st.vAlign), text);
  p.restore();
}

}  // namespace sheet
