#!/usr/bin/env python3
"""Assembles the web edition into one folder of static files: the launcher's page,
Trevalo's page, the classroom documents, the manifest, the offline worker with the list
of every file and a version taken from their content, the notebook and licence pages.
Files already in place with the same content are left alone; files that no longer
belong to the bundle are removed.

Usage: assemble.py --out DIR --source DIR --launcher DIR --module FILE --documents DIR
                   --data DIR --resources DIR --licence FILE [--trevalo DIR]
"""
import argparse
import gzip
import hashlib
import html
import json
import pathlib
import re
import sys

# The pages' words come from the programs' texts (web/texts.py).
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import texts as program_texts  # noqa: E402

# The data folder's files that the pages open or show; every other file of the folder
# (the guide names them for the teacher) comes too, its sources excepted.
DATA_FILES = [
    "Dades.txt", "LLICENCIA.txt",
    "T_Trevalo.pdf", "T_Trevalo_presentacio.pdf", "P_Trevalo.pdf", "G_Trevalo.pdf",
    "SobreAquestTreball.jpg", "SobreAquestTreball800.jpg", "SobreAquestTreball1152.jpg",
    "Recomana.jpg", "Recomana800.jpg", "Recomana1152.jpg",
]
GENERATED_DOCUMENTS = [
    "InformExemTrevalo.pdf", "InformExemTrevalo.odt",
    "InformExemTrevalo.docx", "InformFitxa.odt", "InformFitxa.docx",
]
SUITE_FILES = ["suite.js", "suite.css", "pages.css", "quadern.js", "sortida.html",
               "manifest.webmanifest", "icons/quirell-192.png", "icons/quirell-512.png"]
LAUNCHER_FILES = ["index.html", "launcher.css", "launcher.js"]


# Files a server compresses well: text, the engine, the fonts.
COMPRESSIBLE = (".html", ".js", ".css", ".wasm", ".webmanifest", ".json", ".txt", ".ttf", ".svg")


def precached(path):
    """Cached at the first visit: the pages and what they load. The documents and the
    pictures are cached when first opened (or from what the page fetched), an engine as
    the browser chooses it."""
    if path == "Arxius_quirell/Dades.txt":  # the notebook's page asks for it before it opens
        return True
    return not path.startswith(("Arxius_quirell/", "trevalo/engine/")) and path != "LICENSE"


def read_text(path):
    return path.read_text(encoding="utf-8")


def notebook_text(path):
    # The shipped notebook may be in the desktop's code page; the page shows Unicode.
    raw = path.read_bytes()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        text = raw.decode("cp1252")
    return text.replace("\r\n", "\n")


CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
       "img-src 'self' data: blob:; font-src 'self'; connect-src 'self'; worker-src 'self'; "
       "manifest-src 'self'; object-src 'none'; base-uri 'self'; form-action 'self'")


def join_suite(page):
    """Trevalo's page inside the suite: the suite's policy, its shared script (documents,
    single-instance guard, offline cache) and the manifest."""
    head = (f'<meta http-equiv="Content-Security-Policy" content="{CSP}">\n'
            '<link rel="manifest" href="../manifest.webmanifest">\n'
            '<link rel="icon" href="../icons/quirell-192.png" sizes="192x192">\n'
            '<link rel="stylesheet" href="../suite.css">\n'
            '<script src="../suite.js"></script>\n')
    at = page.find('<meta name="viewport"')
    if at < 0:
        at = page.index("</head>")
    return (page[:at] + head + page[at:]).encode("utf-8")


def main():
    p = argparse.ArgumentParser()
    for name in ("out", "source", "launcher", "module", "documents", "data", "resources", "licence"):
        p.add_argument("--" + name, required=True)
    p.add_argument("--trevalo")
    p.add_argument("--usb-out", help="the same bundle for file://")
    p.add_argument("--trevalo-single", help="Trevalo's engine as one script, for --usb-out")
    a = p.parse_args()
    out = pathlib.Path(a.out)
    source = pathlib.Path(a.source)
    launcher = pathlib.Path(a.launcher)
    data = pathlib.Path(a.data)
    docs = pathlib.Path(a.documents)
    resources = pathlib.Path(a.resources)

    files = {}  # bundle path -> bytes

    def add(dest, path):
        path = pathlib.Path(path)
        if not path.is_file():
            sys.exit(f"assemble: missing {path}")
        files[dest] = path.read_bytes()

    for f in LAUNCHER_FILES:
        add(f, launcher / f)
    add("quirell_launcher.js", a.module)
    for f in SUITE_FILES:
        add(f, source / f)
    add("aigua.png", resources / "aigua.png")
    add("ma.png", resources / "ma.png")
    for f in DATA_FILES:
        add("Arxius_quirell/" + f, data / f)
    for path in sorted(data.iterdir()):
        if path.is_file() and not path.name.startswith("."):
            files.setdefault("Arxius_quirell/" + path.name, path.read_bytes())
    for f in GENERATED_DOCUMENTS:
        add("Arxius_quirell/" + f, docs / f)
    add("LICENSE", a.licence)
    if a.trevalo:
        trevalo = pathlib.Path(a.trevalo)
        if not (trevalo / "index.html").is_file():
            sys.exit(f"assemble: Trevalo's page is not in {trevalo}")
        for path in sorted(trevalo.rglob("*")):
            if path.is_file():
                add("trevalo/" + path.relative_to(trevalo).as_posix(), path)
        files["trevalo/index.html"] = join_suite(files["trevalo/index.html"].decode("utf-8"))

    files["quadern.html"] = (
        read_text(source / "quadern.html.in")
        .replace("@NOTEBOOK@", html.escape(notebook_text(data / "Dades.txt")))
        .encode("utf-8"))

    # Any font licence that a page ships goes on the licence page too.
    font_licences = [k for k in sorted(files) if k.lower().endswith((".txt", ".md"))
                     and ("ofl" in k.lower() or "font" in k.lower())]
    words = program_texts.all_texts()
    fonts_heading = html.escape(words["launcher"]["kWebLicencesFonts"])
    fonts = "".join(
        f'<h2>{fonts_heading} {html.escape(k)}</h2>\n<pre>{html.escape(files[k].decode("utf-8", "replace"))}</pre>\n'
        for k in font_licences)
    files["llicencies.html"] = (
        read_text(source / "llicencies.html.in")
        .replace("@MATERIAL@", html.escape(read_text(data / "LLICENCIA.txt")))
        .replace("@CODE@", html.escape(read_text(pathlib.Path(a.licence))))
        .replace("@FONTS@", fonts)
        .encode("utf-8"))

    # The pages' words, and the script that hands them to the pages' scripts.
    files["texts.js"] = program_texts.script(words).encode("utf-8")
    for k in files:
        if k.endswith(".html") and not k.startswith("trevalo/"):
            files[k] = program_texts.fill_html(files[k].decode("utf-8"), words).encode("utf-8")
        elif k.endswith(".webmanifest"):
            files[k] = program_texts.fill_json(files[k].decode("utf-8"), words).encode("utf-8")

    # The pages' policy is written in one place.
    for k in files:
        if k.endswith(".html") and not k.startswith("trevalo/"):
            files[k] = files[k].replace(b"@CSP@", CSP.encode())

    # The worker's version follows every byte of the bundle, so any change replaces it.
    digest = hashlib.sha256()
    for k in sorted(files):
        digest.update(k.encode() + b"\0" + hashlib.sha256(files[k]).digest())
    version = digest.hexdigest()[:16]
    listed = ["./"] + sorted(files)
    engines = {}
    for k in sorted(files):
        m = re.match(r"trevalo/engine/([a-z]+)/", k)
        if m:
            engines.setdefault(m.group(1), []).append(k)
    files["sw.js"] = (
        read_text(source / "sw.js.in")
        .replace("@VERSION@", version)
        .replace("@FILES@", json.dumps([k for k in listed if precached(k)], indent=2))
        .replace("@ENGINES@", json.dumps(engines, indent=2))
        .replace("@BUNDLE@", json.dumps(listed))
        .encode("utf-8"))

    # For static servers that send a compressed copy when there is one (nginx's
    # gzip_static, run.sh's server): every file that compression makes smaller.
    compressed = {}
    for k, content in files.items():
        if k.endswith(COMPRESSIBLE):
            packed = gzip.compress(content, compresslevel=9, mtime=0)
            if len(packed) < len(content) * 0.9:
                compressed[k + ".gz"] = packed
    write_folder(out, {**files, **compressed})
    total = sum(len(c) for c in files.values())
    first = sum(len(compressed.get(k + ".gz", files[k])) for k in files
                if precached(k) and not k.startswith("trevalo/engine/simd/"))
    print(f"web suite: {len(files)} files, {total} bytes, version {version} in {out}; "
          f"the first visit's cache: {first} bytes compressed")

    if a.usb_out:
        # From file:// no worker runs and no separate .wasm loads: both engine folders get
        # the single-script build (scalar, which every browser runs).
        usb = {k: v for k, v in files.items() if k != "sw.js" and not k.endswith(".wasm")}
        # Nor is there a manifest to install from.
        for k in usb:
            if k.endswith(".html"):
                usb[k] = re.sub(rb'<link rel="manifest"[^>]*>\n?', b"", usb[k])
        single = pathlib.Path(a.trevalo_single).read_bytes()
        for k in list(usb):
            if k.startswith("trevalo/engine/") and k.endswith("/trevalo.js"):
                usb[k] = single
        write_folder(pathlib.Path(a.usb_out), usb)
        total = sum(len(c) for c in usb.values())
        print(f"web suite for file://: {len(usb)} files, {total} bytes in {a.usb_out}")


def write_folder(out, files):
    out.mkdir(parents=True, exist_ok=True)
    for k, content in files.items():
        dest = out / k
        if dest.is_file() and dest.read_bytes() == content:
            continue
        dest.parent.mkdir(parents=True, exist_ok=True)
        tmp = dest.with_name(dest.name + ".part")
        tmp.write_bytes(content)
        tmp.replace(dest)
    for path in sorted(out.rglob("*"), reverse=True):
        rel = path.relative_to(out).as_posix()
        if path.is_file() and rel not in files:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


if __name__ == "__main__":
    main()
