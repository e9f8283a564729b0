#pragma once
// What both programs' Qt views share to show a model: its colours and its fonts.
#include "common/numerics.h"

#include <QColor>
#include <QFont>

namespace quirell {

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The faces the windows were designed with. Each font lists the face and then its
// installed stand-in, so that the nearest face at hand is taken.
enum class Face { Arial, ArialBlack, MSSansSerif };

QFont UiFont(Face face, double points, bool bold = false, bool italic = false);

} // namespace quirell
