#include "simulation/window/document_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace trevalo {
namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The freedesktop tools answer quickly; a hung one must not freeze the window.
constexpr int kQueryTimeoutMs = 5000;

// One line of output of xdg-mime, or empty when it failed.
QString XdgMime(const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QStringLiteral("xdg-mime"), arguments, QIODevice::ReadOnly);
  if (!process.waitForFinished(kQueryTimeoutMs)) {
    process.kill();
    process.waitForFinished(kQueryTimeoutMs);
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
}

// Asks the same tools that xdg-open consults, in the same way: the file's type as
// xdg-mime sees it, then that type's default application.
QString FreedesktopApplication(const QString& absolutePath) {
  const QString type = XdgMime({QStringLiteral("query"), QStringLiteral("filetype"), absolutePath})
                           .section(QLatin1Char(';'), 0, 0)
                           .trimmed();
  if (type.isEmpty()) return {};
  return XdgMime({QStringLiteral("query"), QStringLiteral("default"), type}).trimmed();
}

bool StartXdgOpen(const QString& absolutePath) {
  // The path is one argument and no shell sees it; the absolute path cannot pass for an
  // option.
  return QProcess::startDetached(QStringLiteral("xdg-open"), {absolutePath});
}
#endif

} // namespace

OpenerSeams OpenerSeams::Default() {
  OpenerSeams seams;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // The freedesktop opener reports success as soon as it starts, whatever happens next,
  // so the association is checked beforehand.
  seams.associatedApplication = FreedesktopApplication;
  seams.startOpener = StartXdgOpen;
#else
  // Elsewhere the desktop's own call reports a missing association itself.
  seams.associatedApplication = [](const QString&) { return QStringLiteral("desktop"); };
  seams.startOpener = [](const QString& absolutePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
  };
#endif
  return seams;
}

OpenResult OpenDocument(const QString& relativePath, const OpenerSeams& seams) {
  const QString path = QDir::current().absoluteFilePath(relativePath);
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return OpenResult::Missing;
  if (QFile file(path); !file.open(QIODevice::ReadOnly)) return OpenResult::Unreadable;
  if (seams.associatedApplication(path).isEmpty()) return OpenResult::NoApplication;
  if (!seams.startOpener(path)) return OpenResult::OpenerFailed;
  return OpenResult::Opened;
}

} // namespace trevalo
