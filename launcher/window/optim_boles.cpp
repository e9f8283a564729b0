/*
 * Puts the calibration model on the screen and lets it be heard. Each tick of timer_ runs the
 * model's own tick, and SyncFromModel then copies places, captions, timer state and visibility to
 * the widgets. The model reaches back through two callbacks only, WidthOf to measure text and
 * ShowMenuWindow to open the menu. Once the model disables its timer, timer_ stops too, and the
 * closing words and any trouble with the count file are reported.
 */
#include "launcher/window/optim_boles.h"

#include "common/qt_look.h"
#include "launcher/box/spoken.h"
#include "launcher/box/texts.h"
#include "launcher/window/box_view.h"

#include "launcher/window/quirell_window.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <cmath>

namespace launcher {
namespace {

const QColor kWindowColour(192, 255, 255);

// Only the caption's length counts: "nnn" gives three squares.
QString Marks(const std::string& caption) {
  // Each "n" of the symbol font is a filled square.
  return QString(qsizetype(caption.size()), QChar(0x25A0));
}

} // namespace

// The row of marks, for a screen reader the calibration's progress bar: the particles
// tried so far, out of the most it tries.
class MarksLabel final : public QLabel, public quirell::AccessibleAs {
  Q_OBJECT
public:
  MarksLabel(const Calibration& calibration, QWidget* parent)
      : QLabel(parent), calibration_(calibration) {}
  QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }
  bool hasValue() const override { return true; }
  // Read from the model at each query, so there is no second copy of the count to keep in step.
  double value() const override { return calibration_.Box.ParticleCount; }
  double maximum() const override { return kCircleCount; }
  QString words() const override {
    return QString::fromStdString(CalibrationProgressWords(calibration_));
  }

private:
  const Calibration& calibration_;
};

Optim_Boles::Optim_Boles(double twipsPerPixel, RandomSource& random, quirell::Clock& clock,
                         std::string countFilePath, std::function<void()> showMenu)
    : twipsPerPixel_(twipsPerPixel), calibration_(random, clock, std::move(countFilePath)) {
  announcer_ = std::make_unique<quirell::Announcer>(this);
  setWindowTitle(QString::fromUtf8(Tr(texts::kWindowCaption)));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kWindowColour);
  setPalette(p);

  caja_ = new BoxView(calibration_.Box, Rgb{192, 255, 255}, false, twipsPerPixel, this);

  lblOptim_ = new QLabel(this);
  lblOptim_->setFont(quirell::UiFont(quirell::Face::MSSansSerif, 12, true));
  QPalette op = lblOptim_->palette();
  op.setColor(QPalette::WindowText, QColor(0, 0, 192));
  lblOptim_->setPalette(op);

  lblPunts_ = new MarksLabel(calibration_, this);
  QFont marksFont;
  marksFont.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  marksFont.setPointSizeF(18);
  marksFont.setBold(true);
  lblPunts_->setFont(marksFont);
  QPalette mp = lblPunts_->palette();
  mp.setColor(QPalette::WindowText, QColor(0, 0, 255));
  lblPunts_->setPalette(mp);
  lblHint_ = new QLabel(QString::fromUtf8(Tr(texts::kCalibrationHint)), this);
  lblHint_->setFont(quirell::UiFont(quirell::Face::MSSansSerif, 10));
  lblHint_->setPalette(op);
  for (QLabel* l : {lblOptim_, lblPunts_, lblHint_})
    l->setTextFormat(Qt::PlainText);

  quirell::Describe(caja_, Tr(accessible::kMenuBoxName),
                    Tr(accessible::kCalibrationBoxDescription));
  quirell::Describe(lblOptim_, nullptr, Tr(accessible::kOptimisingDescription));
  // The trimmed caption is also what the first tick speaks, so the name has to be set before the
  // timer runs.
  lblOptim_->setAccessibleName(QString::fromUtf8(Tr(texts::kOptimising)).trimmed());
  // The marks are filled squares of a symbol font: said as what they mean.
  quirell::Describe(lblPunts_, Tr(accessible::kMarksName), Tr(accessible::kMarksDescription));

  // Lets the model lay out text without knowing fonts: a throwaway label in lblOptim_'s font is
  // measured in pixels and converted, so 200 pixels at 15 twips each give 3000.
  calibration_.WidthOf = [this](const Label& label) {
    QLabel probe;
    probe.setFont(lblOptim_->font());
    probe.setText(QString::fromStdString(label.Caption));
    return float(probe.sizeHint().width() * twipsPerPixel_);
  };
  calibration_.ShowMenuWindow = std::move(showMenu);

  // The default coarse timer may drift by some five per cent of its interval; this one keeps to
  // the millisecond where the system can.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Optim_Boles::tmrRelloOptim_Timer);

  setWindowState(Qt::WindowMaximized);
  // Runs after both callbacks are set, so the model has them from the start. The sync that follows
  // places the widgets and starts timer_ if the model has enabled its own.
  calibration_.Load();
  SyncFromModel();
}

void Optim_Boles::tmrRelloOptim_Timer() {
  // The label is said once, as the first count is tried.
  if (!labelSaid_) {
    labelSaid_ = true;
    announcer_->Say(lblOptim_->accessibleName());
  }
  // Kept from before the tick, as the model's tick may change the count.
  const int tried = calibration_.Box.ParticleCount;
  calibration_.tmrRelloOptim_Timer();
  SyncFromModel();
  // Ticks that leave the count alone tell a screen reader nothing. Speech is rarer still, only
  // when the whole hundreds change: from 95 to 105 they go from 0 to 1 and progress is spoken,
  // from 105 to 115 they stay at 1 and only the value event is sent.
  if (calibration_.Box.ParticleCount != tried) {
    QAccessibleValueChangeEvent event(lblPunts_, calibration_.Box.ParticleCount);
    QAccessible::updateAccessibility(&event);
    // Now and then, how far it has gone.
    if (calibration_.Box.ParticleCount / 100 != tried / 100)
      announcer_->Say(QString::fromStdString(CalibrationProgressWords(calibration_)));
  }
  // Said once: the timer stops with it.
  if (!calibration_.tmrRelloOptim.Enabled) {
    announcer_->Say(QString::fromStdString(CalibrationEndWords(calibration_)));
    if (!calibration_.CountFileProblem.empty())
      ShowCountFileProblem(QString::fromStdString(calibration_.CountFileProblem));
  }
}

// The deferred call captures a copy of the text and hangs on qApp, not on this window, so it does
// not depend on the calibration window still being there.
void Optim_Boles::ShowCountFileProblem(const QString& text) {
  // Over the menu window, which opened in this tick; not waited for, so the menu's
  // animation runs on behind it.
  QTimer::singleShot(0, qApp, [text] {
    // Only a fallback, possibly null: a visible menu window found by the loop takes its place as
    // the parent.
    QWidget* menu = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && qobject_cast<Quirell*>(window)) menu = window;
    auto* box =
        new QMessageBox(QMessageBox::Warning, QString::fromUtf8(Tr(texts::kApplicationTitle)), text,
                        QMessageBox::Ok, menu);
    // open() returns at once, so no code here is left to delete the box; it deletes itself when
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  });
}

// Can be called at any time, as it only brings the widgets to the model's present state.
void Optim_Boles::SyncFromModel() {
  const Calibration& c = calibration_;
  const double k = 1.0 / twipsPerPixel_;
  // Rounds to the nearest pixel: at 15 twips a pixel, 1000 twips are 66.67 pixels and become 67.
  auto px = [k](float twips) { return int(std::lround(twips * k)); };

  caja_->setGeometry(px(c.Caja.Left), px(c.Caja.Top), px(c.Caja.Width), px(c.Caja.Height));
  // Asked for explicitly, since an unchanged geometry causes no repaint although the particles
  // have moved.
  caja_->update();

  const QString optim = QString::fromStdString(c.lblOptim.Caption);
  // The text goes in before the geometry is set, because sizeHint() depends on it.
  if (lblOptim_->text() != optim) lblOptim_->setText(optim);
  lblOptim_->setGeometry(
      QRect(QPoint(px(c.lblOptim.Left), px(c.lblOptim.Top)), lblOptim_->sizeHint()));
  const QString marks = Marks(c.lblPunts.Caption);
  if (lblPunts_->text() != marks) lblPunts_->setText(marks);
  lblPunts_->setGeometry(
      QRect(QPoint(px(c.lblPunts.Left), px(c.lblPunts.Top)), lblPunts_->sizeHint()));

  // A line below the marks, where the box's invisible particles fly.
  lblHint_->setGeometry(
      QRect(QPoint(px(c.lblOptim.Left), px(c.lblOptim.Top + 600)), lblHint_->sizeHint()));

  // Set before start(), which is called without an interval and uses this one.
  timer_.setInterval(c.tmrRelloOptim.Interval);
  // Starting a running timer would begin its wait afresh, hence the check.
  if (c.tmrRelloOptim.Enabled && !timer_.isActive()) timer_.start();
  if (!c.tmrRelloOptim.Enabled && timer_.isActive()) timer_.stop();
  // Only hiding is passed on; the first showing is left to whoever created the window.
  if (!c.Visible && isVisible()) hide();
}

} // namespace launcher

#include "optim_boles.moc"
