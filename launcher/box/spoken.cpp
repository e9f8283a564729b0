/*
 * Builds the launcher's spoken sentences by joining translated fragments with the numbers and
 * titles they speak of.
 */
#include "launcher/box/spoken.h"

namespace launcher {

std::string CalibrationProgressWords(const Calibration& calibration) {
  return std::to_string(calibration.Box.ParticleCount) + " " + Tr(texts::kParticlesTried);
}

std::string CalibrationEndWords(const Calibration& calibration) {
  return std::string(Tr(texts::kCalibrationDone)) + " " + std::to_string(calibration.ChosenCount) +
         " " + Tr(texts::kParticlesSmoothly);
}

std::string PanelClosedWords(const char* title) {
  return std::string(Tr(texts::kPanelClosed)) + " " + Tr(title) + ".";
}

// A block {'B', "x"} becomes a new line "- x"; the other kinds get no mark, and an empty span
// gives the title alone.
std::string PanelText(const char* title, std::span<const texts::PanelBlock> blocks) {
  std::string text = Tr(title);
  for (const texts::PanelBlock& block : blocks) {
    text += '\n';
    if (block.kind == 'B') text += "- ";
    text += Tr(block.text);
  }
  return text;
}

} // namespace launcher
