#pragma once
// What both programs' Qt views share to show a model: its colours, its fonts, and what a
// screen reader says of a control.
#include "common/numerics.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace quirell {

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The faces the windows were designed with. Each font lists the face and then its
// installed stand-in, so that the nearest face at hand is taken.
enum class Face { Arial, ArialBlack, MSSansSerif };

QFont UiFont(Face face, double points, bool bold = false, bool italic = false);

// The accessible name and description of a control (UTF-8); a null name leaves the name
// the control gives itself from its text.
void Describe(QWidget* widget, const char* name, const char* description);

} // namespace quirell
