// Which engine build this browser runs: the page loads it, and the offline worker caches
// the same one, so a first visit fetches one engine, not both.
'use strict';
// A module whose one function uses a v128 instruction: valid only with SIMD.
self.trevaloHasSimd = function trevaloHasSimd() {
  try {
    return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1,
      123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
  } catch (e) {
    return false;
  }
};
