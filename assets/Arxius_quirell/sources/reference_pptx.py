#!/usr/bin/env python3
"""Writes the reference presentation that gives the slides their look.

It starts from pandoc's own reference.pptx and rewrites its theme and master in the suite's
colours: a dark blue title band with a particle-blue rule under it, a pale cyan strip at the
foot with the show's name, Liberation Sans throughout, and a dark blue title slide.
Usage: reference_pptx.py <out.pptx>
"""
import re
import sys

from pandoc_reference import rewrite_default

INK = "1A2A5A"        # body text
NAVY = "1A3C7A"       # titles, bands: the documents' heading colour
PARTICLE = "00A0FF"   # the particles' blue in the programs
PALE = "DCFFFF"       # the programs' background
RED = "C00000"
FOOT_TEXT = "Trevalo · els canvis d’estat · projecte Quirell"
W, H = 9144000, 5143500
BAND = 1000000        # title band height
FOOT = 300000         # foot strip height


def sub(pattern, repl, text, count=1):
    new, n = re.subn(pattern, repl, text, count=count, flags=re.S)
    if n == 0:
        sys.exit(f"reference_pptx.py: pandoc's reference.pptx has changed, no match for {pattern!r}")
    return new


def rect(id_, name, x, y, cx, cy, colour):
    return (f'<p:sp><p:nvSpPr><p:cNvPr id="{id_}" name="{name}"/><p:cNvSpPr/><p:nvPr userDrawn="1"/>'
            f'</p:nvSpPr><p:spPr><a:xfrm><a:off x="{x}" y="{y}"/><a:ext cx="{cx}" cy="{cy}"/></a:xfrm>'
            f'<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="{colour}"/>'
            f'</a:solidFill><a:ln><a:noFill/></a:ln></p:spPr></p:sp>')


def text_box(id_, name, x, y, cx, cy, text):
    return (f'<p:sp><p:nvSpPr><p:cNvPr id="{id_}" name="{name}"/><p:cNvSpPr txBox="1"/>'
            f'<p:nvPr userDrawn="1"/></p:nvSpPr><p:spPr><a:xfrm><a:off x="{x}" y="{y}"/>'
            f'<a:ext cx="{cx}" cy="{cy}"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>'
            f'<a:noFill/></p:spPr><p:txBody><a:bodyPr lIns="0" tIns="0" rIns="0" bIns="0" anchor="ctr"/>'
            f'<a:lstStyle/><a:p><a:r><a:rPr lang="ca-ES" sz="1400"><a:solidFill><a:srgbClr val="{NAVY}"/>'
            f'</a:solidFill><a:latin typeface="Liberation Sans"/></a:rPr><a:t>{text}</a:t></a:r></a:p>'
            f'</p:txBody></p:sp>')


def theme(xml):
    colours = {"dk2": NAVY, "lt2": PALE, "accent1": NAVY, "accent2": PARTICLE, "accent3": RED,
               "accent4": "0050C0", "accent5": "E8A878", "accent6": "5A6A9A"}
    for slot, value in colours.items():
        xml = sub(rf"<a:{slot}>.*?</a:{slot}>", f'<a:{slot}><a:srgbClr val="{value}"/></a:{slot}>', xml)
    xml = sub(r'<a:dk1>.*?</a:dk1>', f'<a:dk1><a:srgbClr val="{INK}"/></a:dk1>', xml)
    xml = re.sub(r'(<a:(?:major|minor)Font><a:latin typeface=")[^"]*"', r'\1Liberation Sans"', xml)
    return xml


def master(xml):
    shapes = (rect(101, "Banda del títol", 0, 0, W, BAND, NAVY) +
              rect(102, "Línia", 0, BAND, W, 45720, PARTICLE) +
              rect(103, "Peu", 0, H - FOOT, W, FOOT, PALE) +
              text_box(104, "Nom", 457200, H - FOOT, 6000000, FOOT, FOOT_TEXT))
    xml = sub(r"(<p:spTree>.*?</p:grpSpPr>)", r"\1" + shapes, xml)
    # Titles: white on the band, left aligned, bold.
    xml = sub(r'(<p:titleStyle><a:lvl1pPr) algn="ctr"', r'\1 algn="l"', xml)
    xml = sub(r'(<p:titleStyle>.*?<a:defRPr) sz="3300"(.*?)<a:schemeClr val="tx1"/>',
              r'\1 sz="3000" b="1"\2<a:srgbClr val="FFFFFF"/>', xml)
    # The title placeholder sits in the band.
    xml = sub(r'(type="title"/></p:nvPr></p:nvSpPr><p:spPr><a:xfrm>)<a:off x="457200" y="205979"/>'
              r'<a:ext cx="8229600" cy="857250"/>',
              rf'\1<a:off x="457200" y="80000"/><a:ext cx="8229600" cy="{BAND - 160000}"/>', xml)
    return xml


def title_layout(xml):
    # The title slide: dark blue all over, a large white title and a pale cyan subtitle,
    # both centred across the slide's width.
    xml = sub(r"<p:cSld( name=\"[^\"]*\")?>", lambda m: m.group(0) +
              f'<p:bg><p:bgPr><a:solidFill><a:srgbClr val="{NAVY}"/></a:solidFill>'
              '<a:effectLst/></p:bgPr></p:bg>', xml)
    xml = sub(r'(type="ctrTitle"/></p:nvPr></p:nvSpPr><p:spPr>)<a:xfrm>.*?</a:xfrm>(</p:spPr><p:txBody>)'
              r'<a:bodyPr/><a:lstStyle/>',
              r'\1<a:xfrm><a:off x="457200" y="1300000"/><a:ext cx="8229600" cy="1400000"/></a:xfrm>\2'
              r'<a:bodyPr anchor="b"/><a:lstStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="4800" b="1"/>'
              r'</a:lvl1pPr></a:lstStyle>', xml)
    xml = sub(r'(type="subTitle" idx="1"/></p:nvPr></p:nvSpPr><p:spPr>)<a:xfrm>.*?</a:xfrm>',
              r'\1<a:xfrm><a:off x="457200" y="2850000"/><a:ext cx="8229600" cy="1000000"/></a:xfrm>', xml)
    xml = sub(r'(type="subTitle".*?<a:lvl1pPr[^>]*>)<a:buNone/><a:defRPr>',
              r'\1<a:buNone/><a:defRPr sz="2800">', xml)
    xml = re.sub(r'(type="subTitle".*?<a:defRPr[^>]*>)<a:solidFill>.*?</a:solidFill>',
                 rf'\1<a:solidFill><a:srgbClr val="{PALE}"/></a:solidFill>', xml, count=1, flags=re.S)
    return xml


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rewrite_default("reference.pptx", sys.argv[1], {
        "ppt/theme/theme1.xml": theme,
        "ppt/slideMasters/slideMaster1.xml": master,
        "ppt/slideLayouts/slideLayout1.xml": title_layout,
    })


if __name__ == "__main__":
    main()
