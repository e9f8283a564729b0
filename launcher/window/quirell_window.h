#pragma once
// The menu window "Quirell": forwards Qt events to the menu model's handlers, then
// mirrors the model into its widgets; starts the simulation and leaves the launcher.
#include "common/accessibility.h"
#include "launcher/box/menu_model.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;

namespace launcher {

class BoxView;
class ActiveLabel;

// The simulation program, relative to the current directory.
#ifdef Q_OS_WIN
inline constexpr const char* kSimulationProgram = "Arxius_quirell\\Trevalo.exe";
#else
inline constexpr const char* kSimulationProgram = "Arxius_quirell/Trevalo";
#endif

// Registers the window's pictures, pointer and icon (safe to call more than once).
void InitResources();

// What the window asks of the platform beyond its widgets; tests record it.
struct LauncherPlatform {
  // A message box with this caption and text and one OK button.
  std::function<void(const QString& caption, const QString& text)> ShowMessage;
  // Ends the program at once.
  std::function<void()> EndProgram;

  static LauncherPlatform Default();
};

class Quirell final : public QMainWindow {
  Q_OBJECT
public:
  Quirell(const quirell::ScreenProbe& probe, double twipsPerPixel, RandomSource& random,
          quirell::Clock& clock, LauncherPlatform platform = LauncherPlatform::Default());
  ~Quirell() override;

  // The model, to read: the window changes it only through its handlers.
  const MenuModel& model() const { return model_; }
  QLabel* subtitle() const;
  QLabel* modelLine() const;
  QLabel* endLabel() const;
  // Whether the title or "Fi " shows its hover border.
  static bool HasBorder(const QLabel* label);
  QWidget* bar(int i) const { return bars_[i]; }
  BoxView* caja() const { return caja_; }
  QLabel* aboutPanel() const { return picSobre_; }
  QLabel* recommendationsPanel() const { return picRecom_; }
  QPushButton* aboutClose() const { return cmdSobre_; }
  // What a screen reader was told last.
  const quirell::Announcer& announcer() const { return *announcer_; }
  QPushButton* recommendationsClose() const { return cmdRecom_; }
  QAction* minimiseAction() const { return OpcionsMinim_; }
  QAction* leaveAction() const { return OpcionsSortir_; }
  QAction* simulationAction() const { return ModelP_; }
  QAction* recommendationsAction() const { return FinRecom_; }
  QAction* aboutAction() const { return mnuAutor_; }
  bool animationRunning() const { return timer_.isActive(); }
  // Twips per pixel of the layout as it fills the client area, and how much larger than
  // its sizes at the desktop's resolution it is drawn.
  double twipsPerPixel() const { return twipsPerPixel_; }
  double magnification() const { return baseTwipsPerPixel_ / twipsPerPixel_; }

  void StartSimulation();
  void DeleteCountFile();
  // "Sortir" and "Fi ".
  void Leave();
  void SyncFromModel();

protected:
  // The surface's resizes; Escape on the menu bar, where a closed panel left the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Refit();
  void BuildMenus();
  void Forward(void (MenuModel::*handler)());
  void ApplyPointer();
  void ReturnFocusTo(QAction* entry);

  double baseTwipsPerPixel_; // the desktop's own, from its dots per inch
  double twipsPerPixel_;
  QWidget* surface_ = nullptr;
  MenuModel model_;
  LauncherPlatform platform_;

  ActiveLabel* lblSubtitol_ = nullptr;
  ActiveLabel* lblTitol_ = nullptr;
  ActiveLabel* lblFi_ = nullptr;
  QWidget* bars_[3] = {};
  BoxView* caja_ = nullptr;
  QLabel* picSobre_ = nullptr;
  QLabel* picRecom_ = nullptr;
  std::unique_ptr<quirell::Announcer> announcer_;
  QPushButton* cmdSobre_ = nullptr;
  QPushButton* cmdRecom_ = nullptr;
  QAction* OpcionsMinim_ = nullptr;
  QAction* OpcionsSortir_ = nullptr;
  QAction* ModelP_ = nullptr;
  QAction* FinRecom_ = nullptr;
  QAction* mnuAutor_ = nullptr;
  QString sobreFile_, recomFile_; // the pictures the panels show
  QTimer timer_;
  bool overridingPointer_ = false;
  AppPointer appliedPointer_ = AppPointer::Default;
};

} // namespace launcher
