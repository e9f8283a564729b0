#pragma once
// Control properties both programs' models share, as plain data: handlers change them,
// the Qt views mirror them.

namespace quirell {

// A picture box, a shape or a button: a place and a size in twips.
struct Frame {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
};

struct Timer {
  int Interval = 0; // ms
  bool Enabled = false;
};

} // namespace quirell
