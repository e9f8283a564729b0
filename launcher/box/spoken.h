#pragma once
// What a screen reader says of the launcher: how far the calibration has gone, what it
// found, and the panels' text, from the same blocks the panels' pictures are drawn from.
#include "launcher/box/calibration.h"
#include "launcher/box/texts.h"

#include <span>
#include <string>

namespace launcher {

// The calibration's progress: the particles it has tried so far, out of 400.
std::string CalibrationProgressWords(const Calibration& calibration);
// Said once, when the count is chosen.
std::string CalibrationEndWords(const Calibration& calibration);
// Said as a panel closes.
std::string PanelClosedWords(const char* title);
// A panel as text: its title, then one line per block.
std::string PanelText(const char* title, std::span<const texts::PanelBlock> blocks);

} // namespace launcher
