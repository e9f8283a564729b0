#include "launcher/window/quirell_window.h"

#include "common/accessibility.h"
#include "common/count_file.h"
#include "common/qt_look.h"
#include "launcher/box/spoken.h"
#include "launcher/box/texts.h"
#include "launcher/window/box_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// The pictures are compiled into a static library: register them before first use.
static void InitQuirellResources() { Q_INIT_RESOURCE(quirell); }

namespace launcher {

namespace {

const QColor kWindowColour(192, 192, 255);
const QColor kTextColour(0, 0, 255);

// The window's own surface: its colour under the water picture, magnified with the
// layout and as the client area's shape needs.
class Surface final : public QWidget {
public:
  explicit Surface(QWidget* parent)
      : QWidget(parent), water_(QStringLiteral(":/quirell/aigua.png")) {
    setMouseTracking(true);
  }
  std::function<void()> onBareMove;

  void SetMagnification(double magnification) {
    if (magnification == magnification_) return;
    magnification_ = magnification;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kWindowColour);
    if (water_.isNull()) return;
    const double cover = WaterMagnification(magnification_, width(), height());
    if (cover == 1.0) {
      painter.drawPixmap(0, 0, water_);
      return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(0, 0, water_.width() * cover, water_.height() * cover), water_,
                       QRectF(water_.rect()));
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    update();
  }
  void mouseMoveEvent(QMouseEvent*) override {
    // Children keep the moves over them (without mouse tracking they swallow them),
    // except the bars, which let the mouse through to here.
    if (onBareMove) onBareMove();
  }

private:
  QPixmap water_;
  double magnification_ = 1;
};

} // namespace

// A label that catches the mouse: moves and clicks, with a switchable one-pixel
// border in its text colour, drawn inside a margin so the text never shifts. One that
// is clicked ("Trevalo", "Fi ") is a button for the keyboard and a screen reader too:
// Tab reaches it, Space or Enter clicks it, and its border shows while it has the focus.
class ActiveLabel final : public QLabel, public quirell::AccessibleAs {
  Q_OBJECT
public:
  explicit ActiveLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
    setContentsMargins(1, 1, 1, 1);
  }
  std::function<void()> onMove, onClick;

  void MakeButton() {
    button_ = true;
    setFocusPolicy(Qt::StrongFocus);
  }
  bool HasBorder() const { return border_; }
  void SetBorder(bool border) {
    if (border == border_) return;
    border_ = border;
    update();
  }

  QAccessible::Role accessibleRole() const override {
    return button_ ? QAccessible::PushButton : QAccessible::StaticText;
  }
  void press() override {
    if (button_ && onClick) onClick();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!border_ && !hasFocus()) return;
    QPainter painter(this);
    painter.setPen(
        QPen(palette().color(QPalette::WindowText), 0, border_ ? Qt::SolidLine : Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLabel::focusOutEvent(event);
    update();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (button_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      event->accept();
      if (!event->isAutoRepeat()) press();
      return;
    }
    QLabel::keyPressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    if (onMove) onMove();
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    pressed_ = event->button() == Qt::LeftButton;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && onClick) onClick();
  }

private:
  bool pressed_ = false;
  bool border_ = false;
  bool button_ = false;
};

// A panel: the picture of its text, and for a screen reader the text itself, from the
// blocks the picture is drawn from. It takes the focus while it is open; Escape closes it.
class PanelLabel final : public QLabel, public quirell::AccessibleAs {
  Q_OBJECT
public:
  PanelLabel(const QString& text, QWidget* parent) : QLabel(parent), text_(text) {}
  std::function<void()> onClose;

  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
  QString words() const override { return text_; }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && onClose) {
      event->accept();
      onClose();
      return;
    }
    QLabel::keyPressEvent(event);
  }

private:
  QString text_;
};

namespace {

QFont ArialFont(float points, bool italic = false) {
  QFont font = quirell::UiFont(quirell::Face::Arial, points);
  font.setItalic(italic);
  return font;
}

QFont ArialBlackFont(float points) { return quirell::UiFont(quirell::Face::ArialBlack, points); }

QFont ButtonFont(float points) { return quirell::UiFont(quirell::Face::MSSansSerif, points); }

// The description the system gives, without the name of the call that failed.
QString PlatformDescription(const QString& error) {
  const qsizetype colon = error.lastIndexOf(QStringLiteral(": "));
  return colon >= 0 ? error.mid(colon + 2) : error;
}

// Why a program could not be started, as the system says it in the user's language (the
// C library's messages follow the locale; Qt's own texts for the commonest errors are
// English only).
QString StartFailureReason(const QString& path, const QString& qtError) {
#ifndef Q_OS_WIN
  int error = 0;
  if (::access(QFile::encodeName(path).constData(), X_OK) != 0)
    error = errno;
  else if (QFileInfo(path).isDir())
    error = EACCES; // what exec says of a folder
  if (error) return QString::fromLocal8Bit(std::strerror(error));
#endif
  // Windows describes its errors in its own language already.
  return PlatformDescription(qtError);
}

} // namespace

void InitResources() { InitQuirellResources(); }

LauncherPlatform LauncherPlatform::Default() {
  LauncherPlatform p;
  p.ShowMessage = [](const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
  };
  p.EndProgram = [] { QCoreApplication::exit(0); };
  return p;
}

Quirell::Quirell(const quirell::ScreenProbe& probe, double twipsPerPixel, RandomSource& random,
                 quirell::Clock& clock, LauncherPlatform platform)
    : baseTwipsPerPixel_(twipsPerPixel), twipsPerPixel_(twipsPerPixel), model_(random, clock),
      platform_(std::move(platform)) {
  quirell::InstallAccessibility();
  announcer_ = std::make_unique<quirell::Announcer>(this);
  InitResources();
  setWindowTitle(QString::fromUtf8(Tr(texts::kWindowCaption)));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowIcon(QIcon(QStringLiteral(":/quirell/ma_icona.png")));

  auto* surface = new Surface(this);
  surface_ = surface;
  surface->installEventFilter(this);
  surface->onBareMove = [this] { Forward(&MenuModel::Form_MouseMove); };
  setCentralWidget(surface);
  surface->setAccessibleName(QString::fromUtf8(Tr(texts::kSurfaceName)));
  // Its plain entries are buttons for a screen reader.
  setMenuBar(new quirell::MenuBar(this));

  for (QWidget*& bar : bars_) {
    bar = new QWidget(surface);
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, kTextColour);
    bar->setPalette(p);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  auto makeLabel = [surface](const QFont& font) {
    auto* label = new ActiveLabel(surface);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kTextColour);
    label->setPalette(p);
    return label;
  };
  lblSubtitol_ = makeLabel(ArialFont(32));
  lblSubtitol_->setCursor(QCursor(QPixmap(QStringLiteral(":/quirell/ma.png")), 12, 1));
  lblSubtitol_->onMove = [this] { Forward(&MenuModel::lblSubtitol_MouseMove); };
  lblSubtitol_->onClick = [this] { StartSimulation(); };
  lblSubtitol_->MakeButton();
  lblTitol_ = makeLabel(ArialFont(18, true));
  lblFi_ = makeLabel(ArialBlackFont(21.75f));
  lblFi_->onMove = [this] { Forward(&MenuModel::lblFi_MouseMove); };
  lblFi_->onClick = [this] { Leave(); };
  lblFi_->MakeButton();

  caja_ = new BoxView(model_.Box, Rgb{175, 255, 210}, true, twipsPerPixel, surface);
  connect(caja_, &BoxView::moved, this, [this] { Forward(&MenuModel::Caja_MouseMove); });

  const auto panelText = [](const char* title, std::span<const texts::PanelBlock> blocks) {
    return QString::fromStdString(PanelText(title, blocks));
  };
  picSobre_ = new PanelLabel(panelText(Tr(texts::kAboutTitle), texts::kAboutPanel), surface);
  picRecom_ = new PanelLabel(
      panelText(Tr(texts::kRecommendationsTitle), texts::kRecommendationsPanel), surface);
  for (QLabel** panel : {&picSobre_, &picRecom_}) {
    (*panel)->setFrameStyle(QFrame::Box | QFrame::Plain);
    (*panel)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (*panel)->setAutoFillBackground(true);
  }
  for (QPushButton** button : {&cmdSobre_, &cmdRecom_}) {
    *button = new QPushButton(QString::fromUtf8(Tr(texts::kClose)), surface);
    (*button)->raise(); // in front of its panel
  }
  connect(cmdSobre_, &QPushButton::clicked, this, [this] { Forward(&MenuModel::cmdSobre_Click); });
  connect(cmdRecom_, &QPushButton::clicked, this, [this] { Forward(&MenuModel::cmdRecom_Click); });
  static_cast<PanelLabel*>(picSobre_)->onClose = [this] { Forward(&MenuModel::cmdSobre_Click); };
  static_cast<PanelLabel*>(picRecom_)->onClose = [this] { Forward(&MenuModel::cmdRecom_Click); };

  BuildMenus();
  menuBar()->installEventFilter(this);

  const struct {
    QWidget* widget;
    const char* name; // null: the control's own text
    const char* description;
  } spoken[] = {
      {lblSubtitol_, Tr(accessible::kSubtitleName), Tr(accessible::kSubtitleDescription)},
      {lblTitol_, nullptr, Tr(accessible::kModelLineDescription)},
      {lblFi_, Tr(accessible::kEndName), Tr(accessible::kEndDescription)},
      {caja_, Tr(accessible::kMenuBoxName), Tr(accessible::kMenuBoxDescription)},
      {picSobre_, Tr(accessible::kAboutName), Tr(accessible::kAboutDescription)},
      {picRecom_, Tr(accessible::kRecommendationsName),
       Tr(accessible::kRecommendationsDescription)},
      {cmdSobre_, nullptr, Tr(accessible::kCloseAboutDescription)},
      {cmdRecom_, nullptr, Tr(accessible::kCloseRecommendationsDescription)},
  };
  for (const auto& s : spoken)
    quirell::Describe(s.widget, s.name, s.description);
  // An open panel has the focus, and Orca reads a focused control's description: the text.
  for (QLabel* panel : {picSobre_, picRecom_}) {
    const QString text = static_cast<PanelLabel*>(panel)->words();
    panel->setAccessibleDescription(text.mid(text.indexOf(u'\n') + 1) + u'\n' +
                                    QString::fromUtf8(Tr(texts::kPanelEscape)));
  }

  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Forward(&MenuModel::tmrRellotge_Timer); });

  setWindowState(Qt::WindowMaximized);
  model_.Load(probe);
  SyncFromModel();
  // The window opens with the focus on "Trevalo", the one thing most pupils came for.
  lblSubtitol_->setFocus();
}

Quirell::~Quirell() {
  if (overridingPointer_) QApplication::restoreOverrideCursor();
}

void Quirell::Refit() {
  const double fitted = MenuTwipsPerPixel(model_.Probe, surface_->width(), surface_->height());
  if (std::fabs(fitted - twipsPerPixel_) < 1e-9) return;
  twipsPerPixel_ = fitted;
  caja_->SetTwipsPerPixel(fitted);
  static_cast<Surface*>(surface_)->SetMagnification(magnification());
  SyncFromModel();
}

QLabel* Quirell::subtitle() const { return lblSubtitol_; }
QLabel* Quirell::modelLine() const { return lblTitol_; }
QLabel* Quirell::endLabel() const { return lblFi_; }
bool Quirell::HasBorder(const QLabel* label) {
  const auto* active = dynamic_cast<const ActiveLabel*>(label);
  return active && active->HasBorder();
}

void Quirell::BuildMenus() {
  QMenu* opcions = menuBar()->addMenu(QString::fromUtf8(Tr(texts::kOptionsMenu)));
  opcions->setAccessibleName(quirell::WithoutAccessKeys(opcions->title()));
  OpcionsMinim_ = opcions->addAction(QString::fromUtf8(Tr(texts::kMinimise)));
  connect(OpcionsMinim_, &QAction::triggered, this,
          [this] { Forward(&MenuModel::OpcionsMinim_Click); });
  OpcionsSortir_ = opcions->addAction(QString::fromUtf8(Tr(texts::kLeave)));
  connect(OpcionsSortir_, &QAction::triggered, this, &Quirell::Leave);

  ModelP_ = menuBar()->addAction(QString::fromUtf8(Tr(texts::kSubtitle)));
  connect(ModelP_, &QAction::triggered, this, &Quirell::StartSimulation);
  FinRecom_ = menuBar()->addAction(QString::fromUtf8(Tr(texts::kRecommendationsMenu)));
  connect(FinRecom_, &QAction::triggered, this, [this] { Forward(&MenuModel::FinRecom_Click); });
  mnuAutor_ = menuBar()->addAction(QString::fromUtf8(Tr(texts::kAboutMenu)));
  connect(mnuAutor_, &QAction::triggered, this, [this] { Forward(&MenuModel::mnuAutor_Click); });
}

void Quirell::Forward(void (MenuModel::*handler)()) {
  (model_.*handler)();
  SyncFromModel();
}

void Quirell::StartSimulation() {
  model_.BeginSimulationStart();
  SyncFromModel(); // the hourglass included
  QProcess process;
  process.setProgram(QString::fromLatin1(kSimulationProgram));
  // The simulation speaks the launcher's language, whatever its own environment says.
  process.setArguments({QStringLiteral("--lang=") + QString::fromStdString(quirell::Language())});
  // No working directory: the simulation inherits ours, and finds its data folder
  // from it.
  if (!process.startDetached()) {
    const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(kSimulationProgram));
    platform_.ShowMessage(
        QString::fromUtf8(Tr(texts::kApplicationTitle)),
        QString::fromUtf8(Tr(texts::kCannotStart))
            .arg(QDir::toNativeSeparators(path), StartFailureReason(path, process.errorString())));
  }
  model_.SimulationStartAsked();
  ApplyPointer();
}

void Quirell::DeleteCountFile() {
  const QString path = QString::fromStdString(quirell::CountFilePath());
  if (path.isEmpty()) return;
  // Without forcing: a read-only file stays, and a file already gone is no error.
  const QFileInfo info(path);
  if (info.exists() && (info.permissions() & QFileDevice::WriteOwner)) QFile::remove(path);
}

void Quirell::Leave() {
  DeleteCountFile();
  timer_.stop();
  platform_.EndProgram();
}

void Quirell::ReturnFocusTo(QAction* entry) {
  // The menu bar holds its entry as Alt and the arrows leave it: Enter opens the panel
  // again, Escape goes back to the window.
  menuBar()->setFocus(Qt::MenuBarFocusReason);
  menuBar()->setActiveAction(entry);
}

bool Quirell::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the menu bar, the keys go to "Trevalo": the menu bar would give them back to
  // whatever had them before the panel, which may be nothing now.
  if (watched == menuBar() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      !QApplication::activePopupWidget()) {
    menuBar()->setActiveAction(nullptr);
    lblSubtitol_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (watched == surface_ && event->type() == QEvent::Resize) Refit();
  return QMainWindow::eventFilter(watched, event);
}

void Quirell::ApplyPointer() {
  if (model_.MousePointer == appliedPointer_) return;
  appliedPointer_ = model_.MousePointer;
  switch (model_.MousePointer) {
    case AppPointer::Default:
    case AppPointer::Custom:
      // No pointer picture of the application's own: each control shows its pointer.
      if (overridingPointer_) QApplication::restoreOverrideCursor();
      overridingPointer_ = false;
      break;
    case AppPointer::Hourglass:
    case AppPointer::Arrow: {
      const QCursor cursor(model_.MousePointer == AppPointer::Hourglass ? Qt::WaitCursor
                                                                        : Qt::ArrowCursor);
      if (overridingPointer_)
        QApplication::changeOverrideCursor(cursor);
      else
        QApplication::setOverrideCursor(cursor);
      overridingPointer_ = true;
      break;
    }
  }
}

void Quirell::SyncFromModel() {
  const MenuModel& m = model_;
  const double k = 1.0 / twipsPerPixel_;
  auto px = [k](float twips) { return int(std::lround(twips * k)); };
  auto place = [&](QWidget* w, const Frame& f) {
    const QRect r(px(f.Left), px(f.Top), px(f.Width), px(f.Height));
    if (w->geometry() != r) w->setGeometry(r);
    w->setVisible(f.Visible);
  };

  auto syncLabel = [&](ActiveLabel* w, const Label& l, const QFont& font) {
    if (w->font() != font) w->setFont(font);
    const QString text = QString::fromUtf8(l.Caption.c_str());
    if (w->text() != text) w->setText(text);
    w->SetBorder(l.Border);
    const QRect r(QPoint(px(l.Left), px(l.Top)), w->sizeHint());
    if (w->geometry() != r) w->setGeometry(r);
    w->setVisible(l.Visible);
  };
  // Points are the desktop's: magnified with the layout.
  const float magnified = float(magnification());
  syncLabel(lblSubtitol_, m.lblSubtitol, ArialFont(m.lblSubtitol.FontSize * magnified));
  syncLabel(lblTitol_, m.lblTitol, ArialFont(m.lblTitol.FontSize * magnified, true));
  syncLabel(lblFi_, m.lblFi, ArialBlackFont(m.lblFi.FontSize * magnified));

  place(bars_[0], m.shpBarra1);
  place(bars_[1], m.shpBarra2);
  place(bars_[2], m.shpBarra3);
  place(caja_, m.Caja);
  caja_->update();

  auto syncPanel = [&](QLabel* w, const Picture& p, QString& shown) {
    place(w, p);
    // At the layout's own size the panel shows its picture as it is; magnified, the
    // sharpest picture of the same text scaled to the panel, in the screen's own pixels.
    const bool asIs = std::fabs(magnified - 1.0f) < 1e-6f;
    const QString file = QString::fromStdString(
        quirell::Localised(asIs ? p.File : std::string(SharpestPicture(p.File))));
    const qreal ratio = w->devicePixelRatioF();
    const QSize size = asIs ? QSize() : w->size() * ratio;
    const QString key =
        file + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height());
    if (key == shown) return;
    shown = key;
    QPixmap picture(file); // a missing picture leaves the panel empty
    if (!picture.isNull() && !asIs) {
      picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      picture.setDevicePixelRatio(ratio);
    }
    w->setPixmap(picture);
  };
  syncPanel(picSobre_, m.picSobre, sobreFile_);
  syncPanel(picRecom_, m.picRecom, recomFile_);
  // An open panel takes the focus, so its text is read; closed, it gives the focus back
  // to the entry that opened it.
  QLabel* opened = nullptr;
  QAction* closedBy = nullptr;
  for (auto [w, opener] : {std::pair{picSobre_, mnuAutor_}, std::pair{picRecom_, FinRecom_}}) {
    const bool open = w->isVisibleTo(this);
    if (open == (w->focusPolicy() != Qt::NoFocus)) continue;
    w->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    if (open)
      opened = w;
    else
      closedBy = opener;
  }
  // Later, once the menu bar has finished with the key that opened or closed the panel:
  // leaving its keyboard mode, it gives the focus back to where it was before.
  if (opened) {
    // Orca says a focused label's name only: the text follows, after it, as a notice.
    QTimer::singleShot(0, opened, [this, opened] {
      opened->setFocus(Qt::OtherFocusReason);
      announcer_->Say(opened->accessibleDescription());
    });
  } else if (closedBy) {
    announcer_->Say(QString::fromStdString(PanelClosedWords(
        closedBy == mnuAutor_ ? texts::kAboutTitle : texts::kRecommendationsTitle)));
    QTimer::singleShot(0, this, [this, closedBy] { ReturnFocusTo(closedBy); });
  }
  for (auto [w, b] : {std::pair{cmdSobre_, &m.cmdSobre}, std::pair{cmdRecom_, &m.cmdRecom}}) {
    const QFont font = ButtonFont(b->FontSize * magnified);
    if (w->font() != font) w->setFont(font);
    w->setText(QString::fromUtf8(b->Caption.c_str()));
    place(w, *b);
  }

  ModelP_->setText(QString::fromUtf8(m.ModelPCaption.c_str()));

  timer_.setInterval(m.tmrRellotge.Interval);
  if (m.tmrRellotge.Enabled && !timer_.isActive()) timer_.start();
  if (!m.tmrRellotge.Enabled && timer_.isActive()) timer_.stop();

  if (m.Minimised) {
    setWindowState(windowState() | Qt::WindowMinimized);
    model_.MinimiseDone();
  }
  ApplyPointer();
}

} // namespace launcher

#include "quirell_window.moc"
