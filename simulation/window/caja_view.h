#pragma once
// Caja: paints the persistent raster, then the visible shapes by ascending z, and
// forwards mouse presses to the model in twips.
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace trevalo {

class Simulation;
struct Shape;
class RasterCanvas;

class CajaView final : public QWidget {
  Q_OBJECT
public:
  CajaView(Simulation& sim, RasterCanvas& canvas, double twipsPerPixel, QWidget* parent);

  // Asks for a repaint, at most once a frame however fast the model ticks.
  void RequestPaint();

signals:
  void pressed(); // after the model has handled a press

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  const QPixmap& Sprite(const Shape& circle, double sizePixels);

  Simulation& sim_;
  RasterCanvas& canvas_;
  double twipsPerPixel_;
  std::vector<int> order_; // shape indexes sorted by z; 0..399 circles, 400..401 faces
  QElapsedTimer sincePaint_;
  QPixmap raster_;
  std::uint64_t rasterGeneration_ = ~0ULL;
  std::unordered_map<std::uint64_t, QPixmap> sprites_;
  QTimer pendingPaint_;
};

} // namespace trevalo
