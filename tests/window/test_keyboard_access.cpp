// Trevalo by keyboard and through the accessibility interface: the temperature bar takes
// the keys, the menus open by their access letters, every control has a Catalan name and
// description for a screen reader, and the screen reader is told of every change of
// state, of the locked bar, of the scene on F2 and of the particles marked by keyboard.
#include "common/accessibility.h"
#include "simulation/engine/texts.h"
#include "simulation/window/caja_view.h"
#include "simulation/window/help_view.h"
#include "simulation/window/main_window.h"
#include "tests/window/window_seam.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace trevalo;

namespace {

// The keys reach whatever has the focus in the window, as a real key press does.
void Press(MainWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(w.windowHandle(), key, modifiers);
}

struct Shown {
  Shown() : window(StartUp{1, false, 64}, 15, 1, 1) {
    window.show();
    ok = QTest::qWaitForWindowActive(&window);
  }
  MainWindow window;
  bool ok = false;
};

QString Name(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
QString Description(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

QString Said(const MainWindow& w) { return w.announcer().last(); }

} // namespace

class KeyboardAccessTest : public QObject {
  Q_OBJECT
private slots:
  void theBarHasTheFocusWhenTheWindowOpens() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
    // Tab brings it back when the focus has gone.
    w.temperatureBar()->clearFocus();
    Press(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
  }

  // Up and PageUp heat, as the top arrow button and a click above the thumb do; Home and
  // End go to the ends of the bar.
  void eachKeyIsOneChange_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("state");
    QTest::newRow("up") << 300 << int(Qt::Key_Up) << 299 << "Sòlid";
    QTest::newRow("down") << 250 << int(Qt::Key_Down) << 251 << "Sòlid";
    QTest::newRow("page up") << 250 << int(Qt::Key_PageUp) << 240 << "Sòlid";
    QTest::newRow("page down") << 250 << int(Qt::Key_PageDown) << 260 << "Sòlid";
    QTest::newRow("page down at the end") << 295 << int(Qt::Key_PageDown) << 300 << "Sòlid";
    QTest::newRow("home") << 250 << int(Qt::Key_Home) << 1 << "Gas";
    QTest::newRow("end") << 250 << int(Qt::Key_End) << 300 << "Sòlid";
    QTest::newRow("up in the gas") << 50 << int(Qt::Key_Up) << 49 << "Gas";
  }
  void eachKeyIsOneChange() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, state);
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    const Simulation& s = w.model();
    w.temperatureBar()->setValue(from); // as a release of the dragged thumb
    QCOMPARE(int(s.controls().VScrollTemp.Value), from);
    QSignalSpy changes(w.temperatureBar(), &QScrollBar::valueChanged);
    const auto before = s.PrevTemperature;

    Press(w, Qt::Key(key));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(int(s.controls().VScrollTemp.Value), to);
    QCOMPARE(int(s.PrevTemperature), to); // the model's change handler ran
    QVERIFY(s.PrevTemperature != before);
    QCOMPARE(w.temperatureBar()->value(), to);
    // The caption beside the thumb follows it.
    QLabel* caption = w.label(s.controls().lblSLG);
    QCOMPARE(caption->text(), state);
    QCOMPARE(caption->y(), int(std::lround(s.controls().lblSLG.Top / 15)));
  }

  void aKeyAtTheEndChangesNothing() {
    Shown shown;
    QVERIFY(shown.ok);
    QSignalSpy changes(shown.window.temperatureBar(), &QScrollBar::valueChanged);
    Press(shown.window, Qt::Key_Down); // already the coldest
    Press(shown.window, Qt::Key_End);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(int(shown.window.model().controls().VScrollTemp.Value), 300);
  }

  // Melting disables the bar, which loses the focus; when the liquid is reached the bar
  // takes the keys again.
  void theFocusComesBackAfterMelting() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    Simulation& s = MainWindowTestSeam::Model(w);
    w.temperatureBar()->setValue(201);
    Press(w, Qt::Key_Up);
    QCOMPARE(s.StateLetter, State::Melting);
    QVERIFY(!w.temperatureBar()->isEnabled());
    Press(w, Qt::Key_Up); // ignored while melting
    QCOMPARE(int(s.controls().VScrollTemp.Value), 200);
    for (int tick = 0; tick < 20000 && s.StateLetter != State::Liquid; ++tick)
      s.tmrRellotge_Timer();
    QCOMPARE(s.StateLetter, State::Liquid);
    w.SyncFromModel();
    QVERIFY(w.temperatureBar()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
    Press(w, Qt::Key_PageUp);
    QCOMPARE(int(s.controls().VScrollTemp.Value), 190);
    QCOMPARE(w.label(s.controls().lblSLG)->text(), QString::fromUtf8("Líquid"));
  }

  void menusOpenByTheirAccessLetters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("Arxiu") << int(Qt::Key_A) << "&Arxiu";
    QTest::newRow("Accions") << int(Qt::Key_C) << "A&ccions";
    QTest::newRow("Eines") << int(Qt::Key_E) << "&Eines";
    QTest::newRow("Finestra") << int(Qt::Key_F) << "&Finestra";
  }
  void menusOpenByTheirAccessLetters() {
    QFETCH(int, key);
    QFETCH(QString, title);
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    Press(w, Qt::Key(key), Qt::AltModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->title(), title);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The value stays where it was: the letter went to the menu bar, not to the bar.
    QCOMPARE(int(w.model().controls().VScrollTemp.Value), 300);
  }

  void altJOpensTheHelp() {
    Shown shown;
    QVERIFY(shown.ok);
    Press(shown.window, Qt::Key_J, Qt::AltModifier);
    QVERIFY(shown.window.helpWindow());
    QVERIFY(shown.window.helpWindow()->isVisible());
    shown.window.helpWindow()->close();
  }

  // Whatever closed it, once a menu or a window is gone the arrows move the bar again.
  void theBarHasTheKeysAgainAfterAMenuOrTheHelp_data() {
    QTest::addColumn<bool>("throughTheHelp");
    QTest::newRow("a menu closed with Escape") << false;
    QTest::newRow("a menu, then the help closed with Escape") << true;
  }
  void theBarHasTheKeysAgainAfterAMenuOrTheHelp() {
    QFETCH(bool, throughTheHelp);
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    Press(w, Qt::Key_A, Qt::AltModifier); // "&Arxiu"
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    if (throughTheHelp) {
      Press(w, Qt::Key_J, Qt::AltModifier);
      QPointer<FrmAjuda> help = w.helpWindow();
      QVERIFY(help);
      QVERIFY(QTest::qWaitForWindowActive(help));
      QVERIFY(help->txtAjuda()->isReadOnly());
      QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
      QTRY_VERIFY(!help);
      w.activateWindow(); // as the window manager does when the help window has gone
      QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QTRY_COMPARE(QApplication::focusWidget(), w.temperatureBar());
    Press(w, Qt::Key_Up); // would walk a menu if the menu bar still had the keys
    Press(w, Qt::Key_Down);
    Press(w, Qt::Key_Up);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(int(w.model().controls().VScrollTemp.Value), 299);
  }

  void aFocusTheUserPutElsewhereStaysThere() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    auto* other = new QPushButton(QStringLiteral("altre"), w.centralWidget());
    other->show();
    other->setFocus();
    Press(w, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::qWait(50); // the queued return of the focus has run
    QCOMPARE(QApplication::focusWidget(), other);
  }

  // The access letters are drawn underlined: the menu bar looks different from one with
  // the same titles and no access letters.
  void theAccessLettersAreUnderlined() {
    Shown shown;
    QVERIFY(shown.ok);
    QMenuBar* bar = shown.window.menuBar();
    QMenuBar plain;
    for (QAction* a : bar->actions())
      plain.addAction(QString(a->text()).remove(u'&'));
    plain.resize(bar->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QImage withLetters = bar->grab().toImage();
    const QImage without = plain.grab().toImage();
    QCOMPARE(withLetters.size(), without.size());
    QVERIFY(withLetters != without);
  }

  void everyControlHasACatalanNameAndDescription() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    const Simulation& s = w.model();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.temperatureBar());
    // A spin box whose value grows as it heats, read as the model's words.
    QCOMPARE(bar->role(), QAccessible::SpinBox);
    QCOMPARE(bar->text(QAccessible::Name), QString::fromUtf8("Temperatura"));
    QVERIFY(bar->text(QAccessible::Description).contains(QString::fromUtf8("Re Pàg")));
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 1);
    QCOMPARE(bar->text(QAccessible::Value),
             QString::fromUtf8("Sòlid, la mínima, 100 passos per sota de la fusió"));

    const struct {
      QWidget* widget;
      const char* name;
      const char* inDescription;
    } controls[] = {
        {w.caja(), "Recipient", "pou"},
        {w.label(s.controls().Label1), "Trevalo", "Títol"},
        {w.label(s.controls().lblTempMax), "Temperatura màxima", "superior"},
        {w.label(s.controls().lblTempMin), "Temperatura mínima", "inferior"},
        {w.label(s.controls().lblSLG), "Estat: Sòlid", "estat"},
        {w.label(s.controls().Label2), "Canvi d'estat: Fusió", "canvi d'estat"},
    };
    for (const auto& c : controls) {
      QCOMPARE(Name(c.widget), QString::fromUtf8(c.name));
      QVERIFY2(Description(c.widget).contains(QString::fromUtf8(c.inDescription)), c.name);
    }
    QCOMPARE(Name(w.label(s.controls().lblPropietats)),
             QString::fromUtf8("Explicació: ") + QString::fromUtf8(texts::kSolidText));

    // The changing labels say what they show now, without the dashes.
    w.temperatureBar()->setValue(100); // the solid boils at once
    QCOMPARE(Name(w.label(s.controls().lblSLG)), QString::fromUtf8("Estat: Gas"));
    QCOMPARE(Name(w.label(s.controls().Label2)), QString::fromUtf8("Canvi d'estat: Ebullició"));
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 201);
    QCOMPARE(bar->textInterface()->text(0, -1),
             QString::fromUtf8("Gas, a la temperatura d'ebullició"));

    w.mnuAjuda_Click();
    QPlainTextEdit* text = w.helpWindow()->txtAjuda();
    QCOMPARE(Name(text), QString::fromUtf8("Text de l'ajuda"));
    QVERIFY(!Description(text).isEmpty());
    QCOMPARE(Name(w.helpWindow()), QString::fromUtf8("Ajuda"));
    w.helpWindow()->close();
  }

  // ---- What a screen reader is told ----
  void aMeltIsAnnouncedAtItsStartAndItsEnd() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    for (int i = 0; i < 9; ++i)
      Press(w, Qt::Key_PageUp);
    // Within the solid the bar says its own value; only the thirds are news.
    QCOMPARE(w.announcer().count(), 2);
    Press(w, Qt::Key_PageUp);
    QCOMPARE(Said(w), QString::fromUtf8("Fusió. ") + QString::fromUtf8(texts::kFusionText));
    const int atStart = w.announcer().count();

    Press(w, Qt::Key_PageUp);
    QCOMPARE(Said(w), QString::fromUtf8("La barra està bloquejada fins que acabi la fusió."));
    QKeyEvent held(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&w, &held);
    QCOMPARE(w.announcer().count(), atStart + 1); // a held key is one press

    QTRY_VERIFY_WITH_TIMEOUT(w.temperatureBar()->isEnabled(), 30000);
    QCOMPARE(Said(w), QString::fromUtf8("Fusió acabada. Estat: Líquid. ") +
                          QString::fromUtf8(texts::kLiquidText));
    QVERIFY(w.announcer().count() <= atStart + 5); // the end, and a few words of progress
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
    Press(w, Qt::Key_F3);
    QCOMPARE(Said(w), QString::fromUtf8(texts::kLiquidText));
    Press(w, Qt::Key_F1);
    QCOMPARE(Said(w), QString::fromStdString(KeysWords(texts::kKeysKeyDesktop)));

    Press(w, Qt::Key_F2);
    QVERIFY2(Said(w).startsWith(QString::fromUtf8("Líquid: les partícules es mouen")),
             qPrintable(Said(w)));
    QVERIFY(w.caja()->accessibleDescription().startsWith(QString::fromUtf8("Líquid:")));
  }

  void theKeyboardMarksAParticleInMarkingMode() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    const Simulation& s = w.model();
    w.action(s.controls().AccionsMarcar)->trigger();
    QCOMPARE(Said(w), QString::fromUtf8(texts::kMarkingOn));
    w.caja()->setFocus();
    QTest::keyClick(w.caja(), Qt::Key_Right);
    QCOMPARE(Said(w), QString::fromUtf8("Partícula 1 de 64, fora del pou"));
    QTest::keyClick(w.caja(), Qt::Key_Left);
    QCOMPARE(Said(w), QString::fromUtf8("Partícula 64 de 64, fora del pou"));
    QTest::keyClick(w.caja(), Qt::Key_Space);
    QCOMPARE(Said(w), QString::fromUtf8("Partícula 64 marcada"));
    QVERIFY(s.IsMarked(63));
    QCOMPARE(w.chosenParticle(), 63);
    w.action(s.controls().AccionsMarcar)->trigger();
    QCOMPARE(Said(w), QString::fromUtf8(texts::kMarkingOff));
    QTest::keyClick(w.caja(), Qt::Key_Space); // marking mode is off: nothing changes
    QVERIFY(s.IsMarked(63));
  }

  // After a lock, in any mode, the bar has the keys again; during it the keys say why
  // nothing moves, never choose particles.
  void theBarHasTheKeysAfterALockInMarkingModeAndWhileFrozen() {
    Shown shown;
    QVERIFY(shown.ok);
    MainWindow& w = shown.window;
    const Simulation& s = w.model();
    const QString locked = QString::fromUtf8("La barra està bloquejada fins que acabi la fusió.");

    // Without marking, Tab has nowhere else to go: the bar keeps the focus.
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
    w.action(s.controls().AccionsMarcar)->trigger();
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.caja()));
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
    w.action(s.controls().AccionsCongelar)->trigger();
    QCOMPARE(Said(w), QString::fromUtf8("Imatge congelada."));
    for (int i = 0; i < 10; ++i)
      Press(w, Qt::Key_PageUp);
    QVERIFY(!w.temperatureBar()->isEnabled());
    QVERIFY(QApplication::focusWidget() != static_cast<QWidget*>(w.caja()));
    Press(w, Qt::Key_Down);
    QCOMPARE(Said(w), locked + u' ' + QString::fromUtf8(texts::kSpokenFrozenWaits));
    QCOMPARE(w.chosenParticle(), -1);

    w.action(s.controls().AccionsCongelar)->trigger();
    QCOMPARE(Said(w), QString::fromUtf8("Imatge descongelada."));
    Press(w, Qt::Key_Down);
    QCOMPARE(Said(w), locked);
    QTRY_VERIFY_WITH_TIMEOUT(w.temperatureBar()->isEnabled(), 30000);
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
    Press(w, Qt::Key_PageUp);
    QCOMPARE(s.controls().VScrollTemp.Value, 190);

    // Marking off while the vessel has the focus: the bar takes it back.
    w.caja()->setFocus();
    w.action(s.controls().AccionsMarcar)->trigger();
    QCOMPARE(QApplication::focusWidget(), w.temperatureBar());
  }

  void eachActionSaysWhatItDid() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    const Simulation& s = w.model();
    const struct {
      const MenuEntry* entry;
      const char* said;
    } cases[] = {
        {&s.controls().EinesNombrePAug, "Nombre de partícules: 125."},
        {&s.controls().EinesNombrePPre, "Nombre de partícules: 64, el mínim."},
        {&s.controls().EinesDiam2, "Diàmetre: 200 per cent del predeterminat."},
        {&s.controls().EinesDiamAfDi, "Diàmetre: 198 per cent del predeterminat."},
        {&s.controls().AccionsPou, "El sòlid és dins del pou."},
        {&s.controls().AccionsCongelar, "Imatge congelada."},
    };
    for (const auto& c : cases) {
      const int before = w.announcer().count();
      w.action(*c.entry)->trigger();
      QCOMPARE(Said(w), QString::fromUtf8(c.said));
      QCOMPARE(w.announcer().count(), before + 1);
    }
  }

  void menuEntriesSayWhatTheyAre() {
    MainWindow w(StartUp{1, false, 64}, 15, 1, 1);
    const Simulation& s = w.model();
    auto iface = [](QObject* o) { return QAccessible::queryAccessibleInterface(o); };

    QAccessibleInterface* finer = iface(w.action(s.controls().EinesDiamAfAu));
    QCOMPARE(finer->text(QAccessible::Name), QString::fromUtf8(texts::kAfinarMesSpoken));
    QAccessibleInterface* preset = iface(w.action(s.controls().EinesNombrePPre));
    QCOMPARE(preset->role(), QAccessible::MenuItem);
    QVERIFY(preset->state().checkable); // so Orca says "not checked" too
    QAccessibleInterface* marking = iface(w.action(s.controls().AccionsMarcar));
    QVERIFY(!marking->state().checked);
    QCOMPARE(marking->text(QAccessible::Name),
             QString::fromUtf8("Marcar/Desmarcar partícules no marcat"));
    w.action(s.controls().AccionsMarcar)->trigger();
    QVERIFY(marking->state().checked);
    QCOMPARE(marking->text(QAccessible::Name), QString::fromUtf8("Marcar/Desmarcar partícules"));

    QAccessibleInterface* submenu = iface(w.menu(s.controls().EinesNombreP)->menuAction());
    QVERIFY(submenu->state().hasPopup);
    QVERIFY(submenu->state().expandable && submenu->state().collapsed);
    QCOMPARE(submenu->childCount(), 1);
    QCOMPARE(submenu->child(0)->text(QAccessible::Name), QString::fromUtf8("Nombre de partícules"));

    QAccessibleInterface* help = iface(w.action(s.controls().mnuAjuda));
    QCOMPARE(help->role(), QAccessible::PushButton);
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
    QCOMPARE(notices[0]->accessibleName() + notices[1]->accessibleName(), QStringLiteral("udos"));
    QCOMPARE(QAccessible::queryAccessibleInterface(notices[0])->role(), QAccessible::Notification);
    QVERIFY(!notices[0]->isVisible());
  }
};

QTEST_MAIN(KeyboardAccessTest)
#include "test_keyboard_access.moc"
