#include "common/count_file.h"

#include "common/numerics.h"
#include "common/platform.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace quirell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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
  for (;; ++i) {
    skip();
    if (i >= text.size()) break;
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      anyDigit = true;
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
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) &&
           exponent.size() < 8) {
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) digits += exponent;
  }
  return std::strtod(digits.c_str(), nullptr);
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
  auto number = [](double v, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, std::fabs(v));
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1); // no zero before the point
    return std::string(v < 0 ? "-" : " ") + text;
  };
  return number(tickBudget, "%.7g") + "\r\n" + number(count, "%.0f") + "\r\n";
}

bool WriteCountFile(const std::string& path, float tickBudget, std::int16_t count) {
  if (path.empty()) return false;
  const std::string temporary = path + ".tmp" + std::to_string(ProcessId());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      std::remove(path.c_str());
      return false;
    }
    const std::string bytes = FormatCountFile(tickBudget, count);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      std::remove(path.c_str());
      return false;
    }
  }
  // Not std::rename: on Windows it refuses to replace an existing file.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::remove(temporary.c_str());
    std::remove(path.c_str());
    return false;
  }
  return true;
}

} // namespace quirell
