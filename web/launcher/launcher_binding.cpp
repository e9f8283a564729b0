// The launcher's models for its web page, through embind: the calibration and the menu
// window as objects whose methods are the models' own handlers, their controls as plain
// objects, and the facts the page must not repeat (the twips a pixel, the count file's key,
// the texts). The page forwards events here and mirrors what comes back.
#include "common/clock.h"
#include "common/count_file.h"
#include "common/language.h"
#include "common/screen_probe.h"
#include "launcher/box/calibration.h"
#include "launcher/box/menu_model.h"
#include "launcher/box/spoken.h"
#include "launcher/box/texts.h"

#include "web/shared_binding.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace launcher::web {
namespace {

using emscripten::val;

using quirell::web::kTwipsPerPixel;

UniformRandomSource& Random() {
  static UniformRandomSource random(0x9e3779b97f4a7c15ULL);
  return random;
}

// The circles as the page draws them: left, top, width, height, r, g, b, z per circle in
// use, in index order; z orders the drawing (higher in front), hidden ones far behind. A
// view into the module's memory, valid until the next call.
val Circles(const ParticleBox& box, std::vector<float>& out) {
  const int n = std::clamp<int>(box.ParticleCount, 0, kCircleCount);
  out.resize(std::size_t(n) * 8);
  for (int i = 0; i < n; ++i) {
    const BoxCircle& c = box.Cercle[static_cast<std::size_t>(i)];
    float* o = out.data() + i * 8;
    o[0] = c.Left;
    o[1] = c.Top;
    o[2] = c.Width;
    o[3] = c.Height;
    o[4] = c.Colour.r;
    o[5] = c.Colour.g;
    o[6] = c.Colour.b;
    o[7] = c.Visible ? static_cast<float>(c.Z) : -1e30f;
  }
  return val(emscripten::typed_memory_view(out.size(), out.data()));
}

val FrameObject(const quirell::Frame& f) {
  val v = val::object();
  v.set("left", f.Left);
  v.set("top", f.Top);
  v.set("width", f.Width);
  v.set("height", f.Height);
  v.set("visible", f.Visible);
  return v;
}

val LabelObject(const Label& l) {
  val v = val::object();
  v.set("caption", l.Caption);
  v.set("left", l.Left);
  v.set("top", l.Top);
  v.set("fontSize", l.FontSize);
  v.set("visible", l.Visible);
  v.set("border", l.Border);
  return v;
}

val TimerObject(const quirell::Timer& t) {
  val v = val::object();
  v.set("interval", t.Interval);
  v.set("enabled", t.Enabled);
  return v;
}

const char* PointerName(AppPointer p) {
  switch (p) {
    case AppPointer::Default:
      return "default";
    case AppPointer::Custom:
      return "custom";
    case AppPointer::Hourglass:
      return "hourglass";
    case AppPointer::Arrow:
      return "arrow";
  }
  return "default";
}

} // namespace

// The calibration window. labelWidthTwips: lblOptim's width as sized to its caption,
// measured by the page.
class CalibrationPage {
public:
  explicit CalibrationPage(double labelWidthTwips)
      // No file: the page keeps the count file's bytes in the browser's storage.
      : model_(Random(), quirell::DefaultClock(), ""), labelWidth_(float(labelWidthTwips)) {
    model_.WidthOf = [this](const Label&) { return labelWidth_; };
    model_.Load();
  }
  // One tick of tmrRelloOptim. True while the calibration still runs.
  bool Tick() {
    if (!model_.tmrRelloOptim.Enabled) return false;
    model_.tmrRelloOptim_Timer();
    return model_.tmrRelloOptim.Enabled;
  }
  val Controls() const {
    val v = val::object();
    v.set("lblOptim", LabelObject(model_.lblOptim));
    v.set("lblPunts", LabelObject(model_.lblPunts));
    v.set("caja", FrameObject(model_.Caja));
    v.set("timer", TimerObject(model_.tmrRelloOptim));
    // One filled square per count tried.
    v.set("marks", int(model_.lblPunts.Caption.size()));
    v.set("count", model_.Box.ParticleCount);
    return v;
  }
  val Circles() { return web::Circles(model_.Box, circles_); }
  // The count file's exact bytes for the count the calibration chose.
  std::string CountFileBytes() const {
    return quirell::FormatCountFile(model_.TickBudget, model_.ChosenCount);
  }
  std::string ProgressWords() const { return CalibrationProgressWords(model_); }
  std::string EndWords() const { return CalibrationEndWords(model_); }

private:
  Calibration model_;
  float labelWidth_;
  std::vector<float> circles_;
};

// The menu window. widthTwips: the browser window's width, which the probe reads as the
// desktop reads the maximised window's.
class MenuPage {
public:
  explicit MenuPage(double widthTwips) : model_(Random(), quirell::DefaultClock()) {
    model_.Load(quirell::ApplyScreenProbe(widthTwips));
  }
  void FormMouseMove() { model_.Form_MouseMove(); }
  void LblFiMouseMove() { model_.lblFi_MouseMove(); }
  void LblSubtitolMouseMove() { model_.lblSubtitol_MouseMove(); }
  void CajaMouseMove() { model_.Caja_MouseMove(); }
  void MnuAutorClick() { model_.mnuAutor_Click(); }
  void FinRecomClick() { model_.FinRecom_Click(); }
  void CmdSobreClick() { model_.cmdSobre_Click(); }
  void CmdRecomClick() { model_.cmdRecom_Click(); }
  void Tick() { model_.tmrRellotge_Timer(); }
  void BeginSimulationStart() { model_.BeginSimulationStart(); }
  void SimulationStartAsked() { model_.SimulationStartAsked(); }

  val Controls() const {
    const MenuModel& m = model_;
    val v = val::object();
    v.set("scale", m.Probe.ScreenScale);
    v.set("lblSubtitol", LabelObject(m.lblSubtitol));
    v.set("lblTitol", LabelObject(m.lblTitol));
    v.set("lblFi", LabelObject(m.lblFi));
    v.set("shpBarra1", FrameObject(m.shpBarra1));
    v.set("shpBarra2", FrameObject(m.shpBarra2));
    v.set("shpBarra3", FrameObject(m.shpBarra3));
    v.set("Caja", FrameObject(m.Caja));
    val sobre = FrameObject(m.picSobre);
    sobre.set("file", m.picSobre.File);
    v.set("picSobre", sobre);
    val recom = FrameObject(m.picRecom);
    recom.set("file", m.picRecom.File);
    v.set("picRecom", recom);
    val cmdSobre = FrameObject(m.cmdSobre);
    cmdSobre.set("fontSize", m.cmdSobre.FontSize);
    v.set("cmdSobre", cmdSobre);
    val cmdRecom = FrameObject(m.cmdRecom);
    cmdRecom.set("fontSize", m.cmdRecom.FontSize);
    v.set("cmdRecom", cmdRecom);
    v.set("modelPCaption", m.ModelPCaption);
    v.set("timer", TimerObject(m.tmrRellotge));
    v.set("pointer", std::string(PointerName(m.MousePointer)));
    v.set("generation", double(m.Box.StackingGeneration()));
    return v;
  }
  val Circles() { return web::Circles(model_.Box, circles_); }
  // Twips per CSS pixel at which the menu fills a client area of this size, as the
  // desktop's window fills its screen.
  double Fit(double clientWidth, double clientHeight) const {
    return MenuTwipsPerPixel(model_.Probe, clientWidth, clientHeight);
  }
  // A magnified panel's picture: the sharpest of the same text.
  std::string SharpestPicture(int which) const {
    return launcher::SharpestPicture(which == 0 ? model_.picSobre.File : model_.picRecom.File);
  }

private:
  MenuModel model_;
  std::vector<float> circles_;
};

namespace {

// The texts the page shows besides the controls'.
val Texts() {
  namespace t = launcher::texts;
  val v = val::object();
  v.set("windowCaption", std::string(quirell::Tr(t::kWindowCaption)));
  v.set("applicationTitle", std::string(quirell::Tr(t::kApplicationTitle)));
  v.set("optimising", std::string(quirell::Tr(t::kOptimising)));
  v.set("subtitle", std::string(quirell::Tr(t::kSubtitle)));
  v.set("modelLine", std::string(quirell::Tr(t::kModelLine)));
  v.set("end", std::string(quirell::Tr(t::kEnd)));
  v.set("close", std::string(quirell::Tr(t::kClose)));
  v.set("optionsMenu", std::string(quirell::Tr(t::kOptionsMenu)));
  v.set("leave", std::string(quirell::Tr(t::kLeave)));
  v.set("recommendationsMenu", std::string(quirell::Tr(t::kRecommendationsMenu)));
  v.set("aboutMenu", std::string(quirell::Tr(t::kAboutMenu)));
  v.set("cannotStart", std::string(quirell::Tr(t::kCannotStart)));
  return v;
}

// The running language: the first of the preferences (an array of strings) that the suite
// speaks. Before the texts and the models: they are looked up as they are made.

double ProbeScale(double widthTwips) { return quirell::ApplyScreenProbe(widthTwips).ScreenScale; }

double TwipsPerPixel() { return kTwipsPerPixel; }
// How much larger than its own pixels the water picture is drawn.
double WaterMagnificationOf(double layoutMagnification, double clientWidth, double clientHeight) {
  return WaterMagnification(layoutMagnification, clientWidth, clientHeight);
}

// A panel (0 about, 1 recommendations) as text, and the words said as it closes.
std::string PanelTextOf(int which) {
  namespace t = launcher::texts;
  return which == 0 ? launcher::PanelText(t::kAboutTitle, t::kAboutPanel)
                    : launcher::PanelText(t::kRecommendationsTitle, t::kRecommendationsPanel);
}
std::string PanelClosedWordsOf(int which) {
  namespace t = launcher::texts;
  return launcher::PanelClosedWords(which == 0 ? t::kAboutTitle : t::kRecommendationsTitle);
}

} // namespace

EMSCRIPTEN_BINDINGS(quirell_launcher) {
  emscripten::class_<CalibrationPage>("Calibration")
      .constructor<double>()
      .function("tick", &CalibrationPage::Tick)
      .function("controls", &CalibrationPage::Controls)
      .function("circles", &CalibrationPage::Circles)
      .function("countFileBytes", &CalibrationPage::CountFileBytes)
      .function("progressWords", &CalibrationPage::ProgressWords)
      .function("endWords", &CalibrationPage::EndWords);
  emscripten::class_<MenuPage>("MenuWindow")
      .constructor<double>()
      .function("formMouseMove", &MenuPage::FormMouseMove)
      .function("lblFiMouseMove", &MenuPage::LblFiMouseMove)
      .function("lblSubtitolMouseMove", &MenuPage::LblSubtitolMouseMove)
      .function("cajaMouseMove", &MenuPage::CajaMouseMove)
      .function("mnuAutorClick", &MenuPage::MnuAutorClick)
      .function("finRecomClick", &MenuPage::FinRecomClick)
      .function("cmdSobreClick", &MenuPage::CmdSobreClick)
      .function("cmdRecomClick", &MenuPage::CmdRecomClick)
      .function("tick", &MenuPage::Tick)
      .function("beginSimulationStart", &MenuPage::BeginSimulationStart)
      .function("simulationStartAsked", &MenuPage::SimulationStartAsked)
      .function("controls", &MenuPage::Controls)
      .function("circles", &MenuPage::Circles)
      .function("fit", &MenuPage::Fit)
      .function("sharpestPicture", &MenuPage::SharpestPicture);
  emscripten::function("setLanguage", &quirell::web::SetLanguage);
  emscripten::function("languages", &quirell::web::Languages);
  emscripten::function("texts", &Texts);
  emscripten::function("probeScale", &ProbeScale);
  emscripten::function("twipsPerPixel", &TwipsPerPixel);
  emscripten::function("waterMagnification", &WaterMagnificationOf);
  emscripten::function("countKey", &quirell::web::CountKey);
  emscripten::function("panelText", &PanelTextOf);
  emscripten::function("panelClosedWords", &PanelClosedWordsOf);
}

} // namespace launcher::web
