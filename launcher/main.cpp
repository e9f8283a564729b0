// Quirell: the launcher. Probes the screen, measures the particle budget of this
// machine, then shows the menu that starts the simulation.
#include "common/accessibility.h"
#include "common/application.h"
#include "common/clock.h"
#include "common/count_file.h"
#include "common/single_instance.h"
#include "launcher/window/control_pantalla.h"
#include "launcher/window/geometry_probe.h"
#include "launcher/window/optim_boles.h"
#include "launcher/window/quirell_window.h"

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <memory>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Before any window: an accessible interface, once made, is kept.
  quirell::InstallAccessibility();
  launcher::InitResources();
  quirell::SetUpApplication(app, "Quirell", QIcon(QStringLiteral(":/quirell/ma_icona.png")));

  // One launcher per user: a second start brings the running one to the front instead of
  // measuring again and opening a second menu (Trevalo has the same guard).
  quirell::SingleInstance instance(quirell::SingleInstance::DefaultKey("Quirell"));
  if (instance.HandOverToRunningCopy()) return 0;

  // Both boxes draw from the one generator of the program.
  launcher::UniformRandomSource random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  quirell::Clock& clock = quirell::DefaultClock();

  std::unique_ptr<launcher::Optim_Boles> calibration;
  std::unique_ptr<launcher::Quirell> menu;
  std::unique_ptr<launcher::GeometryProbe> geometryProbe; // ends before the window it reads
  auto* startWindow =
      new launcher::ControlPantalla([&](const quirell::ScreenProbe& probe, double twipsPerPixel) {
        calibration = std::make_unique<launcher::Optim_Boles>(
            twipsPerPixel, random, clock, quirell::CountFilePath(), [&, probe, twipsPerPixel] {
              menu = std::make_unique<launcher::Quirell>(probe, twipsPerPixel, random, clock);
              menu->showMaximized();
              if (launcher::GeometryProbe::Wanted())
                geometryProbe = std::make_unique<launcher::GeometryProbe>(*menu);
            });
        calibration->showMaximized();
      });
  QObject::connect(&instance, &quirell::SingleInstance::activationRequested, [&] {
    QWidget* front = menu ? static_cast<QWidget*>(menu.get()) : calibration.get();
    if (!front) return;
    if (front->isMinimized())
      front->setWindowState((front->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    front->show();
    front->raise();
    front->activateWindow();
  });
  startWindow->setAttribute(Qt::WA_DeleteOnClose);
  startWindow->show();
  return app.exec();
}
