// The menu window on the offscreen platform: its layout at the three scales and the
// pictures chosen, the panels, the hover borders, leaving, and starting the simulation.
#include "launcher/window/box_view.h"
#include "launcher/window/quirell_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <memory>

using namespace launcher;

namespace {

// Each reading gives 1000, so code that takes the time from this clock sees none pass and behaves
// alike in each run.
struct FixedClock final : quirell::Clock {
  double SecondsSinceMidnight() override { return 1000; }
};

// Filled by the two platform callbacks set in Fixture::open, so that a test can count and read
// what the window asked for while no dialog opens and the test process goes on after a request to
// end.
struct Recorded {
  QStringList messages; // "caption|text"
  int ends = 0;
};

// A window on a scratch current directory and runtime folder.
struct Fixture {
  // The runtime folder and the current directory are set before the window is made. With openNow
  // false, window stays null, so that a test can first put files in the scratch directory and then
  // call open().
  explicit Fixture(float scale = 1, bool openNow = true) {
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    previous = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    if (openNow) open(scale);
  }
  // A scale other than 1 counts as an adjusted screen. The callbacks hold the address of this
  // Fixture, so it has to stay in place as long as the window lives.
  void open(float scale) {
    quirell::ScreenProbe probe;
    probe.ScreenScale = scale;
    probe.ScreenAdjusted = scale != 1;
    LauncherPlatform platform;
    platform.ShowMessage = [this](const QString& caption, const QString& text) {
      record.messages << caption + "|" + text;
    };
    platform.EndProgram = [this] { ++record.ends; };
    window = std::make_unique<Quirell>(probe, 15, random, clock, platform);
  }
  // The window goes first, while the scratch directory is still current. The old directory is
  // restored in this body, before the member destructors delete the two folders.
  ~Fixture() {
    window.reset();
    QDir::setCurrent(previous);
  }
  QString countFile() const { return runtime.filePath("Optim_boles.txt"); }
  // A QVERIFY that fails here records the failure and returns from this helper only; the calling
  // test goes on.
  void writeCountFile() const {
    QFile f(countFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(" .07\r\n 400\r\n");
  }

  // Members are destroyed in reverse order, so these folders, declared first, are deleted last.
  QTemporaryDir runtime, cwd;
  QString previous;
  FixedClock clock;
  UniformRandomSource random{11};
  Recorded record;
  // Null until open() has run. A second open() would build the new window before destroying the
  // old one.
  std::unique_ptr<Quirell> window;
};

// A relative path is resolved against the current directory, so a Fixture must exist before the
// call. Missing parent folders are made. The picture is plain white, so only its size tells one
// from another.
void WritePicture(const QString& path, QSize size) {
  QDir().mkpath(QFileInfo(path).path());
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QVERIFY(image.save(path, "JPG"));
}

} // namespace

// Each test makes its own Fixture, so no window or record passes from one to the next. A slot
// whose name ends in _data supplies the rows for the slot named without it.
class QuirellMenuTest : public QObject {
  Q_OBJECT
private slots:
  // Lengths are in twips, and the later rows are the first one times the scale: 11200 * 1.125 =
  // 12600 and 11200 * 0.78125 = 8750. Both scales are sums of a few powers of two, so the products
  // are exact and can be compared without a tolerance.
  void layoutAtEachScale_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<QPointF>("title");
    QTest::addColumn<double>("titlePoints");
    QTest::addColumn<QRectF>("caja");
    QTest::addColumn<float>("diameter");
    QTest::addColumn<QRectF>("bar2");
    QTest::addColumn<QRectF>("closeAbout");
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("recommendations");
    QTest::newRow("1024") << 1.0f << QPointF(2000, 2000) << 32.0 << QRectF(11200, 400, 3400, 3400)
                          << 400.0f << QRectF(4600, 4500, 80, 2000)
                          << QRectF(10300, 8520, 1095, 375)
                          << "Arxius_quirell/SobreAquestTreball.jpg"
                          << "Arxius_quirell/Recomana.jpg";
    QTest::newRow("1152") << 1.125f << QPointF(2250, 2250) << 36.0 << QRectF(12600, 450, 3825, 3825)
                          << 450.0f << QRectF(5175, 5062.5, 90, 2250)
                          << QRectF(11587.5, 9585, 1231.875, 421.875)
                          << "Arxius_quirell/SobreAquestTreball1152.jpg"
                          << "Arxius_quirell/Recomana1152.jpg";
    QTest::newRow("800") << 0.78125f << QPointF(1562.5, 1562.5) << 25.0
                         << QRectF(8750, 312.5, 2656.25, 2656.25) << 312.5f
                         << QRectF(3593.75, 3515.625, 62.5, 1562.5)
                         << QRectF(8046.875, 6656.25, 855.46875, 292.96875)
                         << "Arxius_quirell/SobreAquestTreball800.jpg"
                         << "Arxius_quirell/Recomana800.jpg";
  }
  // The model is compared first, in twips, then the widgets, in pixels. Each pixel value is
  // rounded by itself: at 0.78125 the top of the box is 312.5 / 15 = 20.83, which gives 21.
  void layoutAtEachScale() {
    QFETCH(float, scale);
    QFETCH(QPointF, title);
    QFETCH(double, titlePoints);
    QFETCH(QRectF, caja);
    QFETCH(float, diameter);
    QFETCH(QRectF, bar2);
    QFETCH(QRectF, closeAbout);
    QFETCH(QString, about);
    QFETCH(QString, recommendations);

    // The scratch directory holds no pictures, so the file names compared below are those chosen
    // for the scale, whether or not the file is there.
    Fixture f(scale);
    const MenuModel& m = f.window->model();
    auto rect = [](const Frame& fr) { return QRectF(fr.Left, fr.Top, fr.Width, fr.Height); };
    QCOMPARE(QPointF(m.lblSubtitol.Left, m.lblSubtitol.Top), title);
    QCOMPARE(double(m.lblSubtitol.FontSize), titlePoints);
    QCOMPARE(rect(m.Caja), caja);
    QCOMPARE(m.Box.Params.Diameter, diameter);
    QCOMPARE(rect(m.shpBarra2), bar2);
    QCOMPARE(rect(m.cmdSobre), closeAbout);
    QCOMPARE(QString::fromStdString(m.picSobre.File), about);
    QCOMPARE(QString::fromStdString(m.picRecom.File), recommendations);
    // The lower walls are not scaled.
    QCOMPARE(m.Box.Params.LowerWallX, -1000.0f);
    QCOMPARE(m.Box.Params.LowerWallY, -1500.0f);

    // The widgets at 15 twips a pixel.
    QCOMPARE(f.window->caja()->geometry(),
             QRect(qRound(caja.x() / 15), qRound(caja.y() / 15), qRound(caja.width() / 15),
                   qRound(caja.height() / 15)));
    QCOMPARE(f.window->subtitle()->pos(), QPoint(qRound(title.x() / 15), qRound(title.y() / 15)));
    // Points are not divided by 15: the font of the widget has the very size the model gives, 36
    // at scale 1.125.
    QCOMPARE(f.window->subtitle()->font().pointSizeF(), titlePoints);
    QCOMPARE(f.window->subtitle()->text(), QString("Trevalo"));
    QCOMPARE(f.window->windowTitle(),
             QString::fromUtf8("Quirell d'ordinador per entendre la química"));
    QCOMPARE(m.Box.ParticleCount, std::int16_t(100));
    QVERIFY(f.window->animationRunning());
    // The window is never shown here, so isVisible() would be false for an open panel too.
    // isVisibleTo() asks whether the panel would show if the window did.
    QVERIFY(!f.window->aboutPanel()->isVisibleTo(f.window.get()));
  }

  void eachScaleLoadsItsOwnPictureVariant() {
    for (float scale : {1.0f, 1.125f, 0.78125f}) {
      // The window is held back until the pictures are written, since it has to find them when it
      // opens.
      Fixture f(scale, false);
      // Every variant exists, each a different size, so the size tells which was taken.
      WritePicture("Arxius_quirell/SobreAquestTreball.jpg", {40, 30});
      WritePicture("Arxius_quirell/SobreAquestTreball800.jpg", {32, 24});
      WritePicture("Arxius_quirell/SobreAquestTreball1152.jpg", {45, 34});
      f.open(scale);
      // The scale 1 is exact in a float, so the equality holds. 0.78125 takes the 800 picture and
      // 1.125 the 1152 one.
      const QSize expected = scale == 1 ? QSize(40, 30) : scale < 1 ? QSize(32, 24) : QSize(45, 34);
      QCOMPARE(f.window->aboutPanel()->pixmap().size(), expected);
      // Recommendations: no file at all, an empty panel and no message.
      QVERIFY(f.window->recommendationsPanel()->pixmap().isNull());
      QVERIFY(f.record.messages.isEmpty());
    }
  }

  // Opening one panel hides the other together with its close button, in both directions, and each
  // close button hides its own panel and itself. Visibility is asked relative to the window, which
  // is not shown.
  void panelsAreExclusiveAndCloseThemselves() {
    Fixture f;
    Quirell* w = f.window.get();
    auto shown = [w](QWidget* x) { return x->isVisibleTo(w); };
    w->aboutAction()->trigger();
    QVERIFY(shown(w->aboutPanel()) && shown(w->aboutClose()));
    w->recommendationsAction()->trigger();
    QVERIFY(!shown(w->aboutPanel()) && !shown(w->aboutClose()));
    QVERIFY(shown(w->recommendationsPanel()) && shown(w->recommendationsClose()));
    w->aboutAction()->trigger();
    QVERIFY(shown(w->aboutPanel()) && !shown(w->recommendationsPanel()));
    QTest::mouseClick(w->aboutClose(), Qt::LeftButton);
    QVERIFY(!shown(w->aboutPanel()) && !shown(w->aboutClose()));
    w->recommendationsAction()->trigger();
    QTest::mouseClick(w->recommendationsClose(), Qt::LeftButton);
    QVERIFY(!shown(w->recommendationsPanel()) && !shown(w->recommendationsClose()));
  }

  // Borders build up as the pointer passes over the labels and go only when it reaches the bare
  // window, so the order of the moves matters: each check starts from the borders the moves before
  // it left.
  void hoverBordersFollowTheMouse() {
    Fixture f;
    Quirell* w = f.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const MenuModel& m = w->model();
    QWidget* surface = w->centralWidget();
    // The point, by default 5 pixels in from the target's top left corner, is translated to the
    // coordinates of the central widget, because the moves are all given relative to it.
    auto over = [surface](QWidget* target, QPoint offset = {5, 5}) {
      QTest::mouseMove(surface, target->mapTo(surface, offset));
    };
    // The title comes first in the pair, "Fi " second. m is a reference, so each call reads the
    // present state of the model.
    auto borders = [&m] { return std::pair(m.lblSubtitol.Border, m.lblFi.Border); };

    over(w->endLabel());
    QCOMPARE(borders(), std::pair(false, true));
    QVERIFY(Quirell::HasBorder(w->endLabel()));
    // The flag alone would not show that anything is drawn, so the label is rendered and the pixel
    // at its left edge, half way down, must be pure blue.
    const QImage drawn = w->endLabel()->grab().toImage();
    QCOMPARE(QColor(drawn.pixel(0, drawn.height() / 2)), QColor(0, 0, 255));
    over(w->subtitle()); // the title's border comes, that of "Fi " stays
    QCOMPARE(borders(), std::pair(true, true));
    over(w->modelLine()); // the model line clears nothing
    QCOMPARE(borders(), std::pair(true, true));
    w->aboutAction()->trigger();
    over(w->aboutPanel(), {20, 20}); // nor does an open panel
    QCOMPARE(borders(), std::pair(true, true));
    QTest::mouseClick(w->aboutClose(), Qt::LeftButton);
    // An offset of 5 could miss the bar: shpBarra2 is 80 twips wide at this scale, 80 / 15 = 5.3
    // pixels. One pixel in stays on it.
    over(w->bar(1), {1, 50}); // a bar is the bare window
    QCOMPARE(borders(), std::pair(false, false));
    QVERIFY(!Quirell::HasBorder(w->subtitle()));
    // The title gets its border back first; otherwise the last check would hold even if the bare
    // surface cleared nothing.
    over(w->subtitle());
    QTest::mouseMove(surface, QPoint(400, 600)); // bare surface
    QCOMPARE(borders(), std::pair(false, false));
  }

  // Both ways of leaving are tried with a file that can be deleted; the read-only and the missing
  // file are tried with one way each.
  void leavingDeletesTheCountFileUnlessReadOnly_data() {
    QTest::addColumn<int>("how");      // 0 "Fi ", 1 "Sortir"
    QTest::addColumn<QString>("file"); // "writable", "read-only", "gone"
    QTest::newRow("Fi") << 0 << "writable";
    QTest::newRow("Sortir") << 1 << "writable";
    QTest::newRow("read-only") << 0 << "read-only";
    QTest::newRow("already gone") << 1 << "gone";
  }
  void leavingDeletesTheCountFileUnlessReadOnly() {
    QFETCH(int, how);
    QFETCH(QString, file);
    Fixture f;
    // The file is written after the window has opened, so leaving has to look at the disk at that
    // moment.
    if (file != "gone") f.writeCountFile();
    // On Unix a file's own permissions do not prevent its deletion, which needs write access to
    // the folder. The file survives only because the window looks at the permission before
    // deleting.
    if (file == "read-only")
      QFile::setPermissions(f.countFile(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    if (how == 0)
      QTest::mouseClick(f.window->endLabel(), Qt::LeftButton);
    else
      f.window->leaveAction()->trigger();
    // One comparison serves the three cases: the file may exist afterwards only if it was
    // read-only.
    QCOMPARE(QFile::exists(f.countFile()), file == "read-only");
    QCOMPARE(f.record.ends, 1);
    QVERIFY(f.record.messages.isEmpty());
    QVERIFY(!f.window->animationRunning());
  }

  // A failed start stops the animation, restacks the circles and sets an arrow cursor, but does
  // not end the program. A move over the box then sets the animation going again.
  void aMissingProgramShowsOneMessageAndTheLauncherGoesOn() {
    Fixture f; // its current directory has no data folder
    Quirell* w = f.window.get();
    const auto stacking = w->model().Box.StackingGeneration();
    QTest::mouseClick(w->subtitle(), Qt::LeftButton);
    // The message names the file it tried and says why.
    const QString program =
        QDir::toNativeSeparators(QDir(f.cwd.path()).filePath(kSimulationProgram));
    // The count is checked before messages[0] is read: a failure returns here, so an empty list is
    // not indexed.
    QCOMPARE(f.record.messages.size(), 1);
    const QString expectedStart = "Quirell|No s'ha pogut engegar el programa\n" + program + "\n\n";
    QVERIFY2(f.record.messages[0].startsWith(expectedStart), qPrintable(f.record.messages[0]));
    // Something must follow the blank line, namely the reason. Its wording depends on the locale,
    // so only its presence is checked here.
    QVERIFY(f.record.messages[0].size() > expectedStart.size());
    QVERIFY(!w->animationRunning());
    QVERIFY(w->model().Box.StackingGeneration() > stacking); // the circles were restacked
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    // The menu entry does the same; a move over the box starts the animation again.
    QDir().mkpath("Arxius_quirell");
    // The data folder now exists but the program in it does not, so the start fails again and the
    // count goes from 1 to 2.
    w->simulationAction()->trigger();
    QCOMPARE(f.record.messages.size(), 2);
    // The signal is emitted directly, so no shown window or real pointer is needed.
    emit w->caja()->moved();
    QVERIFY(w->animationRunning());
    QCOMPARE(f.record.ends, 0);
  }

  // The system's reason in the user's language: Catalan here, from the C library's messages.
  void theReasonIsInTheUsersLanguage_data() {
    QTest::addColumn<bool>("makeFile");
    QTest::addColumn<QString>("english");
    QTest::newRow("missing") << false << "No such file or directory";
    QTest::newRow("not executable") << true << "Permission denied";
  }
  // The C library picks its message language from the environment, but a running process takes up
  // a change only when setlocale is called again. Hence the call after the variables are set and
  // once more after they are put back.
  void theReasonIsInTheUsersLanguage() {
    QFETCH(bool, makeFile);
    QFETCH(QString, english);
    const QByteArray savedAll = qgetenv("LC_ALL"), savedLanguage = qgetenv("LANGUAGE");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANGUAGE", "ca");
    setlocale(LC_ALL, "");
    Fixture f;
    // The file can be read and written but has no execute permission, so the start is refused, for
    // the superuser as well, with a reason other than that of a missing file.
    if (makeFile) {
      QDir().mkpath("Arxius_quirell");
      QFile program(kSimulationProgram);
      QVERIFY(program.open(QIODevice::WriteOnly));
      program.write("#!/bin/sh\n");
      program.close();
      QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    f.window->StartSimulation();
    // The environment is put back before the comparisons below, because one that fails returns at
    // once and would leave the Catalan setting to the tests that follow.
    qputenv("LC_ALL", savedAll);
    qputenv("LANGUAGE", savedLanguage);
    setlocale(LC_ALL, "");

    QCOMPARE(f.record.messages.size(), 1);
    // The reason is what follows the last line break, after the line with the program's path and
    // the blank one.
    const QString reason = f.record.messages[0].section(u'\n', -1);
    QVERIFY2(!reason.isEmpty() && reason != english, qPrintable(reason));
    if (!makeFile) QCOMPARE(reason, QString::fromUtf8("El fitxer o directori no existeix"));
  }

  void everyControlHasACatalanNameAndDescription() {
    Fixture f;
    Quirell* w = f.window.get();
    const struct {
      QWidget* widget;
      const char* name;
      // Only a part of the description, while the name has to match whole.
      const char* inDescription;
    } controls[] = {
        {w->subtitle(), "Trevalo", "Engega Trevalo"},
        {w->modelLine(), "Model basat en la teoria cineticomolecular", "model"},
        {w->endLabel(), "Fi", "Surt de Quirell"},
        {w->caja(), "Partícules en moviment", "Decoració"},
        // An open panel has the focus, and a screen reader reads its text.
        {w->aboutPanel(), "Sobre aquest treball", "un model per a les classes de química"},
        {w->recommendationsPanel(), "Recomanacions d'ús", "Re Pàg i Av Pàg"},
        {w->aboutClose(), "Tancar", "Sobre aquest treball"},
        {w->recommendationsClose(), "Tancar", "Recomanacions d'ús"},
    };
    for (const auto& c : controls) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget);
      // A widget without an accessible interface gives null, which must stop the test before the
      // interface is used.
      QVERIFY(a);
      QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(c.name));
      QVERIFY2(a->text(QAccessible::Description).contains(QString::fromUtf8(c.inDescription)),
               c.name);
    }
  }

  // "Trevalo" and "Fi " are buttons that the keyboard reaches and clicks; a panel takes
  // the focus and gives it back to the entry that opened it.
  void theWindowWorksByKeyboard() {
    Fixture f;
    Quirell* w = f.window.get();
    w->show();
    // Without an active window the application has no focus widget, so the focus checks wait for
    // this.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->subtitle());
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(w->subtitle());
    QCOMPARE(title->role(), QAccessible::PushButton);
    QCOMPARE(QAccessible::queryAccessibleInterface(w->endLabel())->role(), QAccessible::PushButton);
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(w->aboutAction());
    QCOMPARE(about->role(), QAccessible::PushButton);

    w->aboutAction()->trigger();
    // The focus may arrive only after events have been processed, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), w->aboutPanel());
    QVERIFY(QAccessible::queryAccessibleInterface(w->aboutPanel())
                ->textInterface()
                ->text(0, -1)
                .startsWith(QString::fromUtf8("Sobre aquest treball\nQuirell d'ordinador")));
    QTest::keyClick(w->aboutPanel(), Qt::Key_Escape);
    QVERIFY(!w->aboutPanel()->isVisible());
    QCOMPARE(w->announcer().last(), QString::fromUtf8("Tancat: Sobre aquest treball."));
    // An action is not a widget and cannot be the focus widget. The entry reports itself as
    // focused, while the application's focus widget is the menu bar.
    QTRY_VERIFY(about->state().focused);
    QCOMPARE(QApplication::focusWidget(), w->menuBar());

    // Opened from the menu bar by its key, the panel keeps the focus once the bar lets go.
    QTest::keyClick(w->menuBar(), Qt::Key_Return);
    QVERIFY(w->aboutPanel()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), w->aboutPanel());
    // The menu bar could still take the focus back after the first check has passed, so a short
    // wait with events running comes before the second.
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), w->aboutPanel());
    w->aboutClose()->click();
    QTRY_VERIFY(about->state().focused);
    // Escape leaves the menu bar for "Trevalo", where Enter starts the simulation.
    QTest::keyClick(w->menuBar(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w->subtitle());

    w->subtitle()->setFocus();
    QTest::keyClick(w->endLabel(), Qt::Key_Tab);
    // Space goes to whatever widget Tab has reached, so the one recorded end shows that it was "Fi
    // ".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(f.record.ends, 1); // Space on "Fi" left
  }

  void minimiseMinimises() {
    Fixture f;
    f.window->show();
    f.window->minimiseAction()->trigger();
    // The window state is a set of flags, so only the minimised bit is tested.
    QVERIFY(f.window->windowState() & Qt::WindowMinimized);
  }
};

// Makes a main() with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(QuirellMenuTest)
#include "test_quirell_menu.moc"
