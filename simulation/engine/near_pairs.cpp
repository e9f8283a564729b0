#include "simulation/engine/near_pairs.h"

#include "simulation/engine/simulation.h"

#include <algorithm>
#include <limits>
#include <memory>

#ifdef TREVALO_NEAR_PAIRS_AVX2
#include <immintrin.h>
#endif

namespace trevalo {

#ifdef TREVALO_NEAR_PAIRS_AVX2
const bool kHaveAvx2Fma = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
}();

namespace {

// Bit k set: particle k of the eight from X + j lies farther than the limit. The comparison
// is ordered, so a NaN distance is not far.
__attribute__((target("avx2,fma"), always_inline)) inline unsigned
FarMask8(const float* X, const float* Y, const float* Z, int j, __m256 vx, __m256 vy, __m256 vz,
         __m256 vlimit) {
  const __m256 dx = _mm256_sub_ps(_mm256_loadu_ps(X + j), vx);
  const __m256 dy = _mm256_sub_ps(_mm256_loadu_ps(Y + j), vy);
  const __m256 dz = _mm256_sub_ps(_mm256_loadu_ps(Z + j), vz);
  const __m256 d2 = _mm256_fmadd_ps(dz, dz, _mm256_fmadd_ps(dy, dy, _mm256_mul_ps(dx, dx)));
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(d2, vlimit, _CMP_GT_OQ)));
}

} // namespace

__attribute__((target("avx2,fma"))) int NextNearAvx2(const float* X, const float* Y, const float* Z,
                                                     float x, float y, float z, float limit,
                                                     int from, int to) {
  const __m256 vx = _mm256_set1_ps(x), vy = _mm256_set1_ps(y), vz = _mm256_set1_ps(z);
  const __m256 vlimit = _mm256_set1_ps(limit);
  int j = from;
  for (; j + 16 <= to; j += 16) {
    const unsigned far = FarMask8(X, Y, Z, j, vx, vy, vz, vlimit) |
                         FarMask8(X, Y, Z, j + 8, vx, vy, vz, vlimit) << 8;
    if (far != 0xFFFFu) return j + std::countr_one(far);
  }
  for (; j + 8 <= to; j += 8) {
    const unsigned far = FarMask8(X, Y, Z, j, vx, vy, vz, vlimit);
    if (far != 0xFFu) return j + std::countr_one(far);
  }
  for (; j < to; ++j)
    if (MayTouch(X, Y, Z, j, x, y, z, limit)) return j;
  return to;
}
#endif

NearGridHandle::NearGridHandle() : grid_(std::make_unique<NearGrid>()) {}
NearGridHandle::NearGridHandle(const NearGridHandle&) : NearGridHandle() {}
NearGridHandle& NearGridHandle::operator=(const NearGridHandle&) {
  grid_->Clear();
  return *this;
}
NearGridHandle::~NearGridHandle() = default;

void NearGrid::File(const float* X, const float* Y, const float* Z, int n, float diameter) {
  if (active_) Clear();
  if (n <= 0 || n > kMaxParticles || !(diameter > 0) || !(diameter < kSafe)) return;

  const float* coords[3] = {X, Y, Z};
  float lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    lo[a] = std::numeric_limits<float>::max();
    hi[a] = std::numeric_limits<float>::lowest();
    for (int i = 0; i < n; ++i) {
      const float v = coords[a][i];
      if (!(std::fabs(v) < kSafe)) continue; // such a particle goes to an edge cell
      lo[a] = std::min(lo[a], v);
      hi[a] = std::max(hi[a], v);
    }
    if (lo[a] > hi[a]) lo[a] = hi[a] = 0;
  }

  // Beyond one diameter by a margin that no rounding of a coordinate below kSafe eats up.
  reach_ = diameter * 1.001f + 1;
  // Cells a little over two reaches wide, so that no rounding lets a query span three a
  // side; wider when the particles spread so far that there would be too many cells.
  double size = 2.02 * reach_;
  long total;
  for (;;) {
    total = 1;
    for (int a = 0; a < 3; ++a) {
      cells_[a] = static_cast<std::int32_t>((double(hi[a]) - lo[a]) / size) + 1;
      total *= cells_[a];
    }
    if (total <= kMaxCells) break;
    size *= 1.25;
  }
  // Crowded cells: a scan of every pair is cheaper.
  if (total < n / 2) return;

  diameter_ = diameter;
  limit_ = NearLimit(diameter);
  for (int a = 0; a < 3; ++a) {
    origin_[a] = lo[a];
    inverseSize_[a] = static_cast<float>(1 / size);
    lastCell_[a] = float(cells_[a] - 1);
  }
  strideY_ = cells_[0] + 1;
  strideZ_ = strideY_ * (cells_[1] + 1);
  const std::size_t heads = std::size_t(strideZ_) * (cells_[2] + 1);
  if (head_.size() < heads) head_.resize(heads, -1);
  count_ = n;
  // Filed from the last, so that each cell lists its particles in index order.
  for (int i = n - 1; i >= 0; --i)
    Link(i, CellOf(X[i], Y[i], Z[i]));
  active_ = true;
}

void NearGrid::Clear() {
  if (!active_) return;
  for (int i = 0; i < count_; ++i)
    head_[cell_[i]] = -1;
  count_ = 0;
  active_ = false;
}

} // namespace trevalo
