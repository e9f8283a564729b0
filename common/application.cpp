#include "common/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QString>
#include <QTranslator>

#include <cstdlib>

namespace quirell {

bool SetUpApplication(QApplication& app, const char* name, const QIcon& icon) {
  const QString program = QString::fromLatin1(name);
  // The X11 window class is the application's name; StartupWMClass in the entries says it.
  QApplication::setApplicationName(program);
  // The entry's file name without ".desktop": Wayland's app id.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUIRELL_APP_ID_PREFIX ".") + program);
  QApplication::setWindowIcon(icon);

  // Catalan whatever the user's locale: the programs speak nothing else.
  bool loaded = true;
  for (const char* catalogue : {"qtbase", "qt"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(catalogue) + QStringLiteral("_ca"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
      loaded = false;
    }
  }
  // The start script's failure, shown by the program when the desktop has no dialog tool:
  // the message alone, then the end.
  if (qEnvironmentVariableIsSet("QUIRELL_START_FAILURE")) {
    QMessageBox box(QMessageBox::Critical, qEnvironmentVariable("QUIRELL_START_FAILURE_TITLE"),
                    qEnvironmentVariable("QUIRELL_START_FAILURE"), QMessageBox::Ok);
    box.exec();
    std::exit(EXIT_SUCCESS);
  }
  return loaded;
}

} // namespace quirell
