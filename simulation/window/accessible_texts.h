#pragma once
// What a screen reader says about each control of Trevalo's windows: a short name and a
// description. Labels whose text changes carry it in their name, after the prefix.

namespace trevalo::accessible {

inline constexpr const char* kTemperatureName = "Temperatura";
inline constexpr const char* kTemperatureDescription =
    "Barra de la temperatura: a dalt la màxima, a baix la mínima. Les fletxes la mouen un "
    "pas, Re Pàg i Av Pàg deu passos, Inici i Fi fins als extrems. F1 diu les tecles.";
// Once the bar has been met, coming back to it says only this after its value.
inline constexpr const char* kTemperatureShortDescription = "F1 diu les tecles.";

// The colon and space belong to the prefix: the label's text can follow directly, as in "Estat: "
// and then the state.
inline constexpr const char* kStatePrefix = "Estat: ";
inline constexpr const char* kStateDescription =
    "Nom de l'estat de la substància, al costat del botó de la barra de temperatura";
inline constexpr const char* kChangePrefix = "Canvi d'estat: ";
inline constexpr const char* kChangeDescription =
    "Nom del canvi d'estat que té lloc, al costat del botó de la barra de temperatura";
inline constexpr const char* kPropertiesPrefix = "Explicació: ";
inline constexpr const char* kPropertiesDescription =
    "Explicació de l'estat o del canvi d'estat de la substància";

inline constexpr const char* kHeadingName = "Trevalo";
inline constexpr const char* kHeadingDescription = "Títol de la simulació dels canvis d'estat";
inline constexpr const char* kTempMaxName = "Temperatura màxima";
inline constexpr const char* kTempMaxDescription = "Extrem superior de la barra de temperatura";
inline constexpr const char* kTempMinName = "Temperatura mínima";
inline constexpr const char* kTempMinDescription = "Extrem inferior de la barra de temperatura";

inline constexpr const char* kVesselName = "Recipient";
// Quotes the caption of the marking command, so the two have to be reworded together.
inline constexpr const char* kVesselDescription =
    "Dibuix del recipient amb el pou al fons i les partícules de la substància. Amb "
    "«Marcar/Desmarcar partícules» activat, un clic marca o desmarca una partícula.";

inline constexpr const char* kHelpTextName = "Text de l'ajuda";
inline constexpr const char* kHelpTextDescription = "Com es fa servir Trevalo";

} // namespace trevalo::accessible
