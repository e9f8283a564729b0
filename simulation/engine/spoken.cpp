#include "simulation/engine/spoken.h"

#include "simulation/engine/menu_table.h"
#include "simulation/engine/simulation.h"
#include "simulation/engine/texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The third of its state that V stands in, from 0 (the coldest) to 2; -1 during a change.
int Third(int v, State state) {
  int warmth = 0;
  switch (state) {
    case State::Solid:
      warmth = kColdest - v;
      break;
    case State::Liquid:
    case State::Settled:
      warmth = kMeltingPoint - v;
      break;
    case State::Gas:
      warmth = kBoilingPoint - v;
      break;
    case State::Melting:
    case State::Condensing:
      return -1;
  }
  return std::clamp(warmth * 3 / 100, 0, 2);
}

std::string ThirdWords(State state, bool warmer) {
  const char* how = nullptr;
  switch (state) {
    case State::Solid:
      how = warmer ? texts::kThirdSolidWarmer : texts::kThirdSolidCooler;
      break;
    case State::Gas:
      how = warmer ? texts::kThirdGasWarmer : texts::kThirdGasCooler;
      break;
    default:
      how = warmer ? texts::kThirdLiquidWarmer : texts::kThirdLiquidCooler;
      break;
  }
  return std::string(warmer ? texts::kSpokenWarmer : texts::kSpokenCooler) + " " + how;
}

// Joins two messages into one utterance.
std::string Then(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  const char last = first.back();
  return first + (last == '.' || last == ':' ? " " : ". ") + second;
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
  const int third = Third(sim.controls().VScrollTemp.Value, state);
  const int thirdBefore = third_;
  started_ = true;
  state_ = state;
  captionShown_ = shown;
  caption_ = caption;
  third_ = third;
  if (first) {
    if (Running(state)) running_ = caption;
    explanation_ = sim.controls().lblPropietats.Caption;
    return {};
  }

  std::string news;
  const std::string stateWords = texts::kSpokenState + sim.controls().lblSLG.Caption;
  if (state != before && Running(state)) {
    running_ = caption;
    quarter_ = 0;
    news = caption;
  } else if (state != before && Running(before)) {
    const std::string ended =
        running_.empty() ? std::string() : running_ + " " + texts::kSpokenFinished + ". ";
    running_.clear();
    news = ended + stateWords;
  } else if (state != before) {
    news = (captionNew ? caption + ". " : std::string()) + stateWords;
  } else if (captionNew) {
    news = caption;
  } else if (third >= 0 && thirdBefore >= 0 && third != thirdBefore) {
    news = ThirdWords(state, third > thirdBefore);
  } else if (Running(state) && sim.ParticleCount > 0) {
    // A long change: a word at each quarter of the particles that have reached the well.
    const int quarter = CountInWell(sim) * 4 / sim.ParticleCount;
    if (quarter > quarter_ && quarter < 4) {
      quarter_ = quarter;
      news = running_ + ": " + Count(CountInWell(sim), sim, texts::kSceneInWellCount);
    }
  }

  // The explanation a sighted pupil reads beside the picture, once, after the news.
  if (sim.controls().lblPropietats.Visible &&
      sim.controls().lblPropietats.Caption != explanation_) {
    explanation_ = sim.controls().lblPropietats.Caption;
    if (!news.empty() || state == before) news = Then(news, ExplanationWords(sim));
  }
  return news;
}

std::string ExplanationWords(const Simulation& sim) {
  std::string words = sim.controls().lblPropietats.Caption;
  if (!words.empty() && words.back() != '.') words += '.';
  return words;
}

std::string LockedBarWords(const Simulation& sim) {
  if (sim.controls().VScrollTemp.Enabled) return {};
  const char* change =
      sim.StateLetter == State::Melting ? texts::kWordsFusion
      : Condensing(sim.StateLetter)
          ? (sim.controls().VScrollTemp.Value > kMeltingPoint ? texts::kWordsSolidification
                                                              : texts::kWordsLiquation)
          : nullptr;
  std::string words =
      std::string(texts::kSpokenLockedBar) + (change ? " " : "") + (change ? change : "") + ".";
  // Nothing moves while frozen, so the change cannot end until the picture is unfrozen.
  if (!sim.controls().tmrRellotge.Enabled) words += std::string(" ") + texts::kSpokenFrozenWaits;
  return words;
}

std::string SceneDescription(const Simulation& sim, bool withCounts) {
  const State state = sim.StateLetter;
  const char* body = nullptr;
  std::string count;
  switch (state) {
    case State::Solid:
      body = sim.InWell ? texts::kSceneSolidInWell : texts::kSceneSolidOnFloor;
      count = std::to_string(sim.ParticleCount) + " " + texts::kSceneParticles;
      break;
    case State::Liquid:
    case State::Settled:
      body = texts::kSceneLiquid;
      count = std::to_string(sim.ParticleCount) + " " + texts::kSceneParticles;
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
  std::string words = StateName(sim.controls().VScrollTemp.Value, state) + ": " + body + ".";
  if (withCounts && !count.empty()) words += " " + count;
  if (!sim.controls().tmrRellotge.Enabled) words += std::string(" ") + texts::kSceneFrozen;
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
  if (k >= 0 && k < kCircleCount)
    words += std::string(", ") + PlaceWords(sim.particles().Cercle[k].Tag);
  if (sim.IsMarked(k)) words += std::string(", ") + texts::kParticleMarked;
  return words;
}

std::string MarkWords(const Simulation& sim, int k) {
  return std::string(texts::kParticle) + " " + std::to_string(k + 1) + " " +
         (sim.IsMarked(k) ? texts::kParticleMarked : texts::kParticleUnmarked);
}

std::string FreezeWords(const Simulation& sim) {
  return sim.controls().tmrRellotge.Enabled ? texts::kSpokenUnfrozen : texts::kSceneFrozen;
}

std::string CountWords(const Simulation& sim) {
  std::string words = std::string(texts::kSpokenCount) + " " + std::to_string(sim.ParticleCount);
  if (sim.EdgeCount == kMaxEdge) words += std::string(", ") + texts::kSpokenTheMost;
  if (sim.EdgeCount == kMinEdge) words += std::string(", ") + texts::kSpokenTheLeast;
  return words + ".";
}

std::string DiameterWords(const Simulation& sim) {
  const int percent = int(std::lround(100.0 * sim.DefaultDiameter / sim.BaseDiameter));
  return std::string(texts::kSpokenDiameter) + " " + std::to_string(percent) + " " +
         texts::kSpokenPercentOfDefault + ".";
}

std::string WellWords(const Simulation& sim) {
  return sim.InWell ? texts::kSpokenSolidInWell : texts::kSpokenSolidOnFloor;
}

Answer AnswerTo(void (Simulation::*handler)()) {
  using H = void (Simulation::*)();
  static const std::pair<H, Answer> answers[] = {
      {&Simulation::AccionsCongelar_Click, FreezeWords},
      {&Simulation::AccionsPou_Click, WellWords},
      {&Simulation::EinesNombrePPre_Click, CountWords},
      {&Simulation::EinesNombrePAug_Click, CountWords},
      {&Simulation::EinesNombrePDis_Click, CountWords},
      {&Simulation::EinesDiamPre_Click, DiameterWords},
      {&Simulation::EinesDiam05_Click, DiameterWords},
      {&Simulation::EinesDiam15_Click, DiameterWords},
      {&Simulation::EinesDiam2_Click, DiameterWords},
      {&Simulation::EinesDiamAfAu_Click, DiameterWords},
      {&Simulation::EinesDiamAfDi_Click, DiameterWords},
  };
  for (const auto& [h, answer] : answers)
    if (h == handler) return answer;
  return nullptr;
}

std::string KeysWords(const char* keysKey) {
  return std::string(texts::kHelpKeysBefore) + " " + keysKey + " " + texts::kHelpKeysAfter;
}

std::string KeysHint(const char* keysKey) { return std::string(keysKey) + " " + texts::kKeysShort; }

std::string AnswerOf(const Simulation& sim, const MenuItem& item) {
  if (item.action == MenuAction::Handler) {
    const Answer answer = AnswerTo(item.handler);
    return answer ? answer(sim) : std::string();
  }
  if (item.action != MenuAction::Document) return {};
  // The caption as said: without the "&" of its access key.
  std::string title;
  const std::string& caption = (sim.controls().*(item.entry)).Caption;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    title += caption[i];
  }
  return OpeningWords(title);
}

std::string OpeningWords(const std::string& title) {
  return std::string(texts::kSpokenOpening) + " «" + title + "».";
}

} // namespace trevalo
