#include "simulation/window/report_actions.h"

#include "simulation/engine/documents.h"
#include "simulation/engine/texts.h"

#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace trevalo {

namespace {
const char* const kExampleReport = "InformExemTrevalo.doc";
const char* const kBlankForm = "InformFitxa.doc";
const char* const kTitle = texts::kReportFormTitle;

// Calls given up on whose worker is still inside the word processor.
std::atomic<int> abandonedRunning{0};

// Swallows the user's input to every window while installed.
class InputDropper final : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
        return true;
      default:
        return false;
    }
  }
};
} // namespace

WaitFeedback::WaitFeedback() : dropper_(std::make_unique<InputDropper>()) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(dropper_.get());
}

WaitFeedback::~WaitFeedback() {
  qApp->removeEventFilter(dropper_.get());
  QGuiApplication::restoreOverrideCursor();
}

// What one report action shares with its worker thread. The worker owns a reference, so an
// abandoned call that answers late finds everything it touches still alive.
struct ReportActions::Call {
  WordAppFactory factory;
  std::atomic<bool> givenUp{false};
  std::mutex mutex;
  QEventLoop* waiter = nullptr; // the GUI thread's loop while it waits, guarded by mutex
  bool done = false;
  bool ok = false;
  bool abandoned = false; // the GUI thread stopped waiting: no further step may run
  bool created = false;
  std::string failure; // the reason, when a step threw
  std::string step;    // the step under way, for the reason of a timeout
  std::shared_ptr<WordApp> app;
  std::shared_ptr<WordSelection> selection;

  // Names the step about to run; throws once the call was given up.
  void Begin(const char* what, const std::string& detail = {}) {
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandonat");
    step = detail.empty() ? what : std::string(what) + " " + detail;
  }
  void Create() {
    Begin("iniciar el LibreOffice");
    auto created_app = factory(givenUp);
    if (!created_app) throw std::runtime_error("cap processador de textos");
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandonat");
    app = created_app;
    created = true;
  }
  std::shared_ptr<WordApp> App() {
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandonat");
    return app;
  }
  void SetSelection(std::shared_ptr<WordSelection> s) {
    if (!s) throw std::runtime_error("cap selecció");
    std::lock_guard lock(mutex);
    selection = std::move(s);
  }
  std::shared_ptr<WordSelection> Selection() {
    std::lock_guard lock(mutex);
    if (abandoned) throw std::runtime_error("abandonat");
    return selection;
  }
};

std::chrono::milliseconds WordProcessorTimeout() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("TREVALO_WORD_TIMEOUT_S", &ok);
  return ok && seconds > 0 ? std::chrono::milliseconds(seconds * 1000LL) : kWordProcessorTimeout;
}

ReportActions::ReportActions(Hooks hooks)
    : ReportActions(std::move(hooks), CreateLibreOfficeWordApp, WordProcessorTimeout()) {}

namespace {
const char* const kNoAnswer = "el LibreOffice no ha respost en %lld s mentre feia «%s»";
const char* const kClosedDuringCall = "el Trevalo s'ha tancat mentre el LibreOffice feia «%s»";
const char* const kDialogHint = "; potser hi ha un diàleg del LibreOffice que espera resposta";
} // namespace

ReportActions::ReportActions(Hooks hooks, WordAppFactory factory, std::chrono::milliseconds timeout)
    : hooks_(std::move(hooks)), factory_(std::move(factory)), timeout_(timeout) {}

ReportActions::~ReportActions() {
  // The program is ending. A worker still blocked in the word processor's library would crash
  // once that library's static objects are destroyed, so nothing more may run after us.
  if (abandonedRunning > 0) std::_Exit(EXIT_SUCCESS);
  wordSelection_.reset();
  wordApp_.reset();
  ReleaseLibreOfficeWordApp();
}

bool ReportActions::RunSteps(const std::function<void(Call&)>& steps) {
  auto call = std::make_shared<Call>();
  call->factory = factory_;

  busy_ = true;
  failure_.clear();
  closing_ = false;
  if (hooks_.waiting) hooks_.waiting(true);
  std::optional<WaitFeedback> feedback(std::in_place);

  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  bool timedOut = false;
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  call->waiter = &loop;

  std::thread worker([call, steps] {
    bool ok = false;
    std::string failure;
    try {
      steps(*call);
      ok = true;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "error desconegut";
    }
    std::lock_guard lock(call->mutex);
    call->done = true;
    call->ok = ok;
    call->failure = failure;
    if (call->abandoned) --abandonedRunning;
    if (call->waiter) QMetaObject::invokeMethod(call->waiter, "quit", Qt::QueuedConnection);
  });

  deadline.start(timeout_);
  // Timers, paints and clipboard requests are served here; the dropper eats the input.
  loop.exec();

  bool ok;
  {
    std::lock_guard lock(call->mutex);
    call->waiter = nullptr;
    call->abandoned = !call->done;
    if (call->abandoned) {
      ++abandonedRunning;
      call->givenUp = true;
      // Otherwise the program is closing: the loop was ended from outside.
      closing_ = !timedOut;
      char text[512];
      if (closing_) {
        std::snprintf(text, sizeof text, kClosedDuringCall, call->step.c_str());
      } else {
        std::snprintf(text, sizeof text, kNoAnswer,
                      static_cast<long long>(
                          std::chrono::duration_cast<std::chrono::seconds>(timeout_).count()),
                      call->step.c_str());
      }
      failure_ = text;
      // Past the start, the office answers the bridge: what keeps it is a question.
      if (call->created && !closing_) failure_ += kDialogHint;
    } else if (!call->ok) {
      failure_ = call->failure;
    }
    ok = call->done && call->ok;
    // What the steps did before a failure stays, as it would with a synchronous call.
    if (call->created) wordApp_ = call->app;
    if (call->selection) wordSelection_ = call->selection;
  }
  // A finished worker is joined, so its last references go here and now; an abandoned one
  // finishes on its own.
  if (call->abandoned)
    worker.detach();
  else
    worker.join();

  feedback.reset();
  if (hooks_.waiting) hooks_.waiting(false);
  busy_ = false;
  return ok;
}

void ReportActions::Fail() {
  std::fprintf(stderr, "Trevalo: informe: %s\n", failure_.c_str());
  std::fflush(stderr);
  // Closed by the user: no message for a window that is going.
  if (hooks_.showFailure && !closing_) hooks_.showFailure();
}

void ReportActions::ArxiuInformExem_Click(const std::string& appFolder) {
  if (busy_) return;
  const std::string path = appFolder + DataFilePath(kExampleReport);
  const bool ok = RunSteps([path](Call& call) {
    call.Create();
    call.Begin("obrir", path);
    call.App()->OpenDocument(path);
    call.Begin("mostrar el document");
    call.App()->SetVisible(true);
  });
  if (!ok) Fail();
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
    call.Begin("obrir", path);
    call.App()->OpenDocument(path);
    call.Begin("mostrar el document");
    call.App()->SetVisible(true);
    call.SetSelection(call.App()->Selection());
    call.Begin("anar a la primera línia");
    call.Selection()->GoToFirstLine();
    call.Begin("enganxar el títol");
    call.Selection()->Paste();
  });
  if (ok) {
    wordApp_.reset();
  } else {
    Fail();
  }
}

} // namespace trevalo
