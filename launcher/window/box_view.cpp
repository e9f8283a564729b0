/*
 * Paints the box's circles from back to front and converts their twips to pixels. The box is only
 * read: its owner moves the particles and asks for a repaint, and the drawing order is kept here
 * between paints.
 */
#include "launcher/window/box_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace launcher {

BoxView::BoxView(const ParticleBox& box, Rgb background, bool border, double twipsPerPixel,
                 QWidget* parent)
    : QWidget(parent), box_(box), background_(background.r, background.g, background.b),
      border_(border), pixelsPerTwip_(1.0 / twipsPerPixel) {
  // Qt no longer clears the widget first, so paintEvent must fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  std::iota(order_.begin(), order_.end(), 0);
}

void BoxView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);

  const int inset = border_ ? 1 : 0;
  painter.save();
  // The circles live in the area inside the border and are cut off at its edges.
  painter.setClipRect(rect().adjusted(inset, inset, -inset, -inset));
  painter.translate(inset, inset);
  painter.setRenderHint(QPainter::Antialiasing, true);

  if (sortedGeneration_ != box_.StackingGeneration()) {
    // Sorts indices and leaves Cercle alone; circles with equal Z keep their previous relative
    // order.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return box_.Cercle[a].Z < box_.Cercle[b].Z; });
    sortedGeneration_ = box_.StackingGeneration();
  }
  const double k = pixelsPerTwip_;
  for (int i : order_) {
    const BoxCircle& c = box_.Cercle[i];
    if (!c.Visible) continue;
    const QColor colour(c.Colour.r, c.Colour.g, c.Colour.b);
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(colour);
    // The one-pixel pen is centred on the outline, so half a pixel comes off each side: a 10-pixel
    // circle gets a 9-pixel outline and still covers 10.
    painter.drawEllipse(
        QRectF(c.Left * k, c.Top * k, c.Width * k, c.Height * k).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  painter.restore();

  if (border_) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void BoxView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit moved();
}

} // namespace launcher
