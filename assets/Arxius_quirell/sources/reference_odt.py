#!/usr/bin/env python3
"""Writes the reference document that gives the classroom documents their look.

It starts from pandoc's own reference.odt and rewrites its styles: A4 with 2 cm margins,
Liberation fonts, Catalan as the language, the document's title in the header, and the
licence line with the page number in the footer. Usage: reference_odt.py <out.odt>
"""
import re
import sys

from pandoc_reference import rewrite_default

LICENCE = "Material didàctic del projecte Quirell · CC BY-SA 4.0"


def sub(pattern, repl, text, count=1):
    new, n = re.subn(pattern, repl, text, count=count, flags=re.S)
    if n == 0:
        sys.exit(f"reference_odt.py: pandoc's reference.odt has changed, no match for {pattern!r}")
    return new


def restyle(styles):
    fonts = (
        '<style:font-face style:name="Liberation Serif" svg:font-family="\'Liberation Serif\'" '
        'style:font-family-generic="roman" style:font-pitch="variable" />'
        '<style:font-face style:name="Liberation Sans" svg:font-family="\'Liberation Sans\'" '
        'style:font-family-generic="swiss" style:font-pitch="variable" />'
        '<style:font-face style:name="Liberation Mono" svg:font-family="\'Liberation Mono\'" '
        'style:font-family-generic="modern" style:font-pitch="fixed" />'
    )
    styles = sub(r"<office:font-face-decls>", "<office:font-face-decls>" + fonts, styles)
    # Body text: serif, Catalan, hyphenated, ragged right (even word spaces read better in
    # a narrow column than a justified line).
    styles = sub(r'(<style:default-style style:family="paragraph">.*?<style:text-properties[^>]*?)'
                 r'style:font-name="Times New Roman" fo:font-size="12pt"\s*fo:language="en" fo:country="US"',
                 r'\1style:font-name="Liberation Serif" fo:font-size="11.5pt" fo:language="ca" fo:country="ES"',
                 styles)
    styles = sub(r'(<style:default-style style:family="paragraph">.*?)fo:hyphenate="false"',
                 r'\1fo:hyphenate="true"', styles)
    styles = sub(r'(<style:style style:name="Text_20_body".*?<style:paragraph-properties) ',
                 r'\1 fo:text-align="start" fo:line-height="125%" ', styles)
    # Answer lines: one thin rule with room to write above it.
    styles = sub(r'(<style:style [^>]*style:name="Horizontal_20_Line".*?<style:paragraph-properties) [^>]*?/>',
                 r'\1 fo:border-bottom="0.5pt solid #808080" fo:border-left="none" fo:border-right="none" '
                 r'fo:border-top="none" fo:padding="0in" fo:margin-top="0.3cm" fo:margin-bottom="0.15cm" '
                 r'style:contextual-spacing="false" style:join-border="false" />', styles)
    # Headings: sans, dark blue.
    styles = sub(r'(<style:style style:name="Heading" .*?<style:text-properties) style:font-name="Arial"',
                 r'\1 fo:color="#1a3c7a" style:font-name="Liberation Sans"', styles)
    # Titles and headings are never hyphenated. The title and subtitle are Writer's own
    # styles, written out so that they say so too.
    styles = sub(r"</office:styles>",
                 '<style:style style:name="Title" style:family="paragraph" style:parent-style-name="Heading" '
                 'style:next-style-name="Text_20_body" style:class="chapter"><style:paragraph-properties '
                 'fo:text-align="center" /><style:text-properties fo:font-size="28pt" fo:font-weight="bold" '
                 'fo:hyphenate="false" /></style:style>'
                 '<style:style style:name="Subtitle" style:family="paragraph" style:parent-style-name="Heading" '
                 'style:next-style-name="Text_20_body" style:class="chapter"><style:paragraph-properties '
                 'fo:text-align="center" fo:margin-top="0.1cm" fo:margin-bottom="0.3cm" /><style:text-properties '
                 'fo:font-size="18pt" fo:hyphenate="false" /></style:style></office:styles>', styles)
    styles = re.sub(r'(<style:style style:name="(?:Heading|Heading_20_\d)"[^>]*>'
                    r'(?:(?!</style:style>).)*?<style:text-properties)',
                    r'\1 fo:hyphenate="false"', styles, flags=re.S)
    styles = styles.replace('style:font-name="Arial"', 'style:font-name="Liberation Sans"')
    styles = styles.replace('style:font-name="Courier New"', 'style:font-name="Liberation Mono"')
    styles = styles.replace('style:font-name="Times New Roman"', 'style:font-name="Liberation Serif"')
    # A4 page, header and footer.
    styles = sub(r'fo:page-width="8.5in"\s*fo:page-height="11in"', 'fo:page-width="21cm" fo:page-height="29.7cm"', styles)
    styles = sub(r'fo:margin-top="1in"\s*fo:margin-bottom="1in" fo:margin-left="1in"\s*fo:margin-right="1in"',
                 'fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="2.2cm" fo:margin-right="2.2cm"',
                 styles)
    styles = sub(r"<style:header-style />",
                 '<style:header-style><style:header-footer-properties fo:min-height="0.6cm" '
                 'fo:margin-bottom="0.4cm" fo:border-bottom="0.5pt solid #1a3c7a" fo:padding-bottom="0.1cm" '
                 'style:dynamic-spacing="false" /></style:header-style>', styles)
    styles = sub(r"(<style:footer-style>\s*<style:header-footer-properties)",
                 r'\1 fo:border-top="0.5pt solid #1a3c7a" fo:padding-top="0.1cm"', styles)
    styles = sub(r'(<style:style style:name="MP1" style:family="paragraph"\s*style:parent-style-name="Footer">)',
                 r'<style:style style:name="MP0" style:family="paragraph" style:parent-style-name="Footer">'
                 r'<style:paragraph-properties fo:text-align="end" />'
                 r'<style:text-properties style:font-name="Liberation Sans" fo:font-size="9pt" fo:font-style="italic" '
                 r'fo:color="#1a3c7a" /></style:style>\1', styles)
    styles = sub(r'(<style:style style:name="MP1" style:family="paragraph"\s*style:parent-style-name="Footer">\s*'
                 r'<style:paragraph-properties[^>]*?)/>',
                 r'\1/><style:text-properties style:font-name="Liberation Sans" fo:font-size="9pt" />', styles)
    styles = sub(r"<style:footer>.*?</style:footer>",
                 '<style:header><text:p text:style-name="MP0"><text:title /></text:p></style:header>'
                 '<style:footer><text:p text:style-name="MP1">' + LICENCE +
                 ' · <text:page-number text:select-page="current">1</text:page-number></text:p></style:footer>',
                 styles)
    return styles


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rewrite_default("reference.odt", sys.argv[1], {"styles.xml": restyle})


if __name__ == "__main__":
    main()
