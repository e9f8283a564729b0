#pragma once
// The main window "Trevalo": forwards Qt events to the model's handlers, then mirrors
// the controls model into its widgets.
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"
#include "simulation/window/animation_timer.h"
#include "simulation/window/window_platform.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollBar;
class QAction;
class QMenu;

namespace trevalo {

class CajaView;
class FrmAjuda;
class ReportActions;

class MainWindow final : public QMainWindow {
  Q_OBJECT
public:
  // twipsPerPixel: the display's (15 at 96 dpi); devicePixelRatio for a crisp raster.
  MainWindow(const StartUp& startUp, double twipsPerPixel, double devicePixelRatio,
             std::uint64_t randomSeed, WindowPlatform platform = WindowPlatform::Default());
  ~MainWindow() override;

  // The model, to read: the window alone changes it, through its handlers.
  const Simulation& model() const { return *sim_; }
  QScrollBar* temperatureBar() const { return scroll_; }
  CajaView* caja() const { return caja_; }
  AnimationTimer& animationTimer() { return timer_; }
  QLabel* label(const Label& modelLabel) const;
  QAction* action(const MenuEntry& entry) const;
  QMenu* menu(const MenuEntry& entry) const;
  // The help window while it is open.
  FrmAjuda* helpWindow() const;
  bool animationRunning() const { return timer_.isActive(); }

  // Mirrors the controls model into the widgets.
  void SyncFromModel();
  // Restores, raises and activates the window (a second copy handed over to us).
  void BringToFront();

  // The entries of "&Arxiu", "&Finestra" and "A&juda": none of them touches the model.
  void OpenShellDocument(const char* file);
  void ArxiuInformExem_Click();
  void ArxiuInformFitxa_Click();
  void ArxiuSortir_Click();
  void mnuAjuda_Click();

private:
  // Window tests set up their states through this seam alone (tests/window/window_seam.h).
  friend struct MainWindowTestSeam;

  void BuildMenus();
  void AddAction(QMenu* menu, const MenuEntry& entry, void (Simulation::*handler)(),
                 bool checkable = false, const QKeySequence& shortcut = {});
  void AddEntry(QMenu* menu, const MenuEntry& entry, std::function<void()> handler);
  void Forward(void (Simulation::*handler)());
  void ShowFailure();
  void Tick();

  double twipsPerPixel_;
  WindowPlatform platform_;
  RasterCanvas canvas_;
  std::unique_ptr<Simulation> sim_;
  CajaView* caja_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  std::vector<std::pair<const Label*, QLabel*>> labels_;
  struct ActionLink {
    const MenuEntry* entry;
    QAction* action;
    std::vector<const MenuEntry*> parents; // a disabled parent disables the shortcut too
  };
  std::vector<ActionLink> actions_;
  std::vector<std::pair<const MenuEntry*, QMenu*>> menus_;
  AnimationTimer timer_;
  std::unique_ptr<ReportActions> reports_;
  QPointer<FrmAjuda> help_;
};

} // namespace trevalo
