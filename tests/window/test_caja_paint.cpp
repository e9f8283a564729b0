// Caja's partial paints: a picture kept from paint to paint, each covering only what the
// view noted as changed, stays the picture a full paint gives; nothing moved, nothing to
// paint.
#include "simulation/window/caja_view.h"
#include "tests/engine/fixture.h"

#include <QImage>
#include <QtTest>

#include <functional>
#include <utility>
#include <vector>

using namespace trevalo;

class CajaPaintTest : public QObject {
  Q_OBJECT
private slots:
  void partialPaintsKeepTheFullPicture() {
    testing::LoadedSimulation world(125);
    testing::TestSimulation& s = world.sim;
    CajaView view(s.particles(), s.Caja.BackColour, world.canvas, 15.0, nullptr);
    view.resize(world.canvas.WidthPixels(), world.canvas.HeightPixels());
    QImage kept(view.size(), QImage::Format_RGB32);
    kept.fill(Qt::black);
    view.render(&kept);

    auto ticks = [&s](int n) {
      return [&s, n] {
        for (int i = 0; i < n; ++i)
          s.tmrRellotge_Timer();
      };
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"solid trembling", ticks(3)},
        {"melting starts", [&s] { s.UserSetsTemperature(150); }},
        {"melting", ticks(20)},
        {"into the liquid", [&] { ticks(2000)(); }},
        {"boiling", [&s] { s.UserSetsTemperature(1); }},
        {"gas", ticks(40)},
        {"a particle marked",
         [&s] {
           s.AccionsMarcar_Click();
           s.Caja_MouseDown(s.Cercle[7].Left + 60, s.Cercle[7].Top + 60);
         }},
        {"condensing",
         [&] {
           s.UserSetsTemperature(150);
           ticks(30)();
         }},
        {"back to the solid, another vessel",
         [&] {
           ticks(3000)();
           s.UserSetsTemperature(250);
           ticks(2)();
         }},
    };
    for (const auto& [name, step] : steps) {
      step();
      view.RequestPaint();
      const QRegion dirty = view.DirtyRegion();
      view.render(&kept, dirty.boundingRect().topLeft(), dirty); // in place
      QImage full(view.size(), QImage::Format_RGB32);
      full.fill(Qt::black);
      view.render(&full);
      QVERIFY2(kept == full, name);
    }
  }

  void aPaintOfPartLeavesTheRestDue() {
    testing::LoadedSimulation world(64);
    CajaView view(world.sim.particles(), world.sim.Caja.BackColour, world.canvas, 15.0, nullptr);
    view.resize(world.canvas.WidthPixels(), world.canvas.HeightPixels());
    QImage target(view.size(), QImage::Format_RGB32);
    const QRect corner(0, 0, 50, 50); // as the system asks when a window is uncovered
    view.render(&target, corner.topLeft(), QRegion(corner));
    QCOMPARE(view.DirtyRegion(), QRegion(view.rect()));
    view.render(&target, QPoint(), view.DirtyRegion());
    view.RequestPaint();
    QVERIFY(view.DirtyRegion().isEmpty());
  }

  void nothingMovedNothingToPaint() {
    testing::LoadedSimulation world(64);
    testing::TestSimulation& s = world.sim;
    CajaView view(s.particles(), s.Caja.BackColour, world.canvas, 15.0, nullptr);
    view.resize(world.canvas.WidthPixels(), world.canvas.HeightPixels());
    QImage target(view.size(), QImage::Format_RGB32);
    view.render(&target);
    view.RequestPaint();
    QVERIFY(view.DirtyRegion().isEmpty());

    // The trembling solid on the floor: only the corner it stands in (from the second
    // tick on, when the first has sent every circle behind the faces).
    s.UserSetsTemperature(250);
    s.tmrRellotge_Timer();
    view.RequestPaint();
    view.render(&target);
    s.tmrRellotge_Timer();
    view.RequestPaint();
    const QRect dirty = view.DirtyRegion().boundingRect();
    QVERIFY(!dirty.isEmpty());
    QVERIFY(dirty.width() * dirty.height() < view.width() * view.height() / 10);
    view.render(&target, dirty.topLeft(), view.DirtyRegion());
    view.RequestPaint();
    QVERIFY(view.DirtyRegion().isEmpty());
  }
};

QTEST_MAIN(CajaPaintTest)
#include "test_caja_paint.moc"
