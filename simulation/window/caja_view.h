#pragma once
// Caja: paints the persistent raster, then the visible shapes by ascending z, and
// forwards mouse presses to the model in twips.
#include <QWidget>

#include <vector>

namespace trevalo {

class Simulation;
class RasterCanvas;

class CajaView final : public QWidget {
  Q_OBJECT
public:
  CajaView(Simulation& sim, RasterCanvas& canvas, double twipsPerPixel, QWidget* parent);

signals:
  void pressed(); // after the model has handled a press

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  Simulation& sim_;
  RasterCanvas& canvas_;
  double twipsPerPixel_;
  std::vector<int> order_; // shape indexes sorted by z; 0..399 circles, 400..401 faces
};

} // namespace trevalo
