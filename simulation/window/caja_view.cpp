#include "simulation/window/caja_view.h"

#include "common/qt_look.h"
#include "simulation/engine/drawing_order.h"
#include "simulation/engine/pace.h"
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace trevalo {
namespace {
constexpr int kFaceBase = kCircleCount;
// The chosen particle's frame, in pixels around its sprite.
constexpr int kFrame = 2;

using quirell::ToQColor;
unsigned Packed(Rgb c) { return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b; }

// The union of two rectangles without Qt's out-of-line operators, for 800 a frame.
void Grow(QRect& into, const QRect& r) {
  if (into.isEmpty()) {
    into = r;
    return;
  }
  into.setCoords(std::min(into.left(), r.left()), std::min(into.top(), r.top()),
                 std::max(into.right(), r.right()), std::max(into.bottom(), r.bottom()));
}
} // namespace

CajaView::CajaView(const ParticleStore& store, const quirell::Rgb& background,
                   const RasterCanvas& canvas, double twipsPerPixel, QWidget* parent)
    : QWidget(parent), store_(store), background_(background), canvas_(canvas),
      twipsPerPixel_(twipsPerPixel), order_(kCircleCount + 2), looks_(kCircleCount) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  std::iota(order_.begin(), order_.end(), 0);
  next_.reserve(order_.size());
  painted_.reserve(order_.size());
  clock_.start();
  pendingPaint_.setSingleShot(true);
  pendingPaint_.setTimerType(Qt::PreciseTimer);
  connect(&pendingPaint_, &QTimer::timeout, this, &CajaView::UpdateDirty);
}

void CajaView::SetTwipsPerPixel(double twipsPerPixel) {
  twipsPerPixel_ = twipsPerPixel;
  allDirty_ = true; // the sprites are keyed by their size in pixels: new sizes, new sprites
  RequestPaint();
}

const QPixmap& CajaView::Sprite(int index, const Shape& circle, double sizePixels) {
  // Circles come in few sizes and colours: each is drawn once, then copied.
  const auto quarter = std::uint64_t(std::lround(sizePixels * 4));
  const std::uint64_t key = (quarter << 48) | (std::uint64_t(Packed(circle.FillColour)) << 24) |
                            Packed(circle.BorderColour);
  CircleLook& look = looks_[index];
  if (look.key == key) return *look.sprite;
  look.key = key;
  auto found = sprites_.find(key);
  if (found != sprites_.end()) return *(look.sprite = &found->second);

  const double ratio = devicePixelRatioF();
  const double size = quarter / 4.0;
  const int side = std::max(int(std::ceil(size * ratio)), 1);
  QPixmap sprite(side, side);
  sprite.setDevicePixelRatio(ratio);
  sprite.fill(Qt::transparent);
  {
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ToQColor(circle.BorderColour), 1.0));
    painter.setBrush(ToQColor(circle.FillColour));
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  }
  look.sprite = &sprites_.emplace(key, std::move(sprite)).first->second;
  return *look.sprite;
}

void CajaView::BuildItems(std::vector<Item>& items) {
  auto shapeAt = [this](int k) -> const Shape& { return ShapeAt(store_, k); };
  SortInDrawingOrder(store_, order_);

  items.clear();
  const double s = 1.0 / twipsPerPixel_;
  for (int k : order_) {
    const Shape& shape = shapeAt(k);
    if (!shape.Visible) continue;
    Item item;
    if (k < kFaceBase) {
      item.sprite = &Sprite(k, shape, shape.Width * s);
      const QSizeF size = item.sprite->deviceIndependentSize();
      item.bounds = QRect(int(std::round(shape.Left * s)), int(std::round(shape.Top * s)),
                          int(std::ceil(size.width())), int(std::ceil(size.height())));
      if (k == chosen_ && hasFocus()) {
        item.framed = true;
        item.bounds.adjust(-kFrame, -kFrame, kFrame, kFrame);
      }
    } else {
      // The face outlines: a transparent rectangle with a one-pixel border.
      item.box = QRectF(shape.Left * s, shape.Top * s, shape.Width * s, shape.Height * s);
      item.bounds = item.box.toAlignedRect().adjusted(-1, -1, 1, 1);
      item.colour = Packed(shape.BorderColour);
    }
    items.push_back(item);
  }
}

void CajaView::NoteChanges() {
  BuildItems(next_);
  if (size() != paintedSize_ || canvas_.Generation() != paintedGeneration_) allDirty_ = true;
  if (allDirty_) return;
  // An item that differs at its place in the order: what it covered and what it covers.
  const std::size_t n = std::max(next_.size(), painted_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool inNext = i < next_.size(), inPainted = i < painted_.size();
    if (inNext && inPainted && next_[i] == painted_[i]) continue;
    if (inNext) Grow(dirty_, next_[i].bounds);
    if (inPainted) Grow(dirty_, painted_[i].bounds);
  }
  dirty_ &= rect();
}

void CajaView::RequestPaint() {
  NoteChanges();
  noted_ = true;
  if (allDirty_ || !dirty_.isEmpty()) Schedule();
}

QRegion CajaView::DirtyRegion() const { return QRegion(allDirty_ ? rect() : dirty_); }

double CajaView::FramePeriodMs() const {
  const QScreen* display = screen();
  return trevalo::FramePeriodMs(display ? display->refreshRate() : 0.0);
}

void CajaView::Schedule() {
  if (!asked_.isEmpty()) {
    UpdateDirty(); // joins the paint already asked for
    return;
  }
  if (pendingPaint_.isActive()) return;
  const double wait = lastPaint_ + FramePeriodMs() - NowMs();
  if (!hasPainted_ || wait <= 0)
    UpdateDirty();
  else
    pendingPaint_.start(int(std::ceil(wait)));
}

void CajaView::UpdateDirty() {
  if (!isVisible()) return; // shown, it gets a paint of all of it
  const QRect dirty = allDirty_ ? rect() : dirty_;
  if (dirty.isEmpty()) return;
  // One growing rectangle: Qt keeps it a single rectangle, and a plain clip is fast.
  Grow(asked_, dirty);
  update(asked_);
}

void CajaView::paintEvent(QPaintEvent* event) {
  lastPaint_ = NowMs();
  hasPainted_ = true;
  if (observer_) observer_(lastPaint_);
  // A paint nobody asked for (shown, uncovered) notes the changes itself.
  if (!noted_) NoteChanges();
  noted_ = false;

  // The raster changes only when the vessel is rebuilt: convert it once for the screen.
  const bool hasRaster = canvas_.WidthPixels() > 0 && canvas_.HeightPixels() > 0;
  const double ratio = canvas_.PixelsPerTwip() * twipsPerPixel_;
  if (hasRaster && (rasterGeneration_ != canvas_.Generation() || raster_.isNull())) {
    QImage image(reinterpret_cast<const uchar*>(canvas_.Pixels()), canvas_.WidthPixels(),
                 canvas_.HeightPixels(), canvas_.WidthPixels() * 4, QImage::Format_RGB32);
    raster_ = QPixmap::fromImage(image);
    raster_.setDevicePixelRatio(ratio);
    rasterGeneration_ = canvas_.Generation();
  }
  const QRect rasterRect =
      hasRaster ? QRectF(QPointF(0, 0), raster_.deviceIndependentSize()).toAlignedRect() : QRect();

  QPainter painter(this);
  const QRegion& region = event->region();
  const QRect area = region.boundingRect();
  for (const QRect& r : region) {
    if (!rasterRect.contains(r)) painter.fillRect(r, ToQColor(background_));
    const QRect from = r & rasterRect;
    if (from.isEmpty()) continue;
    if (ratio == 1.0)
      painter.drawPixmap(from.topLeft(), raster_, from);
    else
      painter.drawPixmap(
          QRectF(from), raster_,
          QRectF(from.x() * ratio, from.y() * ratio, from.width() * ratio, from.height() * ratio));
  }
  QRect frame; // drawn over everything: the chosen particle may be behind others
  for (const Item& item : next_) {
    if (!item.bounds.intersects(area)) continue;
    if (item.sprite) {
      const QPoint inset = item.framed ? QPoint(kFrame, kFrame) : QPoint();
      painter.drawPixmap(item.bounds.topLeft() + inset, *item.sprite);
      if (item.framed) frame = item.bounds;
    } else {
      painter.setPen(QPen(QColor(QRgb(item.colour)), 0));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(item.box.adjusted(0, 0, -1, -1));
    }
  }

  if (!frame.isNull()) {
    // White under black dashes: seen on the particles' blue and on the pale walls alike.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }

  painted_ = next_;
  paintedSize_ = size();
  paintedGeneration_ = canvas_.Generation();
  // What this paint did not cover (a paint the system asked for) stays due.
  const QRect needed = allDirty_ ? rect() : dirty_;
  const bool covered = (QRegion(needed) - region).isEmpty(); // contains() only overlaps
  if (covered) {
    dirty_ = QRect();
    allDirty_ = false;
  }
  asked_ = QRect();
  if (!covered) Schedule();
}

void CajaView::SetChosen(int index) {
  chosen_ = index;
  RequestPaint();
}

void CajaView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  RequestPaint();
}

void CajaView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  RequestPaint();
}

void CajaView::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  if (onPress_) onPress_(float(p.x() * twipsPerPixel_), float(p.y() * twipsPerPixel_));
  emit pressed();
}

} // namespace trevalo
