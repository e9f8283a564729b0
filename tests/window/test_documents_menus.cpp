// "&Arxiu", "&Finestra" and "A&juda": the entries, the documents handed to the desktop,
// the report actions' wiring, "Sortir" and the help window.
#include "common/single_instance.h"
#include "simulation/engine/texts.h"
#include "simulation/window/document_opener.h"
#include "simulation/window/help_view.h"
#include "simulation/window/main_window.h"
#include "tests/window/window_seam.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

using namespace trevalo;

namespace {

// Its presence in the environment makes main() act as the "Sortir" child instead of running the
// tests; its value is the instance key the child shall use.
constexpr const char* kSortirChildKey = "TREVALO_TEST_SORTIR_KEY";

// The order matters: shellEntriesHandTheAbsolutePathToTheOpener triggers its entries in this order
// and compares the whole list. Other tests pick documents by index, such as 0 for the text and 2
// for a PDF.
const QStringList kDocuments{"Arxius_quirell/Dades.txt",     "Arxius_quirell/T_Trevalo.pps",
                             "Arxius_quirell/T_Trevalo.pdf", "Arxius_quirell/P_Trevalo.pdf",
                             "Arxius_quirell/P_Trevalo.odt", "Arxius_quirell/G_Trevalo.pdf"};

// What the window asked of the platform.
struct Recorder {
  QStringList messages; // "caption|text"
  QStringList opened;   // absolute paths handed to the opener
  int ends = 0;
  int wordProcessorStarts = 0;
  // The answer to each lookup of an associated application; an empty string means that there is
  // none.
  QString application = "recorder.desktop";
  // The result of startOpener. With false the path is still recorded, so a failed start counts as
  // one call.
  bool openerStarts = true;
  std::chrono::milliseconds wordProcessorDelay{0};

  // The callbacks hold the address of this Recorder, so it must outlive the window; the tests
  // declare it first. They read the settings when called, so a test may change these after the
  // window is made.
  WindowPlatform Platform() {
    WindowPlatform p;
    p.ShowMessage = [this](const QString& caption, const QString& text) {
      messages << caption + "|" + text;
    };
    p.EndProgram = [this] { ++ends; };
    p.opener.associatedApplication = [this](const QString&) { return application; };
    p.opener.startOpener = [this](const QString& path) {
      opened << path;
      return openerStarts;
    };
    // Blocks for the set delay and then throws, so no word processor is ever started and each
    // report entry ends in the failure message. The start is counted before the throw.
    p.wordApp = [this](const std::atomic<bool>&) -> std::shared_ptr<WordApp> {
      ++wordProcessorStarts;
      std::this_thread::sleep_for(wordProcessorDelay);
      throw std::runtime_error("no word processor here");
    };
    return p;
  }
};

// In the "caption|text" form in which Recorder keeps its messages.
const QString kFailure = QString("Trevalo|") + QString::fromUtf8(texts::kProcessFailed);

// Everything a tick or a handler of the simulation could change.
QByteArray Snapshot(const Simulation& s) {
  QByteArray bytes;
  // Appends the bytes of the value as they lie in memory. That suits numbers and flags; a
  // std::string would be compared by its pointer and not by its text, so captions go through the
  // next helper.
  auto raw = [&bytes](const auto& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  // The zero byte closes each text, so that "ab" followed by "c" does not give the same bytes as
  // "a" followed by "bc".
  auto text = [&bytes](const std::string& t) {
    bytes.append(t.data(), qsizetype(t.size())) += '\0';
  };
  // The list needs one common type. raw() takes only the object itself, so the elements must lie
  // inside it; those of a std::vector would be left out.
  for (const auto* a :
       {&s.particles().PosX, &s.particles().PosY, &s.particles().PosZ, &s.particles().VelX,
        &s.particles().VelY, &s.particles().VelZ, &s.particles().ScreenX, &s.particles().ScreenY,
        &s.particles().ParticleSize})
    raw(*a);
  // The fields are taken one by one, so padding between them cannot make two equal circles differ.
  for (const Circle& c : s.particles().Cercle) {
    raw(c.Left), raw(c.Top), raw(c.Width), raw(c.Height), raw(c.Visible), raw(c.Tag);
    raw(c.FillColour), raw(c.Z);
  }
  raw(s.StateLetter), raw(s.ParticleCount), raw(s.Diameter), raw(s.InWell), raw(s.MarkingMode);
  raw(s.controls().VScrollTemp.Value), raw(s.controls().VScrollTemp.Enabled);
  raw(s.controls().tmrRellotge.Interval), raw(s.controls().tmrRellotge.Enabled);
  for (const Label* l : {&s.controls().Label1, &s.controls().Label2, &s.controls().lblPropietats,
                         &s.controls().lblSLG}) {
    text(l->Caption);
    raw(l->Visible), raw(l->Top);
  }
  for (const MenuEntry* m :
       {&s.controls().mnuArxiu, &s.controls().mnuAccions, &s.controls().mnuEines,
        &s.controls().mnuFinestra, &s.controls().mnuAjuda, &s.controls().AccionsCongelar,
        &s.controls().AccionsPou, &s.controls().EinesNombreP, &s.controls().EinesDiam}) {
    text(m->Caption);
    raw(m->Enabled), raw(m->Checked);
  }
  return bytes;
}

// Keeps the order of the menu. An entry with a submenu appears by its own caption only, and a
// separator would show up as an empty string.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* a : actions)
    texts << a->text();
  return texts;
}

// A folder to run in, with the data folder's documents when withDocuments is set.
struct RunFolder {
  // The data folder is made in either case, so false gives an empty folder, not a missing one.
  // Each document holds one byte, since nothing here reads its contents.
  explicit RunFolder(bool withDocuments) {
    previous = QDir::currentPath();
    QDir(dir.path()).mkpath("Arxius_quirell");
    if (withDocuments)
      for (const QString& d : kDocuments) {
        QFile f(dir.filePath(d));
        f.open(QIODevice::WriteOnly);
        f.write("x");
      }
    QDir::setCurrent(dir.path());
  }
  // Leaves the folder before the QTemporaryDir member, destroyed after this body, deletes it.
  ~RunFolder() { QDir::setCurrent(previous); }
  QString Absolute(const QString& relative) const {
    return QDir(dir.path()).absoluteFilePath(relative);
  }
  QTemporaryDir dir;
  QString previous;
};

// Ends like "Sortir" in a copy of its own: run as a child of the test.
int RunSortirChild() {
  SingleInstance guard(qEnvironmentVariable(kSortirChildKey));
  // The exit codes tell the parent what went wrong: 2 if another copy holds the key, 3 if
  // triggering "Sortir" came back. Success is 0.
  if (guard.HandOverToRunningCopy()) return 2;
  // The platform is given the guard because a process that ends inside trigger() does not run the
  // destructors of this function; the name has to be given up on the way out.
  MainWindow w(StartUp{1, false, 64}, 15, 1, 1, WindowPlatform::Default(&guard));
  w.show();
  w.action(w.model().controls().ArxiuSortir)->trigger();
  return 3; // not reached: "Sortir" ends the process
}

} // namespace

// Each test builds its own window with a Recorder as platform, so requests to open, show or end
// are recorded instead of carried out. Only the "Sortir" child uses the default platform.
class DocumentsMenusTest : public QObject {
  Q_OBJECT
private slots:
  void entriesHaveTheirCaptionsOrderAndAccessLetters() {
    Recorder r;
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1, r.Platform());
    const Simulation& s = w.model();
    QCOMPARE(Texts(w.menu(s.controls().mnuArxiu)->actions()),
             (QStringList{"Document de text", "Elaboració d'informe (Word)", "Sortir"}));
    QCOMPARE(w.menu(s.controls().mnuArxiu)->actions()[1]->menu(),
             w.menu(s.controls().ArxiuInformE));
    QCOMPARE(Texts(w.menu(s.controls().ArxiuInformE)->actions()),
             (QStringList{"Exemple", "Fitxa per emplenar"}));
    QCOMPARE(Texts(w.menu(s.controls().mnuFinestra)->actions()),
             (QStringList{"Presentació", "Introducció teòrica", "Propostes de treball",
                          "Propostes de treball (editables)", "Guia didàctica"}));
    QAction* ajuda = w.action(s.controls().mnuAjuda);
    QVERIFY(w.menuBar()->actions().contains(ajuda));
    // Without a submenu a click on the bar triggers the action itself.
    QVERIFY(!ajuda->menu()); // acts when clicked
    const QPair<QString, QKeySequence> letters[] = {
        {w.menu(s.controls().mnuArxiu)->title(), QKeySequence(Qt::ALT | Qt::Key_A)},
        {w.menu(s.controls().mnuFinestra)->title(), QKeySequence(Qt::ALT | Qt::Key_F)},
        {ajuda->text(), QKeySequence(Qt::ALT | Qt::Key_J)},
    };
    // The access letter is the one after the ampersand: "A&juda" gives Alt+J, not Alt+A.
    for (const auto& [title, keys] : letters)
      QCOMPARE(QKeySequence::mnemonic(title), keys);
  }

  // Ten entries are triggered between two snapshots: six documents, two reports, "Sortir" and the
  // help. Equal snapshots mean that no handler changed the model and that no tick moved the
  // particles meanwhile.
  void noEntryTouchesTheSimulation() {
    RunFolder folder(true);
    Recorder r;
    MainWindow w(StartUp{1, false, 125}, 15, 1, 1, r.Platform());
    Simulation& s = MainWindowTestSeam::Model(w);
    const QByteArray before = Snapshot(s);
    for (const MenuEntry* e :
         {&s.controls().ArxiuText, &s.controls().ArxiuInformExem, &s.controls().ArxiuInformFitxa,
          &s.controls().ArxiuSortir, &s.controls().FinPre, &s.controls().FinTeo,
          &s.controls().FinProp, &s.controls().FinPropOdt, &s.controls().FinGuia,
          &s.controls().mnuAjuda})
      w.action(*e)->trigger();
    QCOMPARE(r.opened.size(), 6);
    QCOMPARE(r.wordProcessorStarts, 2);
    // The end is only counted, so the entries triggered after "Sortir" still find a working
    // window.
    QCOMPARE(r.ends, 1);
    QVERIFY(w.helpWindow());
    QVERIFY(Snapshot(s) == before);
    QVERIFY(w.animationRunning());
  }

  void shellEntriesHandTheAbsolutePathToTheOpener() {
    RunFolder folder(true);
    Recorder r;
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1, r.Platform());
    const Simulation& s = w.model();
    // The same order as kDocuments, on which the comparison of the two lists rests.
    for (const MenuEntry* e :
         {&s.controls().ArxiuText, &s.controls().FinPre, &s.controls().FinTeo,
          &s.controls().FinProp, &s.controls().FinPropOdt, &s.controls().FinGuia})
      w.action(*e)->trigger();
    QStringList want;
    for (const QString& d : kDocuments)
      want << folder.Absolute(d);
    QCOMPARE(r.opened, want);
    QVERIFY(r.messages.isEmpty());
  }

  // The last column tells how far a failure gets: with no document or no application the opener is
  // not called at all, while one that does not start has been called once.
  void failuresShowTheMessageOnce_data() {
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("application");
    QTest::addColumn<bool>("openerStarts");
    QTest::addColumn<int>("openerCalls");
    QTest::newRow("data folder missing") << false << "recorder.desktop" << true << 0;
    QTest::newRow("no application for the type") << true << "" << true << 0;
    QTest::newRow("opener does not start") << true << "recorder.desktop" << false << 1;
  }
  void failuresShowTheMessageOnce() {
    QFETCH(bool, documents);
    QFETCH(QString, application);
    QFETCH(bool, openerStarts);
    QFETCH(int, openerCalls);
    RunFolder folder(documents);
    // rmdir removes only an empty folder, which is what RunFolder leaves when it is given false.
    if (!documents) QDir(folder.dir.path()).rmdir("Arxius_quirell");
    Recorder r;
    r.application = application;
    r.openerStarts = openerStarts;
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1, r.Platform());
    const Simulation& s = w.model();
    for (const MenuEntry* e :
         {&s.controls().ArxiuText, &s.controls().FinPre, &s.controls().FinTeo,
          &s.controls().FinProp, &s.controls().FinPropOdt, &s.controls().FinGuia}) {
      // Cleared for each entry, so that each must give exactly one message of its own and a
      // missing one cannot be hidden by the entry before.
      r.messages.clear();
      r.opened.clear();
      w.action(*e)->trigger();
      QCOMPARE(r.messages, QStringList{kFailure});
      QCOMPARE(r.opened.size(), openerCalls);
    }
  }

  void unreadableDocumentIsAFailure() {
    RunFolder folder(true);
    const QString path = folder.Absolute(kDocuments[0]);
    QFile::setPermissions(path, QFileDevice::Permissions());
    // Permissions do not hold back the superuser. If the file can be opened even so, the failure
    // cannot be produced and the test is skipped.
    if (QFile f(path); f.open(QIODevice::ReadOnly)) QSKIP("this user reads any file");
    Recorder r;
    QCOMPARE(OpenDocument(kDocuments[0], r.Platform().opener), OpenResult::Unreadable);
    QVERIFY(r.opened.isEmpty());
  }

  // The desktop's own lookup, in private folders: a type that some application claims and
  // one that nothing claims.
  void desktopLookupFindsTheAssociatedApplication() {
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) QSKIP("no xdg-mime");
    QTemporaryDir xdg;
    QDir root(xdg.path());
    for (const char* sub : {"data/applications", "config", "system", "etc"})
      root.mkpath(sub);
    // Working out a file's type needs the real MIME database, so that alone is linked in; the
    // applications come from the private folders only.
    QVERIFY(QFile::link("/usr/share/mime", root.filePath("system/mime")));
    // Claims text/plain and is made the default for it in the list below. Its command is not run,
    // since startOpener is replaced further down.
    QFile entry(root.filePath("data/applications/quirell-test.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Test\nExec=/bin/true %f\n"
                "MimeType=text/plain;\n");
    entry.close();
    QFile list(root.filePath("config/mimeapps.list"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\ntext/plain=quirell-test.desktop\n");
    list.close();
    // A variable that is not set gives a null array, which the restoring loop tells apart from an
    // empty one. The order must match that of names.
    const QByteArray saved[] = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_CONFIG_HOME"),
                                qgetenv("XDG_DATA_DIRS"), qgetenv("XDG_CONFIG_DIRS"),
                                qgetenv("XDG_CURRENT_DESKTOP")};
    qputenv("XDG_DATA_HOME", root.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", root.filePath("system").toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", root.filePath("etc").toLocal8Bit());
    // The lookup tool may act differently under a known desktop, so the desktop of the person
    // running the test is hidden from it.
    qunsetenv("XDG_CURRENT_DESKTOP");

    RunFolder folder(false);
    QFile notes(folder.Absolute("Arxius_quirell/Dades.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("Quadern de notes\n");
    notes.close();
    QFile odd(folder.Absolute("Arxius_quirell/dades.qzx9"));
    QVERIFY(odd.open(QIODevice::WriteOnly));
    // The length is given because the data begins with a zero byte, where a C string would end.
    // Repeated 64 times it makes 512 bytes that do not pass for text, under an ending that no type
    // should claim.
    odd.write(QByteArray("\x00\x01\x02\x03\xfe\xff\x00\x07", 8).repeated(64));
    odd.close();

    // The lookup stays the real one; only the start is replaced, so no application is launched.
    OpenerSeams seams = OpenerSeams::Default();
    QStringList started;
    seams.startOpener = [&started](const QString& path) {
      started << path;
      return true;
    };
    const QString known = seams.associatedApplication(notes.fileName());
    const QString unknown = seams.associatedApplication(odd.fileName());
    // The results are gathered first and checked only after the environment is restored, since a
    // failed check returns at once and would leave the private folders to later tests.
    const OpenResult unknownResult = OpenDocument("Arxius_quirell/dades.qzx9", seams);
    const OpenResult knownResult = OpenDocument("Arxius_quirell/Dades.txt", seams);

    const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                           "XDG_CURRENT_DESKTOP"};
    for (int i = 0; i < 5; ++i)
      saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);

    QCOMPARE(known, QString("quirell-test.desktop"));
    QCOMPARE(unknown, QString());
    QCOMPARE(unknownResult, OpenResult::NoApplication);
    QCOMPARE(knownResult, OpenResult::Opened);
    // The document without an application was not handed over, so the text file is the only one
    // here.
    QCOMPARE(started, QStringList{notes.fileName()});
  }

  // The desktop's choice, unless it is the office suite; then the program made for the kind.
  void eachDocumentOpensInTheProgramMadeForIt_data() {
    // Each row gives the desktop's choice, the command offered for the kind of document, and what
    // should be started. DOC stands for the absolute path, known only once the folder exists.
    QTest::addColumn<QString>("application");
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QString>("started"); // "opener", or the program's command line
    QTest::addColumn<int>("result");
    const QStringList viewer{"/usr/bin/evince"};
    QTest::newRow("the office claims it")
        << "libreoffice-draw.desktop" << viewer << "/usr/bin/evince DOC" << int(OpenResult::Opened);
    QTest::newRow("the slide show as a show")
        << "libreoffice-impress.desktop" << QStringList{"/usr/bin/soffice", "--show"}
        << "/usr/bin/soffice --show DOC" << int(OpenResult::Opened);
    // A choice outside the office suite wins even though another program is offered: /x/y must not
    // be started.
    QTest::newRow("the desktop's own viewer")
        << "org.gnome.Evince.desktop" << QStringList{"/x/y"} << "opener" << int(OpenResult::Opened);
    QTest::newRow("nothing claims it")
        << "" << viewer << "/usr/bin/evince DOC" << int(OpenResult::Opened);
    // With no better program to offer, the office suite is accepted after all and the document
    // goes to the opener.
    QTest::newRow("only the office, nothing better")
        << "libreoffice-writer.desktop" << QStringList{} << "opener" << int(OpenResult::Opened);
    QTest::newRow("nothing at all") << "" << QStringList{} << "" << int(OpenResult::NoApplication);
  }
  void eachDocumentOpensInTheProgramMadeForIt() {
    QFETCH(QString, application);
    QFETCH(QStringList, program);
    QFETCH(QString, started);
    QFETCH(int, result);
    RunFolder folder(true);
    Recorder r;
    r.application = application;
    OpenerSeams seams = r.Platform().opener;
    QStringList commands;
    // Answers with the row's command for any path. How the program for a kind is chosen is
    // therefore not tested here, only when it is preferred to the opener.
    seams.programFor = [&](const QString&) { return program; };
    seams.startProgram = [&](const QString& name, const QStringList& arguments) {
      // Name and arguments are joined by spaces to compare with the row, as in "/usr/bin/evince"
      // and the path after it.
      commands << (QStringList{name} + arguments).join(' ');
      return true;
    };
    // The same PDF in each row, the one for the slide show too; the rows differ only in what the
    // seams answer.
    QCOMPARE(int(OpenDocument(kDocuments[2], seams)), result);
    const QString doc = folder.Absolute(kDocuments[2]);
    if (started == "opener") {
      QCOMPARE(r.opened, QStringList{doc});
      QVERIFY(commands.isEmpty());
    } else {
      QVERIFY(r.opened.isEmpty());
      QCOMPARE(commands, started.isEmpty() ? QStringList{}
                                           : QStringList{QString(started).replace("DOC", doc)});
    }
  }

  // The lookup takes 600 ms. If the caller simply waited for it, the 50 ms timer would not fire
  // until afterwards, so the ticks counted show that events were served meanwhile.
  void aSlowDesktopLookupKeepsTheWindowServedAndBusy() {
    RunFolder folder(true);
    Recorder r;
    OpenerSeams seams = r.Platform().opener;
    seams.associatedApplication = [](const QString&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      return QStringLiteral("recorder.desktop");
    };
    int ticks = 0;
    bool busy = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
      ++ticks;
      // Stays true once the wait cursor has been seen. The override cursor is null when none is
      // set, so that is tested first.
      busy = busy || (QGuiApplication::overrideCursor() &&
                      QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    timer.start(50);
    QCOMPARE(OpenDocument(kDocuments[0], seams), OpenResult::Opened);
    // About 12 ticks fit into 600 ms; asking for 3 leaves room for a slow machine.
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QVERIFY(busy);
    // The wait cursor must be gone when the call returns, or the whole application would keep it.
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void reportEntriesReachTheReportsWithTheAnimationStopped() {
    RunFolder folder(false);
    Recorder r;
    // Long enough for a running animation to tick, so a clock that was not stopped would show in
    // the snapshot.
    r.wordProcessorDelay = std::chrono::milliseconds(150); // several ticks' worth
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1, r.Platform());
    const Simulation& s = w.model();
    QVERIFY(w.animationRunning());
    const QByteArray before = Snapshot(s);
    w.action(s.controls().ArxiuInformExem)->trigger();
    QCOMPARE(r.messages, QStringList{kFailure});
    w.action(s.controls().ArxiuInformFitxa)->trigger();
    QCOMPARE(r.messages, (QStringList{kFailure, kFailure}));
    QCOMPARE(r.wordProcessorStarts, 2);
    QVERIFY(Snapshot(s) == before); // no tick while the word processor was being driven
    QVERIFY(w.animationRunning());
    // The first snapshot is compared again while events run, until a tick has changed something;
    // animationRunning() alone would not prove that ticks arrive.
    QTRY_VERIFY(Snapshot(s) != before); // and the solid trembles again
  }

  // The frame ends at the right edge of the screen in each row: 534 + 266 = 800. The first two
  // scales come out alike; the third gives a text box one pixel smaller each way and a slightly
  // smaller font.
  void helpWindowIsPlacedForTheScreenScale_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("textBox");
    QTest::addColumn<double>("points");
    // The offscreen screen is 800 pixels wide: the layouts for wider screens are scaled
    // down to it, as far as the window must reach, the whole window and its text alike.
    QTest::newRow("1") << 1.0f << QRect(534, 24, 266, 551) << QSize(261, 523) << 7.8176;
    QTest::newRow("1.125") << 1.125f << QRect(534, 24, 266, 551) << QSize(261, 523) << 7.8176;
    QTest::newRow("0.78125") << 0.78125f << QRect(534, 24, 266, 551) << QSize(260, 522) << 7.8125;
  }
  void helpWindowIsPlacedForTheScreenScale() {
    QFETCH(float, scale);
    QFETCH(QRect, window);
    QFETCH(QSize, textBox);
    QFETCH(double, points);
    Recorder r;
    MainWindow w(StartUp{scale, scale != 1.0f, 64}, 15, 1, 1, r.Platform());
    w.action(w.model().controls().mnuAjuda)->trigger();
    FrmAjuda* help = w.helpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QCOMPARE(help->windowTitle(), QString("Ajuda"));
    const Qt::WindowFlags flags = help->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    // Equal limits leave nothing to resize.
    QCOMPARE(help->minimumSize(), help->maximumSize()); // a fixed border
    QCOMPARE(help->frameGeometry(), window);            // the frame included
    QPlainTextEdit* box = help->txtAjuda();
    QCOMPARE(box->geometry(), QRect(QPoint(0, 0), textBox));
    // The tolerance is finer than the gap between the two expected sizes, 7.8176 - 7.8125 =
    // 0.0051, so the layouts are still told apart.
    QVERIFY(std::fabs(box->font().pointSizeF() - points) < 1e-3);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(250, 235, 255));
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(box->isReadOnly()); // read, not edited
    // The edit box gives each line break as a single newline, so the carriage returns are taken
    // out of the constant before comparing.
    QCOMPARE(box->toPlainText(), QString::fromUtf8(texts::kHelpText).replace("\r\n", "\n"));
    QCOMPARE(box->toPlainText().size(), 2281 - 78); // one character less at each break
  }

  // The window is moved and its text changed by hand, so that the same window shown again can be
  // told from one newly loaded.
  void helpIsShownAgainThenLoadedAnewOnceClosed() {
    Recorder r;
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1, r.Platform());
    QAction* ajuda = w.action(w.model().controls().mnuAjuda);
    ajuda->trigger();
    // Turns null when the window is deleted, where a plain pointer would dangle.
    QPointer<FrmAjuda> first = w.helpWindow();
    first->move(10, 10);
    first->txtAjuda()->setPlainText("notes of the user");
    ajuda->trigger();
    QCOMPARE(w.helpWindow(), first.data()); // the same window, as it was
    QCOMPARE(first->pos(), QPoint(10, 10));
    QVERIFY(first->close());
    // The deletion may come only after close() has returned, once events are processed, so the
    // check is repeated.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!w.helpWindow());
    ajuda->trigger();
    QVERIFY(w.helpWindow());
    QCOMPARE(w.helpWindow()->pos(), QPoint(534, 24)); // placed again
    QVERIFY(w.helpWindow()->txtAjuda()->toPlainText().startsWith("\nArxiu (Alt -A):"));
  }

  // "Sortir" really ends the process here, so it runs in a child: this same executable, started
  // with the key in its environment.
  void sortirEndsAtOnceAndTheNextCopyStartsCleanly() {
    QTemporaryDir dir;
    const QString key = dir.filePath("instance");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kSortirChildKey, key);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(20000));
    // A crash and an exit code are told apart first; 0 then rules out the child's own 2 and 3.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(!QFile::exists(key)); // the name was given up

    SingleInstance next(key);
    QVERIFY(!next.HandOverToRunningCopy()); // it starts as the running copy
    // Must be connected before the third copy hands over, or its signal could be missed.
    QSignalSpy activated(&next, &SingleInstance::activationRequested);
    // The same key again while next holds it, so this copy hands over instead of becoming the
    // running one.
    SingleInstance third(key);
    QVERIFY(third.HandOverToRunningCopy());
    // The request reaches next through the event loop, so the count is awaited.
    QTRY_COMPARE(activated.count(), 1);
  }
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Decided before any test runs; otherwise the child would run the tests too and start a child of
  // its own. This choice is why main() is written out rather than left to QTEST_MAIN.
  if (qEnvironmentVariableIsSet(kSortirChildKey)) return RunSortirChild();
  DocumentsMenusTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_documents_menus.moc"
