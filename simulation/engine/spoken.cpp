#include "simulation/engine/spoken.h"

#include "simulation/engine/simulation.h"
#include "simulation/engine/texts.h"

#include <algorithm>

namespace trevalo {
namespace {

std::string Steps(int n) {
  return n == 1 ? std::string(Tr(texts::kWordsOneStep)) : std::to_string(n) + " " + Tr(texts::kWordsSteps);
}

// Where V stands: at a change, or so many steps from the next one.
std::string Position(int v) {
  v = std::clamp(v, 1, int(kColdest));
  if (v == kMeltingPoint) return Tr(texts::kWordsAtFusion);
  if (v == kBoilingPoint) return Tr(texts::kWordsAtBoiling);
  std::string words;
  if (v == kColdest) words = std::string(Tr(texts::kWordsColdest)) + ", ";
  if (v == 1) words = std::string(Tr(texts::kWordsHottest)) + ", ";
  if (v > kMeltingPoint)
    return words + Steps(v - kMeltingPoint) + " " + Tr(texts::kWordsBelow) + " " + Tr(texts::kWordsFusion);
  if (v > kBoilingPoint)
    return words + Steps(v - kBoilingPoint) + " " + Tr(texts::kWordsBelow) + " " + Tr(texts::kWordsBoiling);
  return words + Steps(kBoilingPoint - v) + " " + Tr(texts::kWordsAbove) + " " + Tr(texts::kWordsBoiling);
}

bool Condensing(State s) { return s == State::Condensing; }
bool Running(State s) { return s == State::Melting || s == State::Condensing; }

// The name of the state, or of the change under way, at value V.
std::string StateName(int v, State state) {
  if (state == State::Melting) return SpokenCaption(Tr(texts::kFusionCaption));
  if (Condensing(state))
    return SpokenCaption(v > kMeltingPoint ? Tr(texts::kSolidificationCaption)
                                           : Tr(texts::kLiquationCaption));
  if (v <= kBoilingPoint) return Tr(texts::kGas);
  if (v <= kMeltingPoint) return Tr(texts::kLiquid);
  return Tr(texts::kSolid);
}

int CountInWell(const Simulation& sim) {
  int n = 0;
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.particles().Cercle[i].Tag == Place::InWell) ++n;
  return n;
}

int CountOutOfWell(const Simulation& sim) {
  int n = 0;
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.particles().Cercle[i].Tag == Place::Free ||
        sim.particles().Cercle[i].Tag == Place::Rising)
      ++n;
  return n;
}

std::string Count(int n, const Simulation& sim, const char* where) {
  return std::to_string(n) + " " + Tr(texts::kSceneOf) + " " + std::to_string(sim.ParticleCount) + " " +
         where + ".";
}

int CountMarked(const Simulation& sim) {
  int n = 0;
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.IsMarked(i)) ++n;
  return n;
}

const char* PlaceWords(Place p) {
  switch (p) {
    case Place::InWell:
      return Tr(texts::kPlaceInWell);
    case Place::Entering:
      return Tr(texts::kPlaceEntering);
    case Place::Rising:
      return Tr(texts::kPlaceRising);
    case Place::Free:
      break;
  }
  return Tr(texts::kPlaceFree);
}

} // namespace

std::string SpokenCaption(const std::string& caption) {
  const auto start = caption.find_first_not_of("- ");
  return start == std::string::npos ? std::string() : caption.substr(start);
}

std::string TemperatureWords(int value, State state) {
  return StateName(value, state) + ", " + Position(value);
}

std::string Narrator::Update(const Simulation& sim) {
  const State state = sim.StateLetter;
  const bool shown = sim.controls().Label2.Visible;
  const std::string caption = shown ? SpokenCaption(sim.controls().Label2.Caption) : std::string();
  const State before = state_;
  const bool captionNew = shown && (!captionShown_ || caption != caption_);
  const bool first = !started_;
  started_ = true;
  state_ = state;
  captionShown_ = shown;
  caption_ = caption;
  if (first) {
    if (Running(state)) running_ = caption;
    return {};
  }

  const std::string stateWords = Tr(texts::kSpokenState) + sim.controls().lblSLG.Caption;
  if (state != before && Running(state)) {
    running_ = caption;
    return caption;
  }
  if (state != before && Running(before)) {
    const std::string ended =
        running_.empty() ? std::string() : running_ + " " + Tr(texts::kSpokenFinished) + ". ";
    running_.clear();
    return ended + stateWords;
  }
  if (state != before) return (captionNew ? caption + ". " : std::string()) + stateWords;
  if (captionNew) return caption;
  return {};
}

std::string LockedBarWords(const Simulation& sim) {
  if (sim.controls().VScrollTemp.Enabled) return {};
  const char* change = sim.StateLetter == State::Melting ? Tr(texts::kWordsFusion)
                       : Condensing(sim.StateLetter)
                           ? (sim.controls().VScrollTemp.Value > kMeltingPoint ? Tr(texts::kWordsSolidification)
                                                                    : Tr(texts::kWordsLiquation))
                           : nullptr;
  if (!change) return std::string(Tr(texts::kSpokenLockedBar)) + ".";
  return std::string(Tr(texts::kSpokenLockedBar)) + " " + change + ".";
}

std::string SceneDescription(const Simulation& sim, bool withCounts) {
  const State state = sim.StateLetter;
  const char* body = nullptr;
  std::string count;
  switch (state) {
    case State::Solid:
      body = sim.InWell ? Tr(texts::kSceneSolidInWell) : Tr(texts::kSceneSolidOnFloor);
      break;
    case State::Liquid:
    case State::Settled:
      body = Tr(texts::kSceneLiquid);
      break;
    case State::Gas:
      body = Tr(texts::kSceneGas);
      count = Count(CountOutOfWell(sim), sim, Tr(texts::kSceneOutOfWellCount));
      break;
    case State::Melting:
    case State::Condensing:
      body = state == State::Melting ? Tr(texts::kSceneMelting) : Tr(texts::kSceneCondensing);
      count = Count(CountInWell(sim), sim, Tr(texts::kSceneInWellCount));
      break;
  }
  std::string words = StateName(sim.controls().VScrollTemp.Value, state) + ": " + body + ".";
  if (withCounts && !count.empty()) words += " " + count;
  if (!sim.controls().tmrRellotge.Enabled) words += std::string(" ") + Tr(texts::kSceneFrozen);
  const int marked = CountMarked(sim);
  if (marked == 1) words += std::string(" ") + Tr(texts::kSceneOneMarked);
  if (marked > 1) words += " " + std::to_string(marked) + " " + Tr(texts::kSceneMarked);
  return words;
}

int ChosenAfter(MarkingKey key, int chosen, int count) {
  switch (key) {
    case MarkingKey::Previous:
      return chosen <= 0 ? count - 1 : chosen - 1;
    case MarkingKey::Next:
      return chosen < 0 || chosen >= count - 1 ? 0 : chosen + 1;
    case MarkingKey::First:
      return 0;
    case MarkingKey::Last:
      return count - 1;
  }
  return chosen;
}

std::string ParticleWords(const Simulation& sim, int k) {
  std::string words = std::string(Tr(texts::kParticle)) + " " + std::to_string(k + 1) + " " +
                      Tr(texts::kSceneOf) + " " + std::to_string(sim.ParticleCount);
  if (k >= 0 && k < kCircleCount) words += std::string(", ") + PlaceWords(sim.particles().Cercle[k].Tag);
  if (sim.IsMarked(k)) words += std::string(", ") + Tr(texts::kParticleMarked);
  return words;
}

std::string MarkWords(const Simulation& sim, int k) {
  return std::string(Tr(texts::kParticle)) + " " + std::to_string(k + 1) + " " +
         (sim.IsMarked(k) ? Tr(texts::kParticleMarked) : Tr(texts::kParticleUnmarked));
}

} // namespace trevalo
