#pragma once
// Every text the launcher says, in one place: what both editions show, what a screen reader
// says, and the web edition's own words. Plain constants, so that a translation can look each
// one up by its Catalan text.

#include <cstddef>

#include "common/language.h"

namespace launcher {
using quirell::Tr; // every text is shown through it
}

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
// Below it, so that nobody thinks the computer has hung: 36 counts at most, each tried
// for a little over half a second.
inline constexpr const char* kCalibrationHint =
    "Cada quadret és una prova amb més partícules. Acaba sol en uns 20 segons com a màxim.";

// When the calibration's count could not be kept for Trevalo: the count, where it should
// have gone, and the count Trevalo will use instead.
inline constexpr const char* kCountNotKept =
    "No s'ha pogut desar el nombre de partícules que aquest ordinador pot moure (%1) a "
    "%2.\n\nEl Trevalo en farà servir %3.";
inline constexpr const char* kNoPrivateFolder = "cap carpeta privada";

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

// ---- What a screen reader says, and nothing shows ----
inline constexpr const char* kProgressName = "Progrés del càlcul";
inline constexpr const char* kParticlesTried = "partícules provades"; // after a number
inline constexpr const char* kCalibrationDone = "Càlcul acabat: aquest ordinador pot moure";
inline constexpr const char* kParticlesSmoothly = "partícules amb fluïdesa."; // after a number
inline constexpr const char* kSurfaceName = "Menú de Quirell";
inline constexpr const char* kPanelEscape = "Escapada o «Tancar» el tanca.";
inline constexpr const char* kPanelClosed = "Tancat:"; // before the panel's title

// The two panels: their titles and their texts, block by block. The kinds: 'H' a heading,
// 'P' a paragraph, 'B' a line with a bullet, 'S' small print, 'I' the italic line.
// sources/make-panels.sh draws the pictures from these very lines, so keep one block
// per line.
struct PanelBlock {
  char kind;
  const char* text;
};
inline constexpr const char* kAboutTitle = "Sobre aquest treball";
inline constexpr const char* kRecommendationsTitle = "Recomanacions d'ús";
// clang-format off
inline constexpr PanelBlock kAboutPanel[] = {
  {'I', "Quirell d'ordinador per entendre la química"},
  {'P', "Quirell obre Trevalo, un model per a les classes de química de secundària (12 a 16 anys) que mostra els canvis d'estat segons la teoria cineticomolecular: una substància feta de partícules passa de sòlid a líquid i a gas, i torna enrere, segons la temperatura que triem."},
  {'H', "Què hi trobareu"},
  {'B', "Trevalo: la simulació, amb eines per canviar el nombre i la mida de les partícules, congelar la imatge i marcar-ne algunes."},
  {'B', "Al menú «Finestra» de Trevalo: la presentació, la introducció teòrica, les propostes de treball i la guia didàctica."},
  {'B', "Al menú «Arxiu»: un document de notes, un exemple d'informe i una fitxa d'informe per emplenar."},
  {'H', "Versió"},
  {'P', "Quirell 1.0"},
  {'H', "Llicències"},
  {'P', "Programes: llicència pública general GNU, versió 3 o posterior (GPL-3.0-or-later)."},
  {'P', "Material didàctic (documents, fitxes i imatges): Creative Commons Reconeixement-CompartirIgual 4.0 (CC BY-SA 4.0)."},
  {'S', "Obra del projecte Quirell. Vegeu LICENSE i Arxius_quirell/LLICENCIA.txt."},
};
inline constexpr PanelBlock kRecommendationsPanel[] = {
  {'H', "Pantalla"},
  {'P', "Pensat per a una pantalla de 1024 × 768 píxels. També s'adapta a pantalles de 800 i de 1152 píxels d'amplada."},
  {'H', "Nombre de partícules"},
  {'P', "En començar, Quirell mesura quantes partícules pot moure l'ordinador amb fluïdesa; Trevalo en fa servir aquest nombre. Es pot canviar, amb el sòlid, a «Eines» > «Nombre de partícules»."},
  {'H', "Començar"},
  {'P', "Feu clic a «Trevalo» per obrir la simulació."},
  {'H', "Ratolí i teclat"},
  {'B', "La barra de temperatura: les fletxes, també les del teclat, la mouen d'1 en 1; un clic a la barra o Re Pàg i Av Pàg, de 10 en 10."},
  {'B', "Alt i la lletra subratllada obren els menús (Alt+A, Alt+C, Alt+E, Alt+F, Alt+J)."},
  {'B', "Ctrl+A i Ctrl+D fan les partícules una mica més grosses o més petites."},
  {'H', "Informes"},
  {'P', "Abans d'escriure, deseu la fitxa o l'exemple amb un altre nom: l'original quedarà intacte per a una altra vegada."},
};
// clang-format on

// ---- The web edition's own words: the launcher's page and the suite's pages ----
inline constexpr const char* kWebMenuBarName = "Menú";
// The installed web application's description.
inline constexpr const char* kWebAppDescription =
    "Trevalo: els canvis d'estat de la matèria segons la teoria cineticomolecular.";
inline constexpr const char* kWebLicencesLink = "Llicències";
inline constexpr const char* kWebMarksName = "Nombres de partícules provats";
inline constexpr const char* kWebNoScript =
    "Quirell necessita JavaScript i WebAssembly per funcionar en aquest navegador.";
inline constexpr const char* kWebNoWasm =
    "Aquest navegador no pot executar WebAssembly: Quirell no hi pot funcionar. Obriu-lo amb un "
    "navegador actual.";
// Why the simulation's page did not open (the second line of kCannotStart).
inline constexpr const char* kWebFileNotFound = "No s'ha trobat el fitxer.";
inline constexpr const char* kWebTabRefused = "El navegador no ha deixat obrir una pestanya nova.";
inline constexpr const char* kWebOk = "D'acord";
// The notebook's page.
inline constexpr const char* kWebNotebookHeading = "Document de text: Dades.txt";
inline constexpr const char* kWebNotebookSave = "Desa";
inline constexpr const char* kWebNotebookName = "Anotacions";
inline constexpr const char* kWebNotebookSaved = "S'ha desat Dades.txt a la carpeta de baixades.";
// The page shown after "Sortir".
inline constexpr const char* kWebLeftHeading = "Heu sortit de Quirell";
inline constexpr const char* kWebLeftText = "Ja podeu tancar aquesta pestanya.";
inline constexpr const char* kWebLeftAgain = "Torna a començar";
// The licences' page.
inline constexpr const char* kWebLicencesTitle = "Llicències de Quirell";
inline constexpr const char* kWebLicencesText =
    "Els programes Quirell i Trevalo, també en aquesta edició per al navegador, són programari "
    "lliure: el codi font es distribueix amb la llicència GNU General Public License, versió 3 o "
    "posterior (GPL-3.0-or-later). El material didàctic (els documents, la presentació, les "
    "fitxes i les imatges) es distribueix amb la llicència Creative Commons "
    "Reconeixement-CompartirIgual 4.0 Internacional (CC BY-SA 4.0).";
inline constexpr const char* kWebLicencesBack = "Torna a Quirell";
inline constexpr const char* kWebLicencesMaterial = "El material didàctic";
inline constexpr const char* kWebLicencesFonts = "Fonts:"; // a font licence's file name follows
inline constexpr const char* kWebLicencesCode = "El codi dels programes";

} // namespace launcher::texts

// What a screen reader says about each control of the launcher's windows.
namespace launcher::accessible {

// Menu window.
inline constexpr const char* kSubtitleName = "Trevalo";
inline constexpr const char* kSubtitleDescription =
    "Engega Trevalo, la simulació dels canvis d'estat";
inline constexpr const char* kModelLineDescription = "El model en què es basa la simulació";
inline constexpr const char* kEndName = "Fi";
inline constexpr const char* kEndDescription = "Surt de Quirell";
inline constexpr const char* kMenuBoxName = "Partícules en moviment";
inline constexpr const char* kMenuBoxDescription =
    "Decoració: una caixa amb partícules que es mouen i xoquen";
inline constexpr const char* kAboutName = "Sobre aquest treball";
inline constexpr const char* kAboutDescription = "Quadre amb informació sobre aquest treball";
inline constexpr const char* kRecommendationsName = "Recomanacions d'ús";
inline constexpr const char* kRecommendationsDescription =
    "Quadre amb les recomanacions d'ús de Trevalo";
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
