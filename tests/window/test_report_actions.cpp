// The report actions against a scripted word processor: the order of the steps, what each
// keeps or releases, the failure message, and the bounded wait.
#include "simulation/window/report_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace trevalo;

namespace {

// Keeps its trailing slash because the expected paths below are made by plain concatenation.
const std::string kFolder = "/aula/simulacions/";

// What the fakes did, from whichever thread did it, and how they should misbehave.
struct Script {
  // Guards the log and the flags, since the steps run on a worker thread while the pause hook and
  // the checks run on the GUI thread.
  std::mutex mutex;
  std::condition_variable released;
  std::vector<std::string> log;
  std::string failAt;  // the step that throws
  std::string blockAt; // the step that does not answer until Release()
  bool isReleased = false;
  int finished = 0; // steps that returned (or threw)

  // The name is logged before the step blocks or throws, so a failing step still shows in the log.
  // With failAt "visible", the log holds "visible" and nothing from the steps after it.
  void Step(const std::string& name) {
    std::unique_lock lock(mutex);
    log.push_back(name);
    // Waiting gives up the mutex, so the GUI thread can still call Log() or Release() meanwhile.
    // The flag is tested as well as the signal, so a Release() that comes before the wait is not
    // lost.
    if (name == blockAt) released.wait(lock, [&] { return isReleased; });
    // Counted before the throw, so a failed step also counts as finished; a blocked one counts
    // only after Release().
    ++finished;
    if (name == failAt) throw std::runtime_error(name + " failed");
  }
  // The flag is not reset: after one call, later steps named blockAt pass straight through, and a
  // second call changes nothing.
  void Release() {
    std::lock_guard lock(mutex);
    isReleased = true;
    released.notify_all();
  }
  // Returns a copy made under the lock, so a check can compare it while a worker may still be
  // adding steps.
  std::vector<std::string> Log() {
    std::lock_guard lock(mutex);
    return log;
  }
};

class FakeSelection final : public WordSelection {
public:
  explicit FakeSelection(Script& script) : script_(script) {}
  void GoToFirstLine() override { script_.Step("goto first line"); }
  void Paste() override {
    // The real paste asks the clipboard's owner, which answers from the GUI thread: this
    // only returns if that thread keeps serving events during the call.
    QString text;
    // Capturing the local text by reference works because the call blocks until the lambda has
    // run. Called from the GUI thread itself, it would deadlock.
    QMetaObject::invokeMethod(
        qApp, [&] { text = QGuiApplication::clipboard()->text(); }, Qt::BlockingQueuedConnection);
    // The clipboard's text becomes part of the step's name, so "paste Trevalo" in the log proves
    // that the text was on the clipboard before the paste.
    script_.Step("paste " + text.toStdString());
  }

private:
  Script& script_;
};

class FakeApp final : public WordApp {
public:
  explicit FakeApp(Script& script) : script_(script) {}
  void OpenDocument(const std::string& fullPath) override { script_.Step("open " + fullPath); }
  void SetVisible(bool visible) override { script_.Step(visible ? "visible" : "hidden"); }
  // The selection shares the same script, so its steps land in the one log, in order with those of
  // the application.
  std::shared_ptr<WordSelection> Selection() override {
    script_.Step("selection");
    return std::make_shared<FakeSelection>(script_);
  }

private:
  Script& script_;
};

// Wires ReportActions to the script. The hooks capture this, so a Harness must stay where it was
// built; actions is declared last, so it is built after the members its hooks use and destroyed
// before them.
struct Harness {
  Script script;
  int failures = 0;
  // Weak references, so that the harness does not keep a word processor alive and a test can see
  // when the last real owner lets go.
  std::vector<std::weak_ptr<WordApp>> created;
  ReportActions actions{{[this] { ++failures; },
                         [this](bool paused) {
                           // Written straight to the log instead of through Step(), so pausing and
                           // resuming can neither fail nor block and do not count in finished.
                           std::lock_guard lock(script.mutex);
                           script.log.push_back(paused ? "pause" : "resume");
                         }},
                        [this](const std::atomic<bool>&) -> std::shared_ptr<WordApp> {
                          // Comes before the fake is made: when "create" fails, nothing is added
                          // to created and there is no word processor to keep.
                          script.Step("create");
                          auto app = std::make_shared<FakeApp>(script);
                          created.push_back(app);
                          return app;
                        },
                        std::chrono::milliseconds(10'000)};
};

const std::string kFormPath = kFolder + "Arxius_quirell/InformFitxa.doc";
const std::string kExamplePath = kFolder + "Arxius_quirell/InformExemTrevalo.doc";
// The order is part of the expectation: the document is opened before the window is shown, and the
// cursor goes to the first line before the paste.
const std::vector<std::string> kFormSteps = {"pause",         "create",    "open " + kFormPath,
                                             "visible",       "selection", "goto first line",
                                             "paste Trevalo", "resume"};
// The example is only opened and shown; it never asks for a selection or pastes.
const std::vector<std::string> kExampleSteps = {"pause", "create", "open " + kExamplePath,
                                                "visible", "resume"};

} // namespace

class TestReportActions : public QObject {
  Q_OBJECT
private slots:
  // Runs before each test and each data row. The known text lets a test tell an action that filled
  // the clipboard from one that left it alone.
  void init() { QGuiApplication::clipboard()->setText(QStringLiteral("res d'abans")); }

  void blankFormRunsItsStepsInOrderAndReleasesTheWordProcessor() {
    Harness h;
    h.actions.ArxiuInformFitxa_Click(kFolder);
    QCOMPARE(h.script.Log(), kFormSteps);
    QCOMPARE(h.failures, 0);
    // After a success the form's word processor is let go, unlike the example's, which stays
    // referenced.
    QVERIFY(!h.actions.wordApp());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Trevalo"));
  }

  void exampleKeepsItsWordProcessorAndASecondOneReplacesIt() {
    Harness h;
    h.actions.ArxiuInformExem_Click(kFolder);
    QCOMPARE(h.script.Log(), kExampleSteps);
    QCOMPARE(h.failures, 0);
    QVERIFY(h.actions.wordApp());
    QCOMPARE(h.actions.wordApp(), h.created.at(0).lock());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("res d'abans"));

    h.actions.ArxiuInformExem_Click(kFolder);
    std::vector<std::string> twice = kExampleSteps;
    twice.insert(twice.end(), kExampleSteps.begin(), kExampleSteps.end());
    QCOMPARE(h.script.Log(), twice);
    QCOMPARE(h.actions.wordApp(), h.created.at(1).lock());
    // Our reference to the first is gone (the worker lets go of its own copy as it ends).
    QTRY_VERIFY(h.created.at(0).expired());
  }

  void aFailingStepShowsTheMessageOnceAndStops_data() {
    QTest::addColumn<bool>("form");
    QTest::addColumn<QString>("failAt");
    for (const char* step : {"create", "open", "visible", "selection", "goto first line", "paste"})
      QTest::newRow(qPrintable(QStringLiteral("form: %1").arg(step))) << true << step;
    for (const char* step : {"create", "open", "visible"})
      QTest::newRow(qPrintable(QStringLiteral("example: %1").arg(step))) << false << step;
  }
  void aFailingStepShowsTheMessageOnceAndStops() {
    QFETCH(bool, form);
    QFETCH(QString, failAt);
    const std::vector<std::string>& steps = form ? kFormSteps : kExampleSteps;
    // Matches by prefix because the rows give short names: "open" finds "open
    // /aula/simulacions/Arxius_quirell/InformFitxa.doc" and "paste" finds "paste Trevalo". failAt
    // then takes the full name, since Step() compares whole strings.
    auto failing = std::find_if(steps.begin(), steps.end(), [&](const std::string& s) {
      return s.rfind(failAt.toStdString(), 0) == 0;
    });
    QVERIFY(failing != steps.end());

    Harness h;
    h.script.failAt = *failing;
    form ? h.actions.ArxiuInformFitxa_Click(kFolder) : h.actions.ArxiuInformExem_Click(kFolder);

    // Everything up to and including the failing step, then "resume", which must come even after a
    // failure. A form failing at "open" gives pause, create, open, resume.
    std::vector<std::string> expected(steps.begin(), failing + 1);
    expected.push_back("resume");
    QCOMPARE(h.script.Log(), expected);
    QCOMPARE(h.failures, 1);
    // The form's text is expected even when "create" fails, so it must reach the clipboard before
    // the word processor is started.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             form ? QStringLiteral("Trevalo") : QStringLiteral("res d'abans"));
    // A word processor already created stays referenced.
    QCOMPARE(bool(h.actions.wordApp()), failAt != "create");
    // The text of the exception thrown on the worker must arrive here unchanged.
    QCOMPARE(h.actions.failure(), *failing + " failed");
    QVERIFY(!h.actions.busy());
  }

  void withoutTheWordProcessorBothActionsFail() {
    // The real plugin is not next to this test program, as on a computer without LibreOffice.
    int failures = 0;
    std::vector<bool> pauses;
    ReportActions actions({[&] { ++failures; }, [&](bool paused) { pauses.push_back(paused); }});
    actions.ArxiuInformExem_Click(kFolder);
    QCOMPARE(failures, 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("res d'abans"));
    actions.ArxiuInformFitxa_Click(kFolder);
    QCOMPARE(failures, 2);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Trevalo"));
    // Each failed action still pairs its pause with a resume, so nothing stays paused.
    QCOMPARE(pauses, (std::vector<bool>{true, false, true, false}));
    QVERIFY(!actions.wordApp());
  }

  void whileACallWaitsTheCursorIsBusyAndInputIsDropped() {
    QPushButton button;
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    std::vector<std::string> waiting;
    bool busyCursor = false;
    ReportActions actions(
        {[] {}, [&](bool on) { waiting.push_back(on ? "waiting" : "done"); }},
        [&](const std::atomic<bool>&) -> std::shared_ptr<WordApp> {
          // The pupil clicks and types while the word processor starts.
          QMetaObject::invokeMethod(
              qApp,
              [&] {
                // Read on the GUI thread in the middle of the wait, the only time the cursor
                // should be changed.
                busyCursor = QGuiApplication::overrideCursor() &&
                             QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
                // Either event alone would normally click the button, so a count of 0 later shows
                // that both mouse and keyboard input were dropped.
                QTest::mouseClick(&button, Qt::LeftButton);
                QTest::keyClick(&button, Qt::Key_Space);
              },
              Qt::BlockingQueuedConnection);
          Script unused;
          return std::make_shared<FakeApp>(unused);
        },
        std::chrono::milliseconds(10'000));
    actions.ArxiuInformExem_Click(kFolder);
    QVERIFY(busyCursor);
    QCOMPARE(waiting, (std::vector<std::string>{"waiting", "done"}));
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::qWait(50); // nothing held back comes afterwards either
    QCOMPARE(clicks, 0);
    // Input works again once the call is over, so the earlier 0 came from the wait and not from a
    // button that cannot be clicked.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
  }

  void aStartGivenUpOnIsToldSoAndTheReasonIsKept() {
    // Atomic because the worker writes them while the GUI thread polls.
    std::atomic<bool> sawGivenUp{false};
    std::atomic<bool> ended{false};
    int failures = 0;
    ReportActions actions(
        {[&] { ++failures; }, [](bool) {}},
        [&](const std::atomic<bool>& givenUp) -> std::shared_ptr<WordApp> {
          QElapsedTimer waited;
          waited.start();
          // Ends on the flag or after 10 seconds, so the worker cannot hang if it is never told.
          // The next line records which of the two ended it.
          while (!givenUp && waited.elapsed() < 10'000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          sawGivenUp = bool(givenUp);
          ended = true;
          throw std::runtime_error("abandonat");
        },
        std::chrono::milliseconds(200));
    actions.ArxiuInformFitxa_Click(kFolder);
    QCOMPARE(failures, 1);
    // The message must hold both the reason, no answer within 200 ms, and the step that was
    // waiting.
    QVERIFY2(actions.failure().find("no ha respost") != std::string::npos,
             actions.failure().c_str());
    QVERIFY(actions.failure().find("iniciar el LibreOffice") != std::string::npos);
    // The start stops soon, rather than running on beside the next call.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
    QVERIFY(sawGivenUp);
  }

  void aWordProcessorThatNeverAnswersEndsInTheMessage() {
    Script script;
    script.blockAt = "create";
    // Whatever happens, the blocked worker gets its answer before the script goes away.
    auto release = qScopeGuard([&] {
      script.Release();
      QTRY_COMPARE_WITH_TIMEOUT(script.finished, 1, 5000);
    });
    int failures = 0;
    // Watches the word processor made after the wait was given up, without keeping it alive.
    std::weak_ptr<WordApp> late;
    std::vector<bool> pauses;
    {
      ReportActions actions(
          {[&] { ++failures; }, [&](bool paused) { pauses.push_back(paused); }},
          [&](const std::atomic<bool>&) -> std::shared_ptr<WordApp> {
            script.Step("create");
            auto app = std::make_shared<FakeApp>(script);
            late = app;
            return app;
          },
          std::chrono::milliseconds(200));
      QElapsedTimer elapsed;
      elapsed.start();
      actions.ArxiuInformFitxa_Click(kFolder);
      // Shows that the action waited its whole limit before giving up.
      QVERIFY(elapsed.elapsed() >= 200);
      QCOMPARE(failures, 1);
      QCOMPARE(pauses, (std::vector<bool>{true, false}));
      QVERIFY(!actions.busy());
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Trevalo"));

      // The abandoned call answers late: it must neither show anything nor crash.
      script.Release();
      QTRY_COMPARE(script.finished, 1);
      // Serves events for a moment, so that a late result queued for this thread would show in the
      // checks below.
      QTest::qWait(50);
      QCOMPARE(failures, 1);
      QVERIFY(!actions.wordApp());
      // The late answer must not carry the sequence on: no "open" follows "create".
      QCOMPARE(script.Log(), (std::vector<std::string>{"create"}));
    }
    // Polled rather than checked once, because the worker drops its own reference in its own time.
    QTRY_VERIFY(late.expired());
  }

  // Last: the program's closing ends every loop of this thread.
  void closingDuringAWaitLogsThatAndShowsNothing() {
    int failures = 0;
    std::atomic<bool> ended{false};
    ReportActions actions(
        {[&] { ++failures; }, [](bool) {}},
        [&](const std::atomic<bool>& givenUp) -> std::shared_ptr<WordApp> {
          // The pupil closes Trevalo two seconds into a start.
          QMetaObject::invokeMethod(
              qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
          // The 10-second bound matches the limit of the action, so leaving sooner depends on the
          // closing raising givenUp.
          QElapsedTimer waited;
          waited.start();
          while (!givenUp && waited.elapsed() < 10'000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          ended = true;
          throw std::runtime_error("abandonat");
        },
        std::chrono::milliseconds(10'000));
    actions.ArxiuInformExem_Click(kFolder);
    // Closing is not reported to the user as a failure, yet the reason is still kept in failure(),
    // with the step it interrupted and without the words for a timeout.
    QCOMPARE(failures, 0);
    QVERIFY2(actions.failure().find("s'ha tancat") != std::string::npos, actions.failure().c_str());
    QVERIFY(actions.failure().find("no ha respost") == std::string::npos);
    QVERIFY(actions.failure().find("iniciar el LibreOffice") != std::string::npos);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
  }
};

// Qt Test runs the slots in the order they are declared, which keeps the closing test last.
QTEST_MAIN(TestReportActions)
#include "test_report_actions.moc"
