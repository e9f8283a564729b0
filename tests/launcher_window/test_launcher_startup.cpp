// The start-up window and the calibration window on the offscreen platform.
#include "launcher/window/box_view.h"
#include "launcher/window/control_pantalla.h"
#include "launcher/window/optim_boles.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace launcher;

namespace {
// Each reading a second later: every span is far over the budget.
struct SlowClock final : quirell::Clock {
  double now = 500;
  // The time moves on with each reading and not with the real clock, so a span of ticks that reads
  // it once a tick lasts about ten seconds against a budget of 0.7.
  double SecondsSinceMidnight() override { return now += 1; }
};
} // namespace

class LauncherStartupTest : public QObject {
  Q_OBJECT
private slots:
  void startUpWindowProbesTheScreenAndHandsOver() {
    std::optional<quirell::ScreenProbe> handed;
    double twips = 0;
    // The window is created with new because WA_DeleteOnClose makes Qt delete it when it closes; a
    // local object would be destroyed twice.
    auto* start = new ControlPantalla([&](const quirell::ScreenProbe& p, double t) {
      handed = p;
      twips = t;
    });
    start->setAttribute(Qt::WA_DeleteOnClose);
    // QPointer turns null when the object is deleted, so the last check can see that the window is
    // gone without touching freed memory.
    QPointer<ControlPantalla> alive(start);
    start->show();
    QCOMPARE(start->palette().color(QPalette::Window), QColor(192, 192, 255));
    for (QLabel* l : start->findChildren<QLabel*>())
      QVERIFY(!l->isVisible());
    // The handover comes from the event loop after show(), so the test keeps processing events
    // until the callback has stored the probe.
    QTRY_VERIFY(handed.has_value());
    // The offscreen screen is 800 pixels wide at 96 dpi: 12000 twips.
    QCOMPARE(twips, 15.0);
    QCOMPARE(handed->ScreenScale, 0.78125f);
    QVERIFY(handed->ScreenAdjusted);
    QTRY_VERIFY(alive.isNull());
  }

  void slowMachineWritesFiftyAndOpensTheMenu() {
    QTemporaryDir runtime;
    const QString countFile = runtime.filePath("Optim_boles.txt");
    SlowClock clock;
    UniformRandomSource random(5);
    int menus = 0;
    Optim_Boles w(15, random, clock, countFile.toStdString(), [&] { ++menus; });
    w.show();

    QCOMPARE(w.windowTitle(), QString::fromUtf8("Quirell d'ordinador per entendre la química"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 255, 255));
    QCOMPARE(w.caja()->geometry(), QRect(24, 51, 533, 533));
    QCOMPARE(w.optimLabel()->text(), QString::fromUtf8("Optimitzant el nombre de partícules  "));
    QCOMPARE(w.optimLabel()->pos(), QPoint(133, 27));
    QCOMPARE(w.marksLabel()->text(), QString(QChar(0x25A0)));
    // A screen reader says what the marks mean, not the squares.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.marksLabel())->text(QAccessible::Name),
             QString::fromUtf8("Progrés del càlcul"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.optimLabel())->text(QAccessible::Name),
             QString::fromUtf8("Optimitzant el nombre de partícules"));
    QVERIFY(
        !QAccessible::queryAccessibleInterface(w.caja())->text(QAccessible::Description).isEmpty());
    // The marks begin where the caption ends, 20 twips higher.
    QCOMPARE(w.marksLabel()->x(), w.optimLabel()->geometry().right() + 1);
    QCOMPARE(w.model().lblPunts.Top, 380.0f);
    QVERIFY(w.timerRunning());
    // For a screen reader, a progress bar of the particles tried.
    QAccessibleInterface* progress = QAccessible::queryAccessibleInterface(w.marksLabel());
    QCOMPARE(progress->role(), QAccessible::ProgressBar);
    QCOMPARE(progress->valueInterface()->currentValue().toInt(), 50);
    QCOMPARE(progress->valueInterface()->maximumValue().toInt(), 400);
    QCOMPARE(progress->text(QAccessible::Value), QString::fromUtf8("50 partícules provades"));
    QCOMPARE(w.announcer().count(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(menus, 1, 5000);
    QCOMPARE(w.announcer().last(),
             QString::fromUtf8("Càlcul acabat: aquest ordinador pot moure 50 partícules amb "
                               "fluïdesa."));
    QCOMPARE(w.announcer().count(), 2); // the label, as the first count is tried, and the end
    QVERIFY(!w.isVisible());
    QVERIFY(!w.timerRunning());
    QCOMPARE(w.marksLabel()->text(), QString(QChar(0x25A0)));
    // A screen reader says what the marks mean, not the squares.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.marksLabel())->text(QAccessible::Name),
             QString::fromUtf8("Progrés del càlcul"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.optimLabel())->text(QAccessible::Name),
             QString::fromUtf8("Optimitzant el nombre de partícules"));
    QVERIFY(
        !QAccessible::queryAccessibleInterface(w.caja())->text(QAccessible::Description).isEmpty());
    QFile f(countFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(" .07\r\n 50\r\n"));
  }
};

QTEST_MAIN(LauncherStartupTest)
#include "test_launcher_startup.moc"
