#!/usr/bin/env python3
"""Damaged copies of the student list, for the import's error paths.

Run from this folder after student_list.xlsx was saved by the spreadsheet
program; the outputs are committed beside it."""
import re
import zipfile

import struct

SOURCE = "student_list.xlsx"


def rewrite(target, change):
    with zipfile.ZipFile(SOURCE) as src, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as out:
        for item in src.infolist():
            data = change(item.filename, src.read(item.filename))
            if data is not None:
                out.writestr(item, data)


def sheet_with_far_cell(name, data):
    if not name.startswith("xl/worksheets/sheet"):
        return data
    text = data.decode("utf-8")
    text = re.sub(r'<dimension ref="[^"]*"/>', '<dimension ref="A1:XFD1048576"/>', text)
    far = '<row r="1048576"><c r="XFD1048576" t="n"><v>1</v></c></row>'
    text = text.replace("</sheetData>", far + "</sheetData>")
    return text.encode("utf-8")


with open(SOURCE, "rb") as f:
    whole = f.read()
with open("truncated.xlsx", "wb") as f:
    f.write(whole[: len(whole) // 2])

rewrite("no_shared_strings.xlsx", lambda n, d: None if n == "xl/sharedStrings.xml" else d)
rewrite("empty_shared_strings.xlsx", lambda n, d: b"" if n == "xl/sharedStrings.xml" else d)
rewrite("huge_dimension.xlsx", sheet_with_far_cell)


def sheet_with_bad_references(name, data):
    if not name.startswith("xl/worksheets/sheet"):
        return data
    text = data.decode("utf-8")
    # A column of fourteen letters, a row past 32 bits: neither names a cell.
    bad = ('<row r="2"><c r="AAAAAAAAAAAAAA2" t="n"><v>7</v></c>'
           '<c r="B99999999999" t="n"><v>8</v></c></row>')
    text = text.replace("</sheetData>", bad + "</sheetData>")
    return text.encode("utf-8")


rewrite("long_references.xlsx", sheet_with_bad_references)


def names_with_control_characters(name, data):
    if name != "xl/sharedStrings.xml":
        return data
    text = data.decode("utf-8")
    # Written as the spreadsheet program escapes them: a start-of-heading and
    # a bell.
    text = text.replace("کریمی زهرا", "کریمی_x0001_ زهرا").replace("حسینی امیرعلی", "حسینی_x0007_ امیرعلی")
    return text.encode("utf-8")


rewrite("control_characters.xlsx", names_with_control_characters)

# The .xls copy with its sheet's DIMENSIONS record claiming every row and
# column the format allows.
with open("student_list.xls", "rb") as f:
    xls = bytearray(f.read())
at = xls.find(b"\x00\x02\x0e\x00")
xls[at + 4 : at + 18] = struct.pack("<IIHHH", 0, 65536, 0, 256, 0)
with open("huge_dimension.xls", "wb") as f:
    f.write(xls)

# The .xls copy cut in the middle of its workbook stream.
with open("student_list.xls", "rb") as f:
    whole = f.read()
with open("truncated.xls", "wb") as f:
    f.write(whole[: len(whole) // 2])

with open("statistics_page.html", encoding="utf-8") as f:
    page = f.read()
with open("no_table.html", "w", encoding="utf-8") as f:
    f.write(re.sub(r"<table.*</table>", "", page, flags=re.S))
with open("windows_1256_page.html", "wb") as f:
    f.write(page.replace("utf-8", "windows-1256").encode("cp1256", errors="replace"))
