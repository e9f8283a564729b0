// Any bytes in the count file give an edge of 4 to 7, never a crash.
#include "common/count_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const auto edge = quirell::EdgeCountFromCountFile(content);
  if (edge < 4 || edge > 7) std::abort();
  (void)quirell::NumericValue(content);
  return 0;
}
