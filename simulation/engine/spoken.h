#pragma once
// What a screen reader says about the substance: the temperature in words, the
// announcements of the changes of state, the scene, the particles chosen for marking. All
// of it is read from the model's own state and captions, so it cannot disagree with the
// picture.
#include "simulation/engine/state.h"

#include <string>

namespace trevalo {

class Simulation;
struct MenuItem;

// A caption beside the thumb as said: without the dashes that lead up to it.
std::string SpokenCaption(const std::string& caption);

// The bar's value V as words: the state (or the change under way) and where V stands
// against the next change, e.g. "Sòlid, 20 passos per sota de la fusió".
std::string TemperatureWords(int value, State state);

// Turns the model's changes into short messages, each said once: a change of state with
// the explanation the window shows for it, a crossing into another third of a state, and
// how far a long change has gone.
class Narrator {
public:
  // What changed since the last call, as one message; empty when nothing did. The first
  // call only takes note of the state. Cheap enough for every tick.
  std::string Update(const Simulation& sim);

private:
  bool started_ = false;
  State state_ = State::Solid;
  bool captionShown_ = false;
  std::string caption_;     // the transition caption last shown
  std::string running_;     // the change under way while melting or condensing
  std::string explanation_; // the explanation last said
  int third_ = -1;          // the third of the state last said
  int quarter_ = 0;         // the quarter of a long change last said
};

// The explanation the window shows now, as said (F3).
std::string ExplanationWords(const Simulation& sim);

// Why the bar takes no key now, or empty when it does.
std::string LockedBarWords(const Simulation& sim);

// What the particles are doing and where the substance is. The counts of particles in
// (or out of) the well change every tick, so a description kept for later leaves them out.
std::string SceneDescription(const Simulation& sim, bool withCounts);

// The marking keys on the vessel: which particle the arrows, Home and End choose next
// (from 0; chosen is -1 before the first key). The arrows wrap around.
enum class MarkingKey { Previous, Next, First, Last };
int ChosenAfter(MarkingKey key, int chosen, int count);

// Particle k (from 0) as the marking keys choose it, and after it was marked or unmarked.
std::string ParticleWords(const Simulation& sim, int k);
std::string MarkWords(const Simulation& sim, int k);

// What an action did, said once after it: the freeze entry, the count tools, the diameter
// tools and the fine steps, the well action.
std::string FreezeWords(const Simulation& sim);
std::string CountWords(const Simulation& sim);
std::string DiameterWords(const Simulation& sim);
std::string WellWords(const Simulation& sim);
// The words a menu handler answers with, or null for one that says its own (marking) or
// nothing.
using Answer = std::string (*)(const Simulation&);
Answer AnswerTo(void (Simulation::*handler)());
// What an entry of the menu table says once chosen: its handler's answer, or the document
// it opens; empty for the others.
std::string AnswerOf(const Simulation& sim, const MenuItem& item);
// The keys, as the key named keysKey says them (texts::kKeysKeyDesktop or kKeysKeyWeb),
// and what the bar's description ends with.
std::string KeysWords(const char* keysKey);
std::string KeysHint(const char* keysKey);
// Said as a document is handed to the desktop.
std::string OpeningWords(const std::string& title);

} // namespace trevalo
