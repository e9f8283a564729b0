#pragma once
// The help window "Ajuda": a fixed-size window at the right of the screen holding the
// help text, read-only. Created on demand, modeless, deleted when closed (Escape too).
#include "simulation/engine/help_window.h"

#include <QWidget>

class QPlainTextEdit;

namespace trevalo {

class FrmAjuda final : public QWidget {
  Q_OBJECT
public:
  // Loads the model for this screen scale and places the window, magnified as the main
  // window is (twipsPerPixel) but never beyond the screen's available area.
  FrmAjuda(float screenScale, double twipsPerPixel, QWidget* owner);

  const HelpWindow& model() const { return model_; }
  QPlainTextEdit* txtAjuda() const { return txtAjuda_; }

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // The model's rectangle is the outer one: the frame's margins come off the client area.
  void Place();
  // Pixels per twip: the main window's, less if the window would leave the screen.
  double PixelsPerTwip() const;

  HelpWindow model_;
  double twipsPerPixel_;
  QMargins frame_; // the window manager's frame, once it has told us
  QPlainTextEdit* txtAjuda_ = nullptr;
};

} // namespace trevalo
