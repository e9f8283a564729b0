#include "simulation/window/rate_probe.h"

#include "simulation/window/caja_view.h"
#include "simulation/window/main_window.h"

#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace trevalo {

bool RateProbe::Wanted() { return !qEnvironmentVariableIsEmpty("TREVALO_RATES"); }

RateProbe::RateProbe(MainWindow& window) : window_(window) {
  window_.animationTimer().setTickObserver([this](double now) { ticks_.Record(now); });
  window_.caja()->setPaintObserver([this](double now) {
    const QScreen* display = window_.caja()->screen();
    const double frame = FramePeriodMs(display ? display->refreshRate() : 0.0);
    if (lastPaint_ >= 0 && now - lastPaint_ < frame) ++doubles_;
    lastPaint_ = now;
    paints_.Record(now);
  });
  connect(&report_, &QTimer::timeout, this, &RateProbe::Report);
  report_.start(1000);
  input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
  connect(input_, &QSocketNotifier::activated, this, &RateProbe::ReadInput);
}

RateProbe::~RateProbe() {
  window_.animationTimer().setTickObserver({});
  window_.caja()->setPaintObserver({});
}

void RateProbe::Report() {
  const Simulation& s = window_.model();
  const QScreen* display = window_.caja()->screen();
  std::fprintf(stderr,
               "rates: ticks %.2f paints %.2f doubles %d interval %d value %d state %c "
               "refresh %.1f\n",
               ticks_.TakeRate(), paints_.TakeRate(), doubles_, int(s.tmrRellotge.Interval),
               int(s.VScrollTemp.Value), Letter(s.StateLetter),
               display ? display->refreshRate() : 0.0);
  std::fflush(stderr);
  doubles_ = 0;
}

void RateProbe::ReadInput() {
  char buffer[256];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) {
    input_->setEnabled(false); // closed: nothing more will come
    return;
  }
  pending_.append(buffer, int(n));
  for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
    const QList<QByteArray> words = pending_.left(end).trimmed().split(' ');
    bool ok = false;
    const int value = words.size() == 2 && words[0] == "value" ? words[1].toInt(&ok) : 0;
    QScrollBar* bar = window_.temperatureBar();
    if (!ok || value < bar->minimum() || value > bar->maximum()) {
      std::fprintf(stderr, "input: not understood: %s\n", pending_.left(end).constData());
    } else if (!bar->isEnabled()) {
      std::fprintf(stderr, "input: the bar is disabled, %d refused\n", value);
    } else {
      bar->setValue(value);
    }
    std::fflush(stderr);
  }
}

} // namespace trevalo
