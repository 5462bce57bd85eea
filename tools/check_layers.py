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
No folders include each other, directly or round a loop: each top folder is
one unit, and its `forms/`, `line/` and `report/` sub-folders are units of
their own (platform/report/forms/ too).
Prints every breach and every loop and exits 1; exits 2 when the widget
headers are not found, so the check can never pass by finding nothing to
compare with.
"""

import os
import re
import sys

AREAS = ("common", "meters", "link", "meterdb", "viewer", "reports", "export", "app", "platform")
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport")
OTHER_MODULES = ("QtCore", "QtGui")
# Sub-folders that are units of their own in the folder order.
SUB_UNITS = ("forms", "line", "report")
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
        for folder, dirs, files in os.walk(os.path.join(root, area)):
            dirs.sort()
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


def unit(path):
    """The folder unit of a file: its top folder, with the forms/, line/ and
    report/ sub-folders that follow it."""
    parts = path.split("/")[:-1]
    depth = 1
    while depth < len(parts) and parts[depth] in SUB_UNITS:
        depth += 1
    return "/".join(parts[:depth])


def strong_components(graph):
    """Tarjan's sets of units that reach each other, in a fixed order."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(u):
        index[u] = low[u] = len(index)
        stack.append(u)
        on_stack.add(u)
        for v in sorted(graph.get(u, ())):
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on_stack:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            component = []
            while True:
                v = stack.pop()
                on_stack.discard(v)
                component.append(v)
                if v == u:
                    break
            found.append(sorted(component))

    for u in sorted(graph):
        if u not in index:
            visit(u)
    return sorted(found)


def shortest_loop(graph, start, members):
    """The shortest way from `start` round to itself inside `members`."""
    came_from = {start: None}
    queue = [start]
    for u in queue:
        for v in sorted(graph.get(u, ())):
            if v not in members:
                continue
            if v == start:
                way = [u]
                while way[-1] != start:
                    way.append(came_from[way[-1]])
                return way[::-1] + [start]
            if v not in came_from:
                came_from[v] = u
                queue.append(v)
    return []


def loops(edges):
    """One line per set of folders that include each other: a shortest loop
    through them, then one include for each step of it."""
    graph = {}
    for u, v in edges:
        graph.setdefault(u, set()).add(v)
    for component in strong_components(graph):
        if len(component) < 2:
            continue
        path = shortest_loop(graph, component[0], set(component))
        text = "include loop between folders: " + " -> ".join(path)
        if len(component) > len(path) - 1:
            text += f" ({', '.join(u for u in component if u not in path)} tied in as well)"
        for u, v in zip(path, path[1:]):
            rel, line, name = edges[(u, v)]
            text += f'\n  {u} -> {v}: {rel}:{line}: "{name}"'
        yield text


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
    edges = {}  # (unit, unit) -> the first include that makes the step
    for rel in sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            includes = [(n, m[1], m[2]) for n, text in enumerate(f, 1) if (m := INCLUDE.match(text))]
        found.extend(breaches(rel, includes, widgets))
        for line, kind, name in includes:
            if kind == '"' and name.split("/")[0] in AREAS and unit(name) != unit(rel):
                edges.setdefault((unit(rel), unit(name)), (rel, line, name))
    found.extend(loops(edges))
    for text in found:
        print(text)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
