#pragma once
// The model of Trevalo's main window: the particle store, the vessel's geometry and the
// controls model (each a private base of its own), the state of the substance, and the
// handlers through which alone it changes. Views get it const and read the bases through
// controls(), particles() and geometry().
#include "common/clock.h"
#include "common/numerics.h"
#include "common/random.h"
#include "simulation/engine/canvas.h"
#include "simulation/engine/controls_model.h"
#include "simulation/engine/particle_store.h"
#include "simulation/engine/vessel_geometry.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace trevalo {

using quirell::Rgb;

// The temperature scale, in values of the scroll bar: 1 is the hottest, 300 the coldest.
// Boiling shows at the gas's coolest value, melting at the liquid's coolest.
inline constexpr int kBoilingPoint = 100; // the coolest gas
inline constexpr int kLiquidWarmest = 101;
inline constexpr int kMeltingPoint = 200; // the coolest liquid
inline constexpr int kSolidWarmest = 201;
inline constexpr int kColdest = 300;
static_assert(kLiquidWarmest == kBoilingPoint + 1 && kSolidWarmest == kMeltingPoint + 1);

// The particles along an edge of the cube nearest to a budget of particles (halves to
// even), unclamped.
std::int16_t EdgeCountFor(std::int16_t budget);

// 4..7 per edge: the cube must fit the 400 circles.
inline constexpr std::int16_t kMinEdge = 4;
inline constexpr std::int16_t kMaxEdge = 7;
// EdgeCountFor held to 4..7, whoever passes the budget.
std::int16_t EdgeCountWithin(std::int16_t budget);

class NearGrid;
class Simulation;
namespace testing {
class TestSimulation;
}

// One of the cube's counts (EdgeCount, PerLayer, ParticleCount): anyone reads it, only
// Simulation::SetEdgeCount changes it, so that the three change together. The engine
// tests' seam (tests/engine/fixture.h) sets the states no cube has.
class CubeCount {
public:
  constexpr operator std::int16_t() const { return value_; }

private:
  friend class Simulation;
  friend class testing::TestSimulation;
  constexpr explicit CubeCount(std::int16_t value) : value_(value) {}
  CubeCount& operator=(std::int16_t value) {
    value_ = value;
    return *this;
  }
  std::int16_t value_;
};

// The gas step's grid of cells (near_pairs.h), kept out of this header. It is scratch: a
// copy starts empty.
class NearGridHandle {
public:
  NearGridHandle();
  NearGridHandle(const NearGridHandle&);
  NearGridHandle& operator=(const NearGridHandle&);
  ~NearGridHandle();
  NearGrid* operator->() const { return grid_.get(); }

private:
  std::unique_ptr<NearGrid> grid_;
};

// A box that particles are held in: the first coordinate each may take and the last.
struct LiquidRegion {
  float left, right, top, bottom, front, back;
};

// What the start-up window hands to the main window.
struct StartUp {
  float ScreenScale = 1;
  bool ScreenAdjusted = false;
  std::int16_t DefaultParticleCount = 64;
};

// Seams for the platform services the handlers use.
struct Platform {
  Canvas* canvas = nullptr;        // Caja's persistent raster
  quirell::Clock* clock = nullptr; // seeds the generator
  std::string currentDirectory;    // for AppFolder
};

class Simulation : ParticleStore, VesselGeometry, ControlsModel {
public:
  Simulation(Platform platform, std::uint64_t randomSeed);

  // What the views mirror. They change the model only through the handlers.
  const ControlsModel& controls() const { return *this; }
  const ParticleStore& particles() const { return *this; }
  const VesselGeometry& geometry() const { return *this; }

  // ---- Load of the main window (after the single-instance guard) ----
  void Load(const StartUp& startUp);
  void InitGeometry();
  void LayOutWindow();
  void ScaleWindow();
  void FirstLayout(); // the solid's first layout, velocities and look, at the load

  // The cube's size: EdgeCount, PerLayer and ParticleCount change only together, here.
  void SetEdgeCount(std::int16_t edges);

  // ---- Tick dispatch ----
  void tmrRellotge_Timer();

  // ---- Shared rules ----
  void ProjectParticle(int i);
  float DepthScaledSize(int i) const;
  // PairDistance[1] in twips and PairDistance[0] in diameters for particles i and j.
  void MeasurePairDistance(int i, int j) {
    PairDistance[1] = DistanceTwips(i, j);
    PairDistance[0] = PairDistance[1] / Diameter;
  }
  // The distance of particles i and j as PairDistance[1] holds it. Inline: the pair loops
  // call it in their hot path.
  float DistanceTwips(int i, int j) const {
    const double dy = double(PosY[j]) - PosY[i];
    const double dx = double(PosX[j]) - PosX[i];
    const double dz = double(PosZ[j]) - PosZ[i];
    return quirell::ToSingle(std::sqrt(dy * dy + dx * dx + dz * dz));
  }
  // Places i on the line from j through i at one Diameter from j (ratio in diameters).
  void PushOut(int i, int j, float ratio) {
    PosX[i] = PosX[j] - (PosX[j] - PosX[i]) / ratio;
    PosY[i] = PosY[j] - (PosY[j] - PosY[i]) / ratio;
    PosZ[i] = PosZ[j] - (PosZ[j] - PosZ[i]) / ratio;
  }
  std::string AppFolder() const;

  // ---- Vessel and well ----
  void BuildVessel();
  void DrawBox(float W, float H, float L, float T, float dx, float dy, int edgeWidth,
               int hiddenWidth, int shapeIndex, Rgb colour);
  void FillBox(float W, float H, float L, float T, float dx, float dy, Rgb wellColour);

  // ---- Solid layout and velocities ----
  void LayOutSolid();
  void FillSpeedTable();
  void RandomiseVelocities();

  // ---- Motion steps ----
  void StepSolid();
  void StepLiquid();
  void StepGas();
  void StepMelting();
  void StepCondensing();
  void ExchangeOnCollision(int i);
  void SeparateAndClamp(int i, float width, float height, float depth, float left, float top,
                        float front);
  // Pushes particle i out of every other particle closer than one diameter, in index
  // order, measuring each pair into PairDistance; verticalOnly moves PosY alone. With
  // lastDistance, PairDistance ends as a measurement of every pair would leave it.
  void SeparateFromOthers(int i, bool verticalOnly, bool lastDistance);

  // ---- Temperature ----
  void VScrollTemp_Change();
  // The user moves the scroll bar (arrows, track, thumb release): value, then Change.
  void UserSetsTemperature(std::int16_t value);

  // ---- Tools ----
  void EinesNombrePAug_Click();
  void EinesNombrePDis_Click();
  void EinesNombrePPre_Click();
  void EinesDiamPre_Click();
  void EinesDiam05_Click();
  void EinesDiam15_Click();
  void EinesDiam2_Click();
  void EinesDiamAfAu_Click();
  void EinesDiamAfDi_Click();

  // ---- Actions ----
  void AccionsCongelar_Click();
  void AccionsPou_Click();
  void AccionsMarcar_Click();
  void Caja_MouseDown(float x, float y);
  // A fingertip's press: the particle under it as a press gives, else the one whose centre
  // lies nearest within radius (twips); a finger covers more than it points at.
  void Caja_TouchDown(float x, float y, float radius);
  // Marks or unmarks particle k in marking mode (the keyboard's way of clicking it).
  void Caja_KeyMark(int k);
  bool IsMarked(int k) const;

  // Place-tag levels, recomputed at every use (vessel.cpp).
  float WellEntryY() const;
  float LiquidTopY() const;
  float FloorRestY() const;
  // The liquid's region at the bottom of the well, and the clamp into a region that keeps
  // the velocity (vessel.cpp).
  LiquidRegion SettledLiquidRegion(float pitch) const;
  void ClampInto(int i, const LiquidRegion& region);

  // What melting and condensation share: the clamp of a particle that has reached the
  // liquid into the region at the bottom of the well, and their end test.
  void ClampIntoSettledLiquid(int i);
  // Sets State::Settled when every particle in use is in the well; otherwise leaves
  // the running state. True when they have all settled.
  bool AllSettledInWell(State running);

  // ================= The substance =================
  // The particle store, the vessel's geometry and the controls are the bases above.
  CubeCount ParticleCount{64}; // EdgeCount³, set by SetEdgeCount
  std::int16_t DefaultParticleCount = 64;
  CubeCount EdgeCount{4};
  CubeCount PerLayer{16};
  State StateLetter = State::Solid;
  bool InWell = false; // the solid stands in the well, not on the floor
  float SolidOriginX = 0, SolidOriginY = 0, SolidOriginZ = 0;
  float BaseDiameter = 150;
  float DefaultDiameter = 150;
  float Diameter = 150;
  float DiameterRatio = 1;
  float DrawSize = 135;
  float LatticeSpacing = 1;
  float SpeedScale = 150, PrevSpeedScale = 150;
  std::int16_t PrevTemperature = 300;
  std::array<std::int16_t, kStoreSize> SpeedTable{};
  std::array<float, 2> PairDistance{};
  bool MarkingMode = false;

  // From the start-up window.
  float ScreenScale = 1;
  bool ScreenAdjusted = false;

  quirell::UniformRandom Rnd;

  Canvas* canvas() const { return platform_.canvas; }
  quirell::Clock& clock() const { return *platform_.clock; }

private:
  // The engine tests set up their scenarios field by field through this seam alone.
  friend class testing::TestSimulation;

  // ExchangeOnCollision; PairDistance is left as a measurement of every pair leaves it only
  // when lastDistance is set: a step that measures again before anyone reads it need not.
  void ExchangeOnCollision(int i, bool lastDistance);
  // The pair loops skip the pairs that the near-pair scan proves far apart. This measures
  // the last pair of particle i that a scan of every j from `from` would measure, unless
  // the scan measured it (`measured`, the last one it did), so that PairDistance ends as
  // that full scan would leave it.
  void MeasureLastPairAgain(int i, int from, int measured);
  // Placement of lblSLG and Label2 beside the thumb.
  void PlaceStateLabel();
  void PlaceTransitionLabel();
  // The rows of the temperature control, in the order it runs them.
  void ShowStateName();
  void ShowTransition(const char* caption, const std::string& text);
  void StartCondensing();
  void StartMelting();
  void EnterOrKeepGas();
  void EnterOrKeepLiquid();
  void EnterOrKeepSolid();
  void RescaleVelocities();
  // Sets the state and its text unless the substance is in it already; true if it was not.
  bool EnterState(State state, const std::string& text);
  // The previous scale is kept: a fluid's velocities follow the change.
  void SetSpeedScale(float scale);
  void SettleInWell();
  void DrawAtStandardSize();
  // False from a layout or a move of the solid until the next solid step has placed the
  // particles on the lattice.
  bool solidPlaced_ = false;
  Platform platform_;
  // The first j in [from, to), other than i, that may lie within one Diameter of particle
  // i, or to: the pair loops measure only these, in index order; every j passed over is
  // farther. Defined where the pair loops are, for them to inline.
  int NextPartner(int i, int from, int to);
  // Filed by the gas step for its pair loops, empty outside it.
  NearGridHandle nearGrid_;
  // The cosine and sine of DepthAngle, kept while it stays the same: every motion step
  // projects every particle.
  float projectedAngle_ = std::numeric_limits<float>::quiet_NaN();
  double projectedCos_ = 1, projectedSin_ = 0;
};

} // namespace trevalo
