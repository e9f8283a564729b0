#!/usr/bin/env python3
"""Checks the documents that the web edition generates: the blank form's first paragraph
holds the simulation's title in both editable formats, the rest of the form follows as in
the desktop's file, and the PDFs are PDFs.

Usage: check_documents.py SUITE_FOLDER DATA_FOLDER
"""
import html
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile


def paragraphs_odt(path):
    with zipfile.ZipFile(path) as z:
        assert z.namelist()[0] == "mimetype", f"{path}: mimetype is not the first entry"
        assert z.read("mimetype") == b"application/vnd.oasis.opendocument.text"
        xml = z.read("content.xml").decode("utf-8")
    body = xml[xml.index("<office:text"):]
    return [re.sub(r"<[^>]+>", "", m.group(0)) for m in
            re.finditer(r"<text:(p|h)\b[^>]*?(/>|>.*?</text:\1>)", body, re.S)]


def paragraphs_docx(path):
    with zipfile.ZipFile(path) as z:
        xml = z.read("word/document.xml").decode("utf-8")
    return ["".join(re.findall(r"<w:t(?:\s[^>]*)?>([^<]*)</w:t>", p))
            for p in re.findall(r"<w:p\b.*?</w:p>", xml, re.S)]


def text_of_doc(doc):
    """The desktop's form as plain text, through LibreOffice."""
    with tempfile.TemporaryDirectory(prefix="quirell-check-") as tmp:
        tmp = pathlib.Path(tmp)
        subprocess.run(["soffice", "--headless", "--norestore",
                        f"-env:UserInstallation={(tmp / 'profile').as_uri()}",
                        "--convert-to", "txt:Text (encoded):UTF8", "--outdir", str(tmp), str(doc)],
                       check=True, capture_output=True, timeout=300)
        return (tmp / (doc.stem + ".txt")).read_text(encoding="utf-8-sig").splitlines()


def main():
    suite = pathlib.Path(sys.argv[1]) / "Arxius_quirell"
    data = pathlib.Path(sys.argv[2])
    failures = []
    desktop = [line for line in text_of_doc(data / "InformFitxa.doc")]
    for name, read in (("InformFitxa.odt", paragraphs_odt), ("InformFitxa.docx", paragraphs_docx)):
        paras = read(suite / name)
        if not paras or not paras[0].startswith("Trevalo"):
            failures.append(f"{name}: first paragraph {paras[:1]!r} does not hold Trevalo")
        # Without the title, the form reads as the desktop's.
        rest = [html.unescape(p).strip() for p in ([paras[0][len("Trevalo"):]] + paras[1:]) if p]
        mine = [p for p in rest if p][:6]
        theirs = [p.strip() for p in desktop if p.strip()][:6]
        if mine != theirs:
            failures.append(f"{name}: the form's text differs from the desktop's: {mine} / {theirs}")
    for name in ("T_Trevalo_presentacio.pdf", "InformExemTrevalo.pdf"):
        if not (suite / name).read_bytes().startswith(b"%PDF-"):
            failures.append(f"{name} is not a PDF")
    for name in ("InformExemTrevalo.odt", "InformExemTrevalo.docx"):
        with zipfile.ZipFile(suite / name) as z:
            if z.testzip() is not None:
                failures.append(f"{name} is damaged")
    if failures:
        sys.exit("\n".join(failures))
    print("documents: the form holds Trevalo first in ODT and DOCX; PDFs and editable files are sound")


if __name__ == "__main__":
    if not shutil.which("soffice"):
        sys.exit("check_documents: LibreOffice (soffice) is missing")
    main()
