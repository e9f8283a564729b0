/*
 * Turns a requested heat into the scroll bar's reversed position.
 */
#include "simulation/window/temperature_bar.h"

#include <algorithm>
#include <cmath>

namespace trevalo {

TemperatureBar::TemperatureBar(std::function<QString()> words, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent), words_(std::move(words)) {
  quirell::InstallAccessibility();
}

void TemperatureBar::setValue(double heat) {
  if (!isEnabled() || !std::isfinite(heat)) return;
  // With a range of 1 to 300, heat 300 gives 1; heat 500 gives -199, clamped to 1.
  const int v = int(std::lround(maximum() + minimum() - heat));
  QScrollBar::setValue(std::clamp(v, QScrollBar::minimum(), QScrollBar::maximum()));
}

} // namespace trevalo
