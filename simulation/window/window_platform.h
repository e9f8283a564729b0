#pragma once
// What Trevalo's main window asks of the platform beyond its widgets: message boxes, the
// end of the program, the desktop's document opener and the word processor. Tests replace
// each part and record what was asked.
#include "simulation/window/document_opener.h"
#include "simulation/window/word_processor.h"

#include <QString>

#include <functional>

namespace quirell {
class SingleInstance;
}

namespace trevalo {

using quirell::SingleInstance;

struct WindowPlatform {
  // A modal message box with this caption and text and one OK button.
  std::function<void(const QString& caption, const QString& text)> ShowMessage;
  // Ends the process at once: no window closes, nothing is saved.
  std::function<void()> EndProgram;
  OpenerSeams opener;
  WordAppFactory wordApp;

  // guard: the single-instance guard, whose name is given up before the end.
  static WindowPlatform Default(SingleInstance* guard = nullptr);
};

} // namespace trevalo
