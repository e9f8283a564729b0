/*
 * Lets one copy of the program answer for a key. HandOverToRunningCopy first tries to reach a
 * server of that name; if one accepts, it sends a short request and returns true, otherwise this
 * copy starts listening itself. The listening copy turns each request into activationRequested,
 * which needs a running event loop.
 */
#include "simulation/window/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace trevalo {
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
        // Closing the connection after reading also ends the sender's wait for the disconnection.
        if (socket->readAll().contains("activate")) emit activationRequested();
        socket->disconnectFromServer();
      });
    }
  });
}

QString SingleInstance::DefaultKey() {
  // A full path in the per-user runtime folder: no other user can take the name.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("trevalo-instance"));
}

bool SingleInstance::HandOverToRunningCopy() {
  {
    QLocalSocket socket;
    socket.connectToServer(key_);
    // Each of the three waits blocks for at most a second.
    if (socket.waitForConnected(kTimeoutMs)) {
      socket.write(kActivate);
      socket.waitForBytesWritten(kTimeoutMs);
      socket.waitForDisconnected(kTimeoutMs);
      return true;
    }
  }
  // Must come before listen, which applies the access option as it creates the socket.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(key_)) {
    // Nobody answered, so the name is stale.
    QLocalServer::removeServer(key_);
    server_.listen(key_);
  }
  return false;
}

void SingleInstance::Release() { server_.close(); }

} // namespace trevalo
