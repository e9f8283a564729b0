#include "simulation/window/report_actions.h"

#include "simulation/engine/documents.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace trevalo {

namespace {
const char* const kExampleReport = "InformExemTrevalo.doc";
const char* const kBlankForm = "InformFitxa.doc";
const char* const kTitle = "Trevalo";

// Calls given up on whose worker is still inside the word processor.
std::atomic<int> abandonedRunning{0};
} // namespace

// What one report action shares with its worker thread. The worker owns a reference, so an
// abandoned call that answers late finds everything it touches still alive.
struct ReportActions::Call {
  WordAppFactory factory;
  std::mutex mutex;
  QEventLoop* waiter = nullptr; // the GUI thread's loop while it waits, guarded by mutex
  bool done = false;
  bool ok = false;
  bool abandoned = false; // the GUI thread stopped waiting: no further step may run
  bool created = false;
  std::shared_ptr<WordApp> app;
  std::shared_ptr<WordSelection> selection;

  void Create() {
    auto created_app = factory();
    if (!created_app) throw std::runtime_error("no word processor");
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandoned");
    app = created_app;
    created = true;
  }
  std::shared_ptr<WordApp> App() {
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandoned");
    return app;
  }
  void SetSelection(std::shared_ptr<WordSelection> s) {
    if (!s) throw std::runtime_error("no selection");
    std::lock_guard lock(mutex);
    selection = std::move(s);
  }
  std::shared_ptr<WordSelection> Selection() {
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandoned");
    return selection;
  }
};

ReportActions::ReportActions(Hooks hooks)
    : ReportActions(std::move(hooks), CreateLibreOfficeWordApp) {}

ReportActions::ReportActions(Hooks hooks, WordAppFactory factory, std::chrono::milliseconds timeout)
    : hooks_(std::move(hooks)), factory_(std::move(factory)), timeout_(timeout) {}

ReportActions::~ReportActions() {
  // The program is ending. A worker still blocked in the word processor's library would crash
  // once that library's static objects are destroyed, so nothing more may run after us.
  if (abandonedRunning > 0) std::_Exit(EXIT_SUCCESS);
}

bool ReportActions::RunSteps(const std::function<void(Call&)>& steps) {
  auto call = std::make_shared<Call>();
  call->factory = factory_;

  busy_ = true;
  if (hooks_.pauseAnimation) hooks_.pauseAnimation(true);

  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  call->waiter = &loop;

  std::thread([call, steps] {
    bool ok = false;
    try {
      steps(*call);
      ok = true;
    } catch (...) {
    }
    std::lock_guard lock(call->mutex);
    call->done = true;
    call->ok = ok;
    if (call->abandoned) --abandonedRunning;
    if (call->waiter) QMetaObject::invokeMethod(call->waiter, "quit", Qt::QueuedConnection);
  }).detach();

  deadline.start(timeout_);
  // Timers and clipboard requests are served here; clicks and keys wait for the call's end.
  loop.exec(QEventLoop::ExcludeUserInputEvents);

  bool ok;
  {
    std::lock_guard lock(call->mutex);
    call->waiter = nullptr;
    call->abandoned = !call->done;
    if (call->abandoned) ++abandonedRunning;
    ok = call->done && call->ok;
    // What the steps did before a failure stays, as it would with a synchronous call.
    if (call->created) wordApp_ = call->app;
    if (call->selection) wordSelection_ = call->selection;
  }

  if (hooks_.pauseAnimation) hooks_.pauseAnimation(false);
  busy_ = false;
  return ok;
}

void ReportActions::ArxiuInformExem_Click(const std::string& appFolder) {
  if (busy_) return;
  const std::string path = appFolder + DataFilePath(kExampleReport);
  const bool ok = RunSteps([path](Call& call) {
    call.Create();
    call.App()->OpenDocument(path);
    call.App()->SetVisible(true);
  });
  if (!ok && hooks_.showFailure) hooks_.showFailure();
}

void ReportActions::ArxiuInformFitxa_Click(const std::string& appFolder) {
  if (busy_) return;
  // First, so that a failure of the word processor leaves the title on the clipboard.
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromLatin1(kTitle));

  const std::string path = appFolder + DataFilePath(kBlankForm);
  const bool ok = RunSteps([path](Call& call) {
    call.Create();
    call.App()->OpenDocument(path);
    call.App()->SetVisible(true);
    call.SetSelection(call.App()->Selection());
    call.Selection()->GoToFirstLine();
    call.Selection()->Paste();
  });
  if (ok) {
    wordApp_.reset();
  } else if (hooks_.showFailure) {
    hooks_.showFailure();
  }
}

} // namespace trevalo
