"""The document exports read back by readers that are not ours.

The tool given as the first argument writes one two-page Russian sample
report as XLSX, DOCX, ODS and RTF (and PDF, drawn by the report engine),
and the shipped daily statement template the same way.
Each file is opened by a strict reader of its format (openpyxl, python-docx,
odfpy) and converted to PDF by LibreOffice, whose text pdftotext reads.
A file LibreOffice opens but a strict reader rejects fails here too.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

TOOL = None
FOLDER = None
FORMATS = ("xlsx", "docx", "ods", "rtf")
REPORTS = ("sample", "daily")

# Texts of both pages as the report prints them.
TITLE = "ВЕДОМОСТЬ УЧЁТА ТЕПЛОВОЙ ЭНЕРГИИ"
EXPECTED_TEXTS = [TITLE, "с 01.01.2024 по 09.02.2024", "ул. Садовая, 5 & <корп. 2>", "000123",
                  "Масса теплоносителя, т", "01.01.2024", "09.02.2024", "Итого", "4780.000",
                  "Отчёт подготовлен программой KelvorM", "Страница 1", "Страница 2"]
DAYS = 40


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, **kwargs)


def setUpModule():
    global FOLDER
    FOLDER = tempfile.mkdtemp(prefix="kelvor-exports-")
    run([TOOL, FOLDER])
    # LibreOffice converts every file in one run, with a profile and HOME of
    # its own; the files get names of their own so the PDFs do not clash.
    converted = []
    for report in REPORTS:
        for fmt in FORMATS:
            converted.append(os.path.join(FOLDER, "%s_%s.%s" % (report, fmt, fmt)))
            shutil.copy(os.path.join(FOLDER, "%s.%s" % (report, fmt)), converted[-1])
    home = os.path.join(FOLDER, "home")
    os.mkdir(home)
    env = dict(os.environ, HOME=home)
    run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + home + "/profile",
         "--convert-to", "pdf", "--outdir", os.path.join(FOLDER, "pdf")] + converted,
        env=env)


def tearDownModule():
    shutil.rmtree(FOLDER, ignore_errors=True)


def path(name):
    return os.path.join(FOLDER, name)


def pdf_text(pdf):
    return run(["pdftotext", "-layout", pdf, "-"]).stdout.decode("utf-8")


def pdf_pages(pdf):
    info = run(["pdfinfo", pdf]).stdout.decode("utf-8")
    return int(re.search(r"Pages:\s+(\d+)", info).group(1)), re.search(r"Page size:\s+(.*)", info).group(1)


class LibreOfficeReadsEveryFormat(unittest.TestCase):
    def test_each_file_converts_to_the_two_landscape_pages_with_their_russian_text(self):
        reference_pages, _ = pdf_pages(path("sample.pdf"))
        self.assertEqual(reference_pages, 2)
        for fmt in FORMATS:
            with self.subTest(fmt=fmt):
                pdf = path("pdf/sample_%s.pdf" % fmt)
                self.assertTrue(os.path.exists(pdf), "LibreOffice did not convert the %s file" % fmt)
                pages, size = pdf_pages(pdf)
                self.assertEqual(pages, 2)
                self.assertTrue(size.startswith("841.89 x 595.3"), size)
                text = pdf_text(pdf)
                for expected in EXPECTED_TEXTS:
                    self.assertIn(expected, text)
                # The days, and the period's two dates.
                self.assertEqual(len(re.findall(r"\d\d\.0[12]\.2024", text)), DAYS + 2)
                # Subscripts come out as text after their letter; no markup is left.
                self.assertRegex(text, r"Q\s*из")
                self.assertRegex(text, r"Т\s*раб")
                self.assertNotIn("<sub>", text)
                # The column header is repeated on the second page.
                second = text.split("\f")[1]
                self.assertIn("Масса теплоносителя, т", second)
                self.assertIn("Итого", second)

    def test_the_daily_statement_keeps_its_pages_and_texts(self):
        reference_pages, _ = pdf_pages(path("daily.pdf"))
        for fmt in FORMATS:
            with self.subTest(fmt=fmt):
                pdf = path("pdf/daily_%s.pdf" % fmt)
                self.assertTrue(os.path.exists(pdf), "LibreOffice did not convert the %s file" % fmt)
                pages, _ = pdf_pages(pdf)
                self.assertEqual(pages, reference_pages)
                text = pdf_text(pdf)
                for expected in ("ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ", "ул. Садовая, 5",
                                 "31.01.2024", "Средние значения", "Представитель теплоснабжающей организации"):
                    self.assertIn(expected, text)
                self.assertRegex(text, r"G\s*1min")

    def test_rtf_is_seven_bit(self):
        with open(path("sample.rtf"), "rb") as f:
            data = f.read()
        self.assertTrue(all(b < 0x80 for b in data))
        # "В", as Unicode with its Windows-1251 byte for older readers.
        self.assertIn(rb"\u1042\'c2", data)


class XlsxWithOpenpyxl(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import openpyxl
        cls.book = openpyxl.load_workbook(path("sample.xlsx"))
        cls.sheet = cls.book.worksheets[0]
        cls.cells = {}
        for row in cls.sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cls.cells.setdefault(cell.value, []).append(cell)

    def merged(self, cell):
        for r in self.sheet.merged_cells.ranges:
            if cell.coordinate in r:
                return r
        return None

    def columns(self, cell):
        r = self.merged(cell)
        return (r.min_col, r.max_col) if r else (cell.column, cell.column)

    def test_one_worksheet_landscape_a4_with_a_break_between_the_pages(self):
        self.assertEqual(len(self.book.worksheets), 1)
        self.assertEqual(self.sheet.page_setup.orientation, "landscape")
        self.assertEqual(int(self.sheet.page_setup.paperSize), 9)
        self.assertEqual(len(self.sheet.row_breaks.brk), 1)
        header_rows = sorted(c.row for c in self.cells["Дата"])
        self.assertEqual(len(header_rows), 2)
        # The break comes right before the second page's header.
        self.assertEqual(self.sheet.row_breaks.brk[0].id, header_rows[1] - 1)

    def test_numbers_are_numbers_and_other_texts_stay_texts(self):
        m1 = self.cells[100.25][0]
        self.assertEqual(m1.data_type, "n")
        self.assertEqual(m1.number_format, "0.000")
        self.assertEqual(self.cells[4780][0].number_format, "0.000")
        self.assertEqual(self.cells[24][0].number_format, "0")
        self.assertEqual(len(self.cells[24]), DAYS)
        # Leading zeros and dates are not numbers.
        self.assertEqual(self.cells["000123"][0].data_type, "s")
        self.assertEqual(self.cells["01.01.2024"][0].data_type, "s")
        self.assertEqual(sum(1 for v in self.cells if isinstance(v, str) and re.fullmatch(r"\d\d\.0[12]\.2024", v)),
                         DAYS)

    def test_title_is_bold_centred_and_merged_across_columns(self):
        title = self.cells[TITLE][0]
        self.assertTrue(title.font.b)
        self.assertEqual(title.font.name, "Arial")
        self.assertEqual(title.font.sz, 10)
        self.assertEqual(title.alignment.horizontal, "center")
        self.assertGreater(self.merged(title).size["columns"], 3)

    def test_group_caption_spans_its_two_columns_and_data_cells_are_framed(self):
        # The group caption spans exactly the columns of its two captions.
        caption = self.cells["Масса теплоносителя, т"][0]
        m1 = self.columns(self.cells["Подающий\nM1"][0])
        m2 = self.columns(self.cells["Обратный\nM2"][0])
        self.assertEqual(self.merged(caption).size["rows"], 1)
        self.assertEqual(self.columns(caption), (m1[0], m2[1]))
        self.assertEqual(m1[1] + 1, m2[0])
        date = self.cells["Дата"][0]
        self.assertEqual(self.merged(date).size["rows"], 2)
        cell = self.cells[100.25][0]
        for side in (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom):
            self.assertEqual(side.style, "thin")
        total = self.cells["Итого"][0]
        self.assertTrue(total.font.b)
        self.assertEqual(total.fill.fgColor.rgb, "FFE0E0E0")

    def test_subscripts_are_rich_text(self):
        self.assertIn("Подающий\nM1", self.cells)
        with zipfile.ZipFile(path("sample.xlsx")) as z:
            strings = z.read("xl/sharedStrings.xml").decode("utf-8")
        rich = re.search(r"<si>(?:(?!</si>).)*Подающий(?:(?!</si>).)*</si>", strings, re.S).group(0)
        self.assertRegex(rich, r'<vertAlign val="subscript"/>(?:(?!</r>).)*<t[^>]*>1</t>')


class DocxWithPythonDocx(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import docx
        cls.docx = docx
        cls.doc = docx.Document(path("sample.docx"))

    def all_cells(self):
        for table in self.doc.tables:
            for row in table.rows:
                for cell in row.cells:
                    yield cell

    def test_a_landscape_section_per_page_with_the_margins(self):
        from docx.enum.section import WD_ORIENT
        from docx.shared import Mm
        self.assertEqual(len(self.doc.sections), 2)
        for section in self.doc.sections:
            self.assertEqual(section.orientation, WD_ORIENT.LANDSCAPE)
            self.assertAlmostEqual(section.page_width, Mm(297), delta=Mm(0.1))
            self.assertAlmostEqual(section.page_height, Mm(210), delta=Mm(0.1))
            self.assertAlmostEqual(section.left_margin, Mm(10), delta=Mm(0.1))
            self.assertAlmostEqual(section.top_margin, Mm(15), delta=Mm(0.1))

    def test_tables_hold_every_text(self):
        texts = {c.text for c in self.all_cells()}
        for expected in EXPECTED_TEXTS:
            self.assertIn(expected, texts)
        self.assertEqual(len([t for t in texts if re.fullmatch(r"\d\d\.0[12]\.2024", t)]), DAYS)

    def test_merged_cells_frames_and_fonts(self):
        ns = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
        def span(text):
            cell = next(c for c in self.all_cells() if c.text == text)
            found = cell._tc.tcPr.find(ns + "gridSpan")
            return 1 if found is None else int(found.get(ns + "val"))
        # The group caption spans exactly the columns of its two captions.
        self.assertEqual(span("Масса теплоносителя, т"), span("Подающий\nM1") + span("Обратный\nM2"))
        date = next(c for c in self.all_cells() if c.text == "Дата")
        self.assertEqual(date._tc.tcPr.find(ns + "vMerge").get(ns + "val"), "restart")
        borders = date._tc.tcPr.find(ns + "tcBorders")
        self.assertEqual({b.tag[len(ns):] for b in borders}, {"top", "left", "right"})
        title = next(c for c in self.all_cells() if c.text == TITLE)
        run = title.paragraphs[0].runs[0]
        self.assertTrue(run.bold)
        self.assertEqual(run.font.name, "Arial")
        self.assertEqual(run.font.size.pt, 10)
        self.assertEqual(str(title.paragraphs[0].alignment), "CENTER (1)")

    def test_subscripts_are_runs_in_subscript(self):
        cell = next(c for c in self.all_cells() if c.text.startswith("Подающий"))
        # A line break reads as a run of its own.
        runs = [(r.text, bool(r.font.subscript)) for r in cell.paragraphs[0].runs if r.text.strip()]
        self.assertEqual(runs, [("Подающий", False), ("M", False), ("1", True)])


class OdsWithOdfpy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from odf.opendocument import load
        cls.doc = load(path("sample.ods"))

    def tables(self):
        from odf.table import Table
        return self.doc.spreadsheet.getElementsByType(Table)

    def cells(self):
        from odf.table import TableCell
        from odf import teletype
        for table in self.tables():
            for cell in table.getElementsByType(TableCell):
                yield teletype.extractText(cell), cell

    def style(self, name):
        for styles in (self.doc.automaticstyles, self.doc.styles):
            for s in styles.childNodes:
                if s.getAttribute("name") == name:
                    return s
        return None

    def test_a_sheet_per_page_printed_landscape(self):
        self.assertEqual([t.getAttribute("name") for t in self.tables()], ["Страница 1", "Страница 2"])
        from odf.style import PageLayoutProperties
        layouts = self.doc.getElementsByType(PageLayoutProperties)
        self.assertTrue(layouts)
        for p in layouts:
            self.assertEqual(p.getAttribute("printorientation"), "landscape")
            self.assertEqual(p.getAttribute("pagewidth"), "297.000mm")

    def test_numbers_texts_and_spans(self):
        found = {}
        for text, cell in self.cells():
            found.setdefault(text, cell)
        for expected in EXPECTED_TEXTS:
            self.assertIn(expected, found)
        m1 = found["100.250"]
        self.assertEqual(m1.getAttribute("valuetype"), "float")
        self.assertEqual(float(m1.getAttribute("value")), 100.25)
        self.assertEqual(found["000123"].getAttribute("valuetype"), "string")
        def span(text):
            return int(found[text].getAttribute("numbercolumnsspanned") or 1)
        self.assertEqual(span("Масса теплоносителя, т"), span("ПодающийM1") + span("ОбратныйM2"))
        self.assertEqual(found["Дата"].getAttribute("numberrowsspanned"), "2")

    def test_subscripts_are_spans_in_subscript_position(self):
        from odf.text import Span
        from odf import teletype
        subs = []
        for span in self.doc.spreadsheet.getElementsByType(Span):
            style = self.style(span.getAttribute("stylename"))
            props = style.childNodes[0]
            if props.getAttribute("textposition", ) and props.getAttribute("textposition").startswith("sub"):
                subs.append(teletype.extractText(span))
        for expected in ("1", "2", "из", "раб"):
            self.assertIn(expected, subs)

    def test_meta_data(self):
        from odf.meta import InitialCreator
        from odf.dc import Language
        self.assertEqual(str(self.doc.meta.getElementsByType(InitialCreator)[0]), "KelvorM")
        self.assertEqual(str(self.doc.meta.getElementsByType(Language)[0]), "ru")


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)
