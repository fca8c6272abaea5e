#pragma once

#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "app/ZZipUtilities.h"
#include "export/ZMSExcelDocWriter.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

/** Reads produced workbooks with two independent readers and checks them against expected cells. */
namespace ZSpreadsheetTest
{
/** One expected sheet: its name, its dimension and its rows from row 1 (a row lists its cells from
    column A up to the last one that holds something; texts are strings, number cells integers). */
struct Sheet
{
    juce::String name;
    juce::String dimension;
    juce::Array<juce::var> rows;
};

/** A row of texts. */
inline juce::var textRow(const juce::StringArray& texts)
{
    juce::Array<juce::var> row;
    for (const auto& text : texts)
        row.add(text);
    // Trailing empty cells read as nothing.
    while (! row.isEmpty() && row.getLast().toString().isEmpty())
        row.removeLast();
    return row;
}

/** What the readers found besides the cells: "ok" (true when both readers read the expected cells,
    every XML part passed xmllint, "unzip -t" passed and every entry name was plain), "problems",
    the shared strings as the own reader read them ("strings"), "count", "uniqueCount" and the
    entry names in package order ("entries"). */
inline juce::var readWorkbook(const juce::File& workbook, const std::vector<Sheet>& expected)
{
    juce::Array<juce::var> sheets;
    for (const auto& sheet : expected)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty("name", sheet.name);
        object->setProperty("dimension", sheet.dimension);
        object->setProperty("rows", sheet.rows);
        sheets.add(juce::var(object));
    }

    ZTempFolder folder;
    const auto expectedFile = folder.ZgetChildFile("expected.json");
    if (! expectedFile.replaceWithText(juce::JSON::toString(juce::var(sheets), true), false, false, "\n"))
        return {};

    // The second reader is written from the format itself: the package's relationships lead from the
    // workbook to its sheets, cells name their column and row, "s" cells index the shared strings.
    const juce::String script = R"PY(
import json, re, subprocess, sys, tempfile, os, zipfile
import xml.etree.ElementTree as ET
import openpyxl

path, expected_path = sys.argv[1], sys.argv[2]
expected = json.load(open(expected_path, encoding='utf-8'))
M = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
P = 'http://schemas.openxmlformats.org/package/2006/relationships'
problems = []

def norm(rows):
    out = []
    for row in rows:
        row = ['' if v is None else v for v in row]
        while row and row[-1] == '':
            row.pop()
        out.append(row)
    while out and out[-1] == []:
        out.pop()
    return out

def column_index(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n - 1

archive = zipfile.ZipFile(path)
entries = archive.namelist()
for name in entries:
    if name.startswith('/') or '\\' in name:
        problems.append('entry name %r' % name)

tested = subprocess.run(['unzip', '-t', path], capture_output=True, text=True)
if tested.returncode != 0:
    problems.append('unzip -t: ' + tested.stdout[-400:])

with tempfile.TemporaryDirectory() as parts:
    for name in entries:
        if name.endswith('.xml') or name.endswith('.rels'):
            target = os.path.join(parts, 'part.xml')
            open(target, 'wb').write(archive.read(name))
            linted = subprocess.run(['xmllint', '--noout', target], capture_output=True, text=True)
            if linted.returncode != 0:
                problems.append('xmllint %s: %s' % (name, linted.stderr[:300]))

sst = ET.fromstring(archive.read('xl/sharedStrings.xml'))
strings = [''.join(t.text or '' for t in si.iter('{%s}t' % M)) for si in sst.findall('{%s}si' % M)]
workbook = ET.fromstring(archive.read('xl/workbook.xml'))
rels = ET.fromstring(archive.read('xl/_rels/workbook.xml.rels'))
targets = {r.get('Id'): r.get('Target') for r in rels.findall('{%s}Relationship' % P)}

own, dimensions = {}, {}
for sheet in workbook.find('{%s}sheets' % M).findall('{%s}sheet' % M):
    name = sheet.get('name')
    root = ET.fromstring(archive.read('xl/' + targets[sheet.get('{%s}id' % R)]))
    dimensions[name] = root.find('{%s}dimension' % M).get('ref')
    rows = {}
    for row in root.find('{%s}sheetData' % M).findall('{%s}row' % M):
        number = int(row.get('r'))
        cells = {}
        for c in row.findall('{%s}c' % M):
            ref = re.fullmatch(r'([A-Z]+)([0-9]+)', c.get('r'))
            if ref is None or int(ref.group(2)) != number:
                problems.append('cell %s in row %d' % (c.get('r'), number))
                continue
            v = c.find('{%s}v' % M)
            if v is None:
                value = None
            elif c.get('t') == 's':
                value = strings[int(v.text)]
            elif re.fullmatch(r'-?[0-9]+', v.text):
                value = int(v.text)
            else:
                value = float(v.text)
            cells[column_index(ref.group(1))] = value
        rows[number] = [cells.get(i) for i in range(max(cells) + 1)] if cells else []
    own[name] = norm([rows.get(r, []) for r in range(1, max(rows, default=0) + 1)])

book = openpyxl.load_workbook(path, read_only=True)
by_openpyxl = {ws.title: norm(ws.iter_rows(values_only=True)) for ws in book.worksheets}
book.close()

if [s['name'] for s in expected] != list(own):
    problems.append('sheets %r' % list(own))
for sheet in expected:
    name = sheet['name']
    want = norm(sheet['rows'])
    if dimensions.get(name) != sheet['dimension']:
        problems.append('%s: dimension %r' % (name, dimensions.get(name)))
    for reader, got in (('own', own.get(name)), ('openpyxl', by_openpyxl.get(name))):
        if got != want:
            got = got or []
            differ = [i for i in range(max(len(got), len(want)))
                      if i >= len(got) or i >= len(want) or got[i] != want[i]
                      or [type(x) for x in got[i]] != [type(x) for x in want[i]]]
            if differ:
                i = differ[0]
                problems.append('%s %s row %d of %d: %r, expected %r' % (reader, name, i + 1, len(got),
                                got[i] if i < len(got) else None, want[i] if i < len(want) else None))

print(json.dumps({'ok': not problems, 'problems': problems[:10], 'strings': strings[:60],
                  'count': int(sst.get('count')), 'uniqueCount': int(sst.get('uniqueCount')), 'entries': entries}))
)PY";

    const auto scriptFile = folder.ZgetChildFile("read.py");
    if (! scriptFile.replaceWithText(script, false, false, "\n"))
        return {};

    juce::String output;
    const int exitCode = ZrunProcess({ "/usr/bin/python3", scriptFile.getFullPathName(), workbook.getFullPathName(),
                                       expectedFile.getFullPathName() },
                                     output, 300000);
    const auto report = juce::JSON::parse(output.trim().fromLastOccurrenceOf("\n", false, false));
    if (exitCode != 0 || ! report.isObject())
        ADD_FAILURE() << "the readers did not run: " << output;
    return report;
}

/** The problems of a report, one a line. */
inline std::string problemsOf(const juce::var& report)
{
    juce::StringArray lines;
    if (const auto* problems = report["problems"].getArray())
        for (const auto& p : *problems)
            lines.add(p.toString());
    return lines.joinIntoString("\n").toStdString();
}

/** The shared strings as the own reader read them. */
inline std::vector<std::string> stringsOf(const juce::var& report)
{
    std::vector<std::string> strings;
    if (const auto* list = report["strings"].getArray())
        for (const auto& s : *list)
            strings.push_back(s.toString().toStdString());
    return strings;
}

/** Puts a template source in place for its lifetime; the one before comes back afterwards. */
class ScopedTemplateSource
{
public:
    explicit ScopedTemplateSource(ZMSExcelDocWriter::ZTemplateSource source)
        : previous(ZMSExcelDocWriter::ZsetTemplateSource(std::move(source)))
    {
    }
    ~ScopedTemplateSource() { ZMSExcelDocWriter::ZsetTemplateSource(previous); }

private:
    ZMSExcelDocWriter::ZTemplateSource previous;
};

/** The files of a folder and below, relative, sorted: what a failure may have left. */
inline juce::StringArray filesBelow(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
        names.add(entry.getFile().getRelativePathFrom(folder));
    names.sort(false);
    return names;
}
/** The embedded template with one part changed: the edit gets the part's text and gives the new
    text, or nothing to leave the part out. */
inline juce::MemoryBlock changedTemplate(const char* templateName, const juce::String& part,
                                         const std::function<std::optional<juce::String>(const juce::String&)>& edit)
{
    int size = 0;
    const char* bytes = ZgetNamedResource(templateName, size);
    ZTempFolder folder;
    if (bytes == nullptr || ! ZUtility::ZunzipDataToFolder(bytes, (size_t) size, folder.ZgetFolder()))
    {
        ADD_FAILURE() << "template " << templateName << " does not unzip";
        return {};
    }

    const auto file = folder.ZgetChildFile(part);
    const auto changed = edit(file.loadFileAsString());
    if (changed.has_value())
        file.replaceWithText(*changed, false, false, nullptr);
    else
        file.deleteFile();

    juce::MemoryBlock archive;
    juce::MemoryOutputStream out(archive, false);
    EXPECT_TRUE(ZUtility::ZzipFolderFilesToStream(folder.ZgetFolder(), filesBelow(folder.ZgetFolder()), out));
    out.flush();
    return archive;
}

/** Serves the given bytes for every template name, or nothing for a null block. */
inline ZMSExcelDocWriter::ZTemplateSource servingOnly(const juce::MemoryBlock* bytes)
{
    return [bytes](const juce::String&, size_t& size) -> const void*
    {
        size = bytes != nullptr ? bytes->getSize() : 0;
        return bytes != nullptr ? bytes->getData() : nullptr;
    };
}
/** The languages the headings are checked in, each with a project name in that language, so texts
    beyond ASCII pass through both readers whether or not the table has a translation yet. */
struct LanguageCase
{
    int language;
    juce::String project;
};

inline std::vector<LanguageCase> languageCases()
{
    return { { ZTEXT_GERMAN,
               juce::CharPointer_UTF8("Halle S\xc3\xbc"
                                      "d") },
             { ZTEXT_SIMPLIFIED_CHINESE, juce::CharPointer_UTF8("\xe5\xa4\xa7\xe5\x8e\x85") } };
}

/** A template a preparation gets (null: none) and the line its failure logs. */
struct FailureCase
{
    const juce::MemoryBlock* bytes;
    const char* line;
};

/** For each case: the preparation fails with the case's line, the generation that follows finds
    no work folder and logs its own line, the existing target keeps its bytes and its folder holds
    nothing else. */
inline void expectFailuresLeaveTheTarget(const std::vector<FailureCase>& cases, const std::function<bool()>& prepare,
                                         const std::function<bool(const juce::File&)>& generate,
                                         const std::string& generationLine, const juce::File& target)
{
    const auto before = ZreadFileBytes(target);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScopedTemplateSource source(servingOnly(c.bytes));
        ZLogCapture log;
        EXPECT_FALSE(prepare());
        EXPECT_FALSE(generate(target));
        EXPECT_EQ(log.lines(), (std::vector<std::string> { c.line, generationLine }));
        EXPECT_EQ(ZreadFileBytes(target), before);
        EXPECT_EQ(filesBelow(target.getParentDirectory()), juce::StringArray { target.getFileName() });
    }
}
} // namespace ZSpreadsheetTest
