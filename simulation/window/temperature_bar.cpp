/*
 * Joins two scales on one scroll bar: the widget's own value, and a heat that runs the opposite
 * way for assistive tools. It also frames the bar while it has the focus, repainting on each focus
 * change.
 */
#include "simulation/window/temperature_bar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace trevalo {

TemperatureBar::TemperatureBar(std::function<QString()> words, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent), words_(std::move(words)) {
  quirell::InstallAccessibility();
}

void TemperatureBar::setValue(double heat) {
  if (!isEnabled() || !std::isfinite(heat)) return;
  // With a range of 1 to 300, a heat of 300 gives 1 and a heat of 1 gives 300.
  const int v = int(std::lround(maximum() + minimum() - heat));
  QScrollBar::setValue(std::clamp(v, QScrollBar::minimum(), QScrollBar::maximum()));
}

void TemperatureBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Highlight), 2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Inset by half the pen's width, so the whole stroke stays inside the widget.
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void TemperatureBar::focusInEvent(QFocusEvent* event) {
  QScrollBar::focusInEvent(event);
  update();
}

void TemperatureBar::focusOutEvent(QFocusEvent* event) {
  QScrollBar::focusOutEvent(event);
  update();
}

} // namespace trevalo
