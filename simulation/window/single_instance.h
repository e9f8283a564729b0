#pragma once
// One Trevalo per user: a second copy asks the running one to come to the front, then
// ends. The running copy is found through a local server keyed per user.
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace trevalo {

class SingleInstance final : public QObject {
  Q_OBJECT
public:
  // key: the server's name; the default is per user, and empty (no guard) when this user
  // has no private folder.
  explicit SingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);

  // True when a running copy answered and was asked to come to the front: this copy
  // must end. Otherwise this copy becomes the one that answers; a server left behind
  // by a copy that crashed is removed and taken over. Copies that start together take
  // turns under a lock, so that exactly one of them answers.
  bool HandOverToRunningCopy();
  // Gives up the name, so that the next copy starts as the one that answers.
  void Release();

  static QString DefaultKey();

signals:
  void activationRequested();

private:
  QString key_;
  QLocalServer server_;
};

} // namespace trevalo
