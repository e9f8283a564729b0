#pragma once
// The calibration window: a caption and a growing row of marks over an unseen particle
// box, until the count file is written and the menu window takes over.
#include "common/accessibility.h"
#include "launcher/box/calibration.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace launcher {

class BoxView;

class Optim_Boles final : public QWidget {
  Q_OBJECT
public:
  // showMenu opens the menu window; it runs during the tick that ends the calibration.
  Optim_Boles(double twipsPerPixel, RandomSource& random, quirell::Clock& clock,
              std::string countFilePath, std::function<void()> showMenu);

  const Calibration& model() const { return calibration_; }
  QLabel* optimLabel() const { return lblOptim_; }
  QLabel* marksLabel() const { return lblPunts_; }
  BoxView* caja() const { return caja_; }
  bool timerRunning() const { return timer_.isActive(); }
  // What a screen reader was told last.
  const quirell::Announcer& announcer() const { return *announcer_; }

  void SyncFromModel();

private:
  void tmrRelloOptim_Timer();
  // The calibration's count could not be kept for Trevalo: said over the menu window.
  void ShowCountFileProblem(const QString& text);

  double twipsPerPixel_;
  Calibration calibration_;
  BoxView* caja_;
  QLabel* lblOptim_;
  QLabel* lblPunts_;
  QLabel* lblHint_ = nullptr; // how long it lasts
  QTimer timer_;
  std::unique_ptr<quirell::Announcer> announcer_;
  bool labelSaid_ = false;
};

} // namespace launcher
