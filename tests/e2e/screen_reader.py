#!/usr/bin/env python3
"""Both programs as a screen reader meets them, on the session bus that screen_reader.sh
made: the accessible tree read through pyatspi (names, roles, states, the bar's words,
the announcements), and Orca itself, whose speech is read back from its debug log.

Usage: screen_reader.py <dist folder> <part>...; parts: trevalo quirell orca-trevalo
orca-quirell orca-chromium orca-firefox (the web page of QUIRELL_WEB_SITE, a built site
folder). QUIRELL_A11Y_TRANSCRIPT=<file> keeps what Orca said in the Orca parts."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

dist = sys.argv[1]
parts = sys.argv[2:]
work = os.environ["QUIRELL_WORK"]
procs = []
events = []  # (role name, name) of every notification shown


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


last_error = [None]


def pump(seconds, until=None, what=None):
    """Runs the event loop until the condition holds or the time is up."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if until is not None:
            try:
                if until():
                    return True
            except Exception as e:  # an object that went away meanwhile: ask again
                last_error[0] = e
        if time.monotonic() >= deadline:
            break
        time.sleep(0.05)
    if what:
        raise Failure(f"no {what} after {seconds} s (last error: {last_error[0]})")
    return False


def on_showing(event):
    try:
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            events.append(event.source.name)
    except Exception:
        pass


def start(command, log, **env):
    environment = dict(os.environ, **env)
    p = subprocess.Popen(command, stdout=open(log, "w"), stderr=subprocess.STDOUT,
                         env=environment, cwd=dist)
    procs.append(p)
    return p


def stop_all():
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
    procs.clear()


def bus_top_levels():
    """The applications on the bus and their windows, as a failing check saw them."""
    lines = []
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            lines.append(f"{app.getRoleName()} {app.name!r}")
            for j in range(min(app.childCount, 6)):
                w = app.getChildAtIndex(j)
                lines.append(f"  {w.getRoleName()} {w.name!r} ({w.childCount} children)")
    except Exception as e:
        lines.append(f"(the bus could not be read: {e})")
    return lines


def app_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate, True)


def named(root, name, role=None):
    return find(root, lambda a: a.name == name and (role is None or a.getRole() == role))


def states(acc):
    return acc.getState()


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, -1)


def key(*names):
    for n in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", n], check=True)
        time.sleep(0.15)


def wait_said(message, seconds=30):
    """An announcement that starts with the message: the news, then its explanation."""
    pump(seconds, lambda: any(e.startswith(message) for e in events),
         f"announcement '{message}' (heard: {events})")


def start_trevalo():
    with open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "Optim_boles.txt"), "w") as f:
        f.write(" .07\r\n 64\r\n")
    start(["./Arxius_quirell/Trevalo"], os.path.join(work, "trevalo.log"),
          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = None

    def up():
        nonlocal app
        app = app_named("Trevalo")
        return app is not None and named(app, "Temperatura", pyatspi.ROLE_SPIN_BUTTON)

    pump(20, up, "Trevalo on the accessibility bus")
    bar = named(app, "Temperatura", pyatspi.ROLE_SPIN_BUTTON)
    pump(10, lambda: states(bar).contains(pyatspi.STATE_FOCUSED), "focus on the bar")
    return app, bar


def part_trevalo():
    app, bar = start_trevalo()
    # The tree: names, roles, states.
    check(bar.queryValue().currentValue == 1, "the coldest is value 1")
    check(bar.queryValue().maximumValue == 300, "the hottest is value 300")
    check(text_of(bar) == "Sòlid, la mínima, 100 passos per sota de la fusió", text_of(bar))
    for name, role in [("Estat: Sòlid", pyatspi.ROLE_LABEL),
                       ("Temperatura màxima", pyatspi.ROLE_LABEL),
                       ("Recipient", None),
                       ("Simulació dels canvis d'estat", pyatspi.ROLE_FILLER),
                       ("Ajuda", pyatspi.ROLE_PUSH_BUTTON)]:
        check(named(app, name, role) is not None, f"no '{name}' in the tree")
    vessel = named(app, "Recipient")
    check(vessel.description.startswith("Sòlid: les partícules vibren"), vessel.description)
    print("trevalo: tree, roles and states ok")

    # The spin box's Increase heats, as going up the bar does; Decrease cools.
    actions = bar.queryAction()
    names = {actions.getName(i).lower(): i for i in range(actions.nActions)}
    check("increase" in names and "decrease" in names, f"actions: {list(names)}")
    actions.doAction(names["increase"])
    pump(5, lambda: bar.queryValue().currentValue == 2, "value 2 after Increase")
    check(text_of(bar) == "Sòlid, 99 passos per sota de la fusió", text_of(bar))
    actions.doAction(names["decrease"])
    pump(5, lambda: bar.queryValue().currentValue == 1, "value 1 after Decrease")

    # Up heats: one PageUp is ten steps warmer, said as words.
    key("Prior")
    pump(5, lambda: bar.queryValue().currentValue == 11, "value 11 after PageUp")
    check(text_of(bar) == "Sòlid, 90 passos per sota de la fusió", text_of(bar))
    key(*["Prior"] * 8)
    pump(5, lambda: text_of(bar) == "Sòlid, 10 passos per sota de la fusió",
         "the words at 10 below melting")
    check(all(e.startswith("En escalfar-se") for e in events) and len(events) == 2,
          f"within the solid only the thirds are news: {events}")
    key("Prior")
    wait_said("Fusió")
    check(not states(bar).contains(pyatspi.STATE_ENABLED), "the bar is locked while melting")
    key("Prior")
    wait_said("La barra està bloquejada fins que acabi la fusió.")
    wait_said("Fusió acabada. Estat: Líquid")
    pump(5, lambda: states(bar).contains(pyatspi.STATE_FOCUSED), "focus back on the bar")
    check(text_of(bar) == "Líquid, a la temperatura de fusió", text_of(bar))
    check(sum(e.startswith("Fusió. ") for e in events) == 1, f"'Fusió' said more than once: {events}")

    # Boil it, then cool it back into the solid: a condensation.
    key("Home")
    wait_said("Estat: Gas")
    check(text_of(bar) == "Gas, la màxima, 99 passos per sobre de l'ebullició", text_of(bar))
    key("End")
    wait_said("Solidificació")
    wait_said("Solidificació acabada. Estat: Sòlid", 60)
    print(f"trevalo: announcements {events}")
    stop_all()


def part_quirell():
    start(["./Quirell"], os.path.join(work, "quirell.log"), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = None

    def up():
        nonlocal app
        app = app_named("Quirell")
        return app is not None and find(app, lambda a: a.getRole() == pyatspi.ROLE_PROGRESS_BAR)

    pump(20, up, "the calibration's progress bar")
    progress = find(app, lambda a: a.getRole() == pyatspi.ROLE_PROGRESS_BAR)
    check(progress.queryValue().maximumValue > 0, "the progress bar has a range")
    pump(10, lambda: progress.queryValue().currentValue > 0, "progress above 0")
    pump(60, lambda: any(e.startswith("Càlcul acabat") for e in events),
         f"the end of the calibration announced (heard: {events})")
    trevalo = None

    def menu_up():
        nonlocal trevalo
        trevalo = named(app, "Trevalo", pyatspi.ROLE_PUSH_BUTTON)
        return trevalo is not None and states(trevalo).contains(pyatspi.STATE_FOCUSED)

    pump(10, menu_up, "the focus on the button 'Trevalo'")
    end = named(app, "Fi", pyatspi.ROLE_PUSH_BUTTON)
    check(end is not None and states(end).contains(pyatspi.STATE_FOCUSABLE), "'Fi' is a button")
    about = named(app, "Sobre aquest treball....", pyatspi.ROLE_PUSH_BUTTON)
    check(about is not None, "the about entry is a button")
    # The panel opens by keyboard, its text is readable, and the focus comes back.
    about.queryAction().doAction(0)
    panel = None

    def panel_up():
        nonlocal panel
        panel = named(app, "Sobre aquest treball")
        return panel is not None and states(panel).contains(pyatspi.STATE_FOCUSED)

    pump(10, panel_up, "the focus on the about panel")
    check("un model per a les classes de química" in text_of(panel), text_of(panel))
    key("Escape")
    pump(10, lambda: states(about).contains(pyatspi.STATE_FOCUSED),
         "the focus back on the entry that opened the panel")
    print(f"quirell: tree, panel and focus ok; announcements {events}")
    stop_all()


# Orca with its debug log written line by line: buffered, the last things it said stay in
# memory while it waits for the next event.
# Orca refuses to start beside any other Orca of this user, on any display, and --replace
# would kill those: someone's own screen reader, or another run's. This one has a bus and
# a display of its own, so the others are no concern of it; and under a name of its own,
# no one's --replace ends it either.
ORCA_OF_OUR_OWN = """
import builtins, runpy, sys
log = sys.argv[1]
sys.argv = ["orca"] + sys.argv[2:] + ["--debug-file", log]
_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return _open(file, mode, 1, encoding="utf-8")
    return _open(file, mode, *args, **kwargs)
builtins.open = line_buffered
script = runpy.run_path("/usr/bin/orca", run_name="orca_script")
names = script["main"].__globals__
name_process = names["setProcessName"]
names["setProcessName"] = lambda name: name_process("quirell-orca")
names["otherOrcas"] = lambda: []
sys.exit(script["main"]())
"""


def start_orca(part):
    prefs = os.path.join(work, "orca-prefs")
    os.makedirs(prefs, exist_ok=True)
    log = os.path.join(work, f"{part}.log")
    # One that is still ending from the last part may refuse to start: it is waited for.
    for attempt in range(3):
        if subprocess.run(["speech-dispatcher", "-d", "-t", "0", "-C",
                           os.environ["QUIRELL_SPEECHD_CONF"], "-P",
                           os.path.join(work, "speechd.pid")]).returncode == 0:
            break
        stop_speechd()
    else:
        raise Failure("speech-dispatcher does not start")
    start(["/usr/bin/python3", "-c", ORCA_OF_OUR_OWN, log, "-u", prefs],
          os.path.join(work, "orca.out"))
    pump(30, lambda: os.path.exists(log) and "SPEECH OUTPUT" in open(log, errors="replace").read(),
         "Orca speaking")
    return log


def stop_speechd():
    """Ends speech-dispatcher and waits until it has gone."""
    try:
        with open(os.path.join(work, "speechd.pid")) as f:
            pid = int(f.read().strip())
        os.kill(pid, 15)
    except (OSError, ValueError):
        return
    deadline = time.monotonic() + 10
    while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
        time.sleep(0.1)


def spoken(log, since=0):
    """What Orca said, in order, from its debug log."""
    text = open(log, errors="replace").read()
    said = re.findall(r"SPEECH OUTPUT: '(.*?)'\s*\{", text, re.S)
    # A long utterance is logged over several lines, each indented.
    return [re.sub(r"\n\s+", " ", s) for s in said][since:]


def keep_orca_log(log):
    keep = os.environ.get("QUIRELL_A11Y_ORCA_LOG")
    if keep:
        subprocess.run(["cp", log, keep + "." + os.path.basename(log)])


def keep_transcript(title, lines):
    path = os.environ.get("QUIRELL_A11Y_TRANSCRIPT")
    if path:
        with open(path, "a") as f:
            f.write(f"## {title}\n" + "\n".join(lines) + "\n\n")


def wait_spoken(log, since, words, seconds=30):
    pump(seconds, lambda: any(words in s for s in spoken(log, since)),
         f"Orca saying '{words}' (said: {spoken(log, since)[-15:]})")


def open_menu(log, letter, words):
    """Alt+letter until Orca says the menu's first entry: a menu that the window manager's
    focus change closes at once is opened again."""
    for attempt in range(3):
        since = len(spoken(log))
        subprocess.run(["xdotool", "keydown", "alt", "key", letter, "keyup", "alt"], check=True)
        if pump(5, lambda: any(words in s for s in spoken(log, since))):
            return
    raise Failure(f"no menu with '{words}' after Alt+{letter}")


# One lesson by keyboard only, step by step: the keys pressed, then the words Orca must say
# (each a part of one utterance), within the seconds given.
LESSON = [
    ("the keys", ["F1"], ["Tecles de Trevalo"], 10),
    ("warmer, into the solid's middle third", ["Prior"] * 4,
     ["Sòlid, 60 passos per sota de la fusió", "vibren més de pressa"], 10),
    ("the melt", ["Prior"] * 6, ["Fusió. Quan es produeix la fusió", "Fusió: ",
                                 "Fusió acabada. Estat: Líquid. Les partícules d'un líquid"], 60),
    ("the scene", ["F2"], ["Líquid: les partícules es mouen", "64 partícules."], 10),
    ("the explanation again", ["F3"], ["Les partícules d'un líquid es mouen"], 10),
    ("boiling all the way", ["Home"], ["Estat: Gas. Les partícules d'un gas"], 10),
    ("freeze", ["alt+c", "Return"], ["Imatge congelada."], 10),
    ("a lock while frozen", ["End", "Down"], ["Solidificació. Quan es produeix",
                                              "Descongelar Imatge"], 10),
    ("unfreeze, the change ends", ["alt+c", "Return"],
     ["Imatge descongelada.", "Solidificació acabada. Estat: Sòlid"], 60),
    ("more particles", ["alt+e", "Right", "Down", "Return"], ["Nombre de partícules: 125."], 10),
    ("a fine step", ["ctrl+a"], ["Diàmetre: 101 per cent del predeterminat."], 10),
    ("the well", ["alt+c", "Down", "Return"], ["El sòlid és "], 10),
    ("marking on", ["alt+c", "Up", "Return"], ["Marcatge actiu"], 10),
    ("a particle by keys", ["Tab", "Right", "space"], ["Partícula 1 de 125", "Partícula 1 marcada"],
     10),
    ("marking off, back on the bar", ["alt+c", "Up", "Return"],
     ["Marcatge desactivat", "Temperatura"], 10),
]
# Never said: a screen reader's role word before each announcement, and the bar's long
# description more than once.
NEVER = ["notificació"]
AT_MOST_ONCE = ["Barra de la temperatura: a dalt la màxima"]


def press(names, log=None):
    for n in names:
        if "+" in n:
            modifier, letter = n.split("+")
            # Alt+letter again when no menu opened: the window manager's focus change can
            # close one at once, and a key can be lost while Orca is busy.
            for attempt in range(3 if modifier == "alt" and log else 1):
                since = len(spoken(log)) if log else 0
                subprocess.run(["xdotool", "keydown", modifier, "key", letter, "keyup", modifier],
                               check=True)
                time.sleep(0.6)  # a menu opening
                if not log or modifier != "alt" or pump(3, lambda: any(
                        not s.startswith("alternativa") for s in spoken(log, since))):
                    break
        else:
            key(n)


def part_orca_trevalo():
    log = start_orca("orca-trevalo")
    try:
        app, bar = start_trevalo()
        pump(10, lambda: any("Temperatura" in s for s in spoken(log)), "the bar said")
        transcript, failures = walk(log, LESSON, NEVER, AT_MOST_ONCE)
        keep_transcript("Trevalo: one lesson by keyboard", transcript)
        print("orca-trevalo: the lesson:\n  " + "\n  ".join(transcript))
        check(not failures, "; ".join(failures))
    finally:
        stop_all()
        stop_speechd()


# The same lesson on the web page, in each browser: the desktop's words, from the same
# engine, through the page's one live region.
WEB_LESSON = [
    ("the keys", ["question"], ["Tecles de Trevalo", "L'interrogant (?) diu aquestes tecles"], 10),
    ("warmer, into the solid's middle third", ["Prior"] * 4,
     ["Sòlid, 60 passos per sota de la fusió", "vibren més de pressa"], 10),
    ("the melt", ["Prior"] * 6, ["Fusió. Quan es produeix la fusió",
                                 "Fusió acabada. Estat: Líquid"], 60),
    ("the scene", ["F2"], ["Líquid: les partícules es mouen", "64 partícules."], 10),
    ("the explanation again", ["F3"], ["Les partícules d'un líquid es mouen"], 10),
    ("boiling all the way", ["Home"], ["Estat: Gas"], 10),
    # The change's own announcement is sometimes not read here: Orca 43 sets aside a
    # live-region insertion that comes with the bar's value and label changes of the same
    # key ("live region event not to be handled" in its log). The lock and the end are.
    ("cooling all the way, a lock", ["End", "Up"], ["Solidificació, la mínima",
                                                    "La barra està bloquejada"], 10),
    ("the change ends", [], ["Solidificació acabada. Estat: Sòlid"], 60),
]
WEB_NEVER = ["Mode de navegació", "notificació"]


def walk(log, lesson, never, at_most_once=()):
    """Presses each step's keys and waits for its words: the transcript and what failed."""
    transcript, failures = [], []
    for title, keys, words, seconds in lesson:
        heard = len(spoken(log))
        press(keys, log)
        ok = pump(seconds, lambda: all(any(w in s for s in spoken(log, heard)) for w in words))
        pump(1.5)  # what follows the last expected words belongs to this step too
        said = spoken(log, heard)
        transcript.append(f"### {title} ({' '.join(keys)})")
        transcript.extend(said)
        if not ok:
            missing = [w for w in words if not any(w in s for s in said)]
            failures.append(f"{title}: not said {missing}; said {said}")
    everything = spoken(log)
    for w in never:
        if any(w in s for s in everything):
            failures.append(f"said '{w}'")
    for w in at_most_once:
        if sum(w in s for s in everything) > 1:
            failures.append(f"'{w}' said {sum(w in s for s in everything)} times")
    return transcript, failures


def part_orca_web(browser):
    site = os.environ.get("QUIRELL_WEB_SITE")
    if not site:
        print(f"orca-{browser}: no web site given (QUIRELL_WEB_SITE): skipped")
        return
    log = start_orca(f"orca-{browser}")
    try:
        here = os.path.dirname(os.path.abspath(__file__))
        server = start(["node", os.path.join(here, "../../web/trevalo/serve.mjs"), site, "0"],
                       os.path.join(work, "server.out"))
        pump(10, lambda: open(os.path.join(work, "server.out")).read().startswith("http"),
             "the page's server")
        url = open(os.path.join(work, "server.out")).readline().strip() + "trevalo/"
        profile = os.path.join(work, f"profile-{browser}")
        os.makedirs(profile, exist_ok=True)
        if browser == "chromium":
            # No offer to translate the page: as its bubble goes, the focus goes to the
            # document, not back to the bar.
            os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
            with open(os.path.join(profile, "Default", "Preferences"), "w") as prefs:
                prefs.write('{"translate": {"enabled": false}, "intl": {"accept_languages": "ca"}}')
            command = ["chromium", "--no-sandbox", f"--user-data-dir={profile}", "--no-first-run",
                       "--force-renderer-accessibility", "--disable-features=Translate",
                       "--lang=ca", "--window-size=1100,800", url]
        else:
            # No first-run pages: they open in tabs of their own and take the focus.
            with open(os.path.join(profile, "user.js"), "w") as prefs:
                for name, value in [("browser.startup.homepage_override.mstone", '"ignore"'),
                                    ("startup.homepage_welcome_url", '""'),
                                    ("startup.homepage_welcome_url.additional", '""'),
                                    ("browser.aboutwelcome.enabled", "false"),
                                    ("datareporting.policy.dataSubmissionEnabled", "false"),
                                    ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                                    ("browser.shell.checkDefaultBrowser", "false"),
                                    # A classroom's browser: the page speaks Catalan.
                                    ("intl.accept_languages", '"ca"')]:
                    prefs.write(f'user_pref("{name}", {value});\n')
            command = ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, url]
        start(command, os.path.join(work, f"{browser}.log"), ACCESSIBILITY_ENABLED="1",
              GNOME_ACCESSIBILITY="1")
        # The page has loaded once Orca says anything of it; the steps say what is missing.
        pump(60, lambda: any("Temperatura" in s or "Trevalo" in s for s in spoken(log)))
        pump(3)  # the page settles: what the browser says of it as it loads
        check(any("Sòlid, la mínima" in s for s in spoken(log)) or os.environ.get(
            "QUIRELL_A11Y_WALK_ANYWAY"), f"Orca did not read the bar (said: {spoken(log)[-10:]})")
        transcript, failures = walk(log, WEB_LESSON, WEB_NEVER)
        keep_transcript(f"Trevalo on the web, {browser}: one lesson by keyboard", transcript)
        print(f"orca-{browser}: the lesson:\n  " + "\n  ".join(transcript))
        check(not failures, "; ".join(failures))
        del server
    finally:
        keep_orca_log(log)
        stop_all()
        stop_speechd()


def part_orca_quirell():
    log = start_orca("orca-quirell")
    try:
        heard = len(spoken(log))
        start(["./Quirell"], os.path.join(work, "quirell.log"))
        wait_spoken(log, heard, "Càlcul acabat", 60)
        wait_spoken(log, heard, "Trevalo")
        said = spoken(log, heard)
        print("orca-quirell:", said)
        keep_transcript("Quirell: the calibration and the menu window", said)
        # A panel by the keyboard alone: its text is read, Escape closes it and says so.
        heard = len(spoken(log))
        open_menu(log, "o", "Minimitzar")
        key("Right", "Right")
        wait_spoken(log, heard, "Recomanacions d'ús", 15)
        key("Return")
        wait_spoken(log, heard, "Pensat per a una pantalla", 15)
        key("Escape")
        wait_spoken(log, heard, "Tancat: Recomanacions d'ús.", 15)
        pump(1.5)
        key("Escape")  # out of the menu bar, back on "Trevalo"
        pump(1.5)
        said = spoken(log, heard)
        keep_transcript("Quirell: a panel opened and closed by the keyboard", said)
        heard = len(spoken(log))
        key("Return")
        pump(20, lambda: app_named("Trevalo") is not None, "Trevalo started by Enter")
        wait_spoken(log, heard, "Temperatura", 30)
        said = spoken(log, heard)
        keep_transcript("Quirell: Enter on Trevalo starts the simulation", said)
    finally:
        keep_orca_log(log)
        stop_all()
        # The Trevalo that Quirell started is not ours to wait for, but must not be left:
        # a later start would hand over to it.
        started = app_named("Trevalo")
        if started is not None:
            try:
                os.kill(started.get_process_id(), 15)
            except OSError:
                pass
            pump(10, lambda: app_named("Trevalo") is None)
        stop_speechd()


# Starts the accessibility bus before any program, so that each finds it at its start.
pyatspi.Registry.getDesktop(0).childCount
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
failed = False
for part in parts:
    events.clear()
    try:
        {"trevalo": part_trevalo, "quirell": part_quirell, "orca-trevalo": part_orca_trevalo,
         "orca-quirell": part_orca_quirell, "orca-chromium": lambda: part_orca_web("chromium"),
        "orca-firefox": lambda: part_orca_web("firefox")}[part]()
    except Failure as f:
        print(f"{part}: FAILED: {f}", file=sys.stderr)
        print("--- on the accessibility bus:", file=sys.stderr)
        for line in bus_top_levels():
            print("  " + line, file=sys.stderr)
        for name in ("trevalo.log", "quirell.log", "orca.out"):
            path = os.path.join(work, name)
            if os.path.exists(path):
                print(f"--- {name}\n" + open(path, errors="replace").read()[-2000:], file=sys.stderr)
        failed = True
        stop_all()
        stop_speechd()
print("screen reader: " + ("FAILED" if failed else "ok"))
sys.exit(1 if failed else 0)
