/*
 * Holds the Catalan source texts that the calibration and menu windows hand to assistive
 * technology. Each goes through Tr where it is used, which puts it in the user's language, and
 * then to quirell::Describe as a control's name or description.
 */
#pragma once
// What a screen reader says about each control of the launcher's windows.

#include "common/language.h"

namespace launcher {
using quirell::Tr; // every text is shown through it
}

namespace launcher::accessible {

// Menu window.
inline constexpr const char* kSubtitleName = "Trevalo";
inline constexpr const char* kSubtitleDescription =
    "Engega Trevalo, la simulació dels canvis d'estat";
// No name goes with this one: the menu window passes null, so the label's own text serves as its
// name.
inline constexpr const char* kModelLineDescription = "El model en què es basa la simulació";
inline constexpr const char* kEndName = "Fi";
inline constexpr const char* kEndDescription = "Surt de Quirell";
// Shared by both windows; only the description of the box differs between them.
inline constexpr const char* kMenuBoxName = "Partícules en moviment";
inline constexpr const char* kMenuBoxDescription =
    "Decoració: una caixa amb partícules que es mouen i xoquen";
inline constexpr const char* kAboutName = "Sobre aquest treball";
inline constexpr const char* kAboutDescription = "Quadre amb informació sobre aquest treball";
inline constexpr const char* kRecommendationsName = "Recomanacions d'ús";
inline constexpr const char* kRecommendationsDescription =
    "Quadre amb les recomanacions d'ús de Trevalo";
// Both close buttons carry the same caption, so this description and the next are what tells them
// apart.
inline constexpr const char* kCloseAboutDescription = "Tanca el quadre «Sobre aquest treball»";
inline constexpr const char* kCloseRecommendationsDescription =
    "Tanca el quadre «Recomanacions d'ús»";

// Calibration window.
inline constexpr const char* kCalibrationBoxDescription =
    "Partícules en moviment mentre es calcula quantes en pot moure l'ordinador";
inline constexpr const char* kOptimisingDescription =
    "Quirell calcula el nombre de partícules que pot moure aquest ordinador";
inline constexpr const char* kMarksName = "Progrés del càlcul";
inline constexpr const char* kMarksDescription = "Un quadret per cada nombre de partícules provat";

} // namespace launcher::accessible
