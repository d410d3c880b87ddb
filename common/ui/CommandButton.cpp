#include "common/ui/CommandButton.h"

#include "common/ui/forms.h"

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

CommandButton::CommandButton(const QString& name, const QString& caption, QWidget* parent, int left,
                             int top, int width, int height)
    : CommandButton(parent) {
  setObjectName(name);
  setText(caption);
  setGeometry(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

void CommandButton::setForeColor(const QColor& color) {
  m_foreColor = color;
  QPalette p = palette();
  p.setColor(QPalette::ButtonText, color);
  setPalette(p);
}
