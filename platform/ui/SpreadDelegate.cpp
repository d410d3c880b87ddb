/*
 * Paints spreadsheet cells for a SpreadGrid, taking each cell's style, text and state from the
 * grid's sheet. paint turns the model's zero-based index into the sheet's one-based row and column
 * and passes it to paintCell. paintCell fills the background, then draws one of: a column's own
 * painter for a Custom cell, a cached check-box picture, a styled push button, or the display
 * text. Three mutable caches keep repeated paints cheap: fonts derived from the grid font,
 * laid-out static texts keyed by text and font index, and check-box pixmaps. A change of the grid
 * font empties the font and text caches together, since text keys hold font indexes.
 */
#include "platform/ui/SpreadDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/ui/SpreadGrid.h"

namespace sheet {

namespace {

// Weighted brightness on a 0–255 scale times 1000, dark below half: white gives 255 000 and is
// light, while navy (0, 0, 128) gives 14 592 and is dark.
bool dark(Rgb c) { return red(c) * 299 + green(c) * 587 + blue(c) * 114 < 128'000; }

}  // namespace

SpreadDelegate::SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  // The sheet counts rows and columns from 1, the model from 0.
  paintCell(*painter, option.rect, option.rect, index.row() + 1, index.column() + 1, true);
}

void SpreadDelegate::paintCell(QPainter& p, const QRect& rect, const QRect& textRect, int row,
                               int col, bool selectable) const {
  const Sheet& s = m_grid->sheet();
  const CellStyle st = s.style(row, col);
  Rgb back = s.shownBackColor(row, st);
  std::optional<Rgb> fore = st.fore;
  // A selection colour replaces the cell's background; white text is used only when that colour is
  // dark, and otherwise the cell's own text colour is kept.
  if (selectable && m_grid->isSelected(row, col)) {
    back = s.look().selectionBack;
    if (dark(back)) fore = rgb(255, 255, 255);
  }
  // Applied after the selection, so a highlighted cell shows its highlight colours even while it
  // is selected.
  if (const auto h = m_grid->highlight(); h && h->row == row && h->col == col) {
    back = h->back;
    fore = h->fore;
  }
  p.fillRect(rect, toQColor(back));

  // A Custom cell whose column has no painter falls through to the cases below and is drawn as
  // text.
  if (st.kind == CellKind::Custom) {
    if (const auto* painter = m_grid->columnPainter(col)) {
      // Saving and clipping keep the column painter inside the cell and stop its painter changes
      // from reaching later cells.
      p.save();
      p.setClipRect(rect);
      (*painter)(p, rect, row);
      p.restore();
      return;
    }
  }
  QStyle* style = m_grid->style();
  if (st.kind == CellKind::Check) {
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth);
    QRect box(0, 0, size, size);
    box.moveCenter(rect.center());
    // The box is centred in the cell at the style's indicator size, copied from a cached pixmap.
    p.drawPixmap(box.topLeft(), checkBox(s.isChecked(row, col), size, p.device()));
    return;
  }

  if (st.kind == CellKind::Button) {
    QFont font = m_grid->font();
    // A font size of 0 or less means the sheet's default size.
    font.setPointSizeF(st.fontSize > 0 ? st.fontSize : s.look().fontSize);
    font.setBold(st.bold);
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
  // Without an alignment of their own, numbers and percents go right and everything else goes
  // left.
  if (!h)
    h = st.kind == CellKind::Number || st.kind == CellKind::Percent ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
  // Called before m_fonts is indexed below, because fontOf may rebuild m_fonts.
  const int f = fontOf(st.fontSize > 0 ? st.fontSize : s.look().fontSize, st.bold);
  const QColor color = fore ? toQColor(*fore) : QColor(Qt::black);
  // The painter's font and pen are changed only for a cell that needs
  // others, and given back after it, as a saved state would give them.
  const QFont painterFont = p.font();
  const QPen painterPen = p.pen();
  // setPen(color) makes a solid one-pixel pen of that colour, so any other pen, even one with the
  // same colour, must be replaced.
  const bool otherFont = painterFont != m_fonts[size_t(f)].font;
  const bool otherPen = painterPen.color() != color || painterPen.style() != Qt::SolidLine ||
                        painterPen.widthF() != 1 || painterPen.brush().style() != Qt::SolidPattern;
  if (otherFont) p.setFont(m_fonts[size_t(f)].font);
  if (otherPen) p.setPen(color);
  // Text is inset 3 pixels on each side but clipped only at the full cell rectangle.
  drawText(p, rect, textRect.adjusted(3, 0, -3, 0), int(h | st.vAlign), text, f);
  if (otherFont) p.setFont(painterFont);
  if (otherPen) p.setPen(painterPen);
}

// The style draws a check box with gradients and curves, as costly as a
// row of texts; the two boxes are drawn once and copied.
const QPixmap& SpreadDelegate::checkBox(bool on, int size, const QPaintDevice* device) const {
  // The device pixel ratio is part of the key, so each screen density gets its own sharp picture.
  const qreal ratio = device ? device->devicePixelRatioF() : 1;
  QStyle* style = m_grid->style();
  for (const CheckPicture& c : m_checks)
    if (c.on == on && c.size == size && c.ratio == ratio && c.style == style) return c.picture;
  // At 8 pictures the whole cache is dropped, not one entry. The returned reference is used at
  // once, because a later call may clear or grow m_checks.
  if (m_checks.size() >= 8) m_checks.clear();
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QStyleOptionButton box;
  box.rect = QRect(0, 0, size, size);
  box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  QPainter painter(&picture);
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, m_grid);
  painter.end();
  m_checks.push_back({on, size, ratio, style, picture});
  return m_checks.back().picture;
}

int SpreadDelegate::fontOf(double pointSize, bool bold) const {
  // A changed grid font makes every derived font stale; m_texts goes too, because its keys hold
  // indexes into m_fonts.
  if (m_base != m_grid->font() || m_fonts.empty()) {
    m_base = m_grid->font();
    m_fonts.clear();
    m_texts.clear();
  }
  // A linear search with exact comparison of the point size: the list holds one entry per size and
  // weight in use.
  for (size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i].pointSize == pointSize && m_fonts[i].bold == bold) return int(i);
  QFont font = m_base;
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  m_fonts.push_back({pointSize, bold, font});
  return int(m_fonts.size() - 1);
}

const SpreadDelegate::LaidOut& SpreadDelegate::laidOut(const QString& text, int font) const {
  // Kept for the texts of a few long lists; then started again.
  constexpr qsizetype kKeptTexts = 50'000;
  TextKey key{text, font};
  auto it = m_texts.find(key);
  if (it != m_texts.end()) return *it;
  // Reaching the limit empties the whole cache rather than evicting single entries.
  if (m_texts.size() >= kKeptTexts) m_texts.clear();
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  // Laid out once with the identity transform and the cell font, so drawStaticText can reuse the
  // layout on every later paint.
  laid.prepare(QTransform(), m_fonts[size_t(font)].font);
  return *m_texts.insert(std::move(key), {laid, laid.size()});
}

// One line placed as QPainter::drawText places it in `area`, cut at `clip`.
// A text that breaks lines or holds tabs takes drawText's own way.
void SpreadDelegate::drawText(QPainter& p, const QRect& clip, const QRect& area, int flags,
                              const QString& text, int font) const {
  // Any control character (tab, newline and the like) or a Unicode line or paragraph separator
  // sends the text to QPainter::drawText.
  const bool oneLine = std::none_of(text.begin(), text.end(), [](QChar c) {
    return c < QLatin1Char(' ') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
  });
  if (!oneLine) {
    p.save();
    p.setClipRect(clip);
    p.drawText(area, flags, text);
    p.restore();
    return;
  }
  const LaidOut& laid = laidOut(text, font);
  const QSizeF size = laid.size;
  QPointF at(area.x(), area.y());
  // Example: an area 100 wide and a text 40 wide put the text at x + 60 when right-aligned and x +
  // 30 when centred. A text wider than the area gets a negative offset and is cut by the clip.
  if (flags & Qt::AlignRight)
    at.rx() += area.width() - size.width();
  else if (flags & Qt::AlignHCenter)
    at.rx() += (area.width() - size.width()) / 2;
  if (flags & Qt::AlignBottom)
    at.ry() += area.height() - size.height();
  else if (flags & Qt::AlignVCenter)
    at.ry() += (area.height() - size.height()) / 2;
  // A text that fits inside the clip is drawn without saving the painter or clipping, which is the
  // common and cheaper case.
  if (QRectF(clip).contains(QRectF(at, size))) {
    p.drawStaticText(at, laid.text);
    return;
  }
  p.save();
  p.setClipRect(clip);
  p.drawStaticText(at, laid.text);
  p.restore();
}

}  // namespace sheet
