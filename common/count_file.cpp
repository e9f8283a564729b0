#include "common/count_file.h"

#include "common/numerics.h"
#include "common/platform.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace quirell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Not std::isdigit: the file's digits are ASCII whatever the process locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of "[-]digits[.digits][e[-]digits]" with a point as the decimal mark, as the C
// locale reads it, whatever locale the process runs in (Qt sets it from the environment,
// and a Catalan locale's strtod stops at the point). Out of range: ±infinity or ±0.
double ParseCNumber(const std::string& text, int integerDigits, int exponent) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  const bool negative = first != last && *first == '-';
  if (first != last && (*first == '-' || *first == '+')) ++first;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  (void)end;
  const bool outOfRange = error == std::errc::result_out_of_range;
  const bool failed = error != std::errc() && !outOfRange;
#else
  // The WebAssembly build's C++ library has no floating-point from_chars; its strtod reads
  // the C locale's way, the only locale that build runs in.
  const std::string digits(first, last);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(digits.c_str(), &end);
  const bool outOfRange = errno == ERANGE;
  const bool failed = end == digits.c_str();
#endif
  if (outOfRange)
    value = integerDigits + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  else if (failed)
    value = 0.0;
  return negative ? -value : value;
}

// One field as a sequential-input read gives it: leading blanks skipped, ended by a
// comma or a line break, or enclosed in double quotes. nullopt at the end of the data.
std::optional<std::string> ReadField(std::string_view data, std::size_t& pos) {
  while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\t'))
    ++pos;
  if (pos >= data.size()) return std::nullopt;
  std::string field;
  if (data[pos] == '"') {
    ++pos;
    while (pos < data.size() && data[pos] != '"')
      field += data[pos++];
    if (pos < data.size()) ++pos;
    while (pos < data.size() && data[pos] != ',' && data[pos] != '\r' && data[pos] != '\n')
      ++pos;
  } else {
    while (pos < data.size() && data[pos] != ',' && data[pos] != '\r' && data[pos] != '\n')
      field += data[pos++];
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
      field.pop_back();
  }
  if (pos < data.size()) {
    if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return field;
}

} // namespace

double NumericValue(std::string_view text) {
  // Blanks are ignored anywhere in the number, so a count typed with spaces still reads.
  std::string digits;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsBlank(text[i]))
      ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
  bool anyDigit = false, point = false;
  int integerDigits = 0; // before the point, leading zeros left out: the magnitude
  for (;; ++i) {
    skip();
    if (i >= text.size()) break;
    const char c = text[i];
    if (IsDigit(c)) {
      digits += c;
      anyDigit = true;
      if (!point && (integerDigits > 0 || c != '0')) ++integerDigits;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  skip();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    while (j < text.size() && IsDigit(text[j]) && exponent.size() < 8) {
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) {
      digits += exponent;
      return ParseCNumber(digits, integerDigits, std::stoi(exponent.substr(1)));
    }
  }
  return ParseCNumber(digits, integerDigits, 0);
}

std::int16_t EdgeCountFromCountFile(std::string_view content) {
  std::int16_t e = 0;
  std::size_t pos = 0;
  // Two fields read into the same variable: only the second survives.
  std::optional<std::string> field = ReadField(content, pos);
  if (field) field = ReadField(content, pos);
  if (field) {
    const auto count = TryRoundToInt16(NumericValue(*field));
    if (count && *count >= 0) {
      if (const auto edge = TryRoundToInt16(std::pow(double(*count), 1.0 / 3.0))) e = *edge;
    }
  }
  if (e < 4) e = 4;
  // The 400 circles hold at most a cube of 7.
  if (e > 7) e = 7;
  return e;
}

std::int16_t ReadDefaultParticleCount(const std::string& path) {
  std::string content;
  // The reader needs only the first two short lines.
  if (!path.empty()) content = ReadRegularFile(path, 4096).value_or(std::string());
  const std::int16_t e = EdgeCountFromCountFile(content);
  return static_cast<std::int16_t>(e * e * e);
}

std::string FormatCountFile(float tickBudget, std::int16_t count) {
  // std::to_chars, not printf: a point as the decimal mark whatever the process locale.
  auto number = [](double v, int significantDigits) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                      std::chars_format::general, significantDigits);
    std::string text(buffer, result.ptr);
#else
    // What to_chars is defined to write: printf's %.*g in the C locale, the only locale
    // the WebAssembly build runs in.
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, std::fabs(v));
    std::string text(buffer, std::size_t(length));
#endif
    if (text.rfind("0.", 0) == 0) text.erase(0, 1); // no zero before the point
    return std::string(v < 0 ? "-" : " ") + text;
  };
  // The budget as a single holds it (seven digits), the count as the whole number it is.
  return number(tickBudget, 7) + "\r\n" + number(count, 5) + "\r\n";
}

namespace {
// C's streams, not C++'s: the WebAssembly launcher links this file, and iostreams would
// make up most of its module.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// Over the old file itself: a folder that takes no new name (read-only, or too full for a
// second file) may still let its one file be rewritten.
bool WriteInPlace(const std::string& path, const std::string& bytes) {
  return IsRegularFile(path) && WriteWhole(path, bytes);
}
} // namespace

bool WriteCountFile(const std::string& path, float tickBudget, std::int16_t count) {
  if (path.empty()) return false;
  const std::string bytes = FormatCountFile(tickBudget, count);
  const std::string temporary = path + ".tmp" + std::to_string(ProcessId());
  if (WriteWhole(temporary, bytes) && ReplaceFile(temporary, path)) return true;
  std::remove(temporary.c_str());
  if (WriteInPlace(path, bytes)) return true;
  std::remove(path.c_str());
  return false;
}

} // namespace quirell
