#include "simulation/window/document_opener.h"

#include "simulation/window/report_actions.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <mutex>
#include <thread>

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

// Accessible programs first: the PDF viewer and the text editors that a screen reader reads.
QStringList ProgramFor(const QString& absolutePath) {
  const QString suffix = QFileInfo(absolutePath).suffix().toLower();
  struct Kind {
    QStringList suffixes;
    QStringList programs;
    QStringList arguments;
  };
  static const Kind kinds[] = {
      {{"pdf"}, {"evince", "atril", "xreader", "okular", "qpdfview"}, {}},
      {{"pps", "ppsx", "ppt", "odp"}, {"libreoffice", "soffice"}, {"--show"}},
      {{"txt"}, {"gnome-text-editor", "gedit", "mousepad", "pluma", "xed", "kwrite", "kate"}, {}},
  };
  for (const Kind& kind : kinds) {
    if (!kind.suffixes.contains(suffix)) continue;
    for (const QString& name : kind.programs) {
      const QString program = QStandardPaths::findExecutable(name);
      if (!program.isEmpty()) return QStringList{program} + kind.arguments;
    }
  }
  return {};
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
  seams.programFor = ProgramFor;
#else
  // Elsewhere the desktop's own call reports a missing association itself.
  seams.associatedApplication = [](const QString&) { return QStringLiteral("desktop"); };
  seams.startOpener = [](const QString& absolutePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
  };
#endif
  seams.startProgram = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  return seams;
}

namespace {
// Runs the query on a worker thread while the GUI thread waits in a local event loop with
// the wait feedback: a hung desktop tool cannot freeze the window. The worker owns what it
// touches, so a query given up on may end whenever it likes.
QString WithWaitFeedback(const std::function<QString(const QString&)>& query, const QString& path) {
  struct Shared {
    std::mutex mutex;
    QEventLoop* waiter = nullptr;
    bool done = false;
    QString answer;
  };
  auto shared = std::make_shared<Shared>();
  QEventLoop loop;
  WaitFeedback feedback;
  shared->waiter = &loop;
  std::thread([shared, query, path] {
    QString answer = query(path);
    std::lock_guard lock(shared->mutex);
    shared->answer = answer;
    shared->done = true;
    if (shared->waiter) QMetaObject::invokeMethod(shared->waiter, "quit", Qt::QueuedConnection);
  }).detach();
  {
    std::lock_guard lock(shared->mutex);
    if (shared->done) shared->waiter = nullptr;
  }
  if (shared->waiter) loop.exec();
  std::lock_guard lock(shared->mutex);
  shared->waiter = nullptr;
  // Not done: the loop was ended by the program's closing.
  return shared->done ? shared->answer : QString();
}
} // namespace

bool IsOfficeSuite(const QString& application) {
  return application.startsWith(QLatin1String("libreoffice"), Qt::CaseInsensitive);
}

OpenResult OpenDocument(const QString& relativePath, const OpenerSeams& seams) {
  const QString path = QDir::current().absoluteFilePath(relativePath);
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) return OpenResult::Missing;
  if (QFile file(path); !file.open(QIODevice::ReadOnly)) return OpenResult::Unreadable;
  const QString application = WithWaitFeedback(seams.associatedApplication, path);
  if (application.isEmpty() || IsOfficeSuite(application)) {
    const QStringList program = seams.programFor ? seams.programFor(path) : QStringList();
    if (!program.isEmpty() && seams.startProgram)
      return seams.startProgram(program.front(), program.mid(1) << path) ? OpenResult::Opened
                                                                         : OpenResult::OpenerFailed;
  }
  if (application.isEmpty()) return OpenResult::NoApplication;
  if (!seams.startOpener(path)) return OpenResult::OpenerFailed;
  return OpenResult::Opened;
}

} // namespace trevalo
