// Trevalo's windows on the offscreen platform: what the user sees after start-up, the
// scroll bar's events, the start-up window and the hand-over to a running copy.
#include "common/single_instance.h"
#include "simulation/engine/texts.h"
#include "simulation/engine/window_fit.h"
#include "simulation/window/caja_view.h"
#include "simulation/window/control_pantalla.h"
#include "simulation/window/main_window.h"
#include "tests/window/window_seam.h"

#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace trevalo;

// Each test builds its own window and compares two sides: the model's controls, laid out in twips,
// and the Qt widgets that mirror them in pixels. Reads go through the const model; tests that need
// a particular state write through MainWindowTestSeam and then call SyncFromModel, which carries
// the change to the widgets. User input travels the other way, from widget events into the model.
// The last tests leave the main window aside for the start-up window and SingleInstance. Where a
// result arrives through the event loop, the QTRY_ macros keep the loop running while they wait.
class TrevaloWindowTest : public QObject {
  Q_OBJECT
private slots:
  // Comparing whole lists fixes the number and order of the menus as well as their texts; the
  // ampersands are Qt's mnemonic markers and belong to the text.
  void menuBarHasTheFiveMenus() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
      titles << a->text();
    QCOMPARE(titles, (QStringList{"&Arxiu", "A&ccions", "&Eines", "&Finestra", "A&juda"}));
    QCOMPARE(w.windowTitle(), QString("Trevalo"));
    QCOMPARE(w.action(w.model().controls().AccionsCongelar)->text(), QString("Congelar imatge"));
    QCOMPARE(w.action(w.model().controls().EinesDiamAfAu)->shortcut(), QKeySequence("Ctrl+A"));
    QCOMPARE(w.action(w.model().controls().EinesDiamAfDi)->shortcut(), QKeySequence("Ctrl+D"));
    QVERIFY(w.action(w.model().controls().EinesDiamPre)->isChecked());
    QCOMPARE(w.action(w.model().controls().EinesDiamPre)->text(), QString("Predeerminat"));
  }

  // Fitted to its client area, the picture is magnified as a whole: Caja, the labels and
  // their fonts by the same factor, the raster drawn at the new size.
  void thePictureIsMagnifiedToFillTheClientArea() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    const Simulation& s = w.model();
    QLabel* heading = w.label(s.controls().Label1);
    // Read before fitting, while 15 twips still make a pixel, so it is the baseline for the font
    // check below.
    const double points = heading->font().pointSizeF();
    w.FitToClientArea();
    w.resize(1500, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize client = w.centralWidget()->size();
    // The scale may settle only after the resize has been processed, so this polls instead of
    // comparing once.
    QTRY_COMPARE(w.twipsPerPixel(), FittedTwipsPerPixel(1, client.width(), client.height()));
    const double t = w.twipsPerPixel();
    // Fewer twips per pixel means a larger picture: at 10 instead of 15, a 32 point font would
    // become 48 points.
    QVERIFY(t < 15);
    QCOMPARE(w.caja()->width(), int(std::lround(s.controls().Caja.Width / t)));
    QCOMPARE(w.caja()->height(), int(std::lround(s.controls().Caja.Height / t)));
    QCOMPARE(heading->x(), int(std::lround(s.controls().Label1.Left / t)));
    QVERIFY(std::fabs(heading->font().pointSizeF() - points * 15 / t) < 0.01);
    // The explanation's box ends at the client's bottom or right edge, inside it.
    QLabel* explanation = w.label(s.controls().lblPropietats);
    QVERIFY(explanation->geometry().right() < client.width());
    QVERIFY(explanation->geometry().bottom() < client.height());
    // QRect's right() is left + width - 1, so a box flush with the edge gives width - 1; the bound
    // of width - 2 leaves one pixel for rounding. Either edge is enough, since which one limits
    // the box depends on the client's proportions.
    QVERIFY(explanation->geometry().right() >= client.width() - 2 ||
            explanation->geometry().bottom() >= client.height() - 2);
    // The raster painted at the new size: Caja shows its vessel edges, no bare strip.
    const QImage shown = w.caja()->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(220, 255, 255));
    int magenta = 0;
    // Walks the middle row and adds 1 for each pixel of exactly the edge colour; two are the least
    // that pass.
    for (int x = 0; x < shown.width(); ++x)
      magenta += shown.pixelColor(x, shown.height() / 2) == QColor(255, 50, 200);
    QVERIFY(magenta >= 2);
  }

  void shortcutsFollowTheirMenus() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    ControlsModel& c = MainWindowTestSeam::Controls(w);
    QAction* finer = w.action(c.EinesDiamAfAu);
    QVERIFY(finer->isEnabled());
    c.EinesDiam.Enabled = false; // as while melting
    w.SyncFromModel();
    QVERIFY(!finer->isEnabled());
    // Enabled again so that the next check rests on mnuEines alone: the action must be disabled by
    // a menu two levels above it, though its own submenu is enabled.
    c.EinesDiam.Enabled = true;
    c.mnuEines.Enabled = false; // any state but the solid
    w.SyncFromModel();
    QVERIFY(!finer->isEnabled());
    QVERIFY(!w.action(c.EinesNombrePAug)->isEnabled());
    // An action outside the disabled menu must stay usable, which shows that the sync does not
    // disable everything.
    QVERIFY(w.action(c.AccionsCongelar)->isEnabled());
  }

  void ctrlAAndCtrlDStepTheDiameter() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    const Simulation& s = w.model();
    w.show();
    // Qt delivers a window's shortcuts only while that window is active, so the key clicks must
    // wait for this.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(s.DefaultDiameter, float(150 * 1.01));
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    // The steps are not inverses: 150 goes up to 151.5 and then down to about 149.985. The inner
    // cast repeats the narrowing to float after the first step.
    QCOMPARE(s.DefaultDiameter, float(float(150 * 1.01) * 0.99));
    QCOMPARE(s.Diameter, s.DefaultDiameter); // laid out again
  }

  void aPressOnCajaReachesTheModelInTwips() {
    // 12 twips a pixel, as on a 120 dpi screen.
    MainWindow w(StartUp{1, false, 64}, 12, 1, 1);
    Simulation& s = MainWindowTestSeam::Model(w);
    ParticleStore& p = MainWindowTestSeam::Particles(w);
    MainWindowTestSeam::Controls(w).tmrRellotge.Enabled = false; // nothing moves it meanwhile
    s.AccionsMarcar_Click();
    // A circle 20 twips across around (1200, 2400): pixel (100, 200).
    p.ScreenX[0] = 1190;
    p.ScreenY[0] = 2390;
    p.ParticleSize[0] = 20;
    w.SyncFromModel();
    QTest::mouseClick(w.caja(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
    QVERIFY(p.Cercle[0].FillColour == (Rgb{255, 0, 0}));
  }

  void widgetsMirrorTheLayoutInPixels() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    const Simulation& s = w.model();
    QLabel* heading = w.label(s.controls().Label1);
    QCOMPARE(heading->text(), QString("Trevalo:"));
    // 10600 / 15 = 706.67 and 920 / 15 = 61.33, so positions are rounded to the nearest pixel;
    // truncation would give 706.
    QCOMPARE(heading->pos(), QPoint(707, 61)); // 10600 and 920 twips
    QVERIFY(heading->font().italic());
    QCOMPARE(heading->font().pointSizeF(), 32.0);
    // The window is never shown here, so isVisible() would be false for every label; isVisibleTo
    // tells whether this one would appear along with the window.
    QVERIFY(!w.label(s.controls().Label2)->isVisibleTo(&w));
    QCOMPARE(w.label(s.controls().lblPropietats)->text(), QString::fromUtf8(texts::kSolidText));
    QCOMPARE(w.label(s.controls().lblPropietats)->geometry(), QRect(697, 502, 309, 227));
    QCOMPARE(w.label(s.controls().lblSLG)->text(), QString("Sòlid"));
    QCOMPARE(w.label(s.controls().lblSLG)->y(), 399); // 5980 twips, beside the thumb at 300
    QCOMPARE(w.label(s.controls().lblTempMax)->text(), QString("Temperatura màxima"));
    QCOMPARE(w.label(s.controls().lblTempMin)->text(), QString("Temperatura mínima"));
    QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), QColor(220, 255, 255));
    QScrollBar* bar = w.temperatureBar();
    QCOMPARE(bar->geometry(), QRect(707, 174, 32, 268));
    // Without tracking, dragging the thumb reports a new value only on release.
    QVERIFY(!bar->hasTracking());
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 300);
    QCOMPARE(bar->pageStep(), 10);
    QCOMPARE(bar->value(), 300);
  }

  void userMovesReachTheModelProgramMovesDoNot() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    Simulation& s = MainWindowTestSeam::Model(w);
    w.temperatureBar()->setValue(250); // as a release of the thumb does
    QCOMPARE(int(s.controls().VScrollTemp.Value), 250);
    // A value the model sets is mirrored without raising a second change.
    MainWindowTestSeam::Controls(w).VScrollTemp.Value = 260;
    // Taken after the model's write and before the sync, so a difference afterwards can only come
    // from the sync being mistaken for a user's move.
    const auto before = s.PrevTemperature;
    w.SyncFromModel();
    QCOMPARE(w.temperatureBar()->value(), 260);
    QCOMPARE(s.PrevTemperature, before);
    QCOMPARE(int(s.controls().VScrollTemp.Value), 260);
  }

  void startUpWindowReadsTheCountFileAndHandsOver() {
    QTemporaryDir runtime;
    // Set before the start-up window is made, so that it finds the count file in this temporary
    // folder.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QFile file(runtime.filePath("Optim_boles.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(" .07\r\n 230\r\n");
    file.close();

    std::optional<StartUp> handed;
    // Allocated on the heap because WA_DeleteOnClose makes the window delete itself; the QPointer
    // turns null when that happens, which the last check waits for.
    auto* start = new ControlPantalla([&](const StartUp& s) { handed = s; });
    start->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ControlPantalla> alive(start);
    start->show();
    QCOMPARE(start->palette().color(QPalette::Window), QColor(192, 192, 255));
    for (QLabel* l : start->findChildren<QLabel*>())
      QVERIFY(!l->isVisible());
    QTRY_VERIFY(handed.has_value());
    // The file's 230 is not passed on unchanged: 216 is 6 x 6 x 6, while 7 x 7 x 7 = 343 would
    // exceed it.
    QCOMPARE(int(handed->DefaultParticleCount), 216);
    QTRY_VERIFY(alive.isNull()); // the start-up window is gone
  }

  void secondCopyHandsOverToTheFirst() {
    QTemporaryDir dir;
    const QString key = dir.filePath("instance");
    SingleInstance first(key);
    // False means that no copy was running and this one has taken the role; it must come before
    // the second copy's call, which relies on finding it.
    QVERIFY(!first.HandOverToRunningCopy());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    SingleInstance second(key);
    QVERIFY(second.HandOverToRunningCopy());
    QTRY_COMPARE(activated.count(), 1);
  }

  void staleServerIsTakenOver() {
    QTemporaryDir dir;
    const QString key = dir.filePath("instance");
    {
      QFile leftover(key); // what a crashed copy leaves behind
      QVERIFY(leftover.open(QIODevice::WriteOnly));
    }
    // The leftover is a plain file with nobody listening behind it, so its mere presence must not
    // count as a running copy.
    SingleInstance copy(key);
    QVERIFY(!copy.HandOverToRunningCopy());
    QSignalSpy activated(&copy, &SingleInstance::activationRequested);
    // A further copy shows that the takeover really works: the first one must receive activations,
    // not merely report that it is the running copy.
    SingleInstance next(key);
    QVERIFY(next.HandOverToRunningCopy());
    QTRY_COMPARE(activated.count(), 1);
  }
};

// Supplies main, which runs the private slots as tests in the order declared; the moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TrevaloWindowTest)
#include "test_trevalo_window.moc"
