#pragma once
// Every text Trevalo shows, in one place.

namespace trevalo::texts {

inline constexpr const char* kWindowCaption = "Trevalo";

inline constexpr const char* kSolidificationText =
    "Quan es produeix la solidificació, les partícules perden mobilitat i tendeixen a posar-se "
    "unes al costat de les altres, refent l'estructura del sòlid, mantenint però un moviment de "
    "vibració.";
inline constexpr const char* kFusionText =
    "Quan es produeix la fusió, la vibració és tan intensa que s'esfondra l'estructura. Les "
    "partícules comencen a moure's unes al costat de les altres, mantenint però el volum "
    "pràcticament constant.";
inline constexpr const char* kEbullitionText =
    "Quan es produeix l'ebullició, les partícules passen a l'estat gasós, xocant unes contra les "
    "altres i expansionant-se molt ràpidament.";
// No final full stop: the text is shown as it always was.
inline constexpr const char* kLiquationText =
    "Quan es produeix la liquació, les partícules perden velocitat i inicien la caiguda, "
    "condensant-se en el fons del recipient";
inline constexpr const char* kSolidText =
    "Les partícules d'un sòlid es mouen vibrant al voltant de la seva posició d'equilibri, dins "
    "l'estructura. Quanta més temperatura tingui un sòlid, més ràpidament vibren les seves "
    "partícules.";
inline constexpr const char* kLiquidText =
    "Les partícules d'un líquid es mouen lliurament, tot i que no es poden separar unes de les "
    "altres. Quanta més temperatura tingui un líquid, més ràpidament es mouran les seves "
    "partícules.";
inline constexpr const char* kGasText =
    "Les partícules d'un gas xoquen entre elles i amb les parets del recipient que les conté. "
    "Quanta més temperatura tingui un gas, amb més velocitat es mouran les seves partícules.";

// Names of the states beside the thumb.
inline constexpr const char* kGas = "Gas";
inline constexpr const char* kLiquid = "Líquid";
inline constexpr const char* kSolid = "Sòlid";

// Transition captions beside the thumb; the dashes are part of them.
inline constexpr const char* kFusionCaption = "---------- Fusió";
inline constexpr const char* kEbullitionCaption = "------ Ebullició";
inline constexpr const char* kLiquationCaption = "------- Liquació";
inline constexpr const char* kSolidificationCaption = "-- Solidificació";

// Captions of the controls at creation.
inline constexpr const char* kHeading = "Trevalo:";
inline constexpr const char* kLabel2AtCreation = "Fusió";
inline constexpr const char* kPropietatsAtCreation = "Propietats";
inline constexpr const char* kTempMax = "Temperatura màxima";
inline constexpr const char* kTempMin = "Temperatura mínima";

// Menus.
inline constexpr const char* kCongelarAtStart = "Congelar imatge";
inline constexpr const char* kCongelar = "Congelar Imatge";
inline constexpr const char* kDescongelar = "Descongelar Imatge";
inline constexpr const char* kPosarSolid = "Posar el sòlid dins del pou";
inline constexpr const char* kTreureSolid = "Treure el sòlid del pou";
inline constexpr const char* kMarcar = "Marcar/Desmarcar partícules";
inline constexpr const char* kNombreP = "Nombre de partícules";
inline constexpr const char* kPredeterminat = "Predeterminat";
inline constexpr const char* kAugmentar = "Augmentar";
inline constexpr const char* kDisminuir = "Disminuir";
inline constexpr const char* kDiametre = "Diàmetre";
// The diameter preset keeps the spelling users know.
inline constexpr const char* kDiamPredeterminat = "Predeerminat";
inline constexpr const char* kDiam05 = "1:2";
inline constexpr const char* kDiam15 = "1,5:1";
inline constexpr const char* kDiam2 = "2:1";
inline constexpr const char* kAfinar = "Afinar";
inline constexpr const char* kAfinarMes = "(+)";
inline constexpr const char* kAfinarMenys = "(-)";

} // namespace trevalo::texts
