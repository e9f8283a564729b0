// Trevalo: the changes-of-state simulation.
#include "common/accessibility.h"
#include "common/application.h"
#include "common/single_instance.h"
#include "simulation/window/control_pantalla.h"
#include "simulation/window/main_window.h"
#include "simulation/window/rate_probe.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <chrono>
#include <memory>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QIcon icon(QStringLiteral(":/trevalo/trevalo-256.png"));
  icon.addFile(QStringLiteral(":/trevalo/trevalo-48.png"));
  quirell::SetUpApplication(app, "Trevalo", icon);
  // Before any window: an accessible interface, once made, is kept.
  quirell::InstallAccessibility();

  // Checked before any window is shown, so a second copy shows nothing.
  quirell::SingleInstance instance;
  if (instance.HandOverToRunningCopy()) return 0;

  std::unique_ptr<trevalo::MainWindow> mainWindow;
  std::unique_ptr<trevalo::RateProbe> rateProbe; // ends before the window it reads
  auto* startWindow = new trevalo::ControlPantalla([&](const trevalo::StartUp& startUp) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    mainWindow = std::make_unique<trevalo::MainWindow>(startUp, 1440.0 / dpi, ratio, seed,
                                                       trevalo::WindowPlatform::Default(&instance));
    if (screen) {
      // What un-maximising gives back: a window whose frame, title bar included, lies
      // inside the screen (a window manager places a client's own rectangle, not its frame).
      const QRect area = screen->availableGeometry();
      mainWindow->resize(area.size() * 0.85);
      mainWindow->move(area.topLeft() + QPoint(area.width() / 15, area.height() / 15));
    }
    mainWindow->FitToClientArea();
    mainWindow->showMaximized();
    if (trevalo::RateProbe::Wanted()) rateProbe = std::make_unique<trevalo::RateProbe>(*mainWindow);
    QObject::connect(&instance, &quirell::SingleInstance::activationRequested, mainWindow.get(),
                     &trevalo::MainWindow::BringToFront);
  });
  startWindow->setAttribute(Qt::WA_DeleteOnClose);
  startWindow->show();
  return app.exec();
}
