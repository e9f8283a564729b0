#pragma once
// The substance's state and each particle's place, as the motion steps tell them apart.
// The underlying characters are the ones the state and the place tags have always been
// written and stored as.
#include <iosfwd>

namespace trevalo {

// What the timer's tick steps.
enum class State : char {
  Solid = 'S',
  Liquid = 'L',
  Gas = 'G',
  Melting = 'F',    // the solid collapses into the well
  Condensing = 'C', // the gas falls back into the well
  Settled = 'O',    // every particle is in the well: the end of melting or condensing
};

// Where a particle is, for the gas and the transitions. The order matters: below Rising
// a gas particle moves in the well's space, from Rising up in the vessel's.
enum class Place : char {
  InWell = '0',   // in the liquid at the bottom of the well
  Entering = '1', // falling into the well, above the liquid
  Rising = '2',   // a gas particle leaving the well, not yet above the floor's level
  Free = '3',     // in the vessel above the floor (or the solid standing on it)
};

constexpr char Letter(State s) { return static_cast<char>(s); }
constexpr char Letter(Place p) { return static_cast<char>(p); }

// The letter itself, for messages.
std::ostream& operator<<(std::ostream& out, State s);
std::ostream& operator<<(std::ostream& out, Place p);

} // namespace trevalo
