#pragma once
// Every text Trevalo says, in one place: what both editions show, what a screen reader says,
// and the web page's own words. Plain constants, so that a translation can look each one up
// by its Catalan text.

#include "common/language.h"

namespace trevalo {
using quirell::Tr; // every text is shown through it
}

namespace trevalo::texts {

inline constexpr const char* kWindowCaption = "Trevalo";

// Adjacent literals are joined with nothing between them, so the space before each closing quote
// is what separates the words: without it "posar-se" and "unes" would run together.
inline constexpr const char* kSolidificationText =
    "Quan es produeix la solidificació, les partícules perden mobilitat i tendeixen a posar-se "
    "unes al costat de les altres, refent l'estructura del sòlid, mantenint però un moviment de "
    "vibració.";
// Fusion is announced on two paths: StartMelting, for a solid on the floor, and EnterOrKeepLiquid,
// when a solid in the well is warmed to exactly the melting point. Warming it from 210 straight to
// 150 gives the ordinary liquid text instead.
inline constexpr const char* kFusionText =
    "Quan es produeix la fusió, la vibració és tan intensa que s'esfondra l'estructura. Les "
    "partícules comencen a moure's unes al costat de les altres, mantenint però el volum "
    "pràcticament constant.";
inline constexpr const char* kEbullitionText =
    "Quan es produeix l'ebullició, les partícules passen a l'estat gasós, xocant unes contra les "
    "altres i expansionant-se molt ràpidament.";
// No final full stop: the text is shown exactly as written here.
inline constexpr const char* kLiquationText =
    "Quan es produeix la liquació, les partícules perden velocitat i inicien la caiguda, "
    "condensant-se en el fons del recipient";
// EnterState puts up a state's description only on entry. At 201, the warmest solid value,
// EnterOrKeepSolid then replaces it with the solidification text.
inline constexpr const char* kSolidText =
    "Les partícules d'un sòlid es mouen vibrant al voltant de la seva posició d'equilibri, dins "
    "l'estructura. Quanta més temperatura tingui un sòlid, més ràpidament vibren les seves "
    "partícules.";
// Moving within the liquid range doesn't bring this description back: after fusion at 200, a move
// to 199 hides the transition caption but leaves the fusion explanation standing.
inline constexpr const char* kLiquidText =
    "Les partícules d'un líquid es mouen lliurament, tot i que no es poden separar unes de les "
    "altres. Quanta més temperatura tingui un líquid, més ràpidament es mouran les seves "
    "partícules.";
// Unlike the other two states, the gas sets its description again on each later change within its
// range, so the ebullition text shown at 100 gives way at 99.
inline constexpr const char* kGasText =
    "Les partícules d'un gas xoquen entre elles i amb les parets del recipient que les conté. "
    "Quanta més temperatura tingui un gas, amb més velocitat es mouran les seves partícules.";

// Names of the states beside the thumb.
inline constexpr const char* kGas = "Gas";
// ShowStateName reaches this name last, once the gas and solid tests have failed, so it covers 101
// to 200.
inline constexpr const char* kLiquid = "Líquid";
inline constexpr const char* kSolid = "Sòlid";

// Transition captions beside the thumb; the dashes are part of them.
inline constexpr const char* kFusionCaption = "---------- Fusió";
// Appears only when the bar lands exactly on the boiling point from outside the gas range: 101 to
// 100 shows it, while 150 to 60 shows just the state's name.
inline constexpr const char* kEbullitionCaption = "------ Ebullició";
// Chosen when a gas is cooled to a value short of the solid range, such as 80 to 150. The bar is
// disabled at the same moment.
inline constexpr const char* kLiquationCaption = "------- Liquació";
// Has two uses: a gas cooled directly into the solid range, such as 80 to 250, and a substance
// that becomes solid at exactly 201.
inline constexpr const char* kSolidificationCaption = "-- Solidificació";

// Captions of the controls at creation.
inline constexpr const char* kHeading = "Trevalo:";
// Has no dashes, unlike the transition captions. ShowTransition overwrites it whenever it makes
// Label2 visible.
inline constexpr const char* kLabel2AtCreation = "Fusió";
inline constexpr const char* kPropietatsAtCreation = "Propietats";
// The scale is inverted, so the highest temperature belongs to value 1, the low end of the bar's
// numbers, and the lowest to 300.
inline constexpr const char* kTempMax = "Temperatura màxima";
inline constexpr const char* kTempMin = "Temperatura mínima";

// Menus: the menu bar's titles ("&" marks the access letter), then the entries.
inline constexpr const char* kMnuArxiu = "&Arxiu";
inline constexpr const char* kMnuAccions = "A&ccions";
inline constexpr const char* kMnuEines = "&Eines";
inline constexpr const char* kMnuFinestra = "&Finestra";
inline constexpr const char* kMnuAjuda = "A&juda";
// Menus.
inline constexpr const char* kCongelarAtStart = "Congelar imatge";
// Differs from the starting caption only in the capital I, so merging the two would change what is
// shown.
inline constexpr const char* kCongelar = "Congelar Imatge";
inline constexpr const char* kDescongelar = "Descongelar Imatge";
inline constexpr const char* kPosarSolid = "Posar el sòlid dins del pou";
// The caption names what the click will do, not where the solid is. SettleInWell therefore sets
// this one once the substance is in the well.
inline constexpr const char* kTreureSolid = "Treure el sòlid del pou";
inline constexpr const char* kMarcar = "Marcar/Desmarcar partícules";
// The help text spells out the limits of 4 and 7 particles per side. They are not derived from
// kMinEdge and kMaxEdge, so a change there needs the help edited too.
inline constexpr const char* kNombreP = "Nombre de partícules";
inline constexpr const char* kPredeterminat = "Predeterminat";
inline constexpr const char* kAugmentar = "Augmentar";
inline constexpr const char* kDisminuir = "Disminuir";
inline constexpr const char* kDiametre = "Diàmetre";
// The diameter preset keeps the spelling users know.
inline constexpr const char* kDiamPredeterminat = "Predeerminat";
// The ratio is only a label: the factor, 0.5 here, is written separately in the preset's click
// handler.
inline constexpr const char* kDiam05 = "1:2";
// The decimal comma is Catalan usage; the handler multiplies by 1.5.
inline constexpr const char* kDiam15 = "1,5:1";
inline constexpr const char* kDiam2 = "2:1";
inline constexpr const char* kAfinar = "Afinar";
// Each step multiplies the diameter by 1.01 while it is below 2.01 times the base. With a base of
// 100, the 2:1 preset allows one step, 200 to 202, and then no more.
inline constexpr const char* kAfinarMes = "(+)";
// Multiplies by 0.99 while the diameter is above 0.49 times the base. From 50 on a base of 100
// that gives 49.5, 49.005 and about 48.51, where it stops.
inline constexpr const char* kAfinarMenys = "(-)";

// Documents, reports and help.
inline constexpr const char* kArxiuText = "Document de text";
inline constexpr const char* kArxiuInformE = "Elaboració d'informe (Word)";
inline constexpr const char* kArxiuInformExem = "Exemple";
inline constexpr const char* kArxiuInformFitxa = "Fitxa per emplenar";
inline constexpr const char* kArxiuSortir = "Sortir";
inline constexpr const char* kFinPre = "Presentació";
inline constexpr const char* kFinTeo = "Introducció teòrica";
inline constexpr const char* kFinProp = "Propostes de treball";
// The same worksheets as a document that pupils can write in.
inline constexpr const char* kFinPropOdt = "Propostes de treball (editables)";
inline constexpr const char* kFinGuia = "Guia didàctica";

// What a document or report action says when it could not be carried out.
inline constexpr const char* kProcessFailed = "El procés requerit ha fallat";
// The message boxes' caption: the program's name.
inline constexpr const char* kMessageCaption = "Trevalo";
// Added to the window's title while a report action waits for the word processor.
inline constexpr const char* kWaitingTitleNote = " (s'està obrint el document; espereu…)";
// Pasted at the first line of the blank report form.
inline constexpr const char* kReportFormTitle = "Trevalo";

inline constexpr const char* kHelpCaption = "Ajuda";
// The help window's text: lines joined by CR LF, an empty first line, a line break after
// the last one, and each line's leading and trailing spaces kept exactly.
// clang-format off
inline constexpr const char* kHelpText =
    "\r\n"
    "Arxiu (Alt -A):\r\n"
    "\r\n"
    "-- Document de text: \r\n"
    "    Obre un document en el que es poden \r\n"
    "    fer anotacions.\r\n"
    "\r\n"
    "-- Elaboració d'informe (Word): \r\n"
    "    Conté un exemple de com es poden \r\n"
    "    contestar les preguntes o fer l'informe de\r\n"
    "    les experiències de les \"Propostes de\r\n"
    "    treball\" i una fitxa en blanc que es pot \r\n"
    "    utilitzar pel mateix fi.\r\n"
    "\t\r\n"
    "    Si es volen conservar els arxius anteriors \r\n"
    "    s'han de renomenar, ja que l'arxiu inicial, \r\n"
    "    amb el seu nom, ha de quedar disponible \r\n"
    "    per posteriors execucions del programa. \r\n"
    "\r\n"
    "\r\n"
    "Accions (Alt-C):\r\n"
    "\r\n"
    "-- Congelar/Descongelar imatge: \r\n"
    "    Permet veure la situació de les partícules en \r\n"
    "    un moment determinat o recuperar l'estat de \r\n"
    "    moviment.\r\n"
    "\r\n"
    "-- Posar/Treure el sòlid dins/ del pou: \r\n"
    "    Posa i treu el sòlid del pou. Si es troba a  \r\n"
    "    fora i es produeix la fusió, les partícules \r\n"
    "    s'encaminen al pou.\r\n"
    "\r\n"
    "-- Marcar/Desmarcar partícules: \r\n"
    "    S'ha d'activar per poder canviar el color \r\n"
    "    d'una partícula clicant a sobre d'ella amb el \r\n"
    "    botó esquerra del ratolí. Permet seguir el \r\n"
    "    comportament d'una partícula determinada.\r\n"
    "\r\n"
    "\r\n"
    "Eines (Alt -E):\r\n"
    "\r\n"
    "-- Nombre de partícules: \r\n"
    "    Permet augmentar o disminuir el nombre de \r\n"
    "    partícules per costat del Cub sòlid (màxim 7 \r\n"
    "    i mínim 4). Es pot utilitzar per adequar la\r\n"
    "    velocitat d'execució del programa a les \r\n"
    "    possibilitats reals de l'ordinador.\r\n"
    "\r\n"
    "-- Diàmetre: \r\n"
    "    Els diàmetres grans permeten veure millor \r\n"
    "    el detall dels xocs. Els petits reflecteixen \r\n"
    "    millor la teoria cinètica. Les opcions \r\n"
    "    d'Afinar més (+) o menys (-) permeten \r\n"
    "    augmentar o disminuir lleugerament el \r\n"
    "    diàmetre per evitar distorsions en algunes \r\n"
    "    resolucions de pantalla.\r\n"
    "\r\n"
    "\r\n"
    "Finestra (Alt -F):\r\n"
    "\r\n"
    "-- Presentació:\r\n"
    "    Fa un resum, en Power Point, d'alguns \r\n"
    "    conceptes que apareixen en el model.\r\n"
    "\r\n"
    "-- Introducció teòrica:\r\n"
    "    Porta a un arxiu PDF on s'expliquen els \r\n"
    "    principals conceptes que apareixen en \r\n"
    "    el model.\r\n"
    "\r\n"
    "-- Propostes de treball: \r\n"
    "    Porta a un arxiu PDF en el que es troba un\r\n"
    "    recull d'experiències a desenvolupar amb \r\n"
    "    el model.\r\n"
    "\r\n"
    "-- Guia didàctica: \r\n"
    "    Porta a un arxiu PDF en el que es troben \r\n"
    "    orientacions sobre com s'ha construït el\r\n"
    "    model o com utilitzar-lo.\r\n";
// clang-format on

// ---- What a screen reader says, and nothing shows ----
// The temperature as words: the state, then where the value stands.
inline constexpr const char* kWordsColdest = "la mínima";
inline constexpr const char* kWordsHottest = "la màxima";
inline constexpr const char* kWordsAtFusion = "a la temperatura de fusió";
inline constexpr const char* kWordsAtBoiling = "a la temperatura d'ebullició";
// Carries its own number because the singular noun differs; the plural below needs one put before
// it.
inline constexpr const char* kWordsOneStep = "1 pas";
inline constexpr const char* kWordsSteps = "passos"; // after a number above one
// Below means colder, which is a larger value on the bar: 205 lies five steps below fusion at 200.
inline constexpr const char* kWordsBelow = "per sota de";
inline constexpr const char* kWordsAbove = "per sobre de";
// The article is part of the name, since it varies with the noun: "la fusió" but "l'ebullició".
inline constexpr const char* kWordsFusion = "la fusió";
inline constexpr const char* kWordsBoiling = "l'ebullició";
inline constexpr const char* kWordsLiquation = "la liquació";
inline constexpr const char* kWordsSolidification = "la solidificació";

// Announcements of the changes of state.
inline constexpr const char* kSpokenState = "Estat: ";
inline constexpr const char* kSpokenFinished = "acabada"; // after a change's name
inline constexpr const char* kSpokenLockedBar = "La barra està bloquejada fins que acabi";
inline constexpr const char* kSpokenFrozenWaits =
    "La imatge està congelada: el canvi continuarà amb «Descongelar Imatge», al menú Accions.";
// How far a long change has gone: "Fusió: 16 de 64 al pou."
// Crossing into another third of a state, in the explanations' own terms.
inline constexpr const char* kSpokenWarmer = "En escalfar-se,";
inline constexpr const char* kSpokenCooler = "En refredar-se,";
inline constexpr const char* kThirdSolidWarmer = "les partícules vibren més de pressa.";
inline constexpr const char* kThirdSolidCooler = "les partícules vibren més a poc a poc.";
inline constexpr const char* kThirdLiquidWarmer =
    "les partícules es mouen més lliurement i més de pressa.";
inline constexpr const char* kThirdLiquidCooler = "les partícules es mouen més a poc a poc.";
inline constexpr const char* kThirdGasWarmer =
    "les partícules es mouen amb més velocitat i xoquen més sovint.";
inline constexpr const char* kThirdGasCooler = "les partícules es mouen amb menys velocitat.";

// What each action did.
inline constexpr const char* kSpokenUnfrozen = "Imatge descongelada.";
inline constexpr const char* kSpokenCount = "Nombre de partícules:"; // before a number
inline constexpr const char* kSpokenTheMost = "el màxim";
inline constexpr const char* kSpokenTheLeast = "el mínim";
inline constexpr const char* kSpokenDiameter = "Diàmetre:";
inline constexpr const char* kSpokenPercentOfDefault = "per cent del predeterminat";
inline constexpr const char* kSpokenSolidInWell = "El sòlid és dins del pou.";
inline constexpr const char* kSpokenSolidOnFloor = "El sòlid és a terra, al costat del pou.";
inline constexpr const char* kSpokenOpening = "S'obre el document"; // before its title
inline constexpr const char* kSpokenHelpOpen = "Finestra d'ajuda. Escapada la tanca.";

// The scene, on demand (F2) and as the vessel's description.
inline constexpr const char* kSceneKeyName = "F2";
inline constexpr const char* kSceneSolidOnFloor =
    "les partícules vibren al seu lloc i formen un cub a terra, al costat del pou";
inline constexpr const char* kSceneSolidInWell =
    "les partícules vibren al seu lloc i formen un bloc dins del pou";
inline constexpr const char* kSceneLiquid =
    "les partícules es mouen unes al costat de les altres i omplen el fons del pou";
inline constexpr const char* kSceneGas =
    "les partícules volen i xoquen entre elles i amb les parets, i omplen tot el recipient";
inline constexpr const char* kSceneMelting = "el cub s'esfondra i les partícules cauen cap al pou";
inline constexpr const char* kSceneCondensing = "les partícules cauen cap al fons del pou";
inline constexpr const char* kSceneInWellCount = "al pou"; // "N de M al pou"
inline constexpr const char* kSceneOutOfWellCount = "fora del pou";
inline constexpr const char* kSceneOf = "de";
inline constexpr const char* kSceneFrozen = "Imatge congelada.";
inline constexpr const char* kSceneOneMarked = "1 partícula marcada.";
inline constexpr const char* kSceneMarked = "partícules marcades."; // after a number
inline constexpr const char* kSceneParticles = "partícules.";       // after a number

// Marking by keyboard.
inline constexpr const char* kMarkingOn =
    "Marcatge actiu. Al recipient, les fletxes trien una partícula i la barra d'espai la marca o "
    "la desmarca.";
inline constexpr const char* kMarkingOff = "Marcatge desactivat.";
inline constexpr const char* kParticle = "Partícula";
inline constexpr const char* kParticleMarked = "marcada";
inline constexpr const char* kParticleUnmarked = "desmarcada";
// Same words as the scene's count, but said of a single particle, so the two can be reworded
// separately.
inline constexpr const char* kPlaceInWell = "al pou";
// While melting, a particle is tagged as entering when it is over the well but still above the
// liquid's entry level, where PosY is smaller.
inline constexpr const char* kPlaceEntering = "entrant al pou";
inline constexpr const char* kPlaceRising = "sortint del pou";
inline constexpr const char* kPlaceFree = "fora del pou";

// Names and descriptions that only a screen reader uses.
inline constexpr const char* kClientName = "Simulació dels canvis d'estat";
// After a checkable menu entry's name while it is not checked (Orca says "marcat" itself).
inline constexpr const char* kNotChecked = "no marcat";
inline constexpr const char* kAfinarMesSpoken = "Afinar més: diàmetre una mica més gran";
inline constexpr const char* kAfinarMenysSpoken = "Afinar menys: diàmetre una mica més petit";
inline constexpr const char* kVesselMarkingHint =
    "Amb «Marcar/Desmarcar partícules» activat, un clic o la barra d'espai marca o desmarca "
    "una partícula, i les fletxes la trien.";
// The keys, said by F1 and listed in the help window beside its text.
// The key that says them: F1 on the desktop; in a browser F1 opens the browser's own help,
// so the page takes the question mark, as many web pages do.
inline constexpr const char* kKeysKeyDesktop = "F1";
inline constexpr const char* kKeysKeyWeb = "L'interrogant (?)";
// The list, in two parts around the key's name.
inline constexpr const char* kHelpKeysBefore =
    "Tecles de Trevalo. A la barra de la temperatura: fletxa amunt i avall, un pas; Re Pàg i "
    "Av Pàg, deu passos; Inici, la màxima; Fi, la mínima.";
inline constexpr const char* kHelpKeysAfter =
    "diu aquestes tecles. F2 diu què fan ara les partícules i on és la substància. F3 torna a "
    "dir l'explicació de l'estat. Alt i la lletra subratllada obren els menús: Alt+A Arxiu, "
    "Alt+C Accions, Alt+E Eines, Alt+F Finestra, Alt+J Ajuda. Ctrl+A i Ctrl+D fan les "
    "partícules una mica més grosses o més petites. Amb «Marcar/Desmarcar partícules» activat, "
    "Tab porta al recipient, les fletxes hi trien una partícula i la barra d'espai la marca o "
    "la desmarca.";
inline constexpr const char* kKeysShort = "diu les tecles."; // after the key's name
inline constexpr const char* kHelpKeysTitle = "Tecles";

// ---- The web page's own words ----
// The page's keyboard region: a screen reader keeps its keys for the bar there.
inline constexpr const char* kWebApplicationName = "Trevalo";
inline constexpr const char* kWebMenuBarName = "Menús";
inline constexpr const char* kWebClose = "Tancar";
inline constexpr const char* kWebOk = "D'acord";
inline constexpr const char* kWebNoWasm =
    "Aquest navegador no pot fer funcionar Trevalo: no té WebAssembly. Obriu aquesta pàgina amb "
    "un navegador actualitzat (Chrome, Edge, Firefox o Safari recents).";
inline constexpr const char* kWebNoScript =
    "Trevalo necessita JavaScript: activeu-lo al navegador per fer funcionar la simulació.";
// The reason follows.
inline constexpr const char* kWebLoadFailed = "Trevalo no s'ha pogut carregar: ";
inline constexpr const char* kWebHandedOver =
    "Trevalo ja és obert en una altra pestanya d'aquest navegador: continueu-hi.";
// The measurements' line (?mesures): units after each figure.
inline constexpr const char* kWebTicksPerSecond = "tics/s";
inline constexpr const char* kWebPaintsPerSecond = "imatges/s";
inline constexpr const char* kWebMsPerTick = "ms/tic";
inline constexpr const char* kWebMsPerPaint = "ms/imatge";
// The report entries have no word processor on the web: each offers its document.
inline constexpr const char* kWebReadPdf = "Llegeix-lo (PDF)";
inline constexpr const char* kWebEditOdt = "Baixa’l per editar (ODT)";
inline constexpr const char* kWebEditDocx = "Baixa’l per editar (DOCX)";
inline constexpr const char* kWebFormOdt = "Baixa la fitxa (ODT)";
inline constexpr const char* kWebFormDocx = "Baixa la fitxa (DOCX)";

} // namespace trevalo::texts

// What a screen reader says about each control of Trevalo's windows: a short name and a
// description. Labels whose text changes carry it in their name, after the prefix.
namespace trevalo::accessible {

inline constexpr const char* kTemperatureName = "Temperatura";
inline constexpr const char* kTemperatureDescription =
    "Barra de la temperatura: a dalt la màxima, a baix la mínima. Les fletxes la mouen un "
    "pas, Re Pàg i Av Pàg deu passos, Inici i Fi fins als extrems.";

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
inline constexpr const char* kVesselDescription =
    "Dibuix del recipient amb el pou al fons i les partícules de la substància. Amb "
    "«Marcar/Desmarcar partícules» activat, un clic marca o desmarca una partícula.";

inline constexpr const char* kHelpTextName = "Text de l'ajuda";
inline constexpr const char* kHelpTextDescription = "Com es fa servir Trevalo";

} // namespace trevalo::accessible
