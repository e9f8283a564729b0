#include "simulation/window/help_view.h"

#include "common/qt_look.h"
#include "common/screen_probe.h"
#include "simulation/engine/texts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace trevalo {

using quirell::ToQColor;

namespace {
constexpr double kLegiblePoints = 7;
} // namespace

FrmAjuda::FrmAjuda(float screenScale, double twipsPerPixel, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      twipsPerPixel_(twipsPerPixel) {
  setObjectName(QStringLiteral("frmAjuda"));
  // Loading comes first: the caption, the text box's settings and Place() below read what it fills
  // in.
  model_.Load(screenScale);
  setWindowTitle(QString::fromStdString(model_.Caption));

  txtAjuda_ = new QPlainTextEdit(this);
  txtAjuda_->setObjectName(QStringLiteral("txtAjuda"));
  quirell::Describe(txtAjuda_, accessible::kHelpTextName, accessible::kHelpTextDescription);
  const TextBox& box = model_.txtAjuda;
  // The document breaks lines at LF; the model keeps the text's CR LF.
  txtAjuda_->setPlainText(
      QString::fromStdString(box.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Read, not edited; the keyboard still moves through it and selects, for a screen reader.
  txtAjuda_->setReadOnly(true);
  txtAjuda_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  txtAjuda_->setLineWrapMode(box.MultiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  txtAjuda_->setVerticalScrollBarPolicy(box.VerticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
  txtAjuda_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = txtAjuda_->palette();
  palette.setColor(QPalette::Base, ToQColor(box.BackColour));
  txtAjuda_->setPalette(palette);
  txtAjuda_->setVisible(box.Visible);
  Place();
}

// Takes the smallest of three factors: the main window's, and those at which the model's right and
// bottom edges just reach the limits of the available area. At 15 twips per pixel k starts as
// 1/15, about 0.067; a right edge at 15000 twips on a 900 pixel wide area gives 0.06, which wins.
double FrmAjuda::PixelsPerTwip() const {
  double k = 1.0 / twipsPerPixel_;
  if (const QScreen* display = screen()) {
    const QRect area = display->availableGeometry();
    k = std::min({k, area.width() / double(model_.Left + model_.Width),
                  area.height() / double(model_.Top + model_.Height)});
  }
  return k;
}

void FrmAjuda::Place() {
  const double k = PixelsPerTwip();
  auto px = [k](float twips) { return int(std::lround(twips * k)); };
  const QSize client(px(model_.Width) - frame_.left() - frame_.right(),
                     px(model_.Height) - frame_.top() - frame_.bottom());
  setFixedSize(client);
  const QPoint origin = screen() ? screen()->availableGeometry().topLeft() : QPoint();
  move(origin + QPoint(px(model_.Left), px(model_.Top))); // a window's position is its frame's
  const TextBox& box = model_.txtAjuda;
  txtAjuda_->setGeometry(px(box.Left), px(box.Top), px(box.Width), px(box.Height));
  // Points are 20 twips: the font grows with the window. A window shrunk to a very small
  // screen keeps a legible text, wrapped and scrolled within its box.
  const double dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
  const double points = box.FontSize * k * quirell::kTwipsPerInch / dpi;
  txtAjuda_->setFont(quirell::UiFont(quirell::Face::MSSansSerif, std::max(points, kLegiblePoints)));
}

void FrmAjuda::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool FrmAjuda::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The frame is known only after the window manager has framed the mapped window; the
  // window is then placed again once.
  if (frame_.isNull() && windowHandle() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
       event->type() == QEvent::Expose)) {
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull()) {
      // Stored before Place(), whose resize and move can send further events through here; a
      // non-null frame_ makes them skip this block.
      frame_ = frame;
      Place();
    }
  }
  return handled;
}

} // namespace trevalo
