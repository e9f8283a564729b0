#include "common/application.h"

#include "common/language.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <cstdlib>

namespace quirell {

std::vector<std::string> LanguagePreferences(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a.startsWith(QStringLiteral("--lang="))) return {a.mid(7).toStdString()};
    if (a == QStringLiteral("--lang") && i + 1 < arguments.size())
      return {arguments[i + 1].toStdString()};
  }
  return DesktopPreferences([](const char* name) -> const char* { return std::getenv(name); });
}

bool SetUpApplication(QApplication& app, const char* name, const QIcon& icon) {
  const QString program = QString::fromLatin1(name);
  // The X11 window class is the application's name; StartupWMClass in the entries says it.
  QApplication::setApplicationName(program);
  // The entry's file name without ".desktop": Wayland's app id.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUIRELL_APP_ID_PREFIX ".") + program);
  QApplication::setWindowIcon(icon);

  const std::string& language = SetLanguage(LanguagePreferences(app.arguments()));
  // Qt's own texts (context menus, standard buttons) in the same language as ours; the
  // pseudo-language has none.
  bool loaded = true;
  for (const char* catalogue : {"qtbase", "qt"}) {
    if (language.starts_with('q')) break;
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(catalogue) + u'_' + QString::fromStdString(language),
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
