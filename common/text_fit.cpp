/*
 * Walks the visible labels, buttons, menu bars and text boxes below a window and adds a fault for
 * each text that does not fit. Labels and buttons also leave a rectangle in a shared list,
 * compared pair by pair at the end; menu bars and text boxes are checked only for their own
 * overflow.
 */
#include "common/text_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

#include <vector>

namespace quirell {
namespace {

// Spaces become underscores so that an excerpt stays one word in the report, where spaces separate
// the parts.
QByteArray Excerpt(const QString& text) {
  return text.simplified().left(24).replace(u' ', u'_').toUtf8();
}

struct Drawn {
  QRect onWindow;
  QString text;
};

} // namespace

QByteArray TextFitReport(const QWidget* window) {
  QByteArray faults;
  std::vector<Drawn> drawn;
  const QRect inside = window->rect();
  const auto place = [&](const QWidget* w, const QRect& text, const QString& words) {
    const QRect onWindow = text.translated(w->mapTo(window, QPoint(0, 0)));
    if (!inside.contains(onWindow)) faults += " cut " + Excerpt(words);
    drawn.push_back({onWindow, words});
  };
  for (const QLabel* label : window->findChildren<const QLabel*>()) {
    // isVisibleTo also holds before the window itself is shown, so a hidden window can be
    // measured.
    if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
    const QRect box = label->contentsRect();
    const int flags =
        int(label->alignment()) | Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text = label->fontMetrics().boundingRect(box, flags, label->text());
    if (text.width() > box.width() || text.height() > box.height())
      faults += " cut " + Excerpt(label->text());
    // Clipped to the box: the excess is already reported and must not count as an overlap too.
    place(label, text.intersected(box), label->text());
  }
  for (const QAbstractButton* button : window->findChildren<const QAbstractButton*>()) {
    if (!button->isVisibleTo(window) || button->text().isEmpty()) continue;
    if (button->sizeHint().width() > button->width()) faults += " cut " + Excerpt(button->text());
    place(button, button->rect(), button->text());
  }
  for (const QMenuBar* bar : window->findChildren<const QMenuBar*>()) {
    if (bar->isVisibleTo(window) && bar->sizeHint().width() > bar->width())
      faults += " cut menu-bar";
  }
  for (const QPlainTextEdit* box : window->findChildren<const QPlainTextEdit*>()) {
    if (box->isVisibleTo(window) && box->horizontalScrollBar()->maximum() > 0)
      faults += " cut " + Excerpt(box->toPlainText());
  }
  // j starts past i, so each pair is compared once.
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      if (drawn[i].onWindow.intersects(drawn[j].onWindow))
        faults += " overlap " + Excerpt(drawn[i].text) + '|' + Excerpt(drawn[j].text);
  return "text-fit:" + (faults.isEmpty() ? QByteArray(" ok") : faults);
}

} // namespace quirell
