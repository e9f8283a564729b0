/*
 * Gives the labels and menu entries the state they have before any handler runs. Each assignment
 * replaces a whole struct, so a property not named here falls back to its default in the header,
 * and members not assigned at all, such as the scroll bar and the timer, keep theirs.
 */
#include "simulation/engine/controls_model.h"

#include "simulation/engine/texts.h"

namespace trevalo {

// The designators must follow the order in which Label declares its fields, or the code does not
// compile.
ControlsModel::ControlsModel() {
  Label1 = {.Caption = Tr(texts::kHeading),
            .Font = FontFamily::Arial,
            .Italic = true,
            .AutoSize = true,
            .ForeColour = {0, 0, 192}};
  // Starts hidden; its Top is in twips, so 2040 is 136 pixels at 15 twips per pixel.
  Label2 = {.Caption = Tr(texts::kLabel2AtCreation),
            .Visible = false,
            .Top = 2040,
            .Font = FontFamily::Arial,
            .Italic = true,
            .AutoSize = true,
            .ForeColour = {0, 0, 192}};
  lblPropietats = {.Caption = Tr(texts::kPropietatsAtCreation),
                   .Font = FontFamily::Arial,
                   .Bold = true,
                   .Italic = true,
                   .ForeColour = {0, 0, 192}};
  lblTempMax = {.Caption = Tr(texts::kTempMax),
                .Font = FontFamily::MSSansSerif,
                .Bold = true,
                .ForeColour = {255, 0, 0}};
  lblTempMin = {.Caption = Tr(texts::kTempMin),
                .Font = FontFamily::MSSansSerif,
                .Bold = true,
                .ForeColour = {0, 0, 255}};
  // With no ForeColour named, the text is black.
  lblSLG = {.Caption = Tr(texts::kSolid),
            .Font = FontFamily::MSSansSerif,
            .Bold = true,
            .AutoSize = true};

  // This caption lasts until the first click: AccionsCongelar_Click then writes kDescongelar or
  // kCongelar.
  AccionsCongelar = {Tr(texts::kCongelarAtStart)};
  AccionsPou = {Tr(texts::kPosarSolid)};
  AccionsMarcar = {Tr(texts::kMarcar)};
  EinesNombreP = {Tr(texts::kNombreP)};
  // The two flags are Enabled and Checked, so this entry starts ticked.
  EinesNombrePPre = {Tr(texts::kPredeterminat), true, true};
  EinesNombrePAug = {Tr(texts::kAugmentar)};
  EinesNombrePDis = {Tr(texts::kDisminuir)};
  EinesDiam = {Tr(texts::kDiametre)};
  EinesDiamPre = {Tr(texts::kDiamPredeterminat), true, true};
  EinesDiam05 = {Tr(texts::kDiam05)};
  EinesDiam15 = {Tr(texts::kDiam15)};
  EinesDiam2 = {Tr(texts::kDiam2)};
  EinesDiamAf = {Tr(texts::kAfinar)};
  EinesDiamAfAu = {Tr(texts::kAfinarMes)};
  EinesDiamAfDi = {Tr(texts::kAfinarMenys)};
  ArxiuText = {Tr(texts::kArxiuText)};
  ArxiuInformE = {Tr(texts::kArxiuInformE)};
  ArxiuInformExem = {Tr(texts::kArxiuInformExem)};
  ArxiuInformFitxa = {Tr(texts::kArxiuInformFitxa)};
  ArxiuSortir = {Tr(texts::kArxiuSortir)};
  FinPre = {Tr(texts::kFinPre)};
  FinTeo = {Tr(texts::kFinTeo)};
  FinProp = {Tr(texts::kFinProp)};
  FinPropOdt = {Tr(texts::kFinPropOdt)};
  FinGuia = {Tr(texts::kFinGuia)};
}

} // namespace trevalo
