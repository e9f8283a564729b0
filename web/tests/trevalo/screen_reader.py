# Usage: python3 screen_reader.py [screenshot on failure] (in the browser's session)
# What a screen reader reads from the temperature bar over AT-SPI: a slider, its name, value,
# value text, focus and description; then a PageUp through the keyboard and again.
import subprocess
import sys
import time

import pyatspi


def find(node, depth=0):
    if node is None or depth > 60:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_SLIDER and node.name == "Temperatura":
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def read(bar):
    value = bar.queryValue()
    attributes = dict(a.split(":", 1) for a in bar.getAttributes() if ":" in a)
    return {
        "role": bar.getRoleName(),
        "name": bar.name,
        "value": value.currentValue,
        "min": value.minimumValue,
        "max": value.maximumValue,
        "valuetext": attributes.get("valuetext", ""),
        "focused": bar.getState().contains(pyatspi.STATE_FOCUSED),
        "description": bar.description,
    }


def describe(node, depth, limit):
    try:
        line = "  " * depth + "%s %r (%d children)" % (node.getRoleName(), node.name, node.childCount)
        lines = [line]
        if depth < limit:
            for i in range(min(node.childCount, 8)):
                lines += describe(node.getChildAtIndex(i), depth + 1, limit)
        return lines
    except Exception as e:
        return ["  " * depth + "(unreadable: %s)" % e]


def fail(message):
    """Says what was on the bus and where the screen's picture is, then fails."""
    print("what the accessibility bus shows, top levels:", file=sys.stderr)
    for line in describe(pyatspi.Registry.getDesktop(0), 0, 3):
        print("  " + line, file=sys.stderr)
    if len(sys.argv) > 1:
        if subprocess.run(["import", "-window", "root", sys.argv[1]]).returncode == 0:
            print("the screen at the failure: " + sys.argv[1], file=sys.stderr)
    sys.exit(message)


def wait(condition, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.2)
    fail("no %s after %d s" % (what, seconds))


def find_bar():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        bar = find(desktop.getChildAtIndex(i))
        if bar:
            return bar
    return None


bar = wait(find_bar, 60, "temperature bar on the accessibility bus")
# Firefox fills its tree in a moment after the bar appears: wait for the focus and a text.
first = wait(lambda: (lambda r: r if r["focused"] and r["valuetext"] else None)(read(bar)), 30,
             "focus and value text on the bar")
print("at start:", first)
expected = {"role": "slider", "name": "Temperatura", "value": 1, "min": 1, "max": 300,
            "valuetext": "Sòlid, la mínima, 100 passos per sota de la fusió", "focused": True}
failed = [k for k, v in expected.items() if first[k] != v]
if not first["description"].startswith("Barra de la temperatura"):
    failed.append("description")
pyatspi.Registry.generateKeyboardEvent(0xFF55, None, pyatspi.KEY_SYM)  # Page_Up
after = wait(lambda: (lambda r: r if r["value"] == 11 else None)(read(bar)), 10, "value 11")
print("after PageUp:", after)
if after["valuetext"] != "Sòlid, 90 passos per sota de la fusió":
    failed.append("valuetext after PageUp")
if failed:
    fail("differs: " + ", ".join(failed))
