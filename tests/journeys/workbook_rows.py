#!/usr/bin/python3
"""Prints a workbook's rows as openpyxl reads them: a JSON list of rows, each
a list of cell texts ("" for an empty cell), sheet after sheet.

    workbook_rows.py <file.xlsx>
"""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1], data_only=True)
rows = [["" if value is None else str(value) for value in row]
        for sheet in book.worksheets for row in sheet.iter_rows(values_only=True)]
sys.stdout.write(json.dumps(rows, ensure_ascii=False))
