#!/usr/bin/env python3
"""Reads the documents open in the running LibreOffice through UNO.

The office that Trevalo started listens on no known pipe, so this first asks it (through a
second soffice with the same profile, which hands its arguments over and ends) to accept on
one, then connects.

Usage: writer_documents.py first-paragraph FILE_NAME   (prints it, of the first copy open)
       writer_documents.py count FILE_NAME             (how many copies are open)
       writer_documents.py first-paragraphs            (of every text document open, one a
                                                        line, untitled ones too)
"""
import subprocess
import sys
import time

import uno
from com.sun.star.connection import NoConnectException

PIPE = "quirell_e2e"


def connect(timeout=60):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    url = f"uno:pipe,name={PIPE};urp;StarOffice.ComponentContext"
    asked = False
    deadline = time.monotonic() + timeout
    while True:
        try:
            return resolver.resolve(url)
        except NoConnectException:
            if time.monotonic() > deadline:
                raise
            if not asked:
                subprocess.run(["soffice", f"--accept=pipe,name={PIPE};urp;", "--nologo",
                                "--norestore"], timeout=60, check=False)
                asked = True
            time.sleep(0.2)


def documents(context, name=None):
    desktop = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.frame.Desktop", context)
    found = []
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        component = components.nextElement()
        if not hasattr(component, "getURL"):
            continue
        if name is None or component.getURL().endswith("/" + name):
            found.append(component)
    return found


def first_paragraph(document):
    paragraphs = document.getText().createEnumeration()
    return paragraphs.nextElement().getString() if paragraphs.hasMoreElements() else ""


def main():
    command = sys.argv[1]
    if command == "first-paragraphs":
        for document in documents(connect()):
            if hasattr(document, "getText"):
                print(first_paragraph(document))
        return
    name = sys.argv[2]
    found = documents(connect(), name)
    if command == "count":
        print(len(found))
    elif command == "first-paragraph":
        if not found:
            sys.exit(f"{name} is not open")
        print(first_paragraph(found[0]))
    else:
        sys.exit(f"unknown command {command}")


main()
