/*
 * Wraps the system calls that differ between Windows and POSIX, one implementation of each
 * function per branch. Failures come back as nullopt or false, not as an error code.
 */
#include "common/platform.h"

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#include <process.h>
#include <system_error>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

// The buffer is allocated at maxBytes and cut to what arrived. A longer file is truncated without
// notice, and an empty one gives an empty string, not nullopt.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  std::string content(maxBytes, '\0');
  std::size_t got = 0;
#ifdef _WIN32
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.read(content.data(), static_cast<std::streamsize>(maxBytes));
  got = static_cast<std::size_t>(in.gcount());
#else
  // Non-blocking, so that opening a FIFO returns at once; the type is then checked on what
  // was opened, not on the name.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  while (got < maxBytes) {
    const ssize_t n = ::read(fd, content.data() + got, maxBytes - got);
    // A signal can interrupt a read before any byte arrives; that is retried, not taken for the
    // end.
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the file. An error also stops here, and the bytes already read are still
    // returned.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
#endif
  content.resize(got);
  return content;
}

bool IsRegularFile(const std::string& path) {
#ifdef _WIN32
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
#else
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
#endif
}

bool ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // Not std::rename: on Windows it refuses to replace an existing file.
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
#else
  // POSIX rename can't cross file systems, so both paths must lie on the same one; WriteCountFile
  // puts its temporary file beside the target.
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

std::tm LocalTime(std::time_t t) {
  // Both variants below fill this caller-owned struct instead of a shared static one; their
  // arguments come in opposite order.
  std::tm local{};
#ifdef _WIN32
  ::localtime_s(&local, &t);
#else
  ::localtime_r(&t, &local);
#endif
  return local;
}

} // namespace quirell
