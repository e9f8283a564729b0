#pragma once
// The launcher's controls as plain data: handlers change only these, the Qt views
// mirror them.
#include <string>

namespace launcher {

struct Label {
  std::string Caption;
  float Left = 0, Top = 0; // twips; the label sizes itself to its text
  float FontSize = 12;     // points
  bool Visible = true;
  bool Border = false;
};

struct Timer {
  int Interval = 50; // ms
  bool Enabled = false;
};

// A picture box, a shape or a button: a place and a size in twips.
struct Frame {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
};

} // namespace launcher
