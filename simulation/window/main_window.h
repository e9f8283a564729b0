#pragma once
// The main window "Trevalo": forwards Qt events to the model's handlers, then mirrors
// the controls model into its widgets.
#include "simulation/engine/menu_table.h"
#include "simulation/engine/model_owner.h"
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"
#include "simulation/engine/spoken.h"
#include "simulation/window/animation_timer.h"
#include "simulation/window/window_platform.h"

#include "common/accessibility.h"

#include <QMainWindow>
#include <QPointer>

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
  // What a screen reader was told last.
  const quirell::Announcer& announcer() const { return *announcer_; }
  // The particle the marking keys have chosen, -1 before the first key.
  int chosenParticle() const { return chosen_; }

  // Mirrors the controls model into the widgets.
  void SyncFromModel();
  // From now on the picture is magnified to fill the client area whenever it changes
  // size (the window tests keep the display's own twips per pixel).
  void FitToClientArea();
  double twipsPerPixel() const { return twipsPerPixel_; }
  // Restores, raises and activates the window (a second copy handed over to us).
  void BringToFront();

  // The entries of "&Arxiu", "&Finestra" and "A&juda": none of them touches the model.
  void OpenShellDocument(const char* file);
  void ArxiuInformExem_Click();
  void ArxiuInformFitxa_Click();
  void ArxiuSortir_Click();
  void mnuAjuda_Click();
  // Speaks what the particles are doing now (F2), the keys (F1), the explanation (F3).
  void DescribeScene();
  // A menu entry chosen, as a click on it does: the model's handler, or what the window
  // does for it. Nothing for an unknown id or a disabled entry.
  void Choose(const char* id);
  void SayKeys();
  void SayExplanation();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The central widget's resizes, and the marking keys on the vessel.
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

private:
  // Window tests set up their states through this seam alone (tests/window/window_seam.h).
  friend struct MainWindowTestSeam;

  void Refit();
  // After a menu, a dialog or another window has closed, the bar takes the keys again,
  // unless the user has put the focus on another control.
  void ReturnFocusToBar();
  // The marking keys on the vessel: true when the key was one of them.
  bool MarkingKey(const QKeyEvent& event);
  // The menus from the engine's menu table.
  void BuildMenus();
  void AddMenuItem(QMenu* parent, const MenuItem& item, std::vector<const MenuEntry*> parents);
  void ShowFailure();
  void Tick();

  double twipsPerPixel_;
  const double displayTwipsPerPixel_; // the display's, unmagnified: fonts grow beyond it
  bool fittedToClientArea_ = false;   // texts are kept within the client area only then
  const double devicePixelRatio_;
  WindowPlatform platform_;
  RasterCanvas canvas_;
  // The model's only writer: the window reads the model through sim_ and changes it
  // through owner_'s commands alone.
  std::unique_ptr<ModelOwner> owner_;
  const Simulation* sim_ = nullptr;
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
  QPointer<QWidget> userFocus_; // a control other than the bar that the user gave the focus
  std::unique_ptr<quirell::Announcer> announcer_;
  Narrator narrator_;
  bool markingSeen_ = false;
  bool barParked_ = false; // a lock took the focus from the bar: it gets it back at the end
  int chosen_ = -1;
};

} // namespace trevalo
