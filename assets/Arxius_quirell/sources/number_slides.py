#!/usr/bin/env python3
"""Writes "n / total" at the foot of every slide but the first, in place: a projected
slide's number is what a class uses to ask about it. Also, for projection at the back of a
classroom: a picture alone on its slide fills the slide below the title band, and a table's
text is set at 24 pt; a picture's alternative text loses the file name that pandoc appends
to it; and the show's title goes into its properties, with its apostrophe, as a slide-show
player lists it.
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
# The area below the title band and above the foot strip, in EMU (the reference's layout).
AREA_X, AREA_Y, AREA_W, AREA_H = 457200, 1150000, 8229600, 3600000
PIC = re.compile(r'(<p:pic>.*?<a:off x=")(\d+)(" y=")(\d+)("\s*/><a:ext cx=")(\d+)(" cy=")(\d+)(")', re.S)


def for_projection(xml):
    xml = re.sub(r'(descr="[^"]*?)(?:\n|&#10;|&#xA;)+[^"\s]+\.(?:png|jpg)"', r'\1"', xml)
    pictures = PIC.findall(xml)
    body_text = re.search(r'<p:ph[^>]*(?:type="body"|idx="1")', xml) or "<a:tbl>" in xml
    if len(pictures) == 1 and not body_text:
        def fill(m):
            w, h = int(m.group(6)), int(m.group(8))
            scale = min(AREA_W / w, AREA_H / h)
            nw, nh = int(w * scale), int(h * scale)
            return (m.group(1) + str(AREA_X + (AREA_W - nw) // 2) + m.group(3) + str(AREA_Y + (AREA_H - nh) // 2)
                    + m.group(5) + str(nw) + m.group(7) + str(nh) + m.group(9))
        xml = PIC.sub(fill, xml, count=1)
    if "<a:tbl>" in xml:
        xml = re.sub(r"(<a:tbl>.*?</a:tbl>)", lambda m: re.sub(r"<a:rPr\s*/>", '<a:rPr lang="ca-ES" sz="2400"/>',
                     re.sub(r"<a:rPr(?![^>]*sz=)([^>]*?)(/?)>", r'<a:rPr sz="2400"\1\2>', m.group(1))), xml, flags=re.S)
    return xml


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
            if m:
                data = for_projection(data.decode("utf-8")).encode("utf-8")
            if m and int(m.group(1)) > 1:
                xml = data.decode("utf-8")
                xml = xml.replace("</p:spTree>", number_box(int(m.group(1)), total) + "</p:spTree>", 1)
                data = xml.encode("utf-8")
            out.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main()
