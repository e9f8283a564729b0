#pragma once
// The launcher's controls as plain data: handlers change only these, the Qt views
// mirror them.
#include "common/control_frames.h"

#include <string>

namespace launcher {

struct Label {
  std::string Caption;
  float Left = 0, Top = 0; // twips; the label sizes itself to its text
  float FontSize = 12;     // points
  bool Visible = true;
  bool Border = false;
};

using quirell::Frame;
using quirell::Timer;

} // namespace launcher
