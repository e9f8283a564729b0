#pragma once
// Rules of the gas step that are worth naming on their own.

namespace trevalo {

// The velocity component that a particle standing still on an axis is kicked to, from a
// uniform draw u in [0, 1): u rounded to a whole number (halves to even) picks -10 or +10.
float ZeroVelocityKick(float u);

} // namespace trevalo
