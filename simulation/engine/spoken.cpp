#include "simulation/engine/spoken.h"

#include "simulation/engine/simulation.h"
#include "simulation/engine/texts.h"

#include <algorithm>

namespace trevalo {
namespace {

std::string Steps(int n) {
  return n == 1 ? std::string(texts::kWordsOneStep) : std::to_string(n) + " " + texts::kWordsSteps;
}

// Where V stands: at a change, or so many steps from the next one.
std::string Position(int v) {
  v = std::clamp(v, 1, int(kColdest));
  if (v == kMeltingPoint) return texts::kWordsAtFusion;
  if (v == kBoilingPoint) return texts::kWordsAtBoiling;
  std::string words;
  if (v == kColdest) words = std::string(texts::kWordsColdest) + ", ";
  if (v == 1) words = std::string(texts::kWordsHottest) + ", ";
  if (v > kMeltingPoint)
    return words + Steps(v - kMeltingPoint) + " " + texts::kWordsBelow + " " + texts::kWordsFusion;
  if (v > kBoilingPoint)
    return words + Steps(v - kBoilingPoint) + " " + texts::kWordsBelow + " " + texts::kWordsBoiling;
  return words + Steps(kBoilingPoint - v) + " " + texts::kWordsAbove + " " + texts::kWordsBoiling;
}

bool Condensing(State s) { return s == State::Condensing; }
bool Running(State s) { return s == State::Melting || s == State::Condensing; }

// The name of the state, or of the change under way, at value V.
std::string StateName(int v, State state) {
  if (state == State::Melting) return SpokenCaption(texts::kFusionCaption);
  if (Condensing(state))
    return SpokenCaption(v > kMeltingPoint ? texts::kSolidificationCaption
                                           : texts::kLiquationCaption);
  if (v <= kBoilingPoint) return texts::kGas;
  if (v <= kMeltingPoint) return texts::kLiquid;
  return texts::kSolid;
}

int CountInWell(const Simulation& sim) {
  int n = 0;
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.Cercle[i].Tag == Place::InWell) ++n;
  return n;
}

int CountOutOfWell(const Simulation& sim) {
  int n = 0;
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.Cercle[i].Tag == Place::Free || sim.Cercle[i].Tag == Place::Rising) ++n;
  return n;
}

std::string Count(int n, const Simulation& sim, const char* where) {
  return std::to_string(n) + " " + texts::kSceneOf + " " + std::to_string(sim.ParticleCount) + " " +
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
      return texts::kPlaceInWell;
    case Place::Entering:
      return texts::kPlaceEntering;
    case Place::Rising:
      return texts::kPlaceRising;
    case Place::Free:
      break;
  }
  return texts::kPlaceFree;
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
  const bool shown = sim.Label2.Visible;
  const std::string caption = shown ? SpokenCaption(sim.Label2.Caption) : std::string();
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

  const std::string stateWords = texts::kSpokenState + sim.lblSLG.Caption;
  if (state != before && Running(state)) {
    running_ = caption;
    return caption;
  }
  if (state != before && Running(before)) {
    const std::string ended =
        running_.empty() ? std::string() : running_ + " " + texts::kSpokenFinished + ". ";
    running_.clear();
    return ended + stateWords;
  }
  if (state != before) return (captionNew ? caption + ". " : std::string()) + stateWords;
  if (captionNew) return caption;
  return {};
}

std::string LockedBarWords(const Simulation& sim) {
  if (sim.VScrollTemp.Enabled) return {};
  const char* change = sim.StateLetter == State::Melting ? texts::kWordsFusion
                       : Condensing(sim.StateLetter)
                           ? (sim.VScrollTemp.Value > kMeltingPoint ? texts::kWordsSolidification
                                                                    : texts::kWordsLiquation)
                           : nullptr;
  if (!change) return std::string(texts::kSpokenLockedBar) + ".";
  return std::string(texts::kSpokenLockedBar) + " " + change + ".";
}

std::string SceneDescription(const Simulation& sim, bool withCounts) {
  const State state = sim.StateLetter;
  const char* body = nullptr;
  std::string count;
  switch (state) {
    case State::Solid:
      body = sim.InWell ? texts::kSceneSolidInWell : texts::kSceneSolidOnFloor;
      break;
    case State::Liquid:
    case State::Settled:
      body = texts::kSceneLiquid;
      break;
    case State::Gas:
      body = texts::kSceneGas;
      count = Count(CountOutOfWell(sim), sim, texts::kSceneOutOfWellCount);
      break;
    case State::Melting:
    case State::Condensing:
      body = state == State::Melting ? texts::kSceneMelting : texts::kSceneCondensing;
      count = Count(CountInWell(sim), sim, texts::kSceneInWellCount);
      break;
  }
  std::string words = StateName(sim.VScrollTemp.Value, state) + ": " + body + ".";
  if (withCounts && !count.empty()) words += " " + count;
  if (!sim.tmrRellotge.Enabled) words += std::string(" ") + texts::kSceneFrozen;
  const int marked = CountMarked(sim);
  if (marked == 1) words += std::string(" ") + texts::kSceneOneMarked;
  if (marked > 1) words += " " + std::to_string(marked) + " " + texts::kSceneMarked;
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
  std::string words = std::string(texts::kParticle) + " " + std::to_string(k + 1) + " " +
                      texts::kSceneOf + " " + std::to_string(sim.ParticleCount);
  if (k >= 0 && k < kCircleCount) words += std::string(", ") + PlaceWords(sim.Cercle[k].Tag);
  if (sim.IsMarked(k)) words += std::string(", ") + texts::kParticleMarked;
  return words;
}

std::string MarkWords(const Simulation& sim, int k) {
  return std::string(texts::kParticle) + " " + std::to_string(k + 1) + " " +
         (sim.IsMarked(k) ? texts::kParticleMarked : texts::kParticleUnmarked);
}

} // namespace trevalo
