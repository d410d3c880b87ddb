#pragma once

#include <QLabel>

// A small notice that shows near the bottom of the active window, asks
// nothing and closes by itself.
class FloatNotice : public QLabel {
  Q_OBJECT
 public:
  static FloatNotice* show(const QString& text, int displayMs, QWidget* anchor = nullptr);

 private:
  FloatNotice(const QString& text, QWidget* anchor);
};
