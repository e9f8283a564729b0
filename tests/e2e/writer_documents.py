#!/usr/bin/env python3
"""Reads the documents open in the running LibreOffice through UNO.

The office that Trevalo started listens on no known pipe, so this first asks it (through a
second soffice with the same profile, which hands its arguments over and ends) to accept on
one, then connects.

The report actions open new untitled documents made from the files; "copies" below are
those, "originals" documents open as the file itself.

Usage: writer_documents.py first-paragraph FILE_NAME   (prints it, of the first copy open)
       writer_documents.py count FILE_NAME             (how many copies are open)
       writer_documents.py originals FILE_NAME         (how many are open as the file)
       writer_documents.py any FILE_NAME               (copies and originals)
       writer_documents.py close FILE_NAME             (closes them all, unsaved)
       writer_documents.py first-paragraphs            (of every text document open, one a
                                                        line, untitled ones too)
"""
import subprocess
import sys
import time

import uno
from com.sun.star.connection import NoConnectException

PIPE = "quirell_e2e"
# The office itself, whatever the PATH holds.
SOFFICE = "/usr/lib/libreoffice/program/soffice"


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
                subprocess.run([SOFFICE, f"--accept=pipe,name={PIPE};urp;", "--nologo",
                                "--norestore"], timeout=60, check=False)
                asked = True
            time.sleep(0.2)


def source_url(component):
    for arg in component.getArgs():
        if arg.Name == "URL":
            return arg.Value
    return ""


def documents(context, name=None, copies=True):
    desktop = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.frame.Desktop", context)
    found = []
    components = desktop.getComponents().createEnumeration()
    while components.hasMoreElements():
        component = components.nextElement()
        if not hasattr(component, "getURL"):
            continue
        if name is None:
            found.append(component)
        elif copies:
            if component.getURL() == "" and source_url(component).endswith("/" + name):
                found.append(component)
        elif component.getURL().endswith("/" + name):
            found.append(component)
    return found


def first_paragraph(document):
    paragraphs = document.getText().createEnumeration()
    return paragraphs.nextElement().getString() if paragraphs.hasMoreElements() else ""


def main():
    command = sys.argv[1]
    context = connect()
    if command == "first-paragraphs":
        for document in documents(context):
            if hasattr(document, "getText"):
                print(first_paragraph(document))
        return
    name = sys.argv[2]
    if command in ("any", "close"):
        found = documents(context, name) + documents(context, name, copies=False)
    else:
        found = documents(context, name, copies=command != "originals")
    if command in ("count", "originals", "any"):
        print(len(found))
    elif command == "close":
        for document in found:
            document.close(True)
    elif command == "first-paragraph":
        if not found:
            sys.exit(f"{name} is not open")
        print(first_paragraph(found[0]))
    else:
        sys.exit(f"unknown command {command}")


main()
