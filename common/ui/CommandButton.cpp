#include "common/ui/CommandButton.h"

#include "common/ui/forms.h"

QString CloseCaption() { return QStringLiteral("닫기 &C   "); }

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
  // A disabled button keeps the grey caption of every disabled button: a red
  // "삭제 F4" the user may not press must not look pressable.
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::ButtonText, color);
  p.setColor(QPalette::Inactive, QPalette::ButtonText, color);
  setPalette(p);
}

CommandButton* StripButton(const QString& name, const QString& caption, QWidget* parent,
                           int width) {
  constexpr int kHeight = 375;  // twips
  auto* button = new CommandButton(name, caption, parent, 0, 0, width, kHeight);
  button->setFixedSize(TwipsToPx(width), TwipsToPx(kHeight));
  return button;
}
