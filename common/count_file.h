#pragma once
// The count file: the launcher's calibration writes it, the simulation reads it.
// Two text lines, each ended by CR LF: the time budget per tick, then the particle
// count, numbers printed with a blank in place of the sign (" .07", " 400").
#include <cstdint>
#include <string>
#include <string_view>

namespace quirell {

inline constexpr const char* kCountFileName = "Optim_boles.txt";

// "Optim_boles.txt" in the private folder (see private_folder.h); empty when there is
// none, and then the calibration is not kept.
std::string CountFilePath();

// The numeric value of a text: blanks are skipped anywhere, and text that does not
// begin with a number gives 0.
double NumericValue(std::string_view text);

// The edge of the cube that the count in the second field of the content allows:
// 4..7. Any failure (too few fields, a count that is not a 16-bit integer, negative)
// gives 4.
std::int16_t EdgeCountFromCountFile(std::string_view content);

// The particle budget of a count file: the cube of its edge count, 64..343. A missing
// or unreadable file, or anything but a regular file, gives 64; the read never waits and
// takes only the file's first few kilobytes.
std::int16_t ReadDefaultParticleCount(const std::string& path);

// The file's exact bytes for a budget and a count.
std::string FormatCountFile(float tickBudget, std::int16_t count);

// Writes the whole file (a temporary file renamed over the old one, or, where the folder
// takes no new file, the old file rewritten). Returns false when it could not be written;
// an older file is then removed if it can be, so that no stale count passes for this
// calibration's.
bool WriteCountFile(const std::string& path, float tickBudget, std::int16_t count);

} // namespace quirell
