/*
 * Builds a zero-margin column of two arrow buttons and only forwards their clicks as the up and
 * down signals. The stepping of the number is left to whatever the window connects to those
 * signals.
 */
#include "tools/ui/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownButtons::UpDownButtons(const QString& name, QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (QToolButton* button : {m_up, m_down}) {
    // A held button steps on, as the design's up-down control did.
    button->setAutoRepeat(true);
    // Pressing a button then leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // The fixed 16-pixel width and the expanding height let the pair share the whole height the
    // layout gives the widget.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    column->addWidget(button);
  }
  m_up->setObjectName(QStringLiteral("btnUp"));
  m_up->setArrowType(Qt::UpArrow);
  m_down->setObjectName(QStringLiteral("btnDown"));
  m_down->setArrowType(Qt::DownArrow);
  connect(m_up, &QToolButton::clicked, this, &UpDownButtons::up);
  connect(m_down, &QToolButton::clicked, this, &UpDownButtons::down);
}
