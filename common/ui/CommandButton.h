#pragma once

#include <QColor>
#include <QPushButton>

// The push buttons of the windows: a caption with its access key, in the
// designed place and size, and where the design asks for it a text colour
// of its own (the red delete buttons), grey like any other while disabled. Buttons never take Enter
// as a default button by themselves: the windows decide what Enter does.
// The caption of every window's close button, "닫기 &C   ".
QString CloseCaption();

class CommandButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)

 public:
  explicit CommandButton(QWidget* parent = nullptr);
  // A button named `name` with `caption` at the designed place, in twips.
  CommandButton(const QString& name, const QString& caption, QWidget* parent, int left, int top,
                int width = 1125, int height = 375);

  QColor foreColor() const { return m_foreColor; }
  void setForeColor(const QColor& color);

 private:
  QColor m_foreColor;
};
