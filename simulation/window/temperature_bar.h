#pragma once
// The temperature scroll bar as a screen reader meets it: a spin box whose value grows as
// the substance heats (the bar's own value runs the other way) and reads as the model's
// words for it. A spin box, because Orca speaks a spin box's text on every change; the
// reasons are in docs/design.md.
#include "common/accessibility.h"

#include <QScrollBar>

#include <functional>

namespace trevalo {

class TemperatureBar final : public QScrollBar, public quirell::AccessibleAs {
  Q_OBJECT
public:
  // words: the model's words for the value shown now.
  TemperatureBar(std::function<QString()> words, QWidget* parent);

  QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
  bool hasValue() const override { return true; }
  // 1 at the coldest, up to 300 at the hottest.
  double value() const override { return maximum() + minimum() - QScrollBar::value(); }
  double minimum() const override { return QScrollBar::minimum(); }
  double maximum() const override { return QScrollBar::maximum(); }
  // As the keys would move it: refused while the bar is disabled.
  void setValue(double heat) override;
  QString words() const override { return words_(); }

protected:
  // The style draws no focus on a scroll bar: a frame shows which control has the keys.
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  std::function<QString()> words_;
};

} // namespace trevalo
