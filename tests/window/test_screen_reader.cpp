// What Trevalo tells a screen reader: one announcement at the start and at the end of a
// melt driven by the keys, why the locked bar takes no key, the scene on F2, marking by
// keyboard, and menu entries that say what they are.
#include "common/accessibility.h"
#include "simulation/engine/texts.h"
#include "simulation/window/caja_view.h"
#include "simulation/window/help_view.h"
#include "simulation/window/main_window.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

using namespace trevalo;

namespace {

// Drives a real MainWindow by keys and menu actions, then compares the announcer's last text and
// its running count with what a screen reader should be told. Shown opens the window and waits for
// it to become active, because key presses depend on focus; a test has to check ok before it
// presses anything. The menu test asks Qt's accessibility interfaces instead and needs no visible
// window, and the last test exercises the announcer alone on a plain widget.
struct Shown {
  Shown() : window(StartUp{1, false, 64}, 15, 1, 1) {
    window.show();
    ok = QTest::qWaitForWindowActive(&window);
  }
  MainWindow window;
  bool ok = false;
};

// Sent to the native window rather than to a widget, so the key goes to whatever has the focus, as
// real typing does. The handle exists only once the window has been created natively, so show it
// first.
void Press(MainWindow& w, Qt::Key key) { QTest::keyClick(w.windowHandle(), key); }

// Gives only the latest text; a repeated or an extra announcement shows up in count() alone.
QString Said(const MainWindow& w) { return w.announcer().last(); }

} // namespace

class ScreenReaderTest : public QObject {
  Q_OBJECT
private slots:
  void aMeltIsAnnouncedAtItsStartAndItsEnd() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    // Nine steps stay within the solid, and the tenth press below starts the melt.
    for (int i = 0; i < 9; ++i)
      Press(w, Qt::Key_PageUp);
    QCOMPARE(w.announcer().count(), 0); // moving within the solid is the bar's own news
    Press(w, Qt::Key_PageUp);
    QCOMPARE(Said(w), QString::fromUtf8("Fusió"));
    const int atStart = w.announcer().count();

    Press(w, Qt::Key_PageUp);
    QCOMPARE(Said(w), QString::fromUtf8("La barra està bloquejada fins que acabi la fusió."));
    // The last argument marks the event as auto-repeat, which is how a key held down arrives. It
    // must add nothing, so the count stays one above atStart.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&w, &held);
    QCOMPARE(w.announcer().count(), atStart + 1); // a held key is one press

    // The bar is enabled again when the melt ends, which takes real time, hence the generous
    // limit.
    QTRY_VERIFY_WITH_TIMEOUT(w.temperatureBar()->isEnabled(), 30000);
    QCOMPARE(Said(w), QString::fromUtf8("Fusió acabada. Estat: Líquid"));
    // Two more than at the start: the notice about the locked bar and the end of the melt.
    QCOMPARE(w.announcer().count(), atStart + 2);
    // Qt takes the focus away from a widget that is disabled, so it has to be given back for the
    // keys to go on working.
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());

    Press(w, Qt::Key_F2);
    QVERIFY2(Said(w).startsWith(QString::fromUtf8("Líquid: les partícules es mouen")),
             qPrintable(Said(w)));
    QVERIFY(w.caja()->accessibleDescription().startsWith(QString::fromUtf8("Líquid:")));
  }

  void theKeyboardMarksAParticleInMarkingMode() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    Simulation& s = w.model();
    w.action(s.AccionsMarcar)->trigger();
    QCOMPARE(Said(w), QString::fromUtf8(texts::kMarkingOn));
    w.caja()->setFocus();
    // With no particle chosen yet, Right starts at the first; Left from there wraps round to the
    // last, 64.
    QTest::keyClick(w.caja(), Qt::Key_Right);
    QCOMPARE(Said(w), QString::fromUtf8("Partícula 1 de 64, fora del pou"));
    QTest::keyClick(w.caja(), Qt::Key_Left);
    QCOMPARE(Said(w), QString::fromUtf8("Partícula 64 de 64, fora del pou"));
    QTest::keyClick(w.caja(), Qt::Key_Space);
    QCOMPARE(Said(w), QString::fromUtf8("Partícula 64 marcada"));
    // Spoken numbers count from 1 and the model's from 0, so particle 64 is index 63.
    QVERIFY(s.IsMarked(63));
    QCOMPARE(w.chosenParticle(), 63);
    w.action(s.AccionsMarcar)->trigger();
    QCOMPARE(Said(w), QString::fromUtf8(texts::kMarkingOff));
    QTest::keyClick(w.caja(), Qt::Key_Space); // marking mode is off: nothing changes
    QVERIFY(s.IsMarked(63));
  }

  void menuEntriesSayWhatTheyAre() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    Simulation& s = w.model();
    // Qt keeps ownership of the interfaces it returns, so they are not deleted here.
    auto iface = [](QObject* o) { return QAccessible::queryAccessibleInterface(o); };

    QAccessibleInterface* finer = iface(w.action(s.EinesDiamAfAu));
    QCOMPARE(finer->text(QAccessible::Name), QString::fromUtf8(texts::kAfinarMesSpoken));
    QAccessibleInterface* preset = iface(w.action(s.EinesNombrePPre));
    QCOMPARE(preset->role(), QAccessible::MenuItem);
    QVERIFY(preset->state().checkable); // so Orca says "not checked" too
    QAccessibleInterface* marking = iface(w.action(s.AccionsMarcar));
    // While the entry is unchecked its spoken name ends in "no marcat"; once triggered, the state
    // turns to checked and the name loses those words.
    QVERIFY(!marking->state().checked);
    QCOMPARE(marking->text(QAccessible::Name),
             QString::fromUtf8("Marcar/Desmarcar partícules no marcat"));
    w.action(s.AccionsMarcar)->trigger();
    QVERIFY(marking->state().checked);
    QCOMPARE(marking->text(QAccessible::Name), QString::fromUtf8("Marcar/Desmarcar partícules"));

    QAccessibleInterface* submenu = iface(w.menu(s.EinesNombreP)->menuAction());
    QVERIFY(submenu->state().hasPopup);
    QVERIFY(submenu->state().expandable && submenu->state().collapsed);
    QCOMPARE(submenu->childCount(), 1);

    QAccessibleInterface* help = iface(w.action(s.mnuAjuda));
    QCOMPARE(help->role(), QAccessible::PushButton);
    // Checks the link both ways: the parent that the entry reports must also list it as a child,
    // at index 4, the fifth place.
    QCOMPARE(help->parent()->indexOfChild(help), 4); // Orca finds it in its menu bar
    QCOMPARE(help->text(QAccessible::Name), QString::fromUtf8("Ajuda"));
    QVERIFY(!iface(w.centralWidget())->text(QAccessible::Name).isEmpty());

    w.mnuAjuda_Click();
    QVERIFY(w.helpWindow()->accessibleDescription().contains(QStringLiteral("F2")));
    w.helpWindow()->close();
  }

  // Two notices in a row through one widget would collapse into the last.
  void announcementsAlternateBetweenTwoNotices() {
    QWidget window;
    quirell::Announcer announcer(&window);
    const auto notices = window.findChildren<quirell::Notice*>();
    QCOMPARE(notices.size(), 2);
    announcer.Say(QStringLiteral("u"));
    announcer.Say(QStringLiteral("dos"));
    // Each notice must still hold its own text, the first "u" and the second "dos". With a single
    // widget, "u" would have been overwritten.
    QCOMPARE(notices[0]->accessibleName() + notices[1]->accessibleName(), QStringLiteral("udos"));
    QCOMPARE(QAccessible::queryAccessibleInterface(notices[0])->role(), QAccessible::Notification);
    QVERIFY(!notices[0]->isVisible());
  }
};

QTEST_MAIN(ScreenReaderTest)
#include "test_screen_reader.moc"
