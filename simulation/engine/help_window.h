#pragma once
// The help window "Ajuda": its placement and its text box as plain data, computed when
// the window loads.
#include "common/numerics.h"

#include <string>

namespace trevalo {

struct TextBox {
  std::string Text;
  float Left = 0, Top = 0, Width = 0, Height = 0; // twips
  float FontSize = 8;                             // points
  quirell::Rgb BackColour{255, 255, 255};
  bool MultiLine = true;
  bool VerticalScrollBar = true;
  bool Visible = true;
};

struct HelpWindow {
  std::string Caption;
  // The window's outer rectangle, twips; a fixed border without maximise or minimise.
  float Left = 0, Top = 0, Width = 0, Height = 0;
  TextBox txtAjuda;

  // Places the window for this screen scale and fills its text box.
  void Load(float screenScale);
};

} // namespace trevalo
