/*
 * Shows a short text in a frameless, always-on-top tooltip window that does not take focus, and
 * closes it after a delay. show() builds the label, places it near the lower edge of a window or
 * the screen, shows it and arms the close timer. WA_DeleteOnClose makes that close also free the
 * notice.
 */
#include "platform/ui/float_notice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

FloatNotice::FloatNotice(const QString& text, QWidget* anchor)
    : QLabel(text, anchor, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FloatNotice"));
  // The timer's close() deletes the notice, so the pointer returned by show() is no longer usable
  // once the delay has run out.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAlignment(Qt::AlignCenter);
  setStyleSheet(
      QStringLiteral("QLabel { background: palette(button); color: palette(button-text);"
                     " border: 1px solid palette(mid); padding: 14px 28px; font-size: 11pt; }"));
  // Sizes the label to its padded text now, so show() can use width() and height() to place it
  // before it is shown.
  adjustSize();
}

FloatNotice* FloatNotice::show(const QString& text, int displayMs, QWidget* anchor) {
  if (!anchor) anchor = QApplication::activeWindow();
  // The notice has no parent: the anchor only supplies the area it is placed in.
  auto* notice = new FloatNotice(text, nullptr);
  QRect area = anchor ? anchor->frameGeometry()
                      : (QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600));
  // Centred across the area, with its bottom a sixth of the area's height above the area's bottom.
  // For a 1000×600 frame at (0,0) and a 200×50 notice: x = 499 − 100 = 399, y = 599 − 50 − 100 =
  // 449.
  notice->move(area.center().x() - notice->width() / 2,
               area.bottom() - notice->height() - area.height() / 6);
  // The static show() hides QWidget::show, so the base is named to actually show the window.
  notice->QLabel::show();
  // The callers pass half a second; a notice that vanishes before it is read
  // tells nothing, so it stays at least one and a half.
  QTimer::singleShot(std::max(displayMs, 1500), notice, &QWidget::close);
  return notice;
}
