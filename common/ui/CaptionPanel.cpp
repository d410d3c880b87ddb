/*
 * Paints a framed caption: the background colour, the frame that matches the bevel, then the text,
 * optionally raised with a light edge and a heavy shadow. Each setter stores its value and
 * repaints.
 */
#include "common/ui/CaptionPanel.h"

#include <QPainter>

const QColor CaptionPanel::kDesignColor = QColor(0, 128, 128);

CaptionPanel::CaptionPanel(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(caption), m_backColor(kDesignColor) {
  setBevel(BevelRaised);
}

void CaptionPanel::setCaption(const QString& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  // The size hint follows the text, so the layout is told as well.
  updateGeometry();
  update();
}

void CaptionPanel::setBackColor(const QColor& color) {
  m_backColor = color;
  update();
}

void CaptionPanel::setForeColor(const QColor& color) {
  m_foreColor = color;
  update();
}

void CaptionPanel::setAlignment(Qt::Alignment alignment) {
  m_alignment = alignment;
  update();
}

void CaptionPanel::setBevel(Bevel bevel) {
  m_bevel = bevel;
  switch (bevel) {
    case BevelNone:
      setFrameStyle(QFrame::NoFrame);
      break;
    case BevelRaised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case BevelInset:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  // Each bevel keeps a one-pixel line.
  setLineWidth(1);
  update();
}

void CaptionPanel::setFont3D(Font3D style) {
  m_font3D = style;
  update();
}

QSize CaptionPanel::sizeHint() const {
  const QSize text = QFontMetrics(font()).size(Qt::TextShowMnemonic, m_caption);
  // TextShowMnemonic keeps "&" out of the measure. With frameWidth 1, the margin is 2 + 8 = 10 px.
  const int margin = 2 * frameWidth() + 8;
  return {text.width() + margin, text.height() + margin};
}

QSize CaptionPanel::minimumSizeHint() const { return {2 * frameWidth(), 2 * frameWidth()}; }

void CaptionPanel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(rect(), m_backColor);
  Q_UNUSED(event);
  drawFrame(&p);

  // The caption is inset 3 px on each side inside the frame.
  const QRect area = contentsRect().adjusted(3, 0, -3, 0);
  const int flags = int(m_alignment) | Qt::TextShowMnemonic | Qt::TextWordWrap;
  p.setFont(font());
  if (m_font3D == Font3DRaisedHeavy) {
    // Light above-left and a heavy shadow below-right lift the letters.
    p.setPen(m_backColor.lighter(160));
    p.drawText(area.translated(-1, -1), flags, m_caption);
    // The shadow is drawn twice, at offsets 1 and 2, to make it heavy.
    p.setPen(m_backColor.darker(220));
    p.drawText(area.translated(1, 1), flags, m_caption);
    p.drawText(area.translated(2, 2), flags, m_caption);
  }
  // A disabled panel ignores foreColor and uses the palette's disabled text colour.
  p.setPen(isEnabled() ? m_foreColor : palette().color(QPalette::Disabled, QPalette::WindowText));
  p.drawText(area, flags, m_caption);
}
