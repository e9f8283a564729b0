/*
 * Turns the main window's activity into lines of text on standard error and takes commands from
 * standard input. Observers on the animation timer and on the drawing area feed two rate meters,
 * and a repeating timer has Report print what they gathered, followed by the window's layout when
 * that differs from the last one printed. A socket notifier passes typed lines to ReadInput, which
 * moves the temperature bar. All of this runs from the event loop, so the counters and the pending
 * input need no lock.
 */
#include "simulation/window/rate_probe.h"

#include "simulation/window/caja_view.h"
#include "simulation/window/help_view.h"
#include "simulation/window/main_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace trevalo {

// A variable that is set but empty counts as unset; any other content, even "0", turns the probe
// on.
bool RateProbe::Wanted() { return !qEnvironmentVariableIsEmpty("TREVALO_RATES"); }

RateProbe::RateProbe(MainWindow& window) : window_(window) {
  // Both observers capture this probe, so they may stay installed only as long as it lives.
  window_.animationTimer().setTickObserver([this](double now) { ticks_.Record(now); });
  window_.caja()->setPaintObserver([this](double now) {
    const QScreen* display = window_.caja()->screen();
    const double frame = FramePeriodMs(display ? display->refreshRate() : 0.0);
    // lastPaint_ starts at -1, so the first paint has nothing to be compared with and is not
    // counted. With a frame of 16.7 ms, paints at 100, 110 and 130 give one double: the gap of 10
    // falls short, the gap of 20 does not.
    if (lastPaint_ >= 0 && now - lastPaint_ < frame) ++doubles_;
    lastPaint_ = now;
    paints_.Record(now);
  });
  connect(&report_, &QTimer::timeout, this, &RateProbe::Report);
  report_.start(1000);
  input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
  connect(input_, &QSocketNotifier::activated, this, &RateProbe::ReadInput);
  std::fprintf(stderr, "identity: desktop-file %s\n",
               QGuiApplication::desktopFileName().toUtf8().constData());
  // The colours a check looks for on the screen, so that it need not restate them.
  const auto rgb = [](const quirell::Rgb& c) {
    return QByteArray::number(c.r) + ',' + QByteArray::number(c.g) + ',' + QByteArray::number(c.b);
  };
  std::fprintf(stderr, "colours: caja %s fill %s\n",
               rgb(window_.model().controls().Caja.BackColour).constData(),
               rgb(kParticleFill).constData());
  std::fflush(stderr);
}

namespace {

// Size first, then position: a rectangle 200 wide and 100 high at (30, 40) reads "200x100+30+40".
// The plus signs are fixed, so an x of -5 reads "+-5".
QByteArray Box(const QRect& r) {
  return QByteArray::number(r.width()) + 'x' + QByteArray::number(r.height()) + '+' +
         QByteArray::number(r.x()) + '+' + QByteArray::number(r.y());
}

QRect OnScreen(const QWidget* w, QRect r) { return r.translated(w->mapToGlobal(QPoint(0, 0))); }

} // namespace

// The window must outlive the probe, since the observers are taken out through it here. Left in
// place, they would call into a destroyed object at the next tick or paint.
RateProbe::~RateProbe() {
  window_.animationTimer().setTickObserver({});
  window_.caja()->setPaintObserver({});
}

QByteArray RateProbe::Geometry() const {
  const Simulation& s = window_.model();
  const CajaView* caja = window_.caja();
  const double k = 1.0 / window_.twipsPerPixel();
  // Model lengths are in twips: at 15 twips per pixel, 1500 becomes 100. Each length is rounded on
  // its own.
  auto px = [k](double twips) { return int(std::lround(twips * k)); };
  QByteArray line = "geometry:";
  auto add = [&line](const char* name, const QRect& r) {
    line += ' ' + QByteArray(name) + ' ' + Box(r);
  };

  add("caja", OnScreen(caja, caja->rect()));
  const Shape& front = s.particles().shpCara[0];
  // The front face is widened to the right and raised by the depth offsets, so that one box holds
  // both faces.
  add("well", OnScreen(caja, QRect(px(front.Left), px(front.Top - s.geometry().WellDepthOffsetY),
                                   px(front.Width + s.geometry().WellDepthOffsetX),
                                   px(front.Height + s.geometry().WellDepthOffsetY))));
  QScrollBar* bar = window_.temperatureBar();
  add("bar", OnScreen(bar, bar->rect()));
  // The option is filled in by hand because QScrollBar's own initStyleOption is protected. The
  // style works out the thumb's place from the range, value and page step, so these must match the
  // bar.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  add("thumb", OnScreen(bar, bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarSlider, bar)));
  const ControlsModel& c = s.controls();
  const struct {
    const char* name;
    const Label& label;
  } labels[] = {{"heading", c.Label1}, {"hottest", c.lblTempMax}, {"coldest", c.lblTempMin},
                {"state", c.lblSLG},   {"change", c.Label2},      {"explanation", c.lblPropietats}};
  for (const auto& [name, model] : labels) {
    const QLabel* label = window_.label(model);
    if (!label->isVisible()) continue;
    // The text's own height: a wrapped text may end well above its box's bottom.
    const QRect text = label->fontMetrics().boundingRect(
        label->contentsRect(), label->alignment() | Qt::TextWordWrap, label->text());
    add(name, OnScreen(label, text));
    // Compared by address, which works because the table holds references to the model's labels,
    // not copies.
    if (&model == &c.lblPropietats) {
      const int lineHeight = label->fontMetrics().height();
      // QRect's bottom is inclusive, hence the + 1: a text from 10 with height 60 has its bottom
      // at 69, and a last line of height 20 starts at 50.
      add("last-line", OnScreen(label, QRect(text.left(), text.bottom() + 1 - lineHeight,
                                             text.width(), lineHeight)));
    }
  }
  if (const FrmAjuda* help = window_.helpWindow(); help && help->isVisible())
    add("help", help->frameGeometry());
  return line;
}

void RateProbe::Report() {
  const Simulation& s = window_.model();
  const QScreen* display = window_.caja()->screen();
  // QByteArray::number, not printf: a point as the decimal mark whatever the locale.
  const QByteArray line =
      "rates: ticks " + QByteArray::number(ticks_.TakeRate(), 'f', 2) + " paints " +
      QByteArray::number(paints_.TakeRate(), 'f', 2) + " doubles " + QByteArray::number(doubles_) +
      " interval " + QByteArray::number(int(s.controls().tmrRellotge.Interval)) + " value " +
      QByteArray::number(int(s.controls().VScrollTemp.Value)) + " state " + Letter(s.StateLetter) +
      " refresh " + QByteArray::number(display ? display->refreshRate() : 0.0, 'f', 1) +
      " period " + QByteArray::number(window_.animationTimer().PeriodMs(), 'f', 3);
  std::fprintf(stderr, "%s\n", line.constData());
  const QByteArray geometry = Geometry();
  // The first report prints the geometry in any case, as lastGeometry_ starts empty.
  if (geometry != lastGeometry_) std::fprintf(stderr, "%s\n", geometry.constData());
  lastGeometry_ = geometry;
  std::fflush(stderr);
  // Starts the count afresh, so each line tells only the doubles since the line before.
  doubles_ = 0;
}

void RateProbe::ReadInput() {
  char buffer[256];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  // A closed input keeps reporting itself as readable, so the notifier would fire without end if
  // left enabled.
  if (n <= 0) {
    input_->setEnabled(false); // closed: nothing more will come
    return;
  }
  pending_.append(buffer, int(n));
  // Input may arrive in pieces: "value 12\nval" moves the bar to 12 and leaves "val" waiting for
  // the rest of its line.
  for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
    const QList<QByteArray> words = pending_.left(end).trimmed().split(' ');
    bool ok = false;
    // ok stays false unless there are exactly two words and the second is a whole number. Two
    // spaces in a row make an empty third word, so such a line is refused too.
    const int value = words.size() == 2 && words[0] == "value" ? words[1].toInt(&ok) : 0;
    QScrollBar* bar = window_.temperatureBar();
    if (!ok || value < bar->minimum() || value > bar->maximum()) {
      std::fprintf(stderr, "input: not understood: %s\n", pending_.left(end).constData());
    } else if (!bar->isEnabled()) {
      std::fprintf(stderr, "input: the bar is disabled, %d refused\n", value);
    } else {
      // The number is the bar's own value, not the reversed one that grows with heat.
      bar->setValue(value);
    }
    std::fflush(stderr);
  }
}

} // namespace trevalo
