#pragma once
// The order in which Caja's shapes are drawn: ascending z, ties in index order. Indexes
// below kCircleCount are the circles, the two after them the face outlines.
#include "simulation/engine/particle_store.h"

#include <algorithm>
#include <vector>

namespace trevalo {

inline const Shape& ShapeAt(const ParticleStore& store, int k) {
  return k < kCircleCount ? static_cast<const Shape&>(store.Cercle[k])
                          : store.shpCara[k - kCircleCount];
}

// Sorts `order` (a permutation of 0..kCircleCount+1); it rarely changes between two
// calls, so mostly it is only checked.
inline void SortInDrawingOrder(const ParticleStore& store, std::vector<int>& order) {
  auto below = [&](int a, int b) {
    const auto za = ShapeAt(store, a).Z, zb = ShapeAt(store, b).Z;
    return za < zb || (za == zb && a < b);
  };
  if (!std::is_sorted(order.begin(), order.end(), below))
    std::sort(order.begin(), order.end(), below);
}

} // namespace trevalo
