// Trevalo's model for the web page, through embind: the handlers, the menu table, the
// animation timer's schedule, Caja's raster and shapes, the controls model as plain
// objects, what a screen reader is told, and the facts the page lays out by (the
// reference screen, the twips a pixel, the count file, the documents). The page forwards
// events here and mirrors what comes back.
#include "common/count_file.h"
#include "common/language.h"
#include "simulation/engine/documents.h"
#include "simulation/engine/drawing_order.h"
#include "simulation/engine/help_window.h"
#include "simulation/engine/menu_table.h"
#include "simulation/engine/model_owner.h"
#include "simulation/engine/pace.h"
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"
#include "simulation/engine/spoken.h"
#include "simulation/engine/texts.h"
#include "simulation/engine/window_fit.h"

#include "web/shared_binding.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace trevalo::web {
namespace {

using emscripten::val;

// The layout is computed once, at the scale of the screens it was drawn for (14000 to
// 16000 twips wide), and the page scales the whole picture to the browser's window.
constexpr float kWebScreenScale = 1.0f;
using quirell::web::kTwipsPerPixel;

// The model draws on a raster at 15 twips a pixel, as on the reference screen; the page
// shows a copy drawn again at its own resolution (RasterCanvas::Rescale, as the desktop
// does when its window is magnified), so Caja is crisp at any device pixel ratio and any
// fitting of the page, and the model's raster stays the reference screen's.
class DisplayRaster {
public:
  // The model's raster at pixelsPerTwip, as RGBA bytes for the page's ImageData.
  const std::vector<std::uint8_t>& At(const RasterCanvas& model, double pixelsPerTwip) {
    if (generation_ != model.Generation() || ratio_ != pixelsPerTwip) {
      copy_ = model;
      if (pixelsPerTwip != model.PixelsPerTwip()) copy_.Rescale(pixelsPerTwip);
      ToRgba(copy_, rgba_);
      generation_ = model.Generation();
      ratio_ = pixelsPerTwip;
    }
    return rgba_;
  }
  int Width() const { return copy_.WidthPixels(); }
  int Height() const { return copy_.HeightPixels(); }

  static void ToRgba(const RasterCanvas& raster, std::vector<std::uint8_t>& out) {
    const std::size_t n = std::size_t(raster.WidthPixels()) * raster.HeightPixels();
    out.resize(n * 4);
    const std::uint32_t* p = raster.Pixels();
    for (std::size_t i = 0; i < n; ++i) {
      out[4 * i] = std::uint8_t(p[i] >> 16);
      out[4 * i + 1] = std::uint8_t(p[i] >> 8);
      out[4 * i + 2] = std::uint8_t(p[i]);
      out[4 * i + 3] = 255;
    }
  }

private:
  RasterCanvas copy_{RasterCanvas::kDesignPixelsPerTwip};
  std::vector<std::uint8_t> rgba_;
  std::uint64_t generation_ = ~std::uint64_t(0);
  double ratio_ = 0;
};

int Packed(Rgb c) { return (int(c.r) << 16) | (int(c.g) << 8) | c.b; }

val ColourOf(Rgb c) {
  val v = val::object();
  v.set("r", c.r);
  v.set("g", c.g);
  v.set("b", c.b);
  return v;
}

// What the page is told an entry is.
const char* KindName(MenuAction action) {
  switch (action) {
    case MenuAction::Handler:
      return "handler";
    case MenuAction::Submenu:
      return "submenu";
    case MenuAction::Document:
      return "document";
    case MenuAction::ExampleReport:
    case MenuAction::BlankForm:
      return "report";
    case MenuAction::Exit:
      return "exit";
    case MenuAction::Help:
      return "help";
  }
  return "";
}

const char* WebName(OnWeb web) {
  switch (web) {
    case OnWeb::Same:
      return "same";
    case OnWeb::NewTab:
      return "newTab";
    case OnWeb::Download:
      return "download";
    case OnWeb::Offer:
      return "offer";
  }
  return "";
}

// A control's place and size, in twips.
void SetPlace(val& v, float left, float top, float width, float height) {
  v.set("left", left);
  v.set("top", top);
  v.set("width", width);
  v.set("height", height);
}

val LabelObject(const Label& l) {
  val v = val::object();
  v.set("caption", l.Caption);
  v.set("visible", l.Visible);
  SetPlace(v, l.Left, l.Top, l.Width, l.Height);
  v.set("fontSize", l.FontSize);
  v.set("font", std::string(l.Font == FontFamily::Arial ? "Arial" : "MS Sans Serif"));
  v.set("bold", l.Bold);
  v.set("italic", l.Italic);
  v.set("autoSize", l.AutoSize);
  v.set("fore", ColourOf(l.ForeColour));
  v.set("back", ColourOf(l.BackColour));
  return v;
}

// How the web edition opens each document entry, by id, with its paths in the bundle:
// {open, needs} for a tab, {download} for a file saved, {title, offer: [{text, href,
// download}]} for a box of links.
val WebDocuments(const ControlsModel& controls) {
  const std::string data = std::string(kDataFolder) + "/";
  val all = val::object();
  for (const WebDocument& d : kWebDocuments) {
    const MenuItem* item = nullptr;
    std::vector<const MenuItem*> stack;
    for (const MenuItem& top : MenuBar())
      stack.push_back(&top);
    while (!stack.empty() && !item) {
      const MenuItem* m = stack.back();
      stack.pop_back();
      if (m->entry == d.entry) item = m;
      for (const MenuItem& c : m->children)
        stack.push_back(&c);
    }
    if (!item) continue;
    val v = val::object();
    if (d.offer[0].text) {
      v.set("title", (controls.*(d.entry)).Caption);
      val links = val::array();
      for (const WebLink& l : d.offer) {
        if (!l.text) break;
        val link = val::object();
        link.set("text", std::string(l.text));
        link.set("href", data + l.file);
        link.set("download", l.download);
        links.call<void>("push", link);
      }
      v.set("offer", links);
    } else if (item->web == OnWeb::Download) {
      v.set("download", data + d.file);
    } else {
      v.set("open", d.page ? std::string(d.page) : data + d.file);
      v.set("needs", data + d.file);
    }
    all.set(item->id, v);
  }
  return all;
}

} // namespace

class Trevalo {
public:
  // defaultParticleCount: what the count file gives (64 when there is none).
  Trevalo(int defaultParticleCount, double seed)
      : owner_(Platform{&canvas_, &quirell::DefaultClock(), "."}, std::uint64_t(seed)),
        order_(kCircleCount + 2) {
    std::iota(order_.begin(), order_.end(), 0);
    StartUp startUp;
    startUp.ScreenScale = kWebScreenScale;
    startUp.ScreenAdjusted = false;
    startUp.DefaultParticleCount = std::int16_t(defaultParticleCount);
    owner_.Load(startUp);
  }

  // ---- Events ----
  // A menu entry: what the page must do besides ("" when the model did it all):
  // "document:<file>", "report", "exit", "help", or "disabled".
  std::string Activate(const std::string& id) {
    answer_.clear();
    const MenuItem* item = owner_.Activate(id);
    if (!item) return "disabled";
    // Said with the next announcements; marking mode says its own words there.
    if (sim_.MarkingMode == markingSeen_) answer_ = AnswerOf(sim_, *item);
    switch (item->action) {
      case MenuAction::Handler:
      case MenuAction::Submenu:
        return "";
      case MenuAction::Document:
        return std::string("document:") + DocumentOf(*item);
      default:
        return KindName(item->action); // "report", "exit", "help"
    }
  }
  // The user moved the bar (a key, a button, the track, the thumb's release).
  void UserSetsTemperature(int value) { owner_.UserSetsTemperature(std::int16_t(value)); }
  // A press on Caja, in twips from its top left.
  void PressCaja(double x, double y) { owner_.Press(float(x), float(y)); }
  // A touch on Caja, radius in twips: the nearest particle within it.
  void TouchCaja(double x, double y, double radius) {
    owner_.Touch(float(x), float(y), float(radius));
  }

  // ---- The animation timer: the model's interval, at most 64 ticks a second ----
  // Mirrors tmrRellotge into the schedule, as the desktop's timer does after each event.
  void SyncTimer(double nowMs) {
    const Timer& t = sim_.controls().tmrRellotge;
    if (t.Interval != interval_) {
      interval_ = t.Interval;
      if (active_) schedule_.SetInterval(nowMs, interval_);
    }
    if (t.Enabled && !active_) schedule_.Start(nowMs, interval_);
    active_ = t.Enabled;
  }
  // The page's timer woke at nowMs: runs at most one tick. True when one ran.
  bool Fire(double nowMs) {
    if (!active_ || !schedule_.Fire(nowMs)) return false;
    owner_.Tick();
    SyncTimer(nowMs);
    return true;
  }
  // Milliseconds until the next tick is due; -1 while the timer is stopped.
  int DelayMs(double nowMs) const { return active_ ? schedule_.DelayMs(nowMs) : -1; }
  double PeriodMs() const { return schedule_.PeriodMs(); }

  // ---- Caja ----
  double RasterGeneration() const { return double(canvas_.Generation()); }
  // The raster drawn again at pixelsPerTwip: {width, height, data (RGBA bytes)}. The bytes
  // are a view into the module's memory, valid until the next call into the module.
  val Raster(double pixelsPerTwip) {
    const auto& rgba = display_.At(canvas_, pixelsPerTwip);
    val v = val::object();
    v.set("width", display_.Width());
    v.set("height", display_.Height());
    v.set("data", val(emscripten::typed_memory_view(rgba.size(), rgba.data())));
    return v;
  }
  // The raster as the model drew it, at 15 twips a pixel (for comparisons).
  val ModelRaster() {
    DisplayRaster::ToRgba(canvas_, modelRgba_);
    val v = val::object();
    v.set("width", canvas_.WidthPixels());
    v.set("height", canvas_.HeightPixels());
    v.set("data", val(emscripten::typed_memory_view(modelRgba_.size(), modelRgba_.data())));
    return v;
  }
  // The visible shapes in drawing order, seven numbers each: kind (0 circle, 1 face
  // outline), left, top, width, height (twips), fill and border (0xRRGGBB). A view into
  // the module's memory, valid until the next call.
  val Shapes() {
    const ParticleStore& store = sim_.particles();
    SortInDrawingOrder(store, order_);
    shapes_.clear();
    for (int k : order_) {
      const Shape& s = ShapeAt(store, k);
      if (!s.Visible) continue;
      shapes_.insert(shapes_.end(),
                     {k < kCircleCount ? 0.0f : 1.0f, s.Left, s.Top, s.Width, s.Height,
                      float(Packed(s.FillColour)), float(Packed(s.BorderColour))});
    }
    return val(emscripten::typed_memory_view(shapes_.size(), shapes_.data()));
  }
  int ParticleCount() const { return sim_.ParticleCount; }

  // ---- The controls model ----
  val Controls() const {
    const ControlsModel& c = sim_.controls();
    val v = val::object();
    v.set("caption", c.Caption);
    v.set("fontSize", c.FontSize);
    v.set("back", ColourOf(c.BackColour));
    val caja = val::object();
    SetPlace(caja, c.Caja.Left, c.Caja.Top, c.Caja.Width, c.Caja.Height);
    caja.set("visible", c.Caja.Visible);
    caja.set("back", ColourOf(c.Caja.BackColour));
    v.set("caja", caja);
    val labels = val::object();
    labels.set("Label1", LabelObject(c.Label1));
    labels.set("Label2", LabelObject(c.Label2));
    labels.set("lblPropietats", LabelObject(c.lblPropietats));
    labels.set("lblTempMax", LabelObject(c.lblTempMax));
    labels.set("lblTempMin", LabelObject(c.lblTempMin));
    labels.set("lblSLG", LabelObject(c.lblSLG));
    v.set("labels", labels);
    const ScrollBar& b = c.VScrollTemp;
    val bar = val::object();
    bar.set("value", b.Value);
    bar.set("min", b.Min);
    bar.set("max", b.Max);
    bar.set("smallChange", b.SmallChange);
    bar.set("largeChange", b.LargeChange);
    bar.set("enabled", b.Enabled);
    SetPlace(bar, b.Left, b.Top, b.Width, b.Height);
    v.set("bar", bar);
    val timer = val::object();
    timer.set("interval", c.tmrRellotge.Interval);
    timer.set("enabled", c.tmrRellotge.Enabled);
    v.set("timer", timer);
    v.set("menus", MenuObjects(MenuBar(), true));
    return v;
  }

  // The document entries as the web edition opens them.
  val Documents() const { return WebDocuments(sim_.controls()); }

  // ---- What a screen reader is told: the desktop's words ----
  // The bar's value as words.
  std::string TemperatureWords() const {
    return trevalo::TemperatureWords(sim_.controls().VScrollTemp.Value, sim_.StateLetter);
  }
  // What changed since the last call, each message said once: the last menu entry's
  // answer, the marking mode switched, then the model's changes of state. Called after every event,
  // as the desktop does.
  val Announcements() {
    val list = val::array();
    if (!answer_.empty()) list.call<void>("push", answer_);
    answer_.clear();
    if (sim_.MarkingMode != markingSeen_) {
      markingSeen_ = sim_.MarkingMode;
      if (chosen_ >= sim_.ParticleCount) chosen_ = -1;
      list.call<void>("push",
                      std::string(markingSeen_ ? Tr(texts::kMarkingOn) : Tr(texts::kMarkingOff)));
    }
    const std::string changes = narrator_.Update(sim_);
    if (!changes.empty()) list.call<void>("push", changes);
    return list;
  }
  // Why the bar takes no key now; empty when it does.
  std::string LockedBarWords() const { return trevalo::LockedBarWords(sim_); }
  // What the particles are doing now (F2).
  std::string SceneWords() const { return SceneDescription(sim_, true); }
  // The state's explanation again (F3).
  std::string Explanation() const { return ExplanationWords(sim_); }
  // The vessel's description: the scene without the counts that change every tick.
  std::string VesselDescription() const {
    return SceneDescription(sim_, false) + " " + Tr(texts::kVesselMarkingHint);
  }
  bool MarkingMode() const { return sim_.MarkingMode; }
  // The marking keys on the vessel: "previous", "next", "first", "last" choose a particle,
  // "mark" marks or unmarks the chosen one. Returns what to say; "" when marking is off.
  std::string MarkingKey(const std::string& key) {
    const int count = sim_.ParticleCount;
    if (!sim_.MarkingMode || count <= 0) return "";
    if (key == "mark") {
      if (chosen_ < 0 || chosen_ >= count) chosen_ = 0;
      owner_.Mark(chosen_);
      return MarkWords(sim_, chosen_);
    }
    const trevalo::MarkingKey k = key == "previous" ? trevalo::MarkingKey::Previous
                                  : key == "next"   ? trevalo::MarkingKey::Next
                                  : key == "first"  ? trevalo::MarkingKey::First
                                                    : trevalo::MarkingKey::Last;
    chosen_ = ChosenAfter(k, chosen_, count);
    return ParticleWords(sim_, chosen_);
  }
  // The particle the marking keys have chosen, -1 before the first key.
  int Chosen() const { return chosen_; }

  // The state the determinism test hashes is the engine's; this is what the page shows.
  std::string StateLetter() const { return std::string(1, char(sim_.StateLetter)); }

private:
  val MenuObjects(const std::vector<MenuItem>& entries, bool parentsEnabled) const {
    val list = val::array();
    for (const MenuItem& e : entries) {
      const MenuEntry& m = sim_.controls().*(e.entry);
      val v = val::object();
      v.set("id", std::string(e.id));
      v.set("caption", m.Caption);
      v.set("enabled", m.Enabled);
      // What the desktop's menu shows: disabled under a disabled menu.
      v.set("effectiveEnabled", parentsEnabled && m.Enabled);
      v.set("checked", m.Checked);
      v.set("checkable", e.checkable);
      v.set("kind", std::string(KindName(e.action)));
      v.set("web", std::string(WebName(e.web)));
      if (e.ctrlKey) {
        v.set("shortcut", ShortcutText(e));
        v.set("ctrlKey", std::string(1, e.ctrlKey));
      }
      if (const char letter = AccessLetter(m.Caption))
        v.set("accessLetter", std::string(1, letter));
      if (e.spokenName) v.set("spokenName", std::string(Tr(e.spokenName)));
      if (!e.children.empty())
        v.set("children", MenuObjects(e.children, parentsEnabled && m.Enabled));
      list.call<void>("push", v);
    }
    return list;
  }

  RasterCanvas canvas_{RasterCanvas::kDesignPixelsPerTwip};
  DisplayRaster display_;
  // The model's only writer: the binding reads the model through sim_ and changes it
  // through owner_'s commands alone.
  ModelOwner owner_;
  const Simulation& sim_ = owner_.model();
  std::vector<int> order_;
  std::vector<float> shapes_;
  std::vector<std::uint8_t> modelRgba_;
  TickSchedule schedule_;
  int interval_ = 0;
  bool active_ = false;
  Narrator narrator_;
  std::string answer_;
  bool markingSeen_ = false;
  int chosen_ = -1;
};

// The texts the page shows besides the controls model's.
// The running language: the first of the preferences (an array of strings) that the suite
// speaks. Before the model: its texts are looked up as it is made.

val Texts() {
  val v = val::object();
  v.set("messageCaption", std::string(Tr(texts::kMessageCaption)));
  v.set("processFailed", std::string(Tr(texts::kProcessFailed)));
  v.set("dataFolder", std::string(kDataFolder));
  val a = val::object();
  a.set("temperatureName", std::string(Tr(accessible::kTemperatureName)));
  a.set("temperatureDescription",
        std::string(Tr(accessible::kTemperatureDescription)) + " " + KeysHint(texts::kKeysKeyWeb));
  a.set("temperatureShortDescription", KeysHint(texts::kKeysKeyWeb));
  a.set("keys", KeysWords(texts::kKeysKeyWeb));
  a.set("statePrefix", std::string(Tr(accessible::kStatePrefix)));
  a.set("stateDescription", std::string(Tr(accessible::kStateDescription)));
  a.set("changePrefix", std::string(Tr(accessible::kChangePrefix)));
  a.set("changeDescription", std::string(Tr(accessible::kChangeDescription)));
  a.set("propertiesPrefix", std::string(Tr(accessible::kPropertiesPrefix)));
  a.set("propertiesDescription", std::string(Tr(accessible::kPropertiesDescription)));
  a.set("headingName", std::string(Tr(accessible::kHeadingName)));
  a.set("headingDescription", std::string(Tr(accessible::kHeadingDescription)));
  a.set("tempMaxName", std::string(Tr(accessible::kTempMaxName)));
  a.set("tempMaxDescription", std::string(Tr(accessible::kTempMaxDescription)));
  a.set("tempMinName", std::string(Tr(accessible::kTempMinName)));
  a.set("tempMinDescription", std::string(Tr(accessible::kTempMinDescription)));
  a.set("vesselName", std::string(Tr(accessible::kVesselName)));
  a.set("vesselDescription", std::string(Tr(accessible::kVesselDescription)));
  a.set("helpTextName", std::string(Tr(accessible::kHelpTextName)));
  a.set("helpTextDescription", std::string(Tr(accessible::kHelpTextDescription)));
  a.set("clientName", std::string(Tr(texts::kClientName)));
  v.set("accessible", a);
  return v;
}

// The help window at the page's scale: caption, placement and text box.
val Help() {
  HelpWindow h;
  h.Load(kWebScreenScale);
  val v = val::object();
  v.set("caption", h.Caption);
  SetPlace(v, h.Left, h.Top, h.Width, h.Height);
  val t = val::object();
  t.set("text", h.txtAjuda.Text);
  SetPlace(t, h.txtAjuda.Left, h.txtAjuda.Top, h.txtAjuda.Width, h.txtAjuda.Height);
  t.set("fontSize", h.txtAjuda.FontSize);
  t.set("back", ColourOf(h.txtAjuda.BackColour));
  v.set("textBox", t);
  return v;
}

// The count file's particle budget (64..343), from its content ("" when there is none:
// the default); the page reads the file where the launcher's page keeps it.
int ParticleBudgetFromCountFile(const std::string& content) {
  const int edge = quirell::EdgeCountFromCountFile(content);
  return edge * edge * edge;
}

double TwipsPerPixel() { return kTwipsPerPixel; }

// What the page lays out before it scales: the reference screen's client area and menu
// bar, in pixels; and where the launcher's page keeps the count file's text.
val Layout() {
  val v = val::object();
  v.set("width", kReferenceClientWidth);
  v.set("clientHeight", kReferenceClientHeight);
  v.set("menuHeight", kReferenceMenuBarHeight);
  return v;
}
double TimerFloorMs() { return kTimerFloorMs; }

EMSCRIPTEN_BINDINGS(trevalo) {
  emscripten::class_<Trevalo>("Trevalo")
      .constructor<int, double>()
      .function("activate", &Trevalo::Activate)
      .function("userSetsTemperature", &Trevalo::UserSetsTemperature)
      .function("pressCaja", &Trevalo::PressCaja)
      .function("touchCaja", &Trevalo::TouchCaja)
      .function("syncTimer", &Trevalo::SyncTimer)
      .function("fire", &Trevalo::Fire)
      .function("delayMs", &Trevalo::DelayMs)
      .function("periodMs", &Trevalo::PeriodMs)
      .function("rasterGeneration", &Trevalo::RasterGeneration)
      .function("raster", &Trevalo::Raster)
      .function("modelRaster", &Trevalo::ModelRaster)
      .function("shapes", &Trevalo::Shapes)
      .function("particleCount", &Trevalo::ParticleCount)
      .function("controls", &Trevalo::Controls)
      .function("stateLetter", &Trevalo::StateLetter)
      .function("documents", &Trevalo::Documents)
      .function("temperatureWords", &Trevalo::TemperatureWords)
      .function("announcements", &Trevalo::Announcements)
      .function("lockedBarWords", &Trevalo::LockedBarWords)
      .function("sceneWords", &Trevalo::SceneWords)
      .function("explanation", &Trevalo::Explanation)
      .function("vesselDescription", &Trevalo::VesselDescription)
      .function("markingMode", &Trevalo::MarkingMode)
      .function("markingKey", &Trevalo::MarkingKey)
      .function("chosen", &Trevalo::Chosen);
  emscripten::function("spokenCaption", &SpokenCaption);
  emscripten::function("setLanguage", &quirell::web::SetLanguage);
  emscripten::function("languages", &quirell::web::Languages);
  emscripten::function("texts", &Texts);
  emscripten::function("help", &Help);
  emscripten::function("particleBudgetFromCountFile", &ParticleBudgetFromCountFile);
  emscripten::function("twipsPerPixel", &TwipsPerPixel);
  emscripten::function("timerFloorMs", &TimerFloorMs);
  emscripten::function("layout", &Layout);
  emscripten::function("countKey", &quirell::web::CountKey);
}

} // namespace trevalo::web
