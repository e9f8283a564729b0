#!/usr/bin/env python3
"""Makes the documents that the web edition needs from the classroom files that the
desktop opens: the example report as a PDF and as editable files, and the blank form with the simulation's title already in its first paragraph,
as the desktop leaves it on screen. Uses headless LibreOffice with a private profile.

Usage: make_documents.py DATA_FOLDER OUTPUT_FOLDER
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

TITLE = "Trevalo"


def convert(soffice, profile, target, inputs, outdir):
    """Converts every input to the target format in one LibreOffice run."""
    outdir.mkdir(parents=True, exist_ok=True)
    run = subprocess.run(
        [soffice, "--headless", "--norestore", "--nologo", "--nolockcheck",
         f"-env:UserInstallation={profile.as_uri()}",
         "--convert-to", target, "--outdir", str(outdir), *map(str, inputs)],
        capture_output=True, text=True, timeout=600)
    ext = target.split(":")[0]
    for source in inputs:
        made = outdir / (source.stem + "." + ext)
        if not made.is_file() or made.stat().st_size == 0:
            sys.stderr.write(run.stdout + run.stderr)
            sys.exit(f"make_documents: LibreOffice did not convert {source} to {ext}")


# The body's first paragraph or heading, self-closed when it is empty.
FIRST_PARAGRAPH = re.compile(r"<text:(p|h)\b([^>]*?)(/?)>")


def put_title_first(odt, title):
    """Inserts the title at the start of the document's first paragraph."""
    with zipfile.ZipFile(odt) as z:
        entries = [(info, z.read(info.filename)) for info in z.infolist()]
    rewritten = []
    for info, data in entries:
        if info.filename == "content.xml":
            xml = data.decode("utf-8")
            body = xml.index("<office:text")
            m = FIRST_PARAGRAPH.search(xml, body)
            if not m:
                sys.exit(f"make_documents: {odt} has no paragraph")
            tag, attrs, empty = m.groups()
            if empty:
                new = f"<text:{tag}{attrs}>{title}</text:{tag}>"
            else:
                new = f"<text:{tag}{attrs}>{title}"
            xml = xml[: m.start()] + new + xml[m.end():]
            data = xml.encode("utf-8")
        rewritten.append((info, data))
    tmp = odt.with_suffix(".tmp")
    with zipfile.ZipFile(tmp, "w") as z:
        for info, data in rewritten:
            # The mimetype entry stays first and stored, as ODF requires.
            method = zipfile.ZIP_STORED if info.filename == "mimetype" else zipfile.ZIP_DEFLATED
            z.writestr(info, data, compress_type=method)
    tmp.replace(odt)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        sys.exit("make_documents: LibreOffice (soffice) is missing")
    example = data / "InformExemTrevalo.doc"
    form = data / "InformFitxa.doc"
    for f in (example, form):
        if not f.is_file():
            sys.exit(f"make_documents: missing {f}")

    with tempfile.TemporaryDirectory(prefix="quirell-web-docs-") as tmp:
        tmp = pathlib.Path(tmp)
        profile = tmp / "profile"
        odt = tmp / "odt"
        convert(soffice, profile, "odt", [example, form], odt)
        put_title_first(odt / "InformFitxa.odt", TITLE)
        docx = tmp / "docx"
        convert(soffice, profile, "docx:MS Word 2007 XML",
                [odt / "InformExemTrevalo.odt", odt / "InformFitxa.odt"], docx)
        pdf = tmp / "pdf"
        convert(soffice, profile, "pdf", [odt / "InformExemTrevalo.odt"], pdf)

        out.mkdir(parents=True, exist_ok=True)
        made = {
            "InformExemTrevalo.odt": odt / "InformExemTrevalo.odt",
            "InformFitxa.odt": odt / "InformFitxa.odt",
            "InformExemTrevalo.docx": docx / "InformExemTrevalo.docx",
            "InformFitxa.docx": docx / "InformFitxa.docx",
            "InformExemTrevalo.pdf": pdf / "InformExemTrevalo.pdf",
        }
        for name, path in made.items():
            shutil.copyfile(path, out / name)


if __name__ == "__main__":
    main()
