#pragma once
// Caja: paints a particle box's visible circles, solid in their colour, by ascending
// stacking order, over the box's background, and reports mouse moves.
#include "launcher/box/particle_box.h"

#include <QWidget>

#include <array>

namespace launcher {

class BoxView final : public QWidget {
  Q_OBJECT
public:
  BoxView(const ParticleBox& box, Rgb background, bool border, double twipsPerPixel,
          QWidget* parent);

  void SetTwipsPerPixel(double twipsPerPixel) {
    pixelsPerTwip_ = 1.0 / twipsPerPixel;
    update();
  }

signals:
  void moved();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  const ParticleBox& box_;
  QColor background_;
  bool border_;
  double pixelsPerTwip_;
  std::array<int, kCircleCount> order_{};
  std::uint64_t sortedGeneration_ = ~0ULL;
};

} // namespace launcher
