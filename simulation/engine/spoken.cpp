/*
 * Turns the state of the simulation into sentences to be spoken, built from translated text
 * pieces. Narrator::Update compares the model with what it remembered from its previous call and
 * returns only the news, so it has to be called repeatedly on the same narrator. The other
 * functions keep nothing between calls and describe the model as it stands, which means an answer
 * to a command must be asked for after its handler has run. The model is only read here, through
 * const references.
 */
#include "simulation/engine/spoken.h"

#include "simulation/engine/menu_table.h"
#include "simulation/engine/simulation.h"
#include "simulation/engine/texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trevalo {
namespace {

// Position handles both change points before it calls this, so n is at least 1 there.
std::string Steps(int n) {
  return n == 1 ? std::string(Tr(texts::kWordsOneStep))
                : std::to_string(n) + " " + Tr(texts::kWordsSteps);
}

// Where V stands: at a change, or so many steps from the next one.
std::string Position(int v) {
  // The scale runs backwards: 1 is the hottest and 300 the coldest, so a larger value means
  // colder. Out-of-range values are held to the ends.
  v = std::clamp(v, 1, int(kColdest));
  if (v == kMeltingPoint) return Tr(texts::kWordsAtFusion);
  if (v == kBoilingPoint) return Tr(texts::kWordsAtBoiling);
  std::string words;
  if (v == kColdest) words = std::string(Tr(texts::kWordsColdest)) + ", ";
  if (v == 1) words = std::string(Tr(texts::kWordsHottest)) + ", ";
  // Above 200 the nearest change upwards is fusion: 250 gives 50 steps below it, and 300 gives the
  // coldest prefix and 100 steps. From 101 to 199 the distance is to boiling, so 150 is 50 steps
  // below it; under 100 it is counted above boiling, so 40 gives 60 steps.
  if (v > kMeltingPoint)
    return words + Steps(v - kMeltingPoint) + " " + Tr(texts::kWordsBelow) + " " +
           Tr(texts::kWordsFusion);
  if (v > kBoilingPoint)
    return words + Steps(v - kBoilingPoint) + " " + Tr(texts::kWordsBelow) + " " +
           Tr(texts::kWordsBoiling);
  return words + Steps(kBoilingPoint - v) + " " + Tr(texts::kWordsAbove) + " " +
         Tr(texts::kWordsBoiling);
}

bool Condensing(State s) { return s == State::Condensing; }
bool Running(State s) { return s == State::Melting || s == State::Condensing; }

// The name of the state, or of the change under way, at value V.
std::string StateName(int v, State state) {
  if (state == State::Melting) return SpokenCaption(Tr(texts::kFusionCaption));
  // Condensing covers two changes, told apart by the bar: above 200 the substance is on its way to
  // a solid, otherwise to a liquid.
  if (Condensing(state))
    return SpokenCaption(v > kMeltingPoint ? Tr(texts::kSolidificationCaption)
                                           : Tr(texts::kLiquationCaption));
  // Outside a change the name follows from the value alone, whatever state was passed; Settled is
  // therefore named like any other value on the scale.
  if (v <= kBoilingPoint) return Tr(texts::kGas);
  if (v <= kMeltingPoint) return Tr(texts::kLiquid);
  return Tr(texts::kSolid);
}

int CountInWell(const Simulation& sim) {
  int n = 0;
  // Tags live on the circles, so the index is held below kCircleCount as well as below the
  // particle count.
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.particles().Cercle[i].Tag == Place::InWell) ++n;
  return n;
}

// Entering particles are counted neither here nor in CountInWell, so the two counts need not add
// up to ParticleCount.
int CountOutOfWell(const Simulation& sim) {
  int n = 0;
  for (int i = 0; i < sim.ParticleCount && i < kCircleCount; ++i)
    if (sim.particles().Cercle[i].Tag == Place::Free ||
        sim.particles().Cercle[i].Tag == Place::Rising)
      ++n;
  return n;
}

std::string Count(int n, const Simulation& sim, const char* where) {
  return std::to_string(n) + " " + Tr(texts::kSceneOf) + " " + std::to_string(sim.ParticleCount) +
         " " + where + ".";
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
      // Free shares the return after the switch, which also gives a function result for any other
      // value.
      break;
  }
  return Tr(texts::kPlaceFree);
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
  // Each state spans 100 values, so warmth runs from 0 to 99. For a solid, 267 gives 33 * 3 / 100
  // = 0, 266 gives 1 and 233 gives 2. The clamp covers a value that lies outside the range of the
  // state passed in.
  return std::clamp(warmth * 3 / 100, 0, 2);
}

std::string ThirdWords(State state, bool warmer) {
  const char* how = nullptr;
  switch (state) {
    case State::Solid:
      how = warmer ? Tr(texts::kThirdSolidWarmer) : Tr(texts::kThirdSolidCooler);
      break;
    case State::Gas:
      how = warmer ? Tr(texts::kThirdGasWarmer) : Tr(texts::kThirdGasCooler);
      break;
    // Liquid and Settled share these words. The running changes don't get here from Update,
    // because Third gives -1 for them.
    default:
      how = warmer ? Tr(texts::kThirdLiquidWarmer) : Tr(texts::kThirdLiquidCooler);
      break;
  }
  return std::string(warmer ? Tr(texts::kSpokenWarmer) : Tr(texts::kSpokenCooler)) + " " + how;
}

// Joins two messages into one utterance.
std::string Then(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  // A full stop is put between the messages unless the first already ends in one or in a colon.
  const char last = first.back();
  return first + (last == '.' || last == ':' ? " " : ". ") + second;
}

} // namespace

// Strips the leading dashes and spaces that decorate a caption on screen; a caption made of
// nothing else becomes empty.
std::string SpokenCaption(const std::string& caption) {
  const auto start = caption.find_first_not_of("- ");
  return start == std::string::npos ? std::string() : caption.substr(start);
}

std::string TemperatureWords(int value, State state) {
  return StateName(value, state) + ", " + Position(value);
}

// Gathers the present state, caption and third, compares them with the remembered ones, and then
// overwrites the memory before choosing what to say. The branches are ordered by importance and
// only one supplies the news: the start of a change, its end, another change of state, a new
// caption, a new third, and last the progress of a running change. Returns an empty string when
// there is nothing to say.
std::string Narrator::Update(const Simulation& sim) {
  const State state = sim.StateLetter;
  const bool shown = sim.controls().Label2.Visible;
  const std::string caption = shown ? SpokenCaption(sim.controls().Label2.Caption) : std::string();
  const State before = state_;
  // Must be worked out before caption_ and captionShown_ are overwritten below. A caption that was
  // hidden and comes back counts as new even with the same text.
  const bool captionNew = shown && (!captionShown_ || caption != caption_);
  const bool first = !started_;
  const int third = Third(sim.controls().VScrollTemp.Value, state);
  const int thirdBefore = third_;
  started_ = true;
  state_ = state;
  captionShown_ = shown;
  caption_ = caption;
  third_ = third;
  // The first call only records where things stand and stays silent. If a change is already
  // running its name is kept, since the later progress and end messages are built from it.
  if (first) {
    if (Running(state)) running_ = caption;
    explanation_ = sim.controls().lblPropietats.Caption;
    return {};
  }

  std::string news;
  const std::string stateWords = Tr(texts::kSpokenState) + sim.controls().lblSLG.Caption;
  // Tested before the end of a change, so going straight from one change to another announces the
  // new one and doesn't call the old one finished.
  if (state != before && Running(state)) {
    running_ = caption;
    quarter_ = 0;
    news = caption;
  } else if (state != before && Running(before)) {
    // Uses the name remembered from the start, because the caption on show may by now be different
    // or hidden.
    const std::string ended =
        running_.empty() ? std::string() : running_ + " " + Tr(texts::kSpokenFinished) + ". ";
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
    // With 64 particles, 16 in the well give quarter 1 and 48 give quarter 3. Quarter 4 is left to
    // the message that the change has finished. A jump over several quarters gives one message,
    // and a count that falls back and rises again doesn't repeat one.
    if (quarter > quarter_ && quarter < 4) {
      quarter_ = quarter;
      news = running_ + ": " + Count(CountInWell(sim), sim, Tr(texts::kSceneInWellCount));
    }
  }

  // The explanation a sighted pupil reads beside the picture, once, after the news.
  if (sim.controls().lblPropietats.Visible &&
      sim.controls().lblPropietats.Caption != explanation_) {
    // Recorded only while the text is visible, so one that changes while hidden is still taken as
    // new when it is shown.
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

// Explains why the temperature can't be moved; empty while the bar is enabled. If the bar is
// locked outside a change, the sentence names no change.
std::string LockedBarWords(const Simulation& sim) {
  if (sim.controls().VScrollTemp.Enabled) return {};
  const char* change =
      sim.StateLetter == State::Melting ? Tr(texts::kWordsFusion)
      : Condensing(sim.StateLetter)
          ? (sim.controls().VScrollTemp.Value > kMeltingPoint ? Tr(texts::kWordsSolidification)
                                                              : Tr(texts::kWordsLiquation))
          : nullptr;
  std::string words =
      std::string(Tr(texts::kSpokenLockedBar)) + (change ? " " : "") + (change ? change : "") + ".";
  // Nothing moves while frozen, so the change cannot end until the picture is unfrozen.
  if (!sim.controls().tmrRellotge.Enabled)
    words += std::string(" ") + Tr(texts::kSpokenFrozenWaits);
  return words;
}

// The body of the sentence follows the state, while its opening name comes from StateName. The
// count differs by state: all particles for a solid or liquid, those out of the well for a gas,
// those in it during a change.
std::string SceneDescription(const Simulation& sim, bool withCounts) {
  const State state = sim.StateLetter;
  const char* body = nullptr;
  std::string count;
  switch (state) {
    case State::Solid:
      body = sim.InWell ? Tr(texts::kSceneSolidInWell) : Tr(texts::kSceneSolidOnFloor);
      count = std::to_string(sim.ParticleCount) + " " + Tr(texts::kSceneParticles);
      break;
    case State::Liquid:
    case State::Settled:
      body = Tr(texts::kSceneLiquid);
      count = std::to_string(sim.ParticleCount) + " " + Tr(texts::kSceneParticles);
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

// Moves the chosen index and wraps at both ends; a negative index means that none is chosen yet.
// With 64 particles, Previous from 0 or from none gives 63, and Next from 63 or from none gives 0.
// The count must be at least 1 for the result to be a usable index.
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

// The index k starts at 0 but is spoken from 1. The place is left out when k has no circle to read
// a tag from.
std::string ParticleWords(const Simulation& sim, int k) {
  std::string words = std::string(Tr(texts::kParticle)) + " " + std::to_string(k + 1) + " " +
                      Tr(texts::kSceneOf) + " " + std::to_string(sim.ParticleCount);
  if (k >= 0 && k < kCircleCount)
    words += std::string(", ") + PlaceWords(sim.particles().Cercle[k].Tag);
  if (sim.IsMarked(k)) words += std::string(", ") + Tr(texts::kParticleMarked);
  return words;
}

std::string MarkWords(const Simulation& sim, int k) {
  return std::string(Tr(texts::kParticle)) + " " + std::to_string(k + 1) + " " +
         (sim.IsMarked(k) ? Tr(texts::kParticleMarked) : Tr(texts::kParticleUnmarked));
}

// Reads the timer as it is now: run before the click's handler, it would report the opposite of
// the outcome.
std::string FreezeWords(const Simulation& sim) {
  return sim.controls().tmrRellotge.Enabled ? Tr(texts::kSpokenUnfrozen) : Tr(texts::kSceneFrozen);
}

std::string CountWords(const Simulation& sim) {
  std::string words =
      std::string(Tr(texts::kSpokenCount)) + " " + std::to_string(sim.ParticleCount);
  if (sim.EdgeCount == kMaxEdge) words += std::string(", ") + Tr(texts::kSpokenTheMost);
  if (sim.EdgeCount == kMinEdge) words += std::string(", ") + Tr(texts::kSpokenTheLeast);
  return words + ".";
}

std::string DiameterWords(const Simulation& sim) {
  // Measured against BaseDiameter, which is itself scaled with the window, so the percentage
  // doesn't depend on the screen: 225 against 150 is spoken as 150.
  const int percent = int(std::lround(100.0 * sim.DefaultDiameter / sim.BaseDiameter));
  return std::string(Tr(texts::kSpokenDiameter)) + " " + std::to_string(percent) + " " +
         Tr(texts::kSpokenPercentOfDefault) + ".";
}

std::string WellWords(const Simulation& sim) {
  return sim.InWell ? Tr(texts::kSpokenSolidInWell) : Tr(texts::kSpokenSolidOnFloor);
}

// Finds the function that words a command's result by comparing member pointers. A handler without
// a row gives nullptr, which AnswerOf turns into silence, so a new command that should be spoken
// needs a row here.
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
  return std::string(Tr(texts::kHelpKeysBefore)) + " " + Tr(keysKey) + " " +
         Tr(texts::kHelpKeysAfter);
}

std::string KeysHint(const char* keysKey) {
  return std::string(Tr(keysKey)) + " " + Tr(texts::kKeysShort);
}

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
    // Skips the marker and keeps the character after it, so a doubled "&&" leaves one "&". A lone
    // "&" at the very end is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    title += caption[i];
  }
  return OpeningWords(title);
}

std::string OpeningWords(const std::string& title) {
  return std::string(Tr(texts::kSpokenOpening)) + " «" + title + "».";
}

} // namespace trevalo
