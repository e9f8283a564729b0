/*
 * Gives the controls their starting captions, fonts and colours, before a handler or view touches
 * them. Each assignment replaces the whole struct, so a property not named here takes its default
 * from the header, such as a visible label with 12-point text or an enabled, unticked menu entry.
 */
#include "simulation/engine/controls_model.h"

#include "simulation/engine/texts.h"

namespace trevalo {

ControlsModel::ControlsModel() {
  // Designated initialisers must follow the order in which Label declares its fields.
  Label1 = {.Caption = texts::kHeading,
            .Font = FontFamily::Arial,
            .Italic = true,
            .AutoSize = true,
            .ForeColour = {0, 0, 192}};
  // Starts hidden; Top is in twips, so 2040 is 136 pixels at 15 twips per pixel.
  Label2 = {.Caption = texts::kLabel2AtCreation,
            .Visible = false,
            .Top = 2040,
            .Font = FontFamily::Arial,
            .Italic = true,
            .AutoSize = true,
            .ForeColour = {0, 0, 192}};
  lblPropietats = {.Caption = texts::kPropietatsAtCreation,
                   .Font = FontFamily::Arial,
                   .Bold = true,
                   .Italic = true,
                   .ForeColour = {0, 0, 192}};
  lblTempMax = {.Caption = texts::kTempMax,
                .Font = FontFamily::MSSansSerif,
                .Bold = true,
                .ForeColour = {255, 0, 0}};
  lblTempMin = {.Caption = texts::kTempMin,
                .Font = FontFamily::MSSansSerif,
                .Bold = true,
                .ForeColour = {0, 0, 255}};
  // No ForeColour is given, so the text is black.
  lblSLG = {
      .Caption = texts::kSolid, .Font = FontFamily::MSSansSerif, .Bold = true, .AutoSize = true};

  // AccionsCongelar_Click swaps kDescongelar and kCongelar and does not bring this first caption
  // back.
  AccionsCongelar = {texts::kCongelarAtStart};
  // Matches a solid on the floor; AccionsPou_Click shows kTreureSolid once it is in the well.
  AccionsPou = {texts::kPosarSolid};
  AccionsMarcar = {texts::kMarcar};
  EinesNombreP = {texts::kNombreP};
  // The two flags are Enabled, then Checked, by position: the default choice starts ticked.
  EinesNombrePPre = {texts::kPredeterminat, true, true};
  EinesNombrePAug = {texts::kAugmentar};
  EinesNombrePDis = {texts::kDisminuir};
  EinesDiam = {texts::kDiametre};
  EinesDiamPre = {texts::kDiamPredeterminat, true, true};
  EinesDiam05 = {texts::kDiam05};
  EinesDiam15 = {texts::kDiam15};
  EinesDiam2 = {texts::kDiam2};
  EinesDiamAf = {texts::kAfinar};
  EinesDiamAfAu = {texts::kAfinarMes};
  EinesDiamAfDi = {texts::kAfinarMenys};
  ArxiuText = {texts::kArxiuText};
  ArxiuInformE = {texts::kArxiuInformE};
  ArxiuInformExem = {texts::kArxiuInformExem};
  ArxiuInformFitxa = {texts::kArxiuInformFitxa};
  ArxiuSortir = {texts::kArxiuSortir};
  FinPre = {texts::kFinPre};
  FinTeo = {texts::kFinTeo};
  FinProp = {texts::kFinProp};
  FinPropOdt = {texts::kFinPropOdt};
  FinGuia = {texts::kFinGuia};
}

} // namespace trevalo
