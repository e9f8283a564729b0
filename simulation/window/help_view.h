#pragma once
// The help window "Ajuda": a fixed-size window at the right of the screen holding the
// help text. Created on demand, modeless, deleted when closed.
#include "simulation/engine/help_window.h"

#include <QWidget>

class QPlainTextEdit;

namespace trevalo {

class FrmAjuda final : public QWidget {
  Q_OBJECT
public:
  // Loads the model for this screen scale and places the window.
  FrmAjuda(float screenScale, double twipsPerPixel, QWidget* owner);

  const HelpWindow& model() const { return model_; }
  QPlainTextEdit* txtAjuda() const { return txtAjuda_; }

protected:
  bool event(QEvent* event) override;

private:
  // The model's rectangle is the outer one: the frame's margins come off the client area.
  void Place();

  HelpWindow model_;
  double twipsPerPixel_;
  QMargins frame_; // the window manager's frame, once it has told us
  QPlainTextEdit* txtAjuda_ = nullptr;
};

} // namespace trevalo
