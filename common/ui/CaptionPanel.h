#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// The flat caption panel that stands left of an input field or spans a
// window as its title strip. It paints its caption itself so that "&&" shows
// one ampersand and a single "&" marks an access key, as captions always did.
// A panel left in the design colour (kDesignColor) is a caption that
// SetFormLook themes.
class CaptionPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
  Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)

 public:
  enum Bevel { BevelNone, BevelRaised, BevelInset };
  // How the caption's letters are drawn: flat, or raised with a heavy shadow
  // (the title strips).
  enum Font3D { Font3DNone = 0, Font3DRaisedHeavy = 2 };

  // RGB(0, 128, 128), colour value 0x808000 in the window designs.
  static const QColor kDesignColor;

  explicit CaptionPanel(const QString& caption = QString(), QWidget* parent = nullptr);

  QString caption() const { return m_caption; }
  void setCaption(const QString& caption);
  QColor backColor() const { return m_backColor; }
  void setBackColor(const QColor& color);
  QColor foreColor() const { return m_foreColor; }
  void setForeColor(const QColor& color);
  Qt::Alignment alignment() const { return m_alignment; }
  void setAlignment(Qt::Alignment alignment);
  Bevel bevel() const { return m_bevel; }
  void setBevel(Bevel bevel);
  Font3D font3D() const { return m_font3D; }
  void setFont3D(Font3D style);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_caption;
  QColor m_backColor;
  QColor m_foreColor{Qt::black};
  Qt::Alignment m_alignment = Qt::AlignCenter;
  Bevel m_bevel = BevelRaised;
  Font3D m_font3D = Font3DNone;
};
