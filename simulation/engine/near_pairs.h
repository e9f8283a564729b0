#pragma once
// A cheap scan for the pair loops of the motion steps. Measuring a pair exactly costs a
// double-precision square root; most pairs are far apart, and a single-precision squared
// distance proves that for them without changing what the exact measurement decides.
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TREVALO_NEAR_PAIRS_SSE2 1
#endif

namespace trevalo {

// A squared distance in twips above which the exact measurement of the pair gives more
// than one diameter. The float squared distance is within a few units in the last place
// of the true one, far inside this margin.
inline float NearLimit(float diameter) {
  return static_cast<float>(double(diameter) * diameter * 1.0001);
}

// The first j in [from, to) whose squared distance from (x, y, z) is not above limit, or
// to when there is none. Every j it passes over lies more than one diameter away. A NaN
// distance is not above the limit, so it is left to the exact measurement.
inline int NextNear(const float* X, const float* Y, const float* Z, float x, float y, float z,
                    float limit, int from, int to) {
  int j = from;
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
  for (; j < to; ++j) {
    const float dx = X[j] - x, dy = Y[j] - y, dz = Z[j] - z;
    if (!(dx * dx + dy * dy + dz * dz > limit)) return j;
  }
  return to;
}

} // namespace trevalo
