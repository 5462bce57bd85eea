#!/usr/bin/env python3
"""Checks the include rules of the source tree's layers.

  check_layers.py <source dir> <Qt include dir>...

Domain code (every folder but platform's and the areas' `forms/` folders)
includes no Qt Widgets or Qt Print Support header and no header of a `forms/`
folder; meters/ takes of link/ only link/line/; link/line/ takes nothing of
link/ above it nor of meters/; only app/ and the forms include app/. The Qt
include dirs given (a module's own folder or the folder that holds the
modules) lead to the QtWidgets and QtPrintSupport folders, whose header names
are the forbidden ones.
Prints every breach and exits 1; exits 2 when the widget headers are not
found, so the check can never pass by finding nothing to compare with.
"""

import os
import re
import sys

AREAS = ("common", "meters", "link", "meterdb", "viewer", "reports", "export", "app", "platform")
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport")
OTHER_MODULES = ("QtCore", "QtGui")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def widget_headers(qt_dirs):
    """Header names of the widget modules that no other module of theirs has
    (QtWidgets keeps forwarding headers such as qaction.h of Qt Gui)."""
    roots = {os.path.dirname(os.path.normpath(d)) if os.path.basename(os.path.normpath(d)) in WIDGET_MODULES
             else os.path.normpath(d) for d in qt_dirs}
    widgets, others = set(), set()
    for root in roots:
        for module in WIDGET_MODULES + OTHER_MODULES:
            path = os.path.join(root, module)
            if os.path.isdir(path):
                (widgets if module in WIDGET_MODULES else others).update(os.listdir(path))
    return widgets - others


def sources(root):
    for area in AREAS:
        for folder, _, files in os.walk(os.path.join(root, area)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def in_forms(rel):
    return "forms" in rel.split("/")[:-1]


def breaches(rel, includes, widgets):
    if in_forms(rel):
        return
    area = rel.split("/")[0]
    for line, kind, name in includes:
        close = ">" if kind == "<" else '"'
        where = f"{rel}:{line}: {kind}{name}{close}"
        if kind == "<":
            module, _, header = name.rpartition("/")
            if module in WIDGET_MODULES or (not module and name in widgets):
                yield f"{where}: a Qt Widgets header in code without widgets"
            continue
        if "forms" in name.split("/")[:-1]:
            yield f"{where}: a window's header in code without widgets"
        if name.startswith("app/") and area != "app":
            yield f"{where}: app/ is the top; nothing below includes it"
        if rel.startswith("meters/") and name.startswith("link/") and not name.startswith("link/line/"):
            yield f"{where}: meters/ may take only link/line/ of link/"
        if rel.startswith("link/line/") and (
            name.startswith("meters/") or (name.startswith("link/") and not name.startswith("link/line/"))
        ):
            yield f"{where}: link/line/ is below meters/ and link/"


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    widgets = widget_headers(argv[2:])
    if not {"QWidget", "QDialog"} <= widgets:
        print(f"no Qt Widgets headers found under {argv[2:]}", file=sys.stderr)
        return 2
    found = []
    for rel in sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            includes = [(n, m[1], m[2]) for n, text in enumerate(f, 1) if (m := INCLUDE.match(text))]
        found.extend(breaches(rel, includes, widgets))
    for text in found:
        print(text)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
