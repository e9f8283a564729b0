#pragma once
// With QUIRELL_GEOMETRY set, for the end-to-end checks: where the menu window's parts are
// on the screen, on standard error whenever that changed ("quirell:" and name WxH+X+Y
// pairs), so that the checks click and crop where the program put things.
#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace launcher {

class Quirell;

class GeometryProbe final : public QObject {
  Q_OBJECT
public:
  static bool Wanted();
  explicit GeometryProbe(const Quirell& menu);

private:
  void Report();

  const Quirell& menu_;
  QTimer timer_;
  QByteArray last_;
};

} // namespace launcher
