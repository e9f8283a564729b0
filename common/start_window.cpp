/*
 * Measures a start-up window in twips and gives it its look. The width goes through the scale of
 * the screen the window is on, with 96 dpi assumed when there is no usable reading.
 */
#include "common/start_window.h"

#include "common/screen_probe.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quirell {

double TwipsPerPixel(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return TwipsPerPixel(dpi > 0 ? dpi : 96.0);
}

// Takes the wider of frame and screen: a 640-pixel frame on a 1920-pixel screen at 96 dpi gives
// 1920 * 15 = 28800.
double MaximisedWidthTwips(const QWidget& window) {
  int widthPixels = window.frameGeometry().width();
  if (const QScreen* screen = window.screen())
    widthPixels = std::max(widthPixels, screen->availableGeometry().width());
  return widthPixels * TwipsPerPixel(window);
}

void StyleStartWindow(QWidget& window) {
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 255));
  window.setPalette(palette);
  window.setWindowState(Qt::WindowMaximized);
}

} // namespace quirell
