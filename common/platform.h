#pragma once
// The few operating-system calls the Qt-free code needs, behind one seam so that the
// rest of it is plain standard C++ on Linux and on Windows alike.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

namespace quirell {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The running process's id: unique among the processes running at the same time.
unsigned long ProcessId();

// At most maxBytes from the start of a regular file, without ever waiting: a FIFO, a
// device or a folder in its place gives nullopt, as does a missing or unreadable file.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Whether the path names a regular file (a link is followed).
bool IsRegularFile(const std::string& path);

// Puts the file `from` in the place of `to`, replacing a file already there in one step.
bool ReplaceFile(const std::string& from, const std::string& to);

// The broken-down local time of `t` (thread-safe, unlike std::localtime).
std::tm LocalTime(std::time_t t);

} // namespace quirell
