#include "simulation/window/main_window.h"

#include "common/qt_look.h"
#include "simulation/engine/documents.h"
#include "simulation/engine/menu_table.h"
#include "simulation/engine/texts.h"
#include "simulation/engine/window_fit.h"
#include "simulation/window/caja_view.h"
#include "simulation/window/help_view.h"
#include "simulation/window/report_actions.h"
#include "simulation/window/temperature_bar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace trevalo {
namespace {

using quirell::Describe;
using quirell::ToQColor;

// magnification: screen pixels per pixel of the display's own twips.
QFont FontOf(const Label& label, double magnification) {
  QFont font = quirell::UiFont(label.Font == FontFamily::Arial ? quirell::Face::Arial
                                                               : quirell::Face::MSSansSerif,
                               label.FontSize * magnification);
  font.setBold(label.Bold);
  font.setItalic(label.Italic);
  return font;
}

QString Spoken(const std::string& caption) {
  return QString::fromStdString(SpokenCaption(caption));
}

// The keys that move the bar.
bool IsBarKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

} // namespace

MainWindow::MainWindow(const StartUp& startUp, double twipsPerPixel, double devicePixelRatio,
                       std::uint64_t randomSeed, WindowPlatform platform)
    : twipsPerPixel_(twipsPerPixel), displayTwipsPerPixel_(twipsPerPixel),
      devicePixelRatio_(devicePixelRatio), platform_(std::move(platform)),
      canvas_(devicePixelRatio / twipsPerPixel) {
  quirell::InstallAccessibility();
  owner_ = std::make_unique<ModelOwner>(
      Platform{&canvas_, &quirell::DefaultClock(), QDir::currentPath().toStdString()}, randomSeed);
  sim_ = &owner_->model();
  const Simulation& sim = *sim_;

  auto* client = new QWidget(this);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  client->setAccessibleName(QString::fromUtf8(Tr(texts::kClientName)));
  announcer_ = std::make_unique<quirell::Announcer>(this);

  caja_ = new CajaView(sim.particles(), sim.controls().Caja.BackColour, canvas_, twipsPerPixel_,
                       client);
  caja_->setPressHandler([this](float x, float y) { owner_->Press(x, y); });
  connect(caja_, &CajaView::pressed, this, &MainWindow::SyncFromModel);
  Describe(caja_, Tr(accessible::kVesselName), Tr(accessible::kVesselDescription));
  caja_->installEventFilter(this);

  for (const Label* modelLabel :
       {&sim.controls().Label1, &sim.controls().Label2, &sim.controls().lblPropietats,
        &sim.controls().lblTempMax, &sim.controls().lblTempMin, &sim.controls().lblSLG}) {
    auto* widget = new QLabel(client);
    widget->setTextFormat(Qt::PlainText);
    widget->setAutoFillBackground(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labels_.emplace_back(modelLabel, widget);
  }
  // The labels whose text changes get their names in SyncFromModel.
  Describe(label(sim.controls().Label1), Tr(accessible::kHeadingName),
           Tr(accessible::kHeadingDescription));
  Describe(label(sim.controls().lblTempMax), Tr(accessible::kTempMaxName),
           Tr(accessible::kTempMaxDescription));
  Describe(label(sim.controls().lblTempMin), Tr(accessible::kTempMinName),
           Tr(accessible::kTempMinDescription));
  Describe(label(sim.controls().lblSLG), nullptr, Tr(accessible::kStateDescription));
  Describe(label(sim.controls().Label2), nullptr, Tr(accessible::kChangeDescription));
  Describe(label(sim.controls().lblPropietats), nullptr, Tr(accessible::kPropertiesDescription));

  scroll_ = new TemperatureBar(
      [this] {
        return QString::fromStdString(
            TemperatureWords(sim_->controls().VScrollTemp.Value, sim_->StateLetter));
      },
      client);
  scroll_->setTracking(false); // a drag counts on release
  // The one control that takes keys: arrows, PageUp/PageDown, Home/End step it as its
  // buttons and track do.
  scroll_->setFocusPolicy(Qt::StrongFocus);
  Describe(scroll_, Tr(accessible::kTemperatureName), Tr(accessible::kTemperatureDescription));
  // Its description ends with the key that says the others.
  scroll_->setAccessibleDescription(QString::fromUtf8(Tr(accessible::kTemperatureDescription)) +
                                    u' ' +
                                    QString::fromStdString(KeysHint(texts::kKeysKeyDesktop)));
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    owner_->UserSetsTemperature(static_cast<std::int16_t>(value));
    SyncFromModel();
  });

  ReportActions::Hooks hooks{[this] { ShowFailure(); },
                             // The simulation stands still while the word processor is driven,
                             // and the title says why; afterwards the timer runs again and the
                             // title comes back as the model says.
                             [this](bool waiting) {
                               if (waiting) {
                                 timer_.stop();
                                 setWindowTitle(QString::fromStdString(sim_->controls().Caption) +
                                                QString::fromUtf8(Tr(texts::kWaitingTitleNote)));
                               } else {
                                 SyncFromModel();
                               }
                             }};
  reports_ = platform_.wordApp ? std::make_unique<ReportActions>(hooks, platform_.wordApp)
                               : std::make_unique<ReportActions>(hooks);

  // "A&juda", which opens no menu, is a button for a screen reader.
  setMenuBar(new quirell::MenuBar(this));
  quirell::SetNotCheckedWords(QString::fromUtf8(Tr(texts::kNotChecked)));
  BuildMenus();
  // Where the user last put the focus in this window, if not on the bar or the menu bar.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now && now->window() == this && now != menuBar())
      userFocus_ = now == scroll_ ? nullptr : now;
    // The bar's keys are said once, when it first has the focus; coming back to it after a
    // menu or a window is then short.
    if (old == scroll_)
      scroll_->setAccessibleDescription(QString::fromStdString(KeysHint(texts::kKeysKeyDesktop)));
  });

  const struct {
    Qt::Key key;
    void (MainWindow::*handler)();
  } spokenKeys[] = {{Qt::Key_F1, &MainWindow::SayKeys},
                    {Qt::Key_F2, &MainWindow::DescribeScene},
                    {Qt::Key_F3, &MainWindow::SayExplanation}};
  for (const auto& k : spokenKeys) {
    auto* key = new QAction(this);
    key->setShortcut(QKeySequence(k.key));
    key->setShortcutContext(Qt::WindowShortcut);
    addAction(key);
    connect(key, &QAction::triggered, this, k.handler);
  }

  connect(&timer_, &AnimationTimer::timeout, this, &MainWindow::Tick);

  owner_->Load(startUp);
  SyncFromModel();
  scroll_->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::FitToClientArea() {
  fittedToClientArea_ = true;
  centralWidget()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The resize is still passed on after Refit(), while a key that MarkingKey() has used is
  // swallowed, so the vessel does not act on it too.
  if (watched == centralWidget() && event->type() == QEvent::Resize) Refit();
  if (watched == caja_ && event->type() == QEvent::KeyPress &&
      MarkingKey(*static_cast<QKeyEvent*>(event)))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
  // Back from the help window, a message box or another program.
  if (event->type() == QEvent::WindowActivate) ReturnFocusToBar();
  return QMainWindow::event(event);
}

void MainWindow::ReturnFocusToBar() {
  // An open menu keeps the keys: moving along the menu bar closes one and opens the next.
  if (QApplication::activePopupWidget()) return;
  // The menu bar holds the focus only as long as a menu is in use.
  const QWidget* focus = focusWidget();
  if (focus && focus != menuBar()) return;
  QWidget* back = userFocus_ && userFocus_->isEnabled() && userFocus_->focusPolicy() != Qt::NoFocus
                      ? userFocus_.data()
                      : scroll_;
  if (back->isEnabled()) {
    back->setFocus(Qt::OtherFocusReason);
  } else if (focus == menuBar()) {
    // The bar is locked: the window takes the keys, and says why they move nothing.
    menuBar()->clearFocus();
    barParked_ = true;
  }
}

void MainWindow::Refit() {
  const QSize client = centralWidget()->size();
  const double fitted = FittedTwipsPerPixel(sim_->ScreenScale, client.width(), client.height());
  // A resize that leaves the scale unchanged would otherwise redraw the raster and sync everything
  // for nothing. The tolerance absorbs floating-point noise.
  if (std::fabs(fitted - twipsPerPixel_) < 1e-9) return;
  // Set before the sync below, which computes each position and font size from it.
  twipsPerPixel_ = fitted;
  // The raster drawn again at the new resolution, so the picture stays sharp.
  canvas_.Rescale(devicePixelRatio_ / fitted);
  caja_->SetTwipsPerPixel(fitted);
  SyncFromModel();
}

void MainWindow::BuildMenus() {
  for (const MenuItem& item : MenuBar())
    AddMenuItem(nullptr, item, {});
}

void MainWindow::AddMenuItem(QMenu* parent, const MenuItem& item,
                             std::vector<const MenuEntry*> parents) {
  const MenuEntry& entry = sim_->controls().*(item.entry);
  const QString caption = QString::fromStdString(entry.Caption);
  if (item.action == MenuAction::Submenu) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setAccessibleName(quirell::WithoutAccessKeys(m->title()));
    menus_.emplace_back(&entry, m);
    // Once a menu of the bar has closed (Escape, a choice, a click elsewhere) and no other
    // opened.
    if (!parent)
      connect(m, &QMenu::aboutToHide, this,
              [this] { QTimer::singleShot(0, this, &MainWindow::ReturnFocusToBar); });
    parents.push_back(&entry);
    for (const MenuItem& child : item.children)
      AddMenuItem(m, child, parents);
    return;
  }
  QAction* action = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
  action->setCheckable(item.checkable);
  if (item.ctrlKey) {
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + (item.ctrlKey - 'A'))));
    // Shortcuts must work while the menus are closed.
    addAction(action);
  }
  if (item.spokenName) quirell::SetSpokenName(action, QString::fromUtf8(Tr(item.spokenName)));
  connect(action, &QAction::triggered, this, [this, id = item.id] { Choose(id); });
  actions_.push_back({&entry, action, std::move(parents)});
}

void MainWindow::Choose(const char* id) {
  const MenuItem* item = owner_->Activate(id);
  if (!item) return;
  announcer_->Say(QString::fromStdString(AnswerOf(*sim_, *item)));
  switch (item->action) {
    case MenuAction::Handler:
    case MenuAction::Submenu:
      SyncFromModel();
      break;
    case MenuAction::Document:
      OpenShellDocument(DocumentOf(*item));
      break;
    case MenuAction::ExampleReport:
      ArxiuInformExem_Click();
      break;
    case MenuAction::BlankForm:
      ArxiuInformFitxa_Click();
      break;
    case MenuAction::Exit:
      ArxiuSortir_Click();
      break;
    case MenuAction::Help:
      mnuAjuda_Click();
      break;
  }
}

void MainWindow::ShowFailure() {
  platform_.ShowMessage(QString::fromUtf8(Tr(texts::kMessageCaption)),
                        QString::fromUtf8(Tr(texts::kProcessFailed)));
  ReturnFocusToBar();
}

void MainWindow::OpenShellDocument(const char* file) {
  const QString path = QString::fromStdString(DataFilePath(file));
  // A missing file, an unreadable one, a type without an application and an opener that fails all
  // lead to the same message.
  if (OpenDocument(path, platform_.opener) != OpenResult::Opened) ShowFailure();
}

void MainWindow::ArxiuInformExem_Click() { reports_->ArxiuInformExem_Click(sim_->AppFolder()); }

void MainWindow::ArxiuInformFitxa_Click() { reports_->ArxiuInformFitxa_Click(sim_->AppFolder()); }

void MainWindow::ArxiuSortir_Click() { platform_.EndProgram(); }

FrmAjuda* MainWindow::helpWindow() const { return help_; }

void MainWindow::mnuAjuda_Click() {
  // Loaded on the first click after it was closed, so its placement is computed again.
  if (!help_) {
    help_ = new FrmAjuda(sim_->ScreenScale, twipsPerPixel_, this);
    help_->setAttribute(Qt::WA_DeleteOnClose);
    help_->setAccessibleDescription(QString::fromStdString(KeysWords(texts::kKeysKeyDesktop)));
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::DescribeScene() {
  announcer_->Say(QString::fromStdString(SceneDescription(*sim_, true)));
}

void MainWindow::SayKeys() {
  announcer_->Say(QString::fromStdString(KeysWords(texts::kKeysKeyDesktop)));
}

void MainWindow::SayExplanation() {
  announcer_->Say(QString::fromStdString(ExplanationWords(*sim_)));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // With the bar locked its keys reach the window: say why nothing moves, once a press.
  if (IsBarKey(event->key()) && !scroll_->isEnabled()) {
    if (!event->isAutoRepeat()) announcer_->Say(QString::fromStdString(LockedBarWords(*sim_)));
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool MainWindow::MarkingKey(const QKeyEvent& event) {
  const int count = sim_->ParticleCount;
  if (!sim_->MarkingMode || count <= 0) return false;
  trevalo::MarkingKey key;
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      key = trevalo::MarkingKey::Previous;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      key = trevalo::MarkingKey::Next;
      break;
    case Qt::Key_Home:
      key = trevalo::MarkingKey::First;
      break;
    case Qt::Key_End:
      key = trevalo::MarkingKey::Last;
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (chosen_ < 0 || chosen_ >= count) chosen_ = 0;
      caja_->SetChosen(chosen_);
      owner_->Mark(chosen_);
      SyncFromModel();
      announcer_->Say(QString::fromStdString(MarkWords(*sim_, chosen_)));
      return true;
    default:
      return false;
  }
  chosen_ = ChosenAfter(key, chosen_, count);
  caja_->SetChosen(chosen_);
  announcer_->Say(QString::fromStdString(ParticleWords(*sim_, chosen_)));
  return true;
}

void MainWindow::Tick() {
  const State state = sim_->StateLetter;
  owner_->Tick();
  // Only a change of state (the end of melting or condensation) touches other controls
  // than Caja's shapes.
  if (sim_->StateLetter != state) {
    SyncFromModel();
  } else {
    caja_->RequestPaint();
    // A long change says now and then how far it has gone.
    announcer_->Say(QString::fromStdString(narrator_.Update(*sim_)));
  }
}

void MainWindow::SyncFromModel() {
  const ControlsModel& s = sim_->controls();
  const double k = 1.0 / twipsPerPixel_;
  auto px = [k](float twips) { return int(std::lround(twips * k)); };

  if (windowTitle() != QString::fromStdString(s.Caption))
    setWindowTitle(QString::fromStdString(s.Caption));
  QPalette palette = centralWidget()->palette();
  palette.setColor(QPalette::Window, ToQColor(s.BackColour));
  centralWidget()->setPalette(palette);

  const QRect cajaRect(px(s.Caja.Left), px(s.Caja.Top), px(s.Caja.Width), px(s.Caja.Height));
  if (caja_->geometry() != cajaRect) caja_->setGeometry(cajaRect);
  caja_->setVisible(s.Caja.Visible);
  caja_->RequestPaint();

  for (auto& [model, widget] : labels_) {
    const QString text = QString::fromStdString(model->Caption);
    QFont font = FontOf(*model, displayTwipsPerPixel_ / twipsPerPixel_);
    QString shown = text;
    QRect box(px(model->Left), px(model->Top), px(model->Width), px(model->Height));
    // A translation whose words are longer than the Catalan ones keeps within the window: a
    // text that sizes itself first gives up a caption's leading dashes; a wrapped text grows
    // its box downwards; then either takes as little off its font's size as it needs. The
    // Catalan texts fit their boxes, so nothing of this happens to them.
    if (const QWidget* client = widget->parentWidget(); client && fittedToClientArea_) {
      const int margins = 2 * widget->margin();
      const QRect room(box.topLeft(), QPoint(client->width() - 1, client->height() - 1));
      const auto needed = [&] {
        const QFontMetrics metrics(font);
        if (model->AutoSize) return QSize(metrics.horizontalAdvance(shown) + margins, 0);
        return metrics
            .boundingRect(QRect(0, 0, box.width() - margins, room.height()), Qt::TextWordWrap,
                          shown)
            .size();
      };
      const auto fits = [&] {
        const QSize n = needed();
        return n.width() <= room.width() && n.height() + margins <= room.height();
      };
      while (model->AutoSize && !fits() && shown.startsWith(u'-'))
        shown = shown.mid(1);
      if (shown != text) shown = shown.trimmed();
      while (!fits() && font.pointSizeF() > 4)
        font.setPointSizeF(font.pointSizeF() - 0.5);
      if (!model->AutoSize) box.setHeight(std::max(box.height(), needed().height() + margins));
    }
    if (widget->font() != font) widget->setFont(font);
    if (widget->text() != shown) widget->setText(shown);
    QPalette lp = widget->palette();
    lp.setColor(QPalette::WindowText, ToQColor(model->ForeColour));
    lp.setColor(QPalette::Window, ToQColor(model->BackColour));
    if (lp != widget->palette()) widget->setPalette(lp);
    if (model->AutoSize) {
      widget->setWordWrap(false);
      box.setSize(widget->sizeHint());
    } else {
      widget->setWordWrap(true);
    }
    if (widget->geometry() != box) widget->setGeometry(box);
    widget->setVisible(model->Visible);
    const char* prefix = model == &s.lblSLG          ? Tr(accessible::kStatePrefix)
                         : model == &s.Label2        ? Tr(accessible::kChangePrefix)
                         : model == &s.lblPropietats ? Tr(accessible::kPropertiesPrefix)
                                                     : nullptr;
    if (prefix) {
      const QString name = QString::fromUtf8(prefix) + Spoken(model->Caption);
      if (widget->accessibleName() != name) widget->setAccessibleName(name);
    }
  }

  {
    // A value set by the program raises no second change.
    const QSignalBlocker block(scroll_);
    scroll_->setRange(s.VScrollTemp.Min, s.VScrollTemp.Max);
    scroll_->setSingleStep(s.VScrollTemp.SmallChange);
    scroll_->setPageStep(s.VScrollTemp.LargeChange);
    scroll_->setValue(s.VScrollTemp.Value);
    const bool wasEnabled = scroll_->isEnabled();
    if (wasEnabled && !s.VScrollTemp.Enabled && scroll_->hasFocus()) {
      // Disabled, the bar would hand the focus to the next control, the vessel in marking
      // mode, whose arrows then choose particles. The window keeps the keys instead and
      // says why they move nothing.
      caja_->setFocusPolicy(Qt::NoFocus);
      barParked_ = true;
    }
    scroll_->setEnabled(s.VScrollTemp.Enabled);
    if (wasEnabled && !scroll_->isEnabled() && barParked_ && focusWidget() == scroll_)
      scroll_->clearFocus();
    // The focus comes back with the bar, unless the user has put it on a control meanwhile.
    if (!wasEnabled && scroll_->isEnabled() && barParked_ &&
        (!focusWidget() || focusWidget() == scroll_ || focusWidget() == menuBar()) &&
        !QApplication::activePopupWidget())
      scroll_->setFocus();
    if (scroll_->isEnabled()) barParked_ = false;
    scroll_->setGeometry(px(s.VScrollTemp.Left), px(s.VScrollTemp.Top), px(s.VScrollTemp.Width),
                         px(s.VScrollTemp.Height));
  }

  for (auto& [entry, m] : menus_) {
    m->setTitle(QString::fromStdString(entry->Caption));
    m->menuAction()->setEnabled(entry->Enabled);
  }
  for (auto& link : actions_) {
    bool enabled = link.entry->Enabled;
    for (const MenuEntry* parent : link.parents)
      enabled = enabled && parent->Enabled;
    link.action->setText(QString::fromStdString(link.entry->Caption));
    link.action->setEnabled(enabled);
    if (link.action->isCheckable()) link.action->setChecked(link.entry->Checked);
  }

  const QString vessel = QString::fromStdString(SceneDescription(*sim_, false)) + u' ' +
                         QString::fromUtf8(Tr(texts::kVesselMarkingHint));
  if (caja_->accessibleDescription() != vessel) caja_->setAccessibleDescription(vessel);
  // In marking mode the vessel takes the keyboard by Tab; the bar keeps it otherwise.
  caja_->setFocusPolicy(sim_->MarkingMode ? Qt::TabFocus : Qt::NoFocus);
  if (!sim_->MarkingMode && caja_->hasFocus()) {
    if (scroll_->isEnabled()) {
      scroll_->setFocus();
    } else {
      caja_->clearFocus();
      barParked_ = true;
    }
  }
  if (sim_->MarkingMode != markingSeen_) {
    markingSeen_ = sim_->MarkingMode;
    if (chosen_ >= sim_->ParticleCount) chosen_ = -1;
    caja_->SetChosen(markingSeen_ ? chosen_ : -1);
    announcer_->Say(
        QString::fromUtf8(markingSeen_ ? Tr(texts::kMarkingOn) : Tr(texts::kMarkingOff)));
  }
  announcer_->Say(QString::fromStdString(narrator_.Update(*sim_)));

  if (timer_.interval() != s.tmrRellotge.Interval) timer_.setInterval(s.tmrRellotge.Interval);
  if (s.tmrRellotge.Enabled && !timer_.isActive()) timer_.start();
  if (!s.tmrRellotge.Enabled && timer_.isActive()) timer_.stop();
}

// Matches by address, not by content, and returns null for a label that has no widget; action()
// and menu() search in the same way.
QLabel* MainWindow::label(const Label& modelLabel) const {
  for (auto& [model, widget] : labels_)
    if (model == &modelLabel) return widget;
  return nullptr;
}

QAction* MainWindow::action(const MenuEntry& entry) const {
  for (auto& link : actions_)
    if (link.entry == &entry) return link.action;
  return nullptr;
}

QMenu* MainWindow::menu(const MenuEntry& entry) const {
  for (auto& [model, m] : menus_)
    if (model == &entry) return m;
  return nullptr;
}

void MainWindow::BringToFront() {
  // Clears only the minimised flag, so a window that was maximised comes back maximised.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

} // namespace trevalo
