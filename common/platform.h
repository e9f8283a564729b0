#pragma once
// The few operating-system calls the Qt-free code needs, behind one seam so that the
// rest of it is plain standard C++ on Linux and on Windows alike.
#include <ctime>

namespace quirell {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The running process's id: unique among the processes running at the same time.
unsigned long ProcessId();

// The broken-down local time of `t` (thread-safe, unlike std::localtime).
std::tm LocalTime(std::time_t t);

} // namespace quirell
