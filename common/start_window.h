#pragma once
// What the two programs' start-up windows share: their look, and the width the screen
// probe reads.
class QWidget;

namespace quirell {

// Twips per pixel of the screen the widget is on (15 at 96 dpi).
double TwipsPerPixel(const QWidget& widget);

// The outer width of the maximised window in twips. At the first tick the window
// manager has usually not maximised it yet, and a bare X server never does: a
// maximised window spans the screen's available width.
double MaximisedWidthTwips(const QWidget& window);

// Frameless, RGB(192, 192, 255), maximised.
void StyleStartWindow(QWidget& window);

} // namespace quirell
