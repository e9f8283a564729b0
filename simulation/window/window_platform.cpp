#include "simulation/window/window_platform.h"

#include "common/single_instance.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>
#include <cstdlib>

namespace trevalo {

WindowPlatform WindowPlatform::Default(SingleInstance* guard) {
  WindowPlatform p;
  p.ShowMessage = [](const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
  };
  p.EndProgram = [guard = QPointer<SingleInstance>(guard)] {
    // The next start must find the name free rather than take over a stale one.
    if (guard) guard->Release();
    std::fflush(nullptr);
    std::_Exit(0);
  };
  p.opener = OpenerSeams::Default();
  p.wordApp = CreateLibreOfficeWordApp;
  return p;
}

} // namespace trevalo
