"""The include check of the layers (tools/check_layers.py) on small trees."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))

import check_layers  # noqa: E402

# A stand-in for Qt's header folders: Qt Widgets keeps a forwarding header
# of a Qt Gui class, which is no widget.
QT_HEADERS = {
    "QtWidgets": ["QWidget", "QDialog", "QApplication", "qwidget.h", "qaction.h"],
    "QtPrintSupport": ["QPrinter"],
    "QtGui": ["QFont", "qaction.h"],
    "QtCore": ["QString"],
}

# (file, include, breach expected)
CASES = [
    ("meters/A.cpp", "<QWidget>", True),
    ("meters/A.cpp", "<QtWidgets/QDialog>", True),
    ("meters/A.cpp", "<qwidget.h>", True),
    ("meterdb/A.h", "<QPrinter>", True),
    ("meters/A.cpp", "<qaction.h>", False),
    ("meters/A.cpp", "<QFont>", False),
    ("meters/A.cpp", "<QString>", False),
    ("link/forms/F.cpp", "<QDialog>", False),
    ("platform/forms/D.cpp", "<QWidget>", False),
    ("platform/report/forms/P.h", "<QDialog>", False),
    ("platform/File.cpp", "<QDialog>", True),
    ("app/forms/main.cpp", "<QApplication>", False),
    ("app/main.cpp", "<QApplication>", True),
    ("app/Forms.cpp", '"app/forms/SDIMain.h"', True),
    ("app/FormsLogic.cpp", '"app/forms/SDIMain.h"', True),
    ("app/Settings.cpp", "<QWidget>", True),
    ("reports/R.cpp", '"reports/forms/DailyReportForm.h"', True),
    ("reports/forms/R.cpp", '"reports/forms/DailyReportForm.h"', False),
    ("meters/A.cpp", '"link/line/COMwork.h"', False),
    ("meters/lines/B.cpp", '"link/MeterFactory.h"', True),
    ("meters/A.cpp", '"link/Pn7701Catalog.h"', True),
    ("link/line/C.cpp", '"meters/QX61base.h"', True),
    ("link/line/C.cpp", '"link/Pn7701Catalog.h"', True),
    ("link/line/C.cpp", '"common/Uses.h"', False),
    ("link/MeterDetector.cpp", '"meters/QX61base.h"', False),
    ("meterdb/X.cpp", '"app/ProgramSettings.h"', True),
    ("link/forms/ReadForm.cpp", '"app/ProgramSettings.h"', False),
    ("app/Y.cpp", '"app/ProgramSettings.h"', False),
]

# Trees of (file, the folder it includes), and the loop the check reports:
# its headline and one include for each step, or None for a tree without one.
LOOP_CASES = [
    ("two folders",
     [("meters/A.cpp", "meterdb/B.h"), ("meterdb/B.cpp", "meters/A.h")],
     "meterdb -> meters -> meterdb",
     ['meterdb -> meters: meterdb/B.cpp:2: "meters/A.h"', 'meters -> meterdb: meters/A.cpp:2: "meterdb/B.h"']),
    ("round three folders",
     [("common/C.cpp", "reports/R.h"), ("reports/R.cpp", "viewer/V.h"), ("viewer/V.cpp", "common/C.h")],
     "common -> reports -> viewer -> common",
     ['common -> reports: common/C.cpp:2:', 'reports -> viewer: reports/R.cpp:2:', 'viewer -> common: viewer/V.cpp:2:']),
    ("a report/ sub-folder is a unit",
     [("platform/P.cpp", "platform/report/R.h"), ("platform/report/R.cpp", "platform/P.h")],
     "platform -> platform/report -> platform",
     ['platform -> platform/report: platform/P.cpp:2:', 'platform/report -> platform: platform/report/R.cpp:2:']),
    ("a third folder tied in",
     [("export/E.cpp", "viewer/V.h"), ("viewer/V.cpp", "export/E.h"), ("viewer/W.cpp", "reports/R.h"),
      ("reports/R.cpp", "export/E.h")],
     "export -> viewer -> export (reports tied in as well)",
     ['export -> viewer: export/E.cpp:2:', 'viewer -> export: viewer/V.cpp:2:']),
    ("one way only",
     [("meterdb/B.cpp", "meters/A.h"), ("meters/A.cpp", "common/C.h"), ("link/forms/F.cpp", "link/L.h")],
     None, []),
    ("meters/lines/ is part of meters/",
     [("meters/A.cpp", "meters/lines/L.h"), ("meters/lines/L.cpp", "meters/A.h")],
     None, []),
]


def make_file(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.qt = os.path.join(self.tmp.name, "qt")
        for module, names in QT_HEADERS.items():
            for name in names:
                make_file(self.qt, os.path.join(module, name), "")

    def tearDown(self):
        self.tmp.cleanup()

    def run_check(self, root, *qt_dirs):
        """The exit code and what the check printed."""
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = check_layers.main(["check_layers.py", root, *qt_dirs])
        return code, out.getvalue()

    def test_each_rule(self):
        for rel, include, breach in CASES:
            with self.subTest(file=rel, include=include):
                root = os.path.join(self.tmp.name, "src", rel.replace("/", "_"))
                make_file(root, rel, f"// a source\n#include {include}\nint x;\n")
                code, printed = self.run_check(root, os.path.join(self.qt, "QtWidgets"))
                self.assertEqual(code, 1 if breach else 0, printed)
                if breach:
                    self.assertIn(f"{rel}:2:", printed)

    def test_loops_between_folders(self):
        for label, tree, headline, steps in LOOP_CASES:
            with self.subTest(label):
                root = os.path.join(self.tmp.name, "loops", label.replace(" ", "_").replace("/", "_"))
                for rel, include in tree:
                    make_file(root, rel, f'// a source\n#include "{include}"\n')
                code, printed = self.run_check(root, os.path.join(self.qt, "QtWidgets"))
                if headline is None:
                    self.assertEqual((code, printed), (0, ""))
                    continue
                self.assertEqual(code, 1, printed)
                self.assertIn(f"include loop between folders: {headline}\n", printed)
                for step in steps:
                    self.assertIn(f"\n  {step}", printed)

    def test_without_the_widget_headers_the_check_fails(self):
        root = os.path.join(self.tmp.name, "src")
        make_file(root, "meters/A.cpp", "#include <QWidget>\n")
        code, _ = self.run_check(root, os.path.join(self.tmp.name, "none"))
        self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
