#!/usr/bin/env python3
"""The suite's translations: gettext catalogues keyed by the Catalan text.

  catalogues.py pot OUT             the template, from the texts' homes
  catalogues.py compile OUT PO...   the C++ tables the programs link (no run-time files)
  catalogues.py check PO...         each catalogue complete and well-formed
  catalogues.py pseudo OUT          the pseudo-language: every text longer, with marks
  catalogues.py translate LANG TEXT the text in LANG (the checks' view of a catalogue)
  catalogues.py desktop|metainfo IN OUT PO...  the desktop's file with every language's entries

The texts' homes are the headers in HOMES: every string literal in them is a text.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HOMES = ["simulation/engine/texts.h", "launcher/box/texts.h"]
# The desktop's own files, whose Catalan entries ("Name[ca]=", xml:lang="ca") are the keys;
# the build adds an entry for every catalogue.
DESKTOP_HOMES = ["packaging/quirell.desktop", "packaging/trevalo.desktop"]
METAINFO_HOMES = ["packaging/metainfo.xml.in"]
DESKTOP_ENTRY = re.compile(r"^(\w+)\[ca\]=(.*)$", re.M)
METAINFO_ENTRY = re.compile(r'^([ \t]*)<(\w+) xml:lang="ca">(.*?)</\2>\n', re.M | re.S)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
PLACEHOLDER = re.compile(r"%\d")


def literals(source):
    """(identifier, text) for every string literal, adjacent ones joined; identifier is the
    nearest constant named before it."""
    out, i, n, name, pending = [], 0, len(source), "", None
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
            continue
        if source.startswith("/*", i):
            i = source.index("*/", i) + 2
            continue
        if c == "'":
            j = i + 1
            while source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            j, text = i + 1, []
            while source[j] != '"':
                if source[j] == "\\":
                    text.append(ESCAPES[source[j + 1]])
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            if pending is not None:
                pending[1] += "".join(text)
            else:
                pending = [name, "".join(text)]
            i = j + 1
            continue
        if not c.isspace() and pending is not None:
            out.append(tuple(pending))
            pending = None
        m = re.match(r"#include[^\n]*|\bk[A-Za-z0-9_]+", source[i:])
        if m:
            if m.group(0).startswith("k"):
                name = m.group(0)
            i += len(m.group(0))
            continue
        i += 1
    if pending is not None:
        out.append(tuple(pending))
    return out


def extract():
    """The Catalan texts in their order, each once, with the constants that hold it."""
    texts = {}
    for home in HOMES:
        path = os.path.join(ROOT, home)
        with open(path, encoding="utf-8") as f:
            for name, text in literals(f.read()):
                texts.setdefault(text, []).append(f"{home}: {name}")
    for home in DESKTOP_HOMES:
        with open(os.path.join(ROOT, home), encoding="utf-8") as f:
            for key, text in DESKTOP_ENTRY.findall(f.read()):
                texts.setdefault(text, []).append(f"{home}: {key}")
    for home in METAINFO_HOMES:
        with open(os.path.join(ROOT, home), encoding="utf-8") as f:
            for _, element, text in METAINFO_ENTRY.findall(f.read()):
                texts.setdefault(" ".join(text.split()), []).append(f"{home}: {element}")
    return texts


def tables(paths):
    """{language: {Catalan: translation}} of the catalogues offered to users."""
    out = {}
    for path in sorted(paths):
        language = language_of(path)
        if re.fullmatch(r"q[a-t][a-z]", language):
            continue
        out[language] = {e["msgid"]: e["msgstr"] for e in read_po(path)
                         if e["msgid"] and e["msgstr"] and "fuzzy" not in e["flags"] and not e["obsolete"]}
    return out


def localise_desktop(source, out, paths):
    """After each Catalan entry, the same entry in every catalogue's language."""
    langs = tables(paths)
    def entry(m):
        lines = [m.group(0)]
        for language, table in langs.items():
            if m.group(2) in table:
                lines.append(f"{m.group(1)}[{language}]={table[m.group(2)]}")
        return "\n".join(lines)
    with open(source, encoding="utf-8") as f:
        text = DESKTOP_ENTRY.sub(entry, f.read())
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def localise_metainfo(source, out, paths):
    langs = tables(paths)
    def entry(m):
        indent, element, text = m.groups()
        key = " ".join(text.split())
        lines = [m.group(0)]
        for language, table in langs.items():
            if key in table:
                lines.append(f'{indent}<{element} xml:lang="{language}">{xml_escape(table[key])}</{element}>\n')
        return "".join(lines)
    with open(source, encoding="utf-8") as f:
        text = METAINFO_ENTRY.sub(entry, f.read())
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def po_quote(text):
    s = text.replace("\\", "\\\\").replace('"', '\\"').replace("\r", "\\r")
    s = s.replace("\t", "\\t")
    parts = s.split("\n")
    lines = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    if len(lines) <= 1:
        return '"' + (lines[0] if lines else "") + '"'
    return '""\n' + "\n".join(f'"{l}"' for l in lines)


def po_unquote(chunks):
    text, out, j = "".join(chunks), [], 0
    while j < len(text):
        if text[j] == "\\":
            out.append(ESCAPES[text[j + 1]])
            j += 2
        else:
            out.append(text[j])
            j += 1
    return "".join(out)


def read_po(path):
    """[{msgid, msgstr, flags, line}] with the header as the entry whose msgid is ""."""
    entries, entry, field = [], None, None

    def finish():
        if entry and "msgid" in entry:
            entry["msgid"] = po_unquote(entry["msgid"])
            entry["msgstr"] = po_unquote(entry.get("msgstr", []))
            entries.append(entry)

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip():
                finish()
                entry, field = None, None
                continue
            if entry is None:
                entry = {"flags": set(), "line": number, "obsolete": False}
            if line.startswith("#~"):
                entry["obsolete"] = True
            elif line.startswith("#,"):
                entry["flags"].update(x.strip() for x in line[2:].split(","))
            elif line.startswith("#"):
                pass
            elif line.startswith(("msgid ", "msgstr ", "msgctxt ", "msgid_plural ")):
                field, rest = line.split(" ", 1)
                entry[field] = [rest.strip()[1:-1]]
            elif line.startswith('"'):
                entry[field].append(line.strip()[1:-1])
            else:
                raise SystemExit(f"{path}:{number}: not a catalogue line: {line}")
    finish()
    return entries


def header(language, name):
    return (
        'msgid ""\nmsgstr ""\n'
        '"Project-Id-Version: Quirell 1.0\\n"\n'
        f'"Language: {language}\\n"\n'
        '"MIME-Version: 1.0\\n"\n'
        '"Content-Type: text/plain; charset=UTF-8\\n"\n'
        '"Content-Transfer-Encoding: 8bit\\n"\n'
        + (f'"X-Language-Name: {name}\\n"\n' if name else "")
    )


def write_po(path, language, pairs, texts, name=""):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Quirell's texts. The source is Catalan; po/catalogues.py writes the template.\n")
        f.write(header(language, name))
        for msgid, msgstr in pairs:
            f.write("\n")
            for where in texts.get(msgid, []):
                f.write(f"#: {where}\n")
            f.write(f"msgid {po_quote(msgid)}\nmsgstr {po_quote(msgstr)}\n")


def language_of(path):
    return os.path.splitext(os.path.basename(path))[0]


def cpp_quote(text):
    s = text.replace("\\", "\\\\").replace('"', '\\"').replace("\r", "\\r")
    return '"' + s.replace("\n", "\\n").replace("\t", "\\t") + '"'


def compile_catalogues(out, paths):
    tables = []
    for path in sorted(paths):
        entries = [
            e for e in read_po(path)
            if e["msgid"] and e["msgstr"] and "fuzzy" not in e["flags"] and not e["obsolete"]
        ]
        head = next((e["msgstr"] for e in read_po(path) if e["msgid"] == ""), "")
        name = re.search(r"^X-Language-Name: *(.*)$", head, re.M)
        entries = [e for e in entries if e["msgid"]]
        entries.sort(key=lambda e: e["msgid"].encode("utf-8"))
        tables.append((language_of(path), name.group(1) if name else language_of(path), entries))
    lines = ["// Made by po/catalogues.py from po/*.po: edit those.",
             '#include "common/language.h"', "", "namespace quirell {", "namespace {"]
    for language, _, entries in tables:
        lines.append(f"const CatalogueEntry k_{language}[] = {{")
        lines += [f"  {{{cpp_quote(e['msgid'])}, {cpp_quote(e['msgstr'])}}}," for e in entries]
        lines.append("  {nullptr, nullptr},")
        lines.append("};")
    lines += ["} // namespace", "", "const std::vector<Catalogue>& Catalogues() {",
              "  static const std::vector<Catalogue> catalogues{"]
    lines += [f'    {{"{lang}", {cpp_quote(name)}, k_{lang}, {len(e)}}},' for lang, name, e in tables]
    lines += ["  };", "  return catalogues;", "}", "", "} // namespace quirell", ""]
    text = "\n".join(lines)
    if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


def check(paths):
    """Every text of the homes translated, nothing fuzzy or stale, placeholders kept."""
    texts = extract()
    faults = []
    for path in paths:
        seen = {}
        for e in read_po(path):
            if not e["msgid"] or e["obsolete"]:
                continue
            where = f"{path}:{e['line']}"
            msgid, msgstr = e["msgid"], e["msgstr"]
            if msgid in seen:
                faults.append(f"{where}: given twice: {msgid!r}")
            seen[msgid] = True
            if msgid not in texts:
                faults.append(f"{where}: no longer a text of the programs: {msgid!r}")
            if "fuzzy" in e["flags"]:
                faults.append(f"{where}: fuzzy: {msgid!r}")
            if not msgstr:
                faults.append(f"{where}: untranslated: {msgid!r}")
                continue
            if sorted(PLACEHOLDER.findall(msgid)) != sorted(PLACEHOLDER.findall(msgstr)):
                faults.append(f"{where}: placeholders differ: {msgid!r} -> {msgstr!r}")
            if msgid.count("&") != msgstr.count("&"):
                faults.append(f"{where}: the access letter's '&' differs: {msgstr!r}")
            if msgid.startswith("-") and not msgstr.startswith("-"):
                faults.append(f"{where}: a caption beside the thumb keeps its dashes: {msgstr!r}")
        for msgid in texts:
            if msgid not in seen:
                faults.append(f"{path}: missing: {msgid!r}")
    for f in faults:
        print(f)
    return 1 if faults else 0


ACCENTED = str.maketrans("aeiouAEIOUcCnNyY", "áéîöüÅÉÎÖÜçÇñÑýÝ")


def pseudo_line(line):
    """About 40 % longer, accented, in brackets; placeholders, '&', a caption's dashes and the
    spaces at either end kept."""
    core = line.strip(" \t")
    if not core:
        return line
    lead = line[: len(line) - len(line.lstrip(" \t-"))]
    trail = line[len(line.rstrip(" \t")):]
    core = line[len(lead): len(line) - len(trail)]
    parts = re.split(r"(%\d)", core)
    body = "".join(p if PLACEHOLDER.fullmatch(p) else p.translate(ACCENTED) for p in parts)
    extra = (len(core) * 2 + 4) // 5
    # The padding breaks like words, so a paragraph still wraps.
    return f"{lead}[{body}{(' ~·~·' * extra)[: max(0, extra - 2)]}]{trail}"


def pseudo(text):
    return "\r\n".join("\n".join(pseudo_line(l) for l in part.split("\n"))
                       for part in text.split("\r\n"))


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "pot":
        texts = extract()
        write_po(argv[2], "", [(t, "") for t in texts], texts)
    elif command == "compile":
        compile_catalogues(argv[2], argv[3:])
    elif command == "check":
        return check(argv[2:])
    elif command == "pseudo":
        texts = extract()
        write_po(argv[2], language_of(argv[2]), [(t, pseudo(t)) for t in texts], texts,
                 "Pseudo")
    elif command == "desktop":
        localise_desktop(argv[2], argv[3], argv[4:])
    elif command == "metainfo":
        localise_metainfo(argv[2], argv[3], argv[4:])
    elif command == "translate":
        path = os.path.join(ROOT, "po", argv[2] + ".po")
        table = {e["msgid"]: e["msgstr"] for e in read_po(path) if e["msgstr"]} if os.path.exists(path) else {}
        print(table.get(argv[3], argv[3]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
