#!/usr/bin/env python3
"""Prepares an ODT written by pandoc for print, in place.

- Tables get ruled cells and a tinted header row, and a short table never splits.
- A question and the answer lines under it become one borderless table that never splits
  (Writer does not always honour keep-with-next between a paragraph and empty ones).
- What belongs with the next block keeps with it: a paragraph that introduces a table or a
  list (it ends with a colon, or a list follows), a bold run-in heading ("Passos.", "Preguntes."). With the
  headings' own keep-with-next, no page ends with a heading or a question.

With --new-page-per-section, each level-1 heading after the first starts a page: a
worksheet's activities then begin at the top of a page.

With --alt-from <source.md>, every picture gets its alternative text (a title and a
description, which a tagged PDF carries): the image's title in the source, or else its
caption. A picture with neither stops the build.

Usage: polish_odt.py [--new-page-per-section] [--alt-from <source.md>] <file.odt>
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
}
# ![caption](path "title"){attributes}, outside code and raw blocks.
IMAGE = re.compile(r'!\[((?:[^\]\\]|\\.)*)\]\(\s*(\S+?)(?:\s+"((?:[^"\\]|\\.)*)")?\s*\)')


def alt_texts(markdown):
    """The alternative text of each picture of a Markdown source, in order."""
    texts, fence = [], False
    for line in markdown.splitlines():
        if line.startswith("```"):
            fence = not fence
            continue
        if fence:
            continue
        for caption, path, title in IMAGE.findall(line):
            text = (title or caption).replace("\\", "")
            text = re.sub(r"[*_`]", "", text).strip()
            if not text:
                sys.exit(f"polish_odt.py: the picture {path} has no title or caption for its alternative text")
            texts.append(text)
    return texts


def describe_pictures(body, texts):
    frames = [f for f in body.iter(q("draw:frame")) if f.find(q("draw:image")) is not None]
    if len(frames) != len(texts):
        sys.exit(f"polish_odt.py: {len(frames)} pictures in the document, {len(texts)} in its source")
    for frame, text in zip(frames, texts):
        for tag in ("svg:title", "svg:desc"):
            el = frame.find(q(tag))
            if el is None:
                el = ET.SubElement(frame, q(tag))
            el.text = text
RULE = "0.5pt solid #3a4a6a"
HEADER_TINT = "#dde6f3"  # light enough to print as a pale grey
SHORT_TABLE_ROWS = 8


def q(name):
    prefix, local = name.split(":")
    return f"{{{NS[prefix]}}}{local}"


def text_of(el):
    return "".join(el.itertext()).strip()


class Styles:
    def __init__(self, automatic):
        self.automatic = automatic
        self.by_name = {s.get(q("style:name")): s for s in automatic.findall(q("style:style"))}
        self.keep_names = {}

    def variant(self, name, suffix, attribute, value):
        """A paragraph style like `name` with one more paragraph property."""
        key = (name, suffix)
        if key in self.keep_names:
            return self.keep_names[key]
        new = f"{name}_{suffix}"
        base = self.by_name.get(name)
        if base is not None:  # an automatic style: a copy of it
            style = ET.fromstring(ET.tostring(base))
        else:  # a common style: an automatic child of it
            style = ET.Element(q("style:style"), {q("style:family"): "paragraph",
                                                  q("style:parent-style-name"): name})
        style.set(q("style:name"), new)
        props = style.find(q("style:paragraph-properties"))
        if props is None:
            props = ET.Element(q("style:paragraph-properties"))
            style.insert(0, props)
        props.set(q(attribute), value)
        self.automatic.append(style)
        self.by_name[new] = style
        self.keep_names[key] = new
        return new

    def keeping(self, name):
        """The name of a paragraph style like `name` that keeps with the next paragraph."""
        return self.variant(name, "keep", "fo:keep-with-next", "always")


def keep(el, styles):
    """Makes a block keep with the next one: a paragraph, or the last paragraph of a list."""
    if el.tag == q("text:list"):
        paragraphs = [p for p in el.iter() if p.tag in (q("text:p"), q("text:h"))]
        targets = paragraphs
    elif el.tag in (q("text:p"), q("text:h")):
        targets = [el]
    else:
        return
    for p in targets:
        name = p.get(q("text:style-name"), "Standard")
        if "_keep" not in name:
            p.set(q("text:style-name"), styles.keeping(name))


def is_rule(el):
    return el.tag == q("text:p") and el.get(q("text:style-name"), "").startswith("Horizontal_20_Line")


def is_run_in_heading(el):
    """A paragraph that is only bold text ending in a full stop: "Passos.", "Preguntes."."""
    if el.tag != q("text:p") or len(el) != 1 or (el.text or "").strip():
        return False
    span = el[0]
    return span.tag == q("text:span") and not (span.tail or "").strip() and \
        re.fullmatch(r"[^.]{1,40}\.", text_of(el)) is not None


def wrap_questions(body, automatic):
    """Puts each block that is followed by answer lines, and the lines, in a table of one
    column whose rows stay on one page."""
    ET.SubElement(automatic, q("style:style"), {q("style:name"): "Question", q("style:family"): "table"}) \
        .append(ET.Element(q("style:table-properties"), {
            q("style:width"): "16.6cm", q("table:align"): "margins",
            q("style:may-break-between-rows"): "false", q("fo:margin-top"): "0cm",
            q("fo:margin-bottom"): "0cm"}))
    ET.SubElement(automatic, q("style:style"), {q("style:name"): "Question.A", q("style:family"): "table-column"}) \
        .append(ET.Element(q("style:table-column-properties"), {q("style:column-width"): "16.6cm"}))
    ET.SubElement(automatic, q("style:style"), {q("style:name"): "Question.A1", q("style:family"): "table-cell"}) \
        .append(ET.Element(q("style:table-cell-properties"), {q("fo:padding"): "0cm", q("fo:border"): "none"}))
    blocks = list(body)
    i = count = 0
    while i < len(blocks):
        j = i + 1
        while j < len(blocks) and is_rule(blocks[j]):
            j += 1
        el = blocks[i]
        if j > i + 1 and not is_rule(el) and el.tag in (q("text:p"), q("text:list")):
            count += 1
            table = ET.Element(q("table:table"), {q("table:name"): f"Question{count}",
                                                  q("table:style-name"): "Question"})
            ET.SubElement(table, q("table:table-column"), {q("table:style-name"): "Question.A"})
            position = list(body).index(el)
            for part in blocks[i:j]:
                body.remove(part)
                row = ET.SubElement(table, q("table:table-row"))
                cell = ET.SubElement(row, q("table:table-cell"), {
                    q("table:style-name"): "Question.A1", q("office:value-type"): "string"})
                cell.append(part)
            body.insert(position, table)
        i = j


def polish(content, new_page_per_section=False, alt=None):
    for prefix, uri in NS.items():
        ET.register_namespace(prefix, uri)
    for prefix, uri in re.findall(r'xmlns:(\w+)="([^"]+)"', content[:4000]):
        ET.register_namespace(prefix, uri)
    root = ET.fromstring(content)
    automatic = root.find(q("office:automatic-styles"))
    styles = Styles(automatic)

    for style in automatic.findall(q("style:style")):
        name = style.get(q("style:name"))
        if name in ("TableRowCell", "TableHeaderRowCell"):
            props = style.find(q("style:table-cell-properties"))
            props.attrib.clear()
            props.set(q("fo:border"), RULE)
            props.set(q("fo:padding"), "0.08cm")
            if name == "TableHeaderRowCell":
                props.set(q("fo:background-color"), HEADER_TINT)

    body = root.find(q("office:body")).find(q("office:text"))
    if alt is not None:
        describe_pictures(body, alt)
    wrap_questions(body, automatic)
    blocks = list(body)
    for i, el in enumerate(blocks):
        nxt = blocks[i + 1] if i + 1 < len(blocks) else None
        if nxt is None:
            break
        if nxt.tag == q("table:table"):
            keep(el, styles)
            rows = len(list(nxt.iter(q("table:table-row"))))
            if rows <= SHORT_TABLE_ROWS:
                tstyle = styles.by_name.get(nxt.get(q("table:style-name")))
                if tstyle is not None:
                    props = tstyle.find(q("style:table-properties"))
                    if props is not None:
                        props.set(q("style:may-break-between-rows"), "false")
        elif is_rule(nxt) or is_run_in_heading(el):
            keep(el, styles)
        elif el.tag == q("text:p") and not is_rule(el) and (
                text_of(el).endswith(":") or nxt.tag == q("text:list")):
            keep(el, styles)
    if new_page_per_section:
        sections = [h for h in body if h.tag == q("text:h") and h.get(q("text:outline-level")) == "1"]
        for h in sections[1:]:
            name = h.get(q("text:style-name"), "Heading_20_1")
            h.set(q("text:style-name"), styles.variant(name, "page", "fo:break-before", "page"))
    return ET.tostring(root, encoding="unicode", xml_declaration=False)


def main():
    args = sys.argv[1:]
    new_page = "--new-page-per-section" in args
    args = [a for a in args if a != "--new-page-per-section"]
    alt = None
    if "--alt-from" in args:
        at = args.index("--alt-from")
        if at + 1 >= len(args):
            sys.exit(__doc__)
        with open(args[at + 1], encoding="utf-8") as f:
            alt = alt_texts(f.read())
        del args[at:at + 2]
    if len(args) != 1:
        sys.exit(__doc__)
    path = args[0]
    with zipfile.ZipFile(path) as z:
        items = [(info, z.read(info.filename)) for info in z.infolist()]
    with zipfile.ZipFile(path, "w") as out:
        for info, data in items:
            if info.filename == "content.xml":
                data = ('<?xml version="1.0" encoding="utf-8"?>\n' +
                        polish(data.decode("utf-8"), new_page, alt)).encode("utf-8")
            kind = zipfile.ZIP_STORED if info.filename == "mimetype" else zipfile.ZIP_DEFLATED
            out.writestr(info, data, compress_type=kind)


if __name__ == "__main__":
    main()
