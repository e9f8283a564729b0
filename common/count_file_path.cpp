/*
 * Finds a folder that other users cannot write to and builds the count file's path inside it.
 * Outside Windows the runtime folder is tried first, then a folder under the generic cache; both
 * go through the same check, and each refusal adds its reason to one text. CountFilePath turns an
 * empty folder into an empty path and prints the collected reasons on stderr.
 */
#include "common/count_file.h"
#include "common/private_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quirell {

namespace {
#ifndef Q_OS_WIN
// Why the folder cannot hold private names; empty when it can.
std::string Unsafe(const QString& folder) {
  struct stat info {};
  // lstat does not follow a final symbolic link, so a link under this name fails the folder test
  // below even when it points to a good folder.
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return "no existeix";
  if (!S_ISDIR(info.st_mode)) return "no és una carpeta";
  if (info.st_uid != ::geteuid()) return "és d'un altre usuari";
  // Only write access counts: mode 0755 passes, 0775 is refused.
  if (info.st_mode & (S_IWGRP | S_IWOTH)) return "altres usuaris hi poden escriure";
  return {};
}
#endif
} // namespace

std::string PrivateFolder(std::string* why) {
#ifdef Q_OS_WIN
  (void)why;
  return QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
#else
  std::string reasons;
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) {
    const std::string unsafe = Unsafe(runtime);
    if (unsafe.empty()) return runtime.toStdString();
    reasons = runtime.toStdString() + ": " + unsafe;
  } else {
    reasons = "cap carpeta d'execució";
  }
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (!cache.isEmpty()) {
    const QString folder = QDir(cache).filePath(QStringLiteral("quirell"));
    // Only the parent is made here; the last level is left to mkdir, which gives it mode 0700 from
    // the start.
    QDir().mkpath(cache);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    // The result of mkdir is not read, since the folder usually exists from an earlier run; this
    // check decides in either case.
    const std::string unsafe = Unsafe(folder);
    if (unsafe.empty()) return folder.toStdString();
    reasons += "; " + folder.toStdString() + ": " + unsafe;
  }
  if (why) *why = reasons;
  return {};
#endif
}

std::string CountFilePath() {
  std::string why;
  const std::string folder = PrivateFolder(&why);
  if (folder.empty()) {
    // Static, so that repeated calls print the message once per process.
    static bool said = false;
    if (!said)
      std::fprintf(stderr, "%s: el recompte de partícules no es desa ni es llegeix: %s\n",
                   qPrintable(QCoreApplication::applicationName()), why.c_str());
    said = true;
    return {};
  }
  return QDir(QString::fromStdString(folder))
      .filePath(QString::fromLatin1(kCountFileName))
      .toStdString();
}

} // namespace quirell
