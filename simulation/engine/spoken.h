#pragma once
// What a screen reader says about the substance: the temperature in words, the
// announcements of the changes of state, the scene, the particles chosen for marking. All
// of it is read from the model's own state and captions, so it cannot disagree with the
// picture.
#include "simulation/engine/state.h"

#include <string>

namespace trevalo {

class Simulation;

// A caption beside the thumb as said: without the dashes that lead up to it.
std::string SpokenCaption(const std::string& caption);

// The bar's value V as words: the state (or the change under way) and where V stands
// against the next change, e.g. "Sòlid, 20 passos per sota de la fusió".
std::string TemperatureWords(int value, State state);

// Turns the model's changes into short messages, each said once.
class Narrator {
public:
  // What changed since the last call, as one message; empty when nothing did. The first
  // call only takes note of the state.
  std::string Update(const Simulation& sim);

private:
  bool started_ = false;
  State state_ = State::Solid;
  bool captionShown_ = false;
  std::string caption_; // the transition caption last shown
  std::string running_; // the change under way while melting or condensing
};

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

} // namespace trevalo
