#pragma once
// What both programs set on their application object before any window: the names a
// desktop matches their windows to their entries by, the window icon, and Qt's own texts
// (context menus, standard buttons) in Catalan like the rest of the interface.
class QApplication;
class QIcon;

namespace quirell {

// name: the program's ("Quirell", "Trevalo"): the X11 window class, and with the id
// prefix the desktop entry's name. Returns false when Qt's Catalan texts are missing.
// With QUIRELL_START_FAILURE set (by the start script), shows that failure and ends.
bool SetUpApplication(QApplication& app, const char* name, const QIcon& icon);

} // namespace quirell
