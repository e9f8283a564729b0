/*
 * Builds a line with the places of the menu's parts every 250 ms and prints it to standard error
 * only when it differs from the last one printed.
 */
#include "launcher/window/geometry_probe.h"

#include "launcher/window/box_view.h"
#include "launcher/window/quirell_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace launcher {

// An empty value counts as unset, while any other, even 0, turns the probe on.
bool GeometryProbe::Wanted() { return !qEnvironmentVariableIsEmpty("QUIRELL_GEOMETRY"); }

GeometryProbe::GeometryProbe(const Quirell& menu) : menu_(menu) {
  std::fprintf(stderr, "quirell: desktop-file %s\n",
               QGuiApplication::desktopFileName().toUtf8().constData());
  std::fflush(stderr);
  connect(&timer_, &QTimer::timeout, this, &GeometryProbe::Report);
  timer_.start(250);
}

void GeometryProbe::Report() {
  QByteArray line = "quirell:";
  const struct {
    const char* name;
    const QWidget* widget;
  } parts[] = {{"client", menu_.centralWidget()},
               {"title", menu_.subtitle()},
               {"box", menu_.caja()},
               {"end", menu_.endLabel()},
               {"about", menu_.aboutPanel()},
               {"about-close", menu_.aboutClose()},
               {"recommendations", menu_.recommendationsPanel()},
               {"recommendations-close", menu_.recommendationsClose()}};
  for (const auto& [name, widget] : parts) {
    // Global coordinates, hidden panels included: a 40 by 30 end label at 5, 7 gives "end
    // 40x30+5+7".
    const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    line += ' ' + QByteArray(name) + ' ' + QByteArray::number(r.width()) + 'x' +
            QByteArray::number(r.height()) + '+' + QByteArray::number(r.x()) + '+' +
            QByteArray::number(r.y());
  }
  // While the menu is hidden last_ stays as it was, so the line is still printed once the window
  // shows.
  if (line == last_ || !menu_.isVisible()) return;
  last_ = line;
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
}

} // namespace launcher
