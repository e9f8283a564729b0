#include "common/single_instance.h"

#include "common/private_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <cstdio>

namespace quirell {
namespace {
constexpr int kTimeoutMs = 1000;
const QByteArray kActivate = "activate\n";
} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("activate")) emit activationRequested();
        socket->disconnectFromServer();
      });
    }
  });
}

QString SingleInstance::DefaultKey(const char* program) {
  // A full path in a folder that only this user can write: no other user can take the name
  // or answer in its place. Without one, no guard at all.
  std::string why;
  const std::string folder = quirell::PrivateFolder(&why);
  if (folder.empty()) {
    std::fprintf(stderr, "%s: s'executa sense comprovar si ja n'hi ha un altre obert: %s\n",
                 program, why.c_str());
    return {};
  }
  return QDir(QString::fromStdString(folder))
      .filePath(QString::fromLatin1(program).toLower() + QStringLiteral("-instance"));
}

bool SingleInstance::HandOverToRunningCopy() {
  if (key_.isEmpty()) return false;
  // Held from the look for a running copy until this one answers: two copies started at
  // the same moment take turns, and the second finds the first.
  // Polled briefly rather than with tryLock's own growing pauses: each turn is short.
  QLockFile lock(key_ + QStringLiteral(".lock"));
  QElapsedTimer waited;
  waited.start();
  while (!lock.tryLock(0)) {
    // Only a lock held by another copy is worth the wait; one whose file cannot be made
    // (a full or read-only folder) never comes free.
    if (lock.error() != QLockFile::LockFailedError || waited.elapsed() > 5 * kTimeoutMs) {
      std::fprintf(stderr, "%s: el bloqueig %s no s'ha pogut prendre\n",
                   qPrintable(QCoreApplication::applicationName()), qPrintable(lock.fileName()));
      break;
    }
    QThread::msleep(5);
  }
  {
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (socket.waitForConnected(kTimeoutMs)) {
      lock.unlock(); // the running copy is found; the rest needs no turn
      socket.write(kActivate);
      socket.waitForBytesWritten(kTimeoutMs);
      socket.waitForDisconnected(kTimeoutMs);
      return true;
    }
  }
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(key_)) {
    // Nobody answered, and nobody else is between looking and listening: the name is
    // stale, left by a copy that ended without giving it up.
    QLocalServer::removeServer(key_);
    if (!server_.listen(key_))
      std::fprintf(stderr, "%s: %s: %s\n", qPrintable(QCoreApplication::applicationName()),
                   qPrintable(key_), qPrintable(server_.errorString()));
  }
  return false;
}

void SingleInstance::Release() { server_.close(); }

} // namespace quirell
