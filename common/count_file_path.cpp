#include "common/count_file.h"

#include <QDir>
#include <QStandardPaths>

namespace quirell {

std::string CountFilePath() {
  // A per-user folder: a fixed name in a shared one could be planted by another user.
#ifdef Q_OS_WIN
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
#else
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
  if (folder.isEmpty()) return {};
  return QDir(folder).filePath(QString::fromLatin1(kCountFileName)).toStdString();
}

} // namespace quirell
