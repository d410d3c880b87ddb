/*
 * Paints the toolbar and window icons with QPainter onto 32 × 32 transparent pixmaps.
 * MainToolbarIcon picks one drawing by button number through draw. draw combines small shape
 * helpers (a ruled sheet, an arrow, a person, a taped box) with the shared colour constants, or
 * paints shapes of its own. A number without a case gives a fully transparent icon. MainWindowIcon
 * paints a rounded teal square with one character centred on it.
 */
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "core/ui/frmMain.h"

// Plain drawings for the toolbar, one per command, in a 32 × 32 grid.

namespace {

// Shared palette: kInk for outlines and kPaper for page fills, the others for arrows, bars and
// shapes.
const QColor kInk(40, 60, 90);
const QColor kTeal(0, 128, 128);
const QColor kPaper(252, 252, 246);
const QColor kWarm(214, 120, 40);
const QColor kGreen(60, 140, 60);
const QColor kRed(190, 50, 50);

void sheet(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setPen(QPen(kInk.lighter(180), 1));
  for (qreal y = r.top() + 6; y < r.bottom() - 3; y += 4)
    p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
  p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  // Unit direction of the shaft; max(1, length) keeps a zero-length arrow from dividing by zero.
  const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
  const QPointF n(-d.y(), d.x());
  QPolygonF head;
  // Head triangle: the tip is 3 px past `to`, and the base is 5 px back, reaching 5 px to each
  // side along the normal n.
  head << to + d * 3 << to - d * 5 + n * 5 << to - d * 5 - n * 5;
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(head);
}

// The head is a circle centred 4 px left of and 10 px above `at`; the body is a closed curve from
// 8 px left to 8 px right of it.
void person(QPainter& p, QPointF at, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(at + QPointF(-4, -10), 4.5, 4.5);
  QPainterPath body;
  body.moveTo(at + QPointF(-8, 8));
  body.cubicTo(at + QPointF(-8, -4), at + QPointF(8, -4), at + QPointF(8, 8));
  body.closeSubpath();
  p.drawPath(body);
}

void box(QPainter& p, const QRectF& r, const QColor& c) {
  p.setPen(QPen(c.darker(150), 1.5));
  p.setBrush(c);
  p.drawRect(r);
  // A line from the top centre down a third of the height, drawn in the darker outline colour.
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + r.height() / 3));
}

// Button numbers without a case (3, 8, 10, 15, 18 and any other) draw nothing and leave the icon
// transparent.
void draw(QPainter& p, int button) {
  switch (button) {
    case 1:  // customers
      person(p, {11, 18}, kTeal.lighter(130));
      person(p, {20, 21}, kTeal);
      break;
    case 2:  // products
      box(p, {5, 14, 13, 13}, QColor(220, 180, 110));
      box(p, {15, 6, 13, 13}, QColor(200, 160, 90));
      box(p, {17, 18, 11, 10}, QColor(230, 195, 130));
      break;
    case 4:  // purchase slip: goods coming in
      sheet(p, {10, 4, 18, 24});
      arrow(p, {2, 16}, {15, 16}, kGreen);
      break;
    case 5:  // sales slip: goods going out
      sheet(p, {4, 4, 18, 24});
      arrow(p, {16, 16}, {28, 16}, kRed);
      break;
    case 6: {  // production: a cog
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      for (int i = 0; i < 8; ++i) {
        // save/restore undoes each tooth's translate and rotate, so each of the eight 45° turns
        // starts from the same origin instead of adding up.
        p.save();
        p.translate(16, 16);
        p.rotate(i * 45);
        // Each tooth reaches from radius 8 to 14 about the centre, and the body circle of radius
        // 10 covers its inner end.
        p.drawRect(QRectF(-2.5, -14, 5, 6));
        p.restore();
      }
      p.drawEllipse(QPointF(16, 16), 10, 10);
      p.setBrush(kPaper);
      p.drawEllipse(QPointF(16, 16), 4, 4);
      break;
    }
    case 7:  // point of sale: a till
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(200, 210, 225));
      p.drawRect(QRectF(4, 14, 24, 13));
      p.setBrush(QColor(120, 200, 140));
      p.drawRect(QRectF(8, 5, 16, 7));
      p.setPen(QPen(kInk, 2));
      // x = 8, 13, 18, 23: four keys in each of the two rows.
      for (int x = 8; x <= 24; x += 5) {
        p.drawPoint(QPointF(x, 18));
        p.drawPoint(QPointF(x, 22));
      }
      break;
    case 9:  // expenses: coins
      p.setPen(QPen(QColor(150, 110, 20), 1.5));
      p.setBrush(QColor(240, 200, 60));
      p.drawEllipse(QRectF(4, 16, 16, 10));
      p.drawEllipse(QRectF(12, 10, 16, 10));
      p.drawEllipse(QRectF(8, 4, 16, 10));
      break;
    case 11:  // ledger: a bound book
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(60, 90, 150));
      p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(10, 8, 12, 6));
      break;
    case 12:  // stock: shelves
      p.setPen(QPen(kInk, 2));
      p.drawLine(4, 28, 28, 28);
      p.drawLine(4, 16, 28, 16);
      box(p, {6, 6, 8, 9}, QColor(220, 180, 110));
      box(p, {16, 8, 9, 7}, QColor(200, 160, 90));
      box(p, {8, 19, 10, 8}, QColor(230, 195, 130));
      break;
    case 13:  // daily summary
      sheet(p, {6, 3, 20, 26});
      p.setPen(QPen(kRed, 2));
      p.drawLine(10, 24, 22, 24);
      break;
    case 14:  // graph
      p.setPen(QPen(kInk, 1.5));
      p.drawLine(4, 28, 28, 28);
      p.drawLine(4, 28, 4, 4);
      p.setPen(Qt::NoPen);
      p.setBrush(kTeal);
      p.drawRect(QRectF(7, 18, 5, 10));
      p.setBrush(kWarm);
      p.drawRect(QRectF(14, 10, 5, 18));
      p.setBrush(kGreen);
      p.drawRect(QRectF(21, 14, 5, 14));
      break;
    case 16:  // schedule: a calendar leaf
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(kPaper);
      p.drawRect(QRectF(4, 6, 24, 22));
      p.setBrush(kRed);
      p.drawRect(QRectF(4, 6, 24, 6));
      p.setPen(QPen(kInk, 2));
      // Three rows (y 16, 20, 24) of five dots (x 8 to 24).
      for (int y = 16; y <= 24; y += 4)
        for (int x = 8; x <= 24; x += 4) p.drawPoint(QPointF(x, y));
      break;
    case 17:  // messages and fax: an envelope
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(250, 240, 200));
      p.drawRect(QRectF(3, 8, 26, 17));
      p.drawLine(QPointF(3, 8), QPointF(16, 18));
      p.drawLine(QPointF(29, 8), QPointF(16, 18));
      break;
    case 19: {  // exit: a door with an arrow
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(170, 120, 80));
      p.drawRect(QRectF(4, 3, 14, 26));
      p.setBrush(kPaper);
      p.drawEllipse(QPointF(15, 16), 1.5, 1.5);
      arrow(p, {17, 16}, {29, 16}, kRed);
      break;
    }
    default:
      break;
  }
}

}  // namespace

QIcon MainToolbarIcon(int button) {
  // A new QPixmap has undefined pixels, so it is filled transparent before painting.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, button);
  // Painting is ended before the pixmap is wrapped in the icon.
  p.end();
  return QIcon(pixmap);
}

QIcon MainWindowIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kTeal);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  p.setPen(QPen(Qt::white, 3));
  // The named font at 15 points; Qt substitutes another font when it is not installed.
  p.setFont(QFont(QStringLiteral("NanumGothic"), 15, QFont::Bold));
  p.drawText(QRectF(1, 1, 30, 30), Qt::AlignCenter, QStringLiteral("벨"));
  p.end();
  return QIcon(pixmap);
}
