#pragma once
// A Trevalo main window loaded as at start-up, on an in-memory raster at 15 twips per
// pixel, with a scripted clock and a fixed random seed; and the one seam through which the
// engine tests set up their scenarios field by field.
#include "simulation/engine/headless.h"
#include "simulation/engine/model_owner.h"

#include <cstdint>

namespace trevalo::testing {

// The model with its bases open: a test writes a scenario as the handlers would find it.
// Only tests build one; the views get a const Simulation and a ModelOwner's commands.
class TestSimulation : public Simulation {
public:
  using Simulation::Simulation;

  // The model a view's owner holds, to write.
  static Simulation& Model(ModelOwner& owner) { return owner.sim_; }
  // A model the test did not build (a window's): its bases, to write.
  static ParticleStore& Particles(Simulation& s) { return s; }
  static VesselGeometry& Geometry(Simulation& s) { return s; }
  static ControlsModel& Controls(Simulation& s) { return s; }

  // The one way past SetEdgeCount: states no cube has, which only tests set up.
  static void Set(CubeCount& count, int value) { count = static_cast<std::int16_t>(value); }

  using ParticleStore::Cercle, ParticleStore::shpCara;
  using ParticleStore::Floats;
  using ParticleStore::PosX, ParticleStore::PosY, ParticleStore::PosZ;
  using ParticleStore::ScreenX, ParticleStore::ScreenY, ParticleStore::ParticleSize;
  using ParticleStore::SendToBack, ParticleStore::BringToFront, ParticleStore::SetStackingPosition;
  using ParticleStore::VelX, ParticleStore::VelY, ParticleStore::VelZ;

  using VesselGeometry::BoxWidth, VesselGeometry::BoxHeight, VesselGeometry::ViewWidth,
      VesselGeometry::ViewHeight;
  using VesselGeometry::DepthFactor, VesselGeometry::DepthOffsetX, VesselGeometry::DepthOffsetY,
      VesselGeometry::DepthLength, VesselGeometry::DepthAngle;
  using VesselGeometry::FloorOriginX, VesselGeometry::FloorOriginY, VesselGeometry::FloorOriginZ,
      VesselGeometry::FloorY;
  using VesselGeometry::Margin, VesselGeometry::BoxDepth, VesselGeometry::DefaultBoxWidth;
  using VesselGeometry::WellOriginX, VesselGeometry::WellOriginY, VesselGeometry::WellOriginZ;
  using VesselGeometry::WellWidth, VesselGeometry::WellHeight, VesselGeometry::WellDepth,
      VesselGeometry::WellDepthOffsetX, VesselGeometry::WellDepthOffsetY;

  using ControlsModel::AccionsCongelar, ControlsModel::AccionsPou, ControlsModel::AccionsMarcar;
  using ControlsModel::ArxiuText, ControlsModel::ArxiuInformE, ControlsModel::ArxiuInformExem,
      ControlsModel::ArxiuInformFitxa, ControlsModel::ArxiuSortir;
  using ControlsModel::Caja, ControlsModel::VScrollTemp, ControlsModel::tmrRellotge;
  using ControlsModel::Caption, ControlsModel::FontSize, ControlsModel::BackColour;
  using ControlsModel::EinesDiam, ControlsModel::EinesDiamPre, ControlsModel::EinesDiam05,
      ControlsModel::EinesDiam15, ControlsModel::EinesDiam2, ControlsModel::EinesDiamAf,
      ControlsModel::EinesDiamAfAu, ControlsModel::EinesDiamAfDi;
  using ControlsModel::EinesNombreP, ControlsModel::EinesNombrePPre, ControlsModel::EinesNombrePAug,
      ControlsModel::EinesNombrePDis;
  using ControlsModel::FinPre, ControlsModel::FinTeo, ControlsModel::FinProp,
      ControlsModel::FinPropOdt, ControlsModel::FinGuia;
  using ControlsModel::Label1, ControlsModel::Label2, ControlsModel::lblPropietats,
      ControlsModel::lblTempMax, ControlsModel::lblTempMin, ControlsModel::lblSLG;
  using ControlsModel::mnuArxiu, ControlsModel::mnuAccions, ControlsModel::mnuEines,
      ControlsModel::mnuFinestra, ControlsModel::mnuAjuda;
  using ControlsModel::SolidificationText, ControlsModel::FusionText, ControlsModel::EbullitionText,
      ControlsModel::LiquationText, ControlsModel::SolidText, ControlsModel::LiquidText,
      ControlsModel::GasText;
};

// Only the first n particles of the store take part; the cube's edge stays as it is.
inline void UseParticles(Simulation& s, int n) { TestSimulation::Set(s.ParticleCount, n); }

// A cube's edge and layer as a test sets them, the particle count left alone.
inline void SetEdgeAndLayer(Simulation& s, int edge, int perLayer) {
  TestSimulation::Set(s.EdgeCount, edge);
  TestSimulation::Set(s.PerLayer, perLayer);
}

// Ten in the morning: the clock's reading seeds the generator, so every test starts here.
inline constexpr double kStartTime = 36000.0;

struct LoadedSimulation : BasicHeadless<TestSimulation> {
  explicit LoadedSimulation(std::int16_t defaultParticleCount = 343, float screenScale = 1,
                            std::uint64_t seed = 12345)
      : BasicHeadless(StartUp{screenScale, screenScale != 1.0f, defaultParticleCount}, seed,
                      kStartTime) {}
};

} // namespace trevalo::testing
