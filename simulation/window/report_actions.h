#pragma once
// The two report actions of "Elaboració d'informe (Word)": the example report, and the blank
// form with the title pasted at its first line.
//
// The word processor is driven from a worker thread while the GUI thread waits in a local
// event loop: on X11 the clipboard is served by the program that set it, so Trevalo must keep
// answering clipboard requests while the word processor pastes. Clicks and keys made during
// the wait are dropped: applied afterwards, they would move the bar the pupil no longer
// looks at.
#include "simulation/window/word_processor.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace trevalo {

// How long a report action waits for the word processor: a cold start on a slow computer
// takes tens of seconds.
inline constexpr std::chrono::milliseconds kWordProcessorTimeout{90'000};

// The wait: the default, or TREVALO_WORD_TIMEOUT_S seconds, for a computer slower than the
// default allows for and for the end-to-end checks of a stuck office.
std::chrono::milliseconds WordProcessorTimeout();

// While alive: the busy cursor, and the user's input to every window dropped. For any call
// the GUI thread waits for in a local event loop.
class WaitFeedback {
public:
  WaitFeedback();
  ~WaitFeedback();
  WaitFeedback(const WaitFeedback&) = delete;
  WaitFeedback& operator=(const WaitFeedback&) = delete;

private:
  std::unique_ptr<QObject> dropper_;
};

class ReportActions {
public:
  struct Hooks {
    std::function<void()> showFailure; // shows "El procés requerit ha fallat"
    // true before driving the word processor, false after: the window stands still and says
    // in its title that it waits.
    std::function<void(bool)> waiting;
  };
  explicit ReportActions(Hooks hooks);
  ReportActions(Hooks hooks, WordAppFactory factory,
                std::chrono::milliseconds timeout = WordProcessorTimeout());
  ~ReportActions();
  ReportActions(const ReportActions&) = delete;
  ReportActions& operator=(const ReportActions&) = delete;

  // appFolder: the current directory with one trailing separator.
  void ArxiuInformExem_Click(const std::string& appFolder);
  void ArxiuInformFitxa_Click(const std::string& appFolder);

  // The word processor the last report action started, held until a blank form is
  // filled; empty before any action.
  const std::shared_ptr<WordApp>& wordApp() const { return wordApp_; }
  bool busy() const { return busy_; }
  // Why the last report action failed (also written to standard error); empty after success.
  const std::string& failure() const { return failure_; }

private:
  struct Call;
  // Runs the steps on a worker thread and waits for them; false, with failure_ set, on
  // failure or timeout.
  bool RunSteps(const std::function<void(Call&)>& steps);
  void Fail();

  Hooks hooks_;
  WordAppFactory factory_;
  std::chrono::milliseconds timeout_;
  std::shared_ptr<WordApp> wordApp_;
  std::shared_ptr<WordSelection> wordSelection_;
  bool busy_ = false;
  bool closing_ = false; // a wait was ended by the program's closing
  std::string failure_;
};

} // namespace trevalo
