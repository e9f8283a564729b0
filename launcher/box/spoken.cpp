#include "launcher/box/spoken.h"

namespace launcher {

std::string CalibrationProgressWords(const Calibration& calibration) {
  return std::to_string(calibration.Box.ParticleCount) + " " + texts::kParticlesTried;
}

std::string CalibrationEndWords(const Calibration& calibration) {
  return std::string(texts::kCalibrationDone) + " " + std::to_string(calibration.ChosenCount) +
         " " + texts::kParticlesSmoothly;
}

std::string PanelClosedWords(const char* title) {
  return std::string(texts::kPanelClosed) + " " + title + ".";
}

std::string PanelText(const char* title, std::span<const texts::PanelBlock> blocks) {
  std::string text = title;
  for (const texts::PanelBlock& block : blocks) {
    text += '\n';
    if (block.kind == 'B') text += "- ";
    text += block.text;
  }
  return text;
}

} // namespace launcher
