#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

// The up-down buttons beside a number box (the year of the calendar, the
// hour and minute of a schedule): a press steps the number in the box
// beside it, which the window does on `up` and `down`.
class UpDownButtons : public QWidget {
  Q_OBJECT
 public:
  UpDownButtons(const QString& name, QWidget* parent);

  QToolButton* upButton() const { return m_up; }
  QToolButton* downButton() const { return m_down; }

 signals:
  void up();
  void down();

 private:
  QToolButton* m_up;
  QToolButton* m_down;
};
