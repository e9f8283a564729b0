#pragma once
// Where a window's texts do not fit, as the layout checks read it in every language: a
// text cut off by its own box or by the window, a menu bar that no longer holds its
// menus, a text box that needs a sideways scroll, and two texts drawn over each other.
#include <QByteArray>

class QWidget;

namespace quirell {

// "text-fit: ok", or "text-fit:" and each fault ("cut <text>", "overlap <text>|<text>").
QByteArray TextFitReport(const QWidget* window);

} // namespace quirell
