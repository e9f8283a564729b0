#pragma once
// The vessel's geometry: the sizes of Caja, the vessel and its well, the oblique
// projection's depth offsets, and the origins and levels the motion steps use as walls.
// BuildVessel computes it from the diameter, the edge count and the screen scale.

namespace trevalo {

struct VesselGeometry {
  float Margin = 10;
  float BoxDepth = 7000;
  float DefaultBoxWidth = 7500;
  float BoxWidth = 7500, BoxHeight = 0, ViewWidth = 0, ViewHeight = 10000;
  float DepthFactor = 0, DepthOffsetX = 0, DepthOffsetY = 0, DepthLength = 0, DepthAngle = 0;
  float WellWidth = 0, WellHeight = 0, WellDepth = 0, WellDepthOffsetX = 0, WellDepthOffsetY = 0;
  // The lattice place of the solid's first particle when it stands in the well's bottom.
  float WellOriginX = 0, WellOriginY = 0, WellOriginZ = 0;
  // The same on the floor, left of the well; FloorY is the floor's level.
  float FloorOriginX = 0, FloorOriginY = 0, FloorOriginZ = 0, FloorY = 0;
};

} // namespace trevalo
