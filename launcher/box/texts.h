#pragma once
// Every text the launcher shows, in one place.

namespace launcher::texts {

inline constexpr const char* kWindowCaption = "Quirell d'ordinador per entendre la química";
// The message boxes' caption.
inline constexpr const char* kApplicationTitle = "Quirell";

// Start-up window (never shown).
inline constexpr const char* kDetectingScreen =
    ".............Detectant configuració de pantalla.............................";
inline constexpr const char* kComputingCount =
    ".............Calculant el nombre òptim de partícules .............................";

// Calibration window.
inline constexpr const char* kOptimising = "Optimitzant el nombre de partícules  ";
inline constexpr char kMark = 'n'; // one filled square per count tried

// Menu window.
inline constexpr const char* kSubtitle = "Trevalo";
inline constexpr const char* kModelLine = "Model basat en la teoria cineticomolecular";
inline constexpr const char* kEnd = "Fi ";
inline constexpr const char* kClose = "Tancar";
inline constexpr const char* kOptionsMenu = "&Opcions";
inline constexpr const char* kMinimise = "Minimitzar";
inline constexpr const char* kLeave = "Sortir";
inline constexpr const char* kRecommendationsMenu = "Recomanacions d'ús";
inline constexpr const char* kAboutMenu = "Sobre aquest treball....";
// When the simulation cannot be started: the program's path and the system's reason.
inline constexpr const char* kCannotStart = "No s'ha pogut engegar el programa\n%1\n\n%2";

} // namespace launcher::texts
