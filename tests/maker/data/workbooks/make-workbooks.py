#!/usr/bin/env python3
"""Writes the workbook fixtures of the word-list reader's tests: .xlsx files shaped as Excel,
LibreOffice and Google Sheets write them, and damaged ones. Run it to remake them:
    python3 make-workbooks.py
The files are committed; the archive's dates are fixed, so the bytes do not change."""
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))

CONTENT_TYPES = '''<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>'''
ROOT_RELS = '''<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>'''
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'


def workbook(sheets, prefix=''):
    p = prefix + ':' if prefix else ''
    xmlns = f'xmlns:{prefix}="{MAIN}"' if prefix else f'xmlns="{MAIN}"'
    items = ''.join(f'<{p}sheet name="{name}" sheetId="{i + 1}" r:id="{rid}"/>'
                    for i, (name, rid) in enumerate(sheets))
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<{p}workbook {xmlns} xmlns:r="{REL}"><{p}sheets>{items}</{p}sheets></{p}workbook>')


def rels(targets):
    items = ''.join(
        f'<Relationship Id="{rid}" Type="{REL}/worksheet" Target="{target}"/>' for rid, target in targets)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'{items}</Relationships>')


def shared(strings):
    items = ''.join(s if s.startswith('<si>') else f'<si><t xml:space="preserve">{s}</t></si>' for s in strings)
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<sst xmlns="{MAIN}" count="{len(strings)}" uniqueCount="{len(strings)}">{items}</sst>')


def sheet(rows, prefix=''):
    p = prefix + ':' if prefix else ''
    xmlns = f'xmlns:{prefix}="{MAIN}"' if prefix else f'xmlns="{MAIN}"'
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<{p}worksheet {xmlns}><{p}dimension ref="A1:C9"/><{p}sheetData>{rows}</{p}sheetData></{p}worksheet>')


def write(name, parts):
    with zipfile.ZipFile(os.path.join(HERE, name), 'w', zipfile.ZIP_DEFLATED) as archive:
        for part, text in parts:
            info = zipfile.ZipInfo(part, date_time=(2026, 12, 1, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, text.encode('utf-8') if isinstance(text, str) else text)


def standard(sheet_xml, strings=None, sheets=(('Лист1', 'rId1'),), targets=(('rId1', 'worksheets/sheet1.xml'),),
             sheet_part='xl/worksheets/sheet1.xml', prefix='', extra=()):
    parts = [('[Content_Types].xml', CONTENT_TYPES), ('_rels/.rels', ROOT_RELS),
             ('xl/workbook.xml', workbook(sheets, prefix)), ('xl/_rels/workbook.xml.rels', rels(targets))]
    if strings is not None:
        parts.append(('xl/sharedStrings.xml', shared(strings)))
    parts.append((sheet_part, sheet_xml))
    parts.extend(extra)
    return parts


# Excel: shared strings, a header row, a clue with a semicolon and quotes, a notes column C that
# is not part of the clue, a row left empty, row numbers with a gap.
write('excel-shared-strings.xlsx', standard(
    sheet('<row r="1" spans="1:3"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
          '<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" t="s"><v>3</v></c><c r="C2" t="s"><v>6</v></c></row>'
          '<row r="3"><c r="A3" t="s"><v>4</v></c><c r="B3" t="s"><v>5</v></c><c r="C3"><v>12</v></c></row>'
          '<row r="6"><c r="A6" t="s"><v>7</v></c><c r="B6" t="s"><v>8</v></c></row>'),
    ['Ответ', 'Определение', 'Анальгин', 'Ненаркотический анальгетик; опасен агранулоцитозом',
     'Пенициллин', 'Антибиотик «первого поколения», "бета-лактам"', 'проверить',
     'Аспирин', 'Ацетилсалициловая кислота']))

# LibreOffice: rich text in a clue (runs), a phonetic guide that is not text, a cell in the first
# column only (no clue), an inline string.
write('libreoffice-rich-text.xlsx', standard(
    sheet('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
          '<row r="2"><c r="A2" t="inlineStr"><is><t>Ретинол</t></is></c><c r="B2" t="s"><v>2</v></c></row>'
          '<row r="3"><c r="A3" t="s"><v>3</v></c></row>'),
    ['Кофеин', 'Стимулятор ЦНС',
     '<si><r><rPr><b/></rPr><t>Витамин</t></r><r><t xml:space="preserve"> A</t></r><rPh sb="0" eb="1"><t>ビタミン</t></rPh></si>',
     'Морфин']))

# Google Sheets and others: names with a namespace prefix, an absolute target, the first sheet
# not named sheet1, cells and rows without references, a second sheet that is not read.
write('prefixed-absolute-target.xlsx', standard(
    sheet('<x:row><x:c t="inlineStr"><x:is><x:t>Атропин</x:t></x:is></x:c>'
          '<x:c t="inlineStr"><x:is><x:t>М-холиноблокатор</x:t></x:is></x:c></x:row>'
          '<x:row><x:c t="inlineStr"><x:is><x:t>Адреналин</x:t></x:is></x:c>'
          '<x:c t="inlineStr"><x:is><x:t>Гормон мозгового слоя надпочечников</x:t></x:is></x:c></x:row>',
          prefix='x'),
    None, sheets=(('Термины', 'rId7'), ('Другой', 'rId8')),
    targets=(('rId8', 'worksheets/sheet1.xml'), ('rId7', '/xl/worksheets/terms.xml')),
    sheet_part='xl/worksheets/terms.xml', prefix='x',
    extra=[('xl/worksheets/sheet1.xml',
            sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>НЕ_ЭТОТ</t></is></c></row>'))]))

# A number in an answer cell: the row is refused with its line, as a typed digit is.
write('number-in-answer.xlsx', standard(
    sheet('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
          '<row r="2"><c r="A2"><v>42</v></c><c r="B2" t="s"><v>2</v></c></row>'),
    ['Ответ', 'Вопрос', 'Анальгетик']))

# Damaged: a shared string index beyond the list; XML cut short; no workbook part at all.
write('bad-shared-index.xlsx', standard(
    sheet('<row r="1"><c r="A1" t="s"><v>5</v></c><c r="B1" t="s"><v>0</v></c></row>'), ['Анальгетик']))
write('cut-xml.xlsx', standard(sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>Аспирин')[:-40], None))
write('no-workbook.xlsx', [('[Content_Types].xml', CONTENT_TYPES), ('word/document.xml', '<document/>')])

# A checksum that does not match the part: the first sheet's bytes changed after zipping,
# stored uncompressed so that the change is in place.
path = os.path.join(HERE, 'bad-checksum.xlsx')
with zipfile.ZipFile(path, 'w', zipfile.ZIP_STORED) as archive:
    for part, text in standard(sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>ASPIRIN</t></is></c>'
                                     '<c r="B1" t="inlineStr"><is><t>Pain</t></is></c></row>'), None):
        info = zipfile.ZipInfo(part, date_time=(2026, 12, 1, 12, 0, 0))
        archive.writestr(info, text.encode('utf-8'))
data = bytearray(open(path, 'rb').read())
at = data.find(b'ASPIRIN')
data[at:at + 7] = b'ASPIRIM'
open(path, 'wb').write(bytes(data))
