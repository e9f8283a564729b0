#!/usr/bin/env python3
"""Writes "n / total" at the foot of every slide but the first, in place: a projected
slide's number is what a class uses to ask about it. Also sets the show's title in its
properties, with its apostrophe, as a slide-show player lists it.
Usage: number_slides.py <file.pptx>
"""
import re
import sys
import zipfile


def number_box(n, total):
    return ('<p:sp><p:nvSpPr><p:cNvPr id="900" name="Número de diapositiva"/><p:cNvSpPr txBox="1"/>'
            '<p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x="7544000" y="4843500"/>'
            '<a:ext cx="1143000" cy="300000"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>'
            '<a:noFill/></p:spPr><p:txBody><a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0" anchor="ctr"/>'
            '<a:lstStyle/><a:p><a:pPr algn="r"/><a:r><a:rPr lang="ca-ES" sz="1400" b="1">'
            '<a:solidFill><a:srgbClr val="1A3C7A"/></a:solidFill><a:latin typeface="Liberation Sans"/>'
            f'</a:rPr><a:t>{n} / {total}</a:t></a:r></a:p></p:txBody></p:sp>')


TITLE = "Trevalo: els canvis d’estat"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    with zipfile.ZipFile(path) as z:
        items = [(info, z.read(info.filename)) for info in z.infolist()]
    slide = re.compile(r"ppt/slides/slide(\d+)\.xml$")
    total = sum(1 for info, _ in items if slide.match(info.filename))
    with zipfile.ZipFile(path, "w") as out:
        for info, data in items:
            m = slide.match(info.filename)
            if info.filename == "docProps/core.xml":
                xml = re.sub(r"<dc:title>.*?</dc:title>", f"<dc:title>{TITLE}</dc:title>",
                             data.decode("utf-8"), flags=re.S)
                if "<dc:title>" not in xml:
                    xml = xml.replace("</cp:coreProperties>", f"<dc:title>{TITLE}</dc:title></cp:coreProperties>")
                data = xml.encode("utf-8")
            if m and int(m.group(1)) > 1:
                xml = data.decode("utf-8")
                xml = xml.replace("</p:spTree>", number_box(int(m.group(1)), total) + "</p:spTree>", 1)
                data = xml.encode("utf-8")
            out.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main()
