/*
 * Draws the catalogue's icons at run time. `painted` gives a painter to a drawing function and
 * paints onto a transparent 16×16 pixmap with antialiasing. `box` draws the finished and
 * semi-finished boxes. `ofType` turns a product type into a picture number, and `icon` chooses the
 * drawing by that number, so any number that is not the root, finished or semi-finished gets the
 * heap of pellets.
 */
#include "masters/products/ui/bom_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace BomPictures {

namespace {

// The side of every icon in pixels; the coordinates below are laid out for it.
constexpr int kSize = 16;

QIcon painted(const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  // Painting is ended before the pixmap is wrapped in the icon.
  p.end();
  return QIcon(pixmap);
}

// A box seen from the front and above: the finished goods brown and closed,
// the semi-finished ones lighter with the lid open.
void box(QPainter& p, const QColor& front, const QColor& top, bool open) {
  p.setPen(QPen(front.darker(170), 1));
  p.setBrush(front);
  // The .5 offsets put the 1-pixel outline on pixel centres, so antialiasing draws it sharp rather
  // than blurred over two pixels.
  p.drawRect(QRectF(2.5, 6.5, 11, 8));
  p.setBrush(top);
  QPainterPath lid;
  lid.moveTo(2.5, 6.5);
  lid.lineTo(5, 3.5);
  lid.lineTo(15.5, 3.5);
  lid.lineTo(13.5, 6.5);
  lid.closeSubpath();
  p.drawPath(lid);
  // An open box shows a flap raised from the lid's left corner; a closed one shows a darker seam
  // down the middle of its front.
  if (open) {
    QPainterPath flap;
    flap.moveTo(2.5, 6.5);
    flap.lineTo(0.5, 2.5);
    flap.lineTo(3.5, 1.5);
    flap.lineTo(5, 3.5);
    p.drawPath(flap);
  } else {
    p.setPen(QPen(front.darker(200), 1));
    p.drawLine(QPointF(8, 6.5), QPointF(8, 14.5));
  }
}

}  // namespace

int ofType(int ptype) {
  switch (ptype) {
    case 0:
      return kFinished;
    case 1:
      return kSemiFinished;
    // Type 0 is finished and 1 is semi-finished; every other value, negatives included, is raw
    // material.
    default:
      return kRawMaterial;
  }
}

QIcon icon(int picture) {
  switch (picture) {
    case kRoot:
      return painted([](QPainter& p) {
        // The top of the structure: a small hierarchy.
        p.setPen(QPen(QColor(30, 70, 150), 1.5));
        p.drawLine(QPointF(8, 5), QPointF(8, 9));
        p.drawLine(QPointF(3.5, 9), QPointF(12.5, 9));
        p.drawLine(QPointF(3.5, 9), QPointF(3.5, 11));
        p.drawLine(QPointF(12.5, 9), QPointF(12.5, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 180));
        p.drawRect(QRectF(5, 1, 6, 4.5));
        p.setBrush(QColor(90, 140, 220));
        p.drawRect(QRectF(1, 11, 5, 4));
        p.drawRect(QRectF(10, 11, 5, 4));
      });
    case kFinished:
      return painted(
          [](QPainter& p) { box(p, QColor(176, 112, 48), QColor(214, 158, 90), false); });
    case kSemiFinished:
      return painted([](QPainter& p) { box(p, QColor(70, 150, 90), QColor(130, 200, 140), true); });
    // Raw material and any unknown picture number draw the pellets.
    default:
      return painted([](QPainter& p) {
        // Material in a heap of pellets.
        p.setPen(QPen(QColor(90, 90, 100), 1));
        p.setBrush(QColor(160, 160, 175));
        // Six ellipses with radii 3 by 2.6, stacked three, two and one from the bottom up.
        for (const QPointF& c : {QPointF(4.5, 12), QPointF(11.5, 12), QPointF(8, 11.5),
                                 QPointF(6, 7.5), QPointF(10.5, 7.5), QPointF(8, 4)})
          p.drawEllipse(c, 3, 2.6);
      });
  }
}

QIcon printIcon() {
  return painted([](QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QPen(QColor(40, 90, 180), 1));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
  });
}

QIcon refreshIcon() {
  return painted([](QPainter& p) {
    p.setPen(QPen(QColor(30, 120, 60), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arcs are given in sixteenths of a degree: the arc runs from 60° over 290°, which leaves
    // the gap between 350° and 60° at the top right, where the arrowhead sits.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 120, 60));
    QPainterPath head;
    head.moveTo(9, 0.5);
    head.lineTo(14, 3);
    head.lineTo(9.5, 6.5);
    head.closeSubpath();
    p.drawPath(head);
  });
}

}  // namespace BomPictures
