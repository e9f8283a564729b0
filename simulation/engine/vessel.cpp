// BuildVessel, DrawBox and FillBox: the vessel and its well, computed from the particle
// diameter, the edge count and the screen scale, and painted into Caja's raster. The
// geometry is needed even without a raster: the motion steps use it as walls.
#include "simulation/engine/simulation.h"

#include <cmath>

namespace trevalo {

using quirell::ToSingle;

namespace {

constexpr Rgb kWellEdges{230, 170, 120};
constexpr Rgb kVesselEdges{255, 50, 200};

constexpr Rgb kBackWall{255, 255, 180};
constexpr Rgb kShadedFace{255, 200, 120};
constexpr Rgb kLitFace{255, 230, 180};
constexpr Rgb kRightWall{255, 180, 120};
constexpr Rgb kFloor{230, 170, 120};

} // namespace

void Simulation::BuildVessel() {
  // kept: Caja hidden while the vessel is drawn and shown at the end; nothing paints in
  // between, so only the end is seen, and a hidden Caja comes back shown.
  Caja.Visible = false;

  DepthFactor = ToSingle(DiameterRatio / 10.0 + 0.05);
  DepthOffsetX = ToSingle(double(BoxWidth) * DepthFactor);
  DepthOffsetY = ToSingle(double(BoxWidth) * DepthFactor);
  DepthLength = ToSingle(
      std::pow(double(DepthOffsetY) * DepthOffsetY + double(DepthOffsetX) * DepthOffsetX, 0.5));
  DepthAngle = ToSingle(std::atan(double(DepthOffsetY) / DepthOffsetX));

  WellWidth = ToSingle(EdgeCount * double(LatticeSpacing) * Diameter * 1.8 / 2);
  WellDepth = WellWidth;
  WellHeight = ToSingle(double(WellWidth) * 1.5);
  WellDepthOffsetX = ToSingle(double(WellWidth) * DepthFactor);
  WellDepthOffsetY = ToSingle(double(WellWidth) * DepthFactor);

  ViewWidth = ToSingle(double(DepthOffsetX) + BoxWidth + Margin * 40.0);
  // Caja keeps its height: the vessel gives up the room the well needs below the floor.
  BoxHeight = ToSingle(double(ViewHeight) - Margin * 40.0 - DepthOffsetY / 2.0 - WellDepthOffsetY -
                       WellHeight);

  Caja.Width = ViewWidth;
  Caja.Height = ViewHeight;
  if (canvas()) canvas()->Reset(Caja.Width, Caja.Height, Caja.BackColour);

  const double wallLeft = 20.0 * Margin;
  WellOriginX = ToSingle((double(BoxWidth) - WellWidth) / 2 + wallLeft);
  WellOriginY = ToSingle(wallLeft + DepthOffsetY + BoxHeight + WellHeight -
                         double(Diameter) * LatticeSpacing);
  WellOriginZ = ToSingle((double(BoxDepth) - WellDepth) / 2);
  FloorOriginX = ToSingle((double(BoxWidth) - WellWidth) / 4 + wallLeft - WellWidth / 2.0);
  FloorOriginY = ToSingle(wallLeft + DepthOffsetY + BoxHeight - double(LatticeSpacing) * Diameter);
  FloorOriginZ = ToSingle((double(BoxDepth) - WellDepth) / 2);
  FloorY = ToSingle(wallLeft + DepthOffsetY + BoxHeight);
  // A new spacing moves the floor and the well: the solid stands on them as rebuilt.
  if (InWell) {
    SolidOriginX = WellOriginX;
    SolidOriginY = WellOriginY;
    SolidOriginZ = WellOriginZ;
  } else {
    SolidOriginX = FloorOriginX;
    SolidOriginY = FloorOriginY;
    SolidOriginZ = FloorOriginZ;
  }

  // The well's front face starts on the floor at the depth WellOriginZ, projected as
  // ProjectParticle projects the floor point there.
  auto wellLeft = [&] {
    const double w = double(WellOriginZ) / (double(BoxDepth) - Diameter) * DepthLength;
    return ToSingle(w * std::cos(double(DepthAngle)) + WellOriginX);
  };
  auto wellTop = [&] {
    const double w = double(WellOriginZ) / (double(BoxDepth) - Diameter) * DepthLength;
    return ToSingle(wallLeft + BoxHeight + DepthOffsetY - WellDepthOffsetY -
                    w * std::sin(double(DepthAngle)));
  };

  // Both outlines before any fill, and the well filled before the vessel, so that every
  // fill is bounded by all edges and the vessel's fills stop at the well's faces.
  DrawBox(WellWidth, WellHeight, wellLeft(), wellTop(), WellDepthOffsetX, WellDepthOffsetY, 2, 1, 0,
          kWellEdges);
  DrawBox(BoxWidth, BoxHeight, float(wallLeft), float(wallLeft), DepthOffsetX, DepthOffsetY, 2, 1,
          1, kVesselEdges);
  FillBox(WellWidth, WellHeight, wellLeft(), wellTop(), WellDepthOffsetX, WellDepthOffsetY,
          kWellEdges);
  FillBox(BoxWidth, BoxHeight, float(wallLeft), float(wallLeft), DepthOffsetX, DepthOffsetY,
          Rgb{}); // no well colour in vessel mode

  Caja.Visible = true;
}

void Simulation::DrawBox(float W, float H, float L, float T, float dx, float dy, int edgeWidth,
                         int hiddenWidth, int shapeIndex, Rgb colour) {
  Canvas* c = canvas();
  auto line = [&](double x1, double y1, double x2, double y2, int width) {
    if (c) c->Line(ToSingle(x1), ToSingle(y1), ToSingle(x2), ToSingle(y2), width, colour);
  };
  const double l = L, t = T, w = W, h = H, ox = dx, oy = dy;

  // Front face.
  line(l, t + oy, l + w, t + oy, edgeWidth);
  line(l, t + oy, l, t + oy + h, edgeWidth);
  line(l, t + oy + h, l + w, t + oy + h, edgeWidth);
  line(l + w, t + oy, l + w, t + oy + h, edgeWidth);

  Shape& face = shpCara[shapeIndex];
  face.BorderColour = colour;
  face.Left = L;
  face.Top = ToSingle(t + oy);
  face.Height = H;
  face.Width = W;

  // A shallow box gets its back top edges raised, so that its open top stays wide enough
  // to be filled.
  const double lift = dy < 40 ? 4.0 * Margin : 0.0;
  const double tb = t - lift;

  line(l, t + oy, l + ox, tb, edgeWidth);
  line(l + ox, tb, l + ox + w, tb, edgeWidth);
  line(l + w, t + oy, l + w + ox, tb, edgeWidth);
  line(l + ox + w, tb, l + ox + w, t + h, edgeWidth);
  line(l + w, t + oy + h, l + w + ox, t + h, edgeWidth);

  // The three edges that meet at the hidden back-bottom-left corner.
  line(l, t + oy + h, l + ox, t + h, hiddenWidth);
  line(l + ox, t + h, l + ox, t, hiddenWidth);
  line(l + ox, t + h, l + ox + w, t + h, hiddenWidth);
}

void Simulation::FillBox(float W, float H, float L, float T, float dx, float dy, Rgb wellColour) {
  const bool well = W == WellWidth;
  Canvas* c = canvas();
  const double l = L, t = T, w = W, h = H, ox = dx, oy = dy;
  double x = 0;
  auto fill = [&](double seedX, double seedY, Rgb colour) {
    x = seedX;
    if (!c) return;
    const float seedXt = ToSingle(seedX), seedYt = ToSingle(seedY);
    // Only an unpainted face is filled. On a small box a seed can land on an edge, and
    // filling from there would repaint the edges and every face of their colour (the
    // well's own colour among them); that face is left as it is instead.
    if (c->ColourAt(seedXt, seedYt) == Caja.BackColour) c->FloodFill(seedXt, seedYt, colour);
  };

  fill(l + ox + 0.1 * w, t + 0.95 * h, kBackWall);
  if (well) fill(x, t + oy + 0.05 * h, wellColour);
  fill(l + ox + 0.2 * w, t + 0.5 * oy, well ? kBackWall : kShadedFace);
  fill(l + 0.7 * ox, t + 0.7 * oy, well ? kLitFace : kShadedFace);
  fill(l + w + 0.5 * ox, t + 0.95 * h, kRightWall);
  if (well) fill(x, t + oy, wellColour);
  fill(x, t + h + 0.2 * oy, kShadedFace);
  fill(l + 0.5 * ox, t + h, kLitFace);
  if (well) fill(x, t + oy + 0.1 * h, wellColour);
  fill(l + ox, t + h + 0.5 * oy, well ? wellColour : kFloor);
}

// The levels the place tags compare with, recomputed at every use: the geometry they
// follow changes with the temperature.
float Simulation::WellEntryY() const { return WellOriginY - EdgeCount * LatticeSpacing * Diameter; }

float Simulation::LiquidTopY() const {
  return WellOriginY - (EdgeCount - 1) * LatticeSpacing * Diameter;
}

float Simulation::FloorRestY() const { return FloorY - Diameter * LatticeSpacing; }

// The liquid's region at the bottom of the well, as high as the solid cube; pitch is the
// room a particle takes at the far walls.
LiquidRegion Simulation::SettledLiquidRegion(float pitch) const {
  return {WellOriginX, WellOriginX + WellWidth - pitch, LiquidTopY(), WellOriginY,
          WellOriginZ, WellOriginZ + WellDepth - pitch};
}

void Simulation::ClampInto(int i, const LiquidRegion& r) {
  if (PosX[i] < r.left) PosX[i] = r.left;
  if (PosX[i] > r.right) PosX[i] = r.right;
  if (PosY[i] < r.top) PosY[i] = r.top;
  if (PosY[i] > r.bottom) PosY[i] = r.bottom;
  if (PosZ[i] < r.front) PosZ[i] = r.front;
  if (PosZ[i] > r.back) PosZ[i] = r.back;
}

void Simulation::ClampIntoSettledLiquid(int i) {
  ClampInto(i, SettledLiquidRegion(Diameter * LatticeSpacing));
}

} // namespace trevalo
