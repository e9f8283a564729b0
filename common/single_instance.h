#pragma once
// One copy of a program per user: a second copy asks the running one to come to the
// front, then ends. The running copy is found through a local server keyed per user.
#include <QLocalServer>
#include <QObject>
#include <QString>

namespace quirell {

class SingleInstance final : public QObject {
  Q_OBJECT
public:
  // key: the server's name; the default is per user and program, and empty (no guard)
  // when this user has no private folder.
  explicit SingleInstance(QString key = DefaultKey("Trevalo"), QObject* parent = nullptr);

  // True when a running copy answered and was asked to come to the front: this copy
  // must end. Otherwise this copy becomes the one that answers; a server left behind
  // by a copy that crashed is removed and taken over. Copies that start together take
  // turns under a lock, so that exactly one of them answers.
  bool HandOverToRunningCopy();
  // Gives up the name, so that the next copy starts as the one that answers.
  void Release();

  // program: the name its messages and its server go by.
  static QString DefaultKey(const char* program);

signals:
  void activationRequested();

private:
  QString key_;
  QLocalServer server_;
};

} // namespace quirell
