#include "common/qt_look.h"

#include <QWidget>

namespace quirell {

QFont UiFont(Face face, double points, bool bold, bool italic) {
  QFont font;
  switch (face) {
    case Face::Arial:
      font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
      break;
    case Face::ArialBlack:
      // The heaviest face at hand stands in for Arial Black.
      font.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans")});
      font.setWeight(QFont::Black);
      break;
    case Face::MSSansSerif:
      font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
      break;
  }
  // Guides Qt's choice when neither listed family is installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  // Called only for true: setBold(false) would reset the weight to normal and undo the Black
  // weight set for ArialBlack.
  if (bold) font.setBold(true);
  if (italic) font.setItalic(true);
  return font;
}

void Describe(QWidget* widget, const char* name, const char* description) {
  if (name) widget->setAccessibleName(QString::fromUtf8(name));
  widget->setAccessibleDescription(QString::fromUtf8(description));
}

} // namespace quirell
