#pragma once
// What both programs set on their application object before any window: the names a
// desktop matches their windows to their entries by, the window icon, and Qt's own texts
// (context menus, standard buttons) in the same language as the rest of the interface.
#include <QStringList>

#include <string>
#include <vector>

class QApplication;
class QIcon;

namespace quirell {

// The languages asked for, in order: "--lang CODE" or "--lang=CODE" on the command line, else
// the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
std::vector<std::string> LanguagePreferences(const QStringList& arguments);

// Sets the running language from the above, then: name: the program's ("Quirell", "Trevalo"): the
// X11 window class, and with the id prefix the desktop entry's name. Returns false when Qt's texts
// in that language are missing. With QUIRELL_START_FAILURE set (by the start script), shows
// that failure and ends.
bool SetUpApplication(QApplication& app, const char* name, const QIcon& icon);

} // namespace quirell
