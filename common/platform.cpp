#include "common/platform.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace quirell {

unsigned long ProcessId() {
#ifdef _WIN32
  return static_cast<unsigned long>(::_getpid());
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

std::tm LocalTime(std::time_t t) {
  std::tm local{};
#ifdef _WIN32
  ::localtime_s(&local, &t);
#else
  ::localtime_r(&t, &local);
#endif
  return local;
}

} // namespace quirell
