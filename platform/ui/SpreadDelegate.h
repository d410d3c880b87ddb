#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <vector>

namespace sheet {

class SpreadGrid;

// Draws the cells of a grid from its sheet: colours, fonts, number formats,
// check boxes, buttons and the window-drawn columns. Merged runs and the
// active cell's frame are drawn by the view on top.
class SpreadDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit SpreadDelegate(SpreadGrid* grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // One cell (row, col) into a rectangle; a merged run passes its first row
  // and the run's rectangle. `textRect` limits where the text goes.
  void paintCell(QPainter& painter, const QRect& rect, const QRect& textRect, int row, int col,
                 bool selectable) const;

 private:
  // A cell's text in one of the fonts below.
  struct TextKey {
    QString text;
    int font;
    friend bool operator==(const TextKey&, const TextKey&) = default;
    friend size_t qHash(const TextKey& key, size_t seed) {
      return qHashMulti(seed, key.text, key.font);
    }
  };
  // The grid's font at a cell's size and weight, made once for the grid's
  // font as it stands.
  int fontOf(double pointSize, bool bold) const;
  // The text laid out in that font. A screenful painted again after a
  // scroll or a new line shows mostly the texts it showed before; laying
  // them out again was most of a paint.
  struct LaidOut {
    QStaticText text;
    QSizeF size;
  };
  const LaidOut& laidOut(const QString& text, int font) const;
  const QPixmap& checkBox(bool on, int size, const QPaintDevice* device) const;
  void drawText(QPainter& p, const QRect& clip, const QRect& area, int flags, const QString& text,
                int font) const;

  SpreadGrid* m_grid;
  struct Font {
    double pointSize;
    bool bold;
    QFont font;
  };
  mutable QFont m_base;
  mutable std::vector<Font> m_fonts;
  mutable QHash<TextKey, LaidOut> m_texts;
  struct CheckPicture {
    bool on;
    int size;
    qreal ratio;
    const QStyle* style;
    QPixmap picture;
  };
  mutable std::vector<CheckPicture> m_checks;
};

}  // namespace sheet
