// The vessel and its well: geometry, outlines, face colours read back from the raster.
#include "fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevalo {
namespace {

using testing::kStartTime;
using testing::LoadedSimulation;
using testing::TestSimulation;

constexpr Rgb kBackground{220, 255, 255};
constexpr Rgb kWellEdges{230, 170, 120};
constexpr Rgb kVesselEdges{255, 50, 200};

// Sets the diameter as the diameter tools leave it and re-lays the solid.
void Relay(TestSimulation& s, float ratio, int edge) {
  s.DiameterRatio = ratio;
  s.DefaultDiameter = s.BaseDiameter * ratio;
  s.SetEdgeCount(static_cast<std::int16_t>(edge));
  s.LayOutSolid();
}

// The well's back face top, from its front face outline.
float WellTop(const TestSimulation& s) { return s.shpCara[0].Top - s.WellDepthOffsetY; }

struct Geometry {
  int edge;
  float wellWidth, wellHeight, wellOffset, boxHeight, floorY;
  float wellOriginX, wellOriginY, wellOriginZ, floorOriginX, floorOriginY;
  float wellLeft, wellTop;
};

TEST(Vessel, DefaultGeometry) {
  const Geometry cases[] = {
      {7, 945, 1417.5f, 141.75f, 7478.25f, 8803.25f, 3477.5f, 10070.75f, 3027.5f, 1366.25f,
       8653.25f, 3974.72f, 8164.28f},
      {4, 540, 810, 81, 8146.5f, 9471.5f, 3680, 10131.5f, 3230, 1670, 9321.5f, 4210.47f, 8860.03f},
  };
  for (const Geometry& g : cases) {
    // With a raster and without one: the walls do not depend on the drawing.
    for (const bool raster : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "EdgeCount " << g.edge << (raster ? "" : ", no raster"));
      quirell::ManualClock clock(kStartTime);
      RasterCanvas canvas(1.0 / 15);
      TestSimulation s(Platform{raster ? &canvas : nullptr, &clock, "/tmp"}, 1);
      s.Load(StartUp{1, false, static_cast<std::int16_t>(g.edge * g.edge * g.edge)});

      EXPECT_FLOAT_EQ(s.DepthFactor, 0.15f);
      EXPECT_FLOAT_EQ(s.DepthOffsetX, 1125);
      EXPECT_FLOAT_EQ(s.DepthOffsetY, 1125);
      EXPECT_NEAR(s.DepthLength, 1590.99, 0.005);
      EXPECT_NEAR(s.DepthAngle, 0.785398, 1e-6);
      EXPECT_FLOAT_EQ(s.ViewWidth, 9025);
      EXPECT_FLOAT_EQ(s.ViewHeight, 10000);
      EXPECT_EQ(s.Caja.Width, s.ViewWidth);
      EXPECT_EQ(s.Caja.Height, s.ViewHeight);
      EXPECT_TRUE(s.Caja.Visible);
      EXPECT_FLOAT_EQ(s.WellWidth, g.wellWidth);
      EXPECT_FLOAT_EQ(s.WellDepth, g.wellWidth);
      EXPECT_FLOAT_EQ(s.WellHeight, g.wellHeight);
      EXPECT_FLOAT_EQ(s.WellDepthOffsetX, g.wellOffset);
      EXPECT_FLOAT_EQ(s.WellDepthOffsetY, g.wellOffset);
      EXPECT_FLOAT_EQ(s.BoxHeight, g.boxHeight);
      EXPECT_FLOAT_EQ(s.FloorY, g.floorY);
      EXPECT_FLOAT_EQ(s.WellOriginX, g.wellOriginX);
      EXPECT_FLOAT_EQ(s.WellOriginY, g.wellOriginY);
      EXPECT_FLOAT_EQ(s.WellOriginZ, g.wellOriginZ);
      EXPECT_FLOAT_EQ(s.FloorOriginX, g.floorOriginX);
      EXPECT_FLOAT_EQ(s.FloorOriginY, g.floorOriginY);
      EXPECT_FLOAT_EQ(s.FloorOriginZ, g.wellOriginZ);

      // The two front-face outlines.
      const Shape& well = s.shpCara[0];
      EXPECT_NEAR(well.Left, g.wellLeft, 0.005);
      EXPECT_NEAR(WellTop(s), g.wellTop, 0.005);
      EXPECT_EQ(well.Width, g.wellWidth);
      EXPECT_EQ(well.Height, g.wellHeight);
      EXPECT_EQ(well.BorderColour, kWellEdges);
      const Shape& vessel = s.shpCara[1];
      EXPECT_EQ(vessel.Left, 200);
      EXPECT_EQ(vessel.Top, 1325);
      EXPECT_EQ(vessel.Width, 7500);
      EXPECT_EQ(vessel.Height, g.boxHeight);
      EXPECT_EQ(vessel.BorderColour, kVesselEdges);
    }
  }
}

TEST(Vessel, DoubleDiameterDeepensTheView) {
  LoadedSimulation w(343);
  TestSimulation& s = w.sim;
  Relay(s, 2, 7);
  EXPECT_EQ(s.Diameter, 300);
  EXPECT_FLOAT_EQ(s.DepthFactor, 0.25f);
  EXPECT_FLOAT_EQ(s.DepthOffsetX, 1875);
  EXPECT_FLOAT_EQ(s.DepthOffsetY, 1875);
  EXPECT_FLOAT_EQ(s.ViewWidth, 9775);
  EXPECT_FLOAT_EQ(s.WellWidth, 1890);
  EXPECT_FLOAT_EQ(s.BoxHeight, 5355);
  EXPECT_EQ(s.Caja.Width, 9775);
  EXPECT_EQ(w.canvas.WidthPixels(), 652); // 9775 / 15 = 651.67
}

// Records what BuildVessel asks of the raster, and whether Caja was showing then.
struct RecordingCanvas final : Canvas {
  struct LineCall {
    float x1, y1, x2, y2;
    int width;
    Rgb colour;
  };
  const TestSimulation* sim = nullptr;
  std::string calls; // R reset, L line, F fill
  std::vector<LineCall> lines;
  bool drewWhileShown = false;

  void Note(char kind) {
    calls += kind;
    if (sim && sim->Caja.Visible) drewWhileShown = true;
  }
  void Reset(float, float, Rgb) override {
    calls.clear();
    lines.clear();
    Note('R');
  }
  void Line(float x1, float y1, float x2, float y2, int width, Rgb colour) override {
    Note('L');
    lines.push_back({x1, y1, x2, y2, width, colour});
  }
  void FloodFill(float, float, Rgb) override { Note('F'); }
  // Every seed reads as unpainted.
  Rgb ColourAt(float, float) const override { return kBackground; }
};

struct RecordedSimulation {
  RecordedSimulation() : sim(Platform{&canvas, &clock, "/tmp"}, 1) {
    canvas.sim = &sim;
    sim.Load(StartUp{1, false, 343});
  }
  RecordingCanvas canvas;
  quirell::ManualClock clock{kStartTime};
  TestSimulation sim;
};

TEST(Vessel, OutlinesBeforeFillsWithCajaHidden) {
  RecordedSimulation r;
  // Both outlines (12 lines each), then the well's ten fills, then the vessel's seven.
  EXPECT_EQ(r.canvas.calls, "R" + std::string(24, 'L') + std::string(17, 'F'));
  EXPECT_FALSE(r.canvas.drewWhileShown);
  EXPECT_TRUE(r.sim.Caja.Visible);

  const auto& lines = r.canvas.lines;
  ASSERT_EQ(lines.size(), 24u);
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k].colour, k < 12 ? kWellEdges : kVesselEdges);
    // The three edges that meet at the hidden corner are the thin ones.
    EXPECT_EQ(lines[k].width, k % 12 >= 9 ? 1 : 2);
  }
}

// The y of a box's back top edge: the horizontal line that starts at its back left corner.
float BackTopEdgeY(const std::vector<RecordingCanvas::LineCall>& lines, float backLeft,
                   float width) {
  for (const auto& l : lines)
    if (l.y1 == l.y2 && l.x1 == backLeft && l.x2 == backLeft + width) return l.y1;
  ADD_FAILURE() << "no back top edge starting at " << backLeft;
  return 0;
}

TEST(Vessel, ShallowWellRaisesItsBackTopEdges) {
  struct Case {
    int edge;
    float wellOffset, lift;
  };
  // Half diameter: the well's depth offset falls below 40 twips for 4 and 5 per edge.
  for (const Case c : {Case{4, 27, 40}, Case{5, 33.75f, 40}, Case{6, 40.5f, 0}}) {
    SCOPED_TRACE(c.edge);
    RecordedSimulation r;
    TestSimulation& s = r.sim;
    Relay(s, 0.5f, c.edge);
    EXPECT_EQ(s.Diameter, 75);
    EXPECT_FLOAT_EQ(s.WellDepthOffsetY, c.wellOffset);
    const float wellBackLeft = s.shpCara[0].Left + s.WellDepthOffsetX;
    EXPECT_FLOAT_EQ(BackTopEdgeY(r.canvas.lines, wellBackLeft, s.WellWidth), WellTop(s) - c.lift);
    // The vessel's own offset is far above 40: never raised.
    EXPECT_EQ(BackTopEdgeY(r.canvas.lines, 200 + s.DepthOffsetX, s.BoxWidth), 200);
  }
}

struct Probe {
  const char* face;
  double x, y;
  Rgb colour;
};

// One point inside each face of a box, from its L, T, W, H and depth offset d; `split` is
// the level of the vessel's front bottom edge, which crosses the well's faces.
std::vector<Probe> WellProbes(double L, double T, double W, double H, double d, double split) {
  const Rgb k = kWellEdges;
  const double above = (T + d + split) / 2, below = (split + T + H) / 2;
  return {
      {"back wall below the vessel's edge", L + d + W / 2, below, {255, 255, 180}},
      {"back wall above the vessel's edge", L + d + W / 2, above, k},
      {"open top", L + d / 2 + W / 2, T + d / 2, {255, 255, 180}},
      {"left wall above the front face", L + 2 * d / 3, T + 2 * d / 3, {255, 230, 180}},
      {"left wall below the vessel's edge", L + d / 2, below, {255, 230, 180}},
      {"left wall above the vessel's edge", L + d / 2, above, k},
      {"right wall below the vessel's edge", L + W + d / 2, below, {255, 180, 120}},
      {"right wall above the vessel's edge", L + W + d / 2, above, k},
      {"right wall below its back bottom edge", L + W + d / 3, T + H + d / 3, {255, 200, 120}},
      {"floor", L + d / 2 + W / 2, T + H + d / 2, k},
  };
}

std::vector<Probe> VesselProbes(double L, double T, double W, double H, double d) {
  return {
      {"back wall", L + d + W / 2, T + H / 2, {255, 255, 180}},
      {"open top", L + d / 2 + W / 2, T + d / 2, {255, 200, 120}},
      {"left wall above the front face", L + 2 * d / 3, T + 2 * d / 3, {255, 200, 120}},
      {"left wall", L + d / 2, T + d + H / 2, {255, 230, 180}},
      {"right wall", L + W + d / 2, T + H / 2, {255, 180, 120}},
      {"right wall below its back bottom edge", L + W + d / 3, T + H + d / 3, {255, 200, 120}},
      {"floor", L + d / 2 + W / 10, T + H + d / 2, {230, 170, 120}},
      {"outside, top left", 50, 50, kBackground},
      {"outside, beside the well", L + W / 4, T + d + H + 400, kBackground},
      {"outside, bottom right", L + W + d + 150, 9950, kBackground},
  };
}

TEST(Vessel, EveryFaceHasItsColour) {
  // At the window's pixel ratio 1 and 2: the fills stay bounded by the thinner edges too.
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(::testing::Message() << "pixel ratio " << ratio);
    LoadedSimulation w(343);
    TestSimulation& s = w.sim;
    w.canvas.SetPixelsPerTwip(ratio / 15);
    s.LayOutSolid();

    std::vector<Probe> probes = WellProbes(s.shpCara[0].Left, WellTop(s), s.WellWidth, s.WellHeight,
                                           s.WellDepthOffsetX, s.FloorY);
    for (const Probe& p : VesselProbes(200, 200, s.BoxWidth, s.BoxHeight, s.DepthOffsetX))
      probes.push_back(p);
    for (std::size_t k = 0; k < probes.size(); ++k) {
      const Probe& p = probes[k];
      SCOPED_TRACE(::testing::Message() << (k < 10 ? "well: " : "vessel: ") << p.face);
      EXPECT_EQ(w.canvas.ColourAt(float(p.x), float(p.y)), p.colour);
    }
  }
}

TEST(Vessel, ASeedOnAnEdgeLeavesTheEdgesAlone) {
  // With 64 particles the well's upper left triangle is a few pixels wide and its seed
  // lands on an edge; the well's outline and faces keep their colours.
  LoadedSimulation w(64);
  const TestSimulation& s = w.sim;
  const float L = s.shpCara[0].Left, T = WellTop(s), W = s.WellWidth, d = s.WellDepthOffsetX;
  EXPECT_EQ(w.canvas.ColourAt(L + 0.7f * d, T + 0.7f * d), kWellEdges);
  EXPECT_EQ(w.canvas.ColourAt(L + W / 2, T + d), kWellEdges);         // front top edge
  EXPECT_EQ(w.canvas.ColourAt(L + d + W / 2, T + 2 * d), kWellEdges); // back wall, upper part
  EXPECT_EQ(w.canvas.ColourAt(L + d / 2 + W / 2, T + d / 2), (Rgb{255, 255, 180})); // open top
}

std::vector<std::uint32_t> PixelsOf(const RasterCanvas& c) {
  return {c.Pixels(), c.Pixels() + std::size_t(c.WidthPixels()) * c.HeightPixels()};
}

TEST(Vessel, RebuildLeavesNoTraceOfTheLastVessel) {
  // Two windows with different first vessels, re-laid alike, hold the same picture.
  LoadedSimulation first(343), second(64);
  const auto before = PixelsOf(first.canvas);
  Relay(first.sim, 2, 7);
  Relay(second.sim, 2, 7);
  ASSERT_EQ(first.canvas.WidthPixels(), second.canvas.WidthPixels());
  ASSERT_EQ(first.canvas.HeightPixels(), second.canvas.HeightPixels());
  const auto after = PixelsOf(first.canvas);
  EXPECT_NE(after, before);
  EXPECT_TRUE(after == PixelsOf(second.canvas));
}

} // namespace
} // namespace trevalo
