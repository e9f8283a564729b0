#include "simulation/engine/help_window.h"

#include "simulation/engine/texts.h"

namespace trevalo {

void HelpWindow::Load(float screenScale) {
  const float s = screenScale;
  Caption = Tr(texts::kHelpCaption);
  // Tall and narrow, at the right of the screen beside the simulation's controls.
  Left = 10250 * s;
  Top = 460 * s;
  Height = 10580 * s;
  Width = 5100 * s;

  txtAjuda.Text = Tr(texts::kHelpText);
  txtAjuda.BackColour = {250, 235, 255};
  txtAjuda.Left = 0;
  txtAjuda.Top = 0;
  // Room for the caption and the borders of the frame.
  txtAjuda.Height = Height - 550 * s;
  txtAjuda.Width = Width - 100 * s;
  txtAjuda.FontSize = 10 * s;
  txtAjuda.Visible = true;
}

} // namespace trevalo
