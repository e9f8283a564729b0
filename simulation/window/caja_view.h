#pragma once
// Caja: paints the persistent raster, then the visible shapes by ascending z, and
// hands mouse presses, in twips, to the press handler. It reads the model and never
// writes it. A paint covers the rectangle around what
// changed since the one before, comes at most once a display frame, and none comes while
// nothing moves.
#include "common/numerics.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace trevalo {

struct ParticleStore;
struct Shape;
class RasterCanvas;

class CajaView final : public QWidget {
  Q_OBJECT
public:
  // A press at (x, y) in twips; the view emits pressed() after it.
  using PressHandler = std::function<void(float x, float y)>;
  // background: the colour the raster does not cover, read at every paint.
  CajaView(const ParticleStore& store, const quirell::Rgb& background, const RasterCanvas& canvas,
           double twipsPerPixel, QWidget* parent);
  void setPressHandler(PressHandler handler) { onPress_ = std::move(handler); }

  // The window was magnified: every shape is placed and drawn again.
  void SetTwipsPerPixel(double twipsPerPixel);

  // Takes note of what moved since the last paint and asks for a paint of it: none when
  // nothing moved, and never sooner than a display frame after the last one.
  void RequestPaint();
  // The particle the marking keys have chosen (-1: none): framed while the view has the
  // keyboard focus.
  void SetChosen(int index);
  // What the next paint has to cover: one rectangle, as a complex clip costs more than
  // the pixels it spares.
  QRegion DirtyRegion() const;
  // Called at the start of every paint with the steady clock's reading in milliseconds.
  void setPaintObserver(std::function<void(double)> observer) { observer_ = std::move(observer); }
  double NowMs() const { return clock_.nsecsElapsed() / 1e6; }

signals:
  void pressed(); // after the press handler has run

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // One visible shape as painted: a circle's sprite at a pixel, or a face's outline.
  struct Item {
    QRect bounds; // every pixel it may touch
    const QPixmap* sprite = nullptr;
    QRectF box;
    unsigned colour = 0;
    bool framed = false; // the chosen particle: bounds take in its frame
    bool operator==(const Item&) const = default;
  };

  const QPixmap& Sprite(int index, const Shape& circle, double sizePixels);
  void BuildItems(std::vector<Item>& items);
  void NoteChanges();
  void Schedule();
  void UpdateDirty();
  double FramePeriodMs() const;

  const ParticleStore& store_;
  int chosen_ = -1;
  const quirell::Rgb& background_;
  const RasterCanvas& canvas_;
  PressHandler onPress_;
  double twipsPerPixel_;
  std::vector<int> order_; // shape indexes sorted by z; 0..399 circles, 400..401 faces
  std::vector<Item> next_, painted_;
  bool noted_ = false; // the changes since the last paint are noted already
  QPixmap raster_;
  std::uint64_t rasterGeneration_ = ~0ULL;
  std::unordered_map<std::uint64_t, QPixmap> sprites_;
  struct CircleLook {
    std::uint64_t key = ~0ULL;
    const QPixmap* sprite = nullptr;
  };
  std::vector<CircleLook> looks_; // each circle's last sprite, found again without a lookup

  QRect dirty_;          // what changed since the last paint
  bool allDirty_ = true; // the size or the raster changed
  QSize paintedSize_;
  std::uint64_t paintedGeneration_ = ~0ULL;

  QElapsedTimer clock_;
  double lastPaint_ = 0;
  bool hasPainted_ = false;
  QRect asked_; // the update asked for and not painted yet
  QTimer pendingPaint_;
  std::function<void(double)> observer_;
};

} // namespace trevalo
