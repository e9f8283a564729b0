#pragma once
// Cheap scans for the pair loops of the motion steps. Measuring a pair exactly costs a
// double-precision square root, and a step visits every pair. Most pairs are far apart:
// a single-precision squared distance proves that for them, and in a sparse gas a grid of
// cells spares even that for pairs that lie in cells apart. Neither changes what the exact
// measurement decides, nor the order in which the pairs are visited.
#include "common/numerics.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TREVALO_NEAR_PAIRS_SSE2 1
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#define TREVALO_NEAR_PAIRS_AVX2 1
#endif

namespace trevalo {

// A squared distance in twips above which the exact measurement of the pair gives more
// than one diameter. The float squared distance is within a few units in the last place
// of the true one, far inside this margin.
inline float NearLimit(float diameter) {
  return static_cast<float>(double(diameter) * diameter * 1.0001);
}

// True unless the squared distance of j from (x, y, z) is above limit. A NaN distance is
// not above the limit, so it is left to the exact measurement.
inline bool MayTouch(const float* X, const float* Y, const float* Z, int j, float x, float y,
                     float z, float limit) {
  const float dx = X[j] - x, dy = Y[j] - y, dz = Z[j] - z;
  return !(dx * dx + dy * dy + dz * dz > limit);
}

#ifdef TREVALO_NEAR_PAIRS_AVX2
// Set once the program has started (until then the SSE2 scan serves).
extern const bool kHaveAvx2Fma;
// NextNear eight pairs at a time, on processors that have AVX2 and FMA.
int NextNearAvx2(const float* X, const float* Y, const float* Z, float x, float y, float z,
                 float limit, int from, int to);
#endif

// The first j in [from, to) that may lie within one diameter of (x, y, z), or to when
// there is none. Every j it passes over lies more than one diameter away.
inline int NextNear(const float* X, const float* Y, const float* Z, float x, float y, float z,
                    float limit, int from, int to) {
  int j = from;
#ifdef TREVALO_NEAR_PAIRS_AVX2
  if (to - from >= 16 && kHaveAvx2Fma) return NextNearAvx2(X, Y, Z, x, y, z, limit, from, to);
#endif
#ifdef TREVALO_NEAR_PAIRS_SSE2
  const __m128 vx = _mm_set1_ps(x), vy = _mm_set1_ps(y), vz = _mm_set1_ps(z);
  const __m128 vlimit = _mm_set1_ps(limit);
  auto farMask = [&](int k) {
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(X + k), vx);
    const __m128 dy = _mm_sub_ps(_mm_loadu_ps(Y + k), vy);
    const __m128 dz = _mm_sub_ps(_mm_loadu_ps(Z + k), vz);
    const __m128 d2 =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(d2, vlimit)));
  };
  for (; j + 8 <= to; j += 8) {
    const unsigned far = farMask(j) | farMask(j + 4) << 4;
    if (far != 0xFFu) return j + std::countr_one(far);
  }
  for (; j + 4 <= to; j += 4) {
    const unsigned far = farMask(j);
    if (far != 0xFu) return j + std::countr_one(far);
  }
#endif
  for (; j < to; ++j)
    if (MayTouch(X, Y, Z, j, x, y, z, limit)) return j;
  return to;
}

// As NextNear from particle i's place, passing over i itself.
inline int NextNearOther(const float* X, const float* Y, const float* Z, int i, float limit,
                         int from, int to) {
  if (from <= i && i < to) {
    const int j = NextNear(X, Y, Z, X[i], Y[i], Z[i], limit, from, i);
    if (j < i) return j;
    from = i + 1;
  }
  return NextNear(X, Y, Z, X[i], Y[i], Z[i], limit, from, to);
}

// The particles filed by grid cell, for one step. A step files them all when it starts,
// refiles each one once it has finished moving it, and clears the grid when it ends; in
// between, only the particle being visited may have moved, and it is never its own
// partner. Outside a step the grid is empty and the scans visit every pair.
//
// Cells are found by a monotone function of each coordinate, clamped at the grid's
// edges, so the cells a query spans hold every particle within reach whatever the
// positions; queries from far outside the grid, or from a NaN, scan every pair instead.
// Cells are a little over two reaches wide, so a query spans at most two a side.
//
// The grid pays where few particles share a query's cells, as in a gas filling the
// vessel. It is not filed for particles crowded into a few cells, as a liquid is, and a
// query whose cells hold many particles scans them all: there the vector scan is faster.
//
// The grid is scratch: a copy of it starts empty.
class NearGrid {
public:
  // kept: room above the 401-entry store; more particles are not filed, and the pair
  // loops then scan every pair, with the same results.
  static constexpr int kMaxParticles = 448;

  NearGrid() = default;
  NearGrid(const NearGrid&) {}
  NearGrid& operator=(const NearGrid&) {
    Clear();
    return *this;
  }

  // Files particles 0 .. n - 1 for contacts within one diameter, if they are sparse.
  void File(const float* X, const float* Y, const float* Z, int n, float diameter);
  // Particle i has moved to (x, y, z).
  void Refile(int i, float x, float y, float z) {
    if (!active_ || i >= count_) return;
    const std::int32_t cell = CellOf(x, y, z);
    if (cell == cell_[i]) return;
    Unlink(i);
    Link(i, cell);
  }
  void Clear();
  bool Active() const { return active_; }
  float diameter() const { return diameter_; }

  // As NextNearOther, for a step whose particles are filed; diameter as filed.
  int Next(const float* X, const float* Y, const float* Z, int i, int from, int to) {
    const float x = X[i], y = Y[i], z = Z[i];
    if (!(std::fabs(x) < kSafe && std::fabs(y) < kSafe && std::fabs(z) < kSafe))
      return NextNearOther(X, Y, Z, i, limit_, from, to);
    // The lowest-numbered partner within reach among the particles of the two by two by
    // two cells that reach spans; any other is farther.
    const std::int16_t* const h = &head_[std::size_t(CellOf(x - reach_, y - reach_, z - reach_))];
    int best = to, seen = 0;
    auto walk = [&](std::int32_t offset) {
      for (int k = h[offset]; k >= 0; k = next_[k]) {
        ++seen;
        if (k >= from && k < best && k != i && MayTouch(X, Y, Z, k, x, y, z, limit_)) best = k;
      }
    };
    walk(0), walk(1), walk(strideY_), walk(strideY_ + 1);
    walk(strideZ_), walk(strideZ_ + 1), walk(strideZ_ + strideY_), walk(strideZ_ + strideY_ + 1);
    if (seen > kMaxWalk) return NextNearOther(X, Y, Z, i, limit_, from, to);
    return best;
  }

private:
  // Queries from farther out than this could lose the reach's margin to rounding.
  static constexpr float kSafe = 1e6f;
  // At most this many cells: a sparse gas gets larger cells, not more of them.
  static constexpr int kMaxCells = 16384;
  // More particles than this in a query's cells, and the query scans every pair instead.
  static constexpr int kMaxWalk = 24;

  // The cell index along axis a of coordinate v: monotone in v, clamped to the grid.
  std::int32_t Axis(int a, float v) const {
    float t = (v - origin_[a]) * inverseSize_[a];
    t = t > 0 ? t : 0; // below the grid, or NaN
    t = t < lastCell_[a] ? t : lastCell_[a];
    return static_cast<std::int32_t>(t);
  }
  std::int32_t CellOf(float x, float y, float z) const {
    return Axis(2, z) * strideZ_ + Axis(1, y) * strideY_ + Axis(0, x);
  }
  void Link(int i, std::int32_t cell) {
    cell_[i] = cell;
    prev_[i] = -1;
    next_[i] = head_[cell];
    if (next_[i] >= 0) prev_[next_[i]] = std::int16_t(i);
    head_[cell] = std::int16_t(i);
  }
  void Unlink(int i) {
    if (prev_[i] >= 0)
      next_[prev_[i]] = next_[i];
    else
      head_[cell_[i]] = next_[i];
    if (next_[i] >= 0) prev_[next_[i]] = prev_[i];
  }

  bool active_ = false;
  int count_ = 0;
  float diameter_ = 0, limit_ = 0, reach_ = 0;
  float origin_[3] = {}, inverseSize_[3] = {}, lastCell_[3] = {};
  std::int32_t cells_[3] = {};
  // Each axis has one cell more than particles are filed in, always empty, so that the
  // two by two by two cells from any filed cell lie in the grid.
  std::int32_t strideY_ = 0, strideZ_ = 0;
  std::vector<std::int16_t> head_; // first particle of each cell; all -1 while inactive
  std::array<std::int16_t, kMaxParticles> next_{}, prev_{};
  std::array<std::int32_t, kMaxParticles> cell_{};
};

} // namespace trevalo
