#include "export/ZMSExcelDocWriter.h"

#include "app/ZFixedTexts.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "app/ZZipUtilities.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

namespace
{
/** The first generated row follows the template's rows 1 to 7. */
constexpr int firstGeneratedRow = 8;

const char* const contentTypesPart = "[Content_Types].xml";

/** The work folders this process made. They go when the program ends: the record's destructor runs
    at static destruction, where removing folders needs no thread and no other object. */
class WorkFolders
{
public:
    static WorkFolders& get()
    {
        static WorkFolders folders;
        return folders;
    }

    ~WorkFolders()
    {
        for (const auto& folder : made)
            juce::File(folder).deleteRecursively();
    }

    void add(const juce::File& folder)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        made.insert(folder.getFullPathName());
    }

private:
    std::mutex mutex;
    std::set<juce::String> made;
};

std::mutex templateSourceMutex;
ZMSExcelDocWriter::ZTemplateSource& templateSource()
{
    static ZMSExcelDocWriter::ZTemplateSource source;
    return source;
}

const void* findTemplate(const juce::String& name, size_t& size)
{
    ZMSExcelDocWriter::ZTemplateSource source;
    {
        const std::lock_guard<std::mutex> lock(templateSourceMutex);
        source = templateSource();
    }
    size = 0;
    if (source)
        return source(name, size);

    int resourceSize = 0;
    const char* bytes = ZgetNamedResource(name.toRawUTF8(), resourceSize);
    size = bytes != nullptr ? (size_t) resourceSize : 0;
    return bytes;
}

/** The letters of a column counted from 0 (A, B, ... Z, AA, ...). */
void appendColumn(std::string& text, int column)
{
    char letters[8];
    int count = 0;
    for (++column; column > 0 && count < 8; column = (column - 1) / 26)
        letters[count++] = (char) ('A' + (column - 1) % 26);
    while (count > 0)
        text += letters[--count];
}

/** True for a UTF-8 text whose bytes hold a character that XML 1.0 does not allow: a control
    character other than tab, line feed and carriage return, or U+FFFE and U+FFFF. */
bool holdsCharacterXMLRefuses(const char* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = (unsigned char) bytes[i];
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return true;
        if (byte == 0xEF && i + 2 < size && (unsigned char) bytes[i + 1] == 0xBF
            && ((unsigned char) bytes[i + 2] == 0xBE || (unsigned char) bytes[i + 2] == 0xBF))
            return true;
    }
    return false;
}

/** The text without the characters XML 1.0 does not allow. */
juce::String withoutCharactersXMLRefuses(const juce::String& text)
{
    juce::String kept;
    kept.preallocateBytes(text.getNumBytesAsUTF8());
    for (auto c : text)
        if ((c >= 0x20 && c != 0xFFFE && c != 0xFFFF) || c == '\t' || c == '\n' || c == '\r')
            kept += c;
    return kept;
}

bool writeBytes(const std::string& text, juce::OutputStream& stream)
{
    return text.empty() || stream.write(text.data(), text.size());
}

/** The names of the work folder's files below it, "/" between folders: the content types first,
    then the others in path order, so the package does not depend on the folder listing. */
juce::StringArray packageEntries(const juce::File& folder)
{
    std::vector<juce::String> names;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
        names.push_back(entry.getFile().getRelativePathFrom(folder).replaceCharacter('\\', '/'));

    std::sort(names.begin(), names.end(),
              [](const juce::String& a, const juce::String& b)
              {
                  const bool aFirst = a == contentTypesPart, bFirst = b == contentTypesPart;
                  if (aFirst != bFirst)
                      return aFirst;
                  return std::strcmp(a.toRawUTF8(), b.toRawUTF8()) < 0;
              });

    juce::StringArray entries;
    for (const auto& name : names)
        entries.add(name);
    return entries;
}
} // namespace

ZMSExcelDocWriter::ZSheet::ZSheet(const char* partPathToUse, const char* marker, const char* spansText)
    : partPath(partPathToUse), dimensionMarker(marker), spans(spansText)
{
}

ZMSExcelDocWriter::ZTemplateSource ZMSExcelDocWriter::ZsetTemplateSource(ZTemplateSource source)
{
    const std::lock_guard<std::mutex> lock(templateSourceMutex);
    std::swap(templateSource(), source);
    return source;
}

ZMSExcelDocWriter::ZMSExcelDocWriter(const char* templateNameToUse, const char* workFolderNameToUse)
    : templateName(templateNameToUse), workFolderName(workFolderNameToUse)
{
}

juce::File ZMSExcelDocWriter::ZgetWorkFolder() const
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + workFolderName + "_"
                      + juce::String(ZgetProcessID()));
}

bool ZMSExcelDocWriter::ZprepareTempDocument()
{
    const auto folder = ZgetWorkFolder();
    referenceCount = 0;
    entries.clear();
    indices.clear();

    if (folder.exists() || folder.isSymbolicLink())
        folder.deleteRecursively(false);

    bool unzipped = false;
    if (folder.createDirectory().wasOk())
    {
        WorkFolders::get().add(folder);
        size_t size = 0;
        const void* bytes = findTemplate(templateName, size);
        unzipped = bytes != nullptr && ZUtility::ZunzipDataToFolder(bytes, size, folder);
    }

    if (! unzipped)
        return ZabandonPreparation(juce::String("ZMSExcelDocWriter::ZprepareTempDocument: Error unzip resource: ")
                                   + templateName);
    return true;
}

bool ZMSExcelDocWriter::ZabandonPreparation(const juce::String& logText) const
{
    ZwriteLogString(ZLOG_ERROR, logText);
    ZgetWorkFolder().deleteRecursively(false);
    return false;
}

ZMSExcelDocWriter::ZSplitResult ZMSExcelDocWriter::ZsplitSheet(ZSheet& sheet) const
{
    sheet.head.clear();
    sheet.middle.clear();
    sheet.tail.clear();
    sheet.rows.clear();
    sheet.rowCount = 0;

    const auto file = ZgetWorkFolder().getChildFile(juce::String(sheet.partPath).substring(1));
    if (! file.existsAsFile())
        return ZSplitResult::missingFile;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
        return ZSplitResult::missingFile;
    const std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());

    const auto dimension = text.find(sheet.dimensionMarker);
    if (dimension == std::string::npos)
        return ZSplitResult::missingDimension;

    const auto views = text.find(ZSpreadsheetTexts::sheetViewsStart);
    const auto dataEnd = text.find(ZSpreadsheetTexts::sheetDataEnd);
    // The views must also follow the marker: the text between the two is the template's own
    // dimension, which the generated one replaces.
    if (views == std::string::npos || dataEnd == std::string::npos || views >= dataEnd || views < dimension)
        return ZSplitResult::missingSheetData;

    sheet.head = text.substr(0, dimension);
    sheet.middle = text.substr(views, dataEnd - views);
    sheet.tail = text.substr(dataEnd);
    return ZSplitResult::split;
}

int ZMSExcelDocWriter::ZaddXLSXSharedString(const juce::String& text)
{
    ++referenceCount;
    const auto [found, added] = indices.try_emplace(text, (int) entries.size());
    if (added)
        entries.push_back(text);
    return found->second;
}

void ZMSExcelDocWriter::ZaddFixedSharedString(const juce::String& text)
{
    ++referenceCount;
    indices.try_emplace(text, (int) entries.size());
    entries.push_back(text);
}

juce::String ZMSExcelDocWriter::ZtextOr(const juce::String& text, const char* placeholder)
{
    return text.isEmpty() ? juce::String(placeholder) : text;
}

void ZMSExcelDocWriter::ZaddRow(ZSheet& sheet, std::optional<juce::int32> number, const juce::StringArray& texts)
{
    const auto row = std::to_string(sheet.rowCount + firstGeneratedRow);
    ++sheet.rowCount;

    auto& out = sheet.rows;
    out += "<row r=\"";
    out += row;
    out += "\" spans=\"";
    out += sheet.spans;
    out += "\" x14ac:dyDescent=\"0.45\">";

    int column = 0;
    const auto startCell = [&]
    {
        out += "<c r=\"";
        appendColumn(out, column++);
        out += row;
    };

    if (number.has_value())
    {
        startCell();
        out += "\"><v>";
        out += std::to_string(*number);
        out += "</v></c>";
    }

    for (const auto& text : texts)
    {
        startCell();
        out += "\" t=\"s\"><v>";
        out += std::to_string(ZaddXLSXSharedString(text));
        out += "</v></c>";
    }
    out += "</row>";
}

bool ZMSExcelDocWriter::ZwriteXLSXSharedStrings(juce::OutputStream& stream) const
{
    using namespace ZSpreadsheetTexts;
    const auto counts =
        "count=\"" + std::to_string(referenceCount) + "\" uniqueCount=\"" + std::to_string(entries.size()) + "\">";
    bool ok = ZwriteASCII(sharedStringsStart, stream) && writeBytes(counts, stream);

    for (const auto& text : entries)
    {
        ok = ok && ZwriteASCII(sharedStringStart, stream);
        if (holdsCharacterXMLRefuses(text.toRawUTF8(), text.getNumBytesAsUTF8()))
            ok = ok && ZwriteEscapedXML(withoutCharactersXMLRefuses(text), stream);
        else
            ok = ok && ZwriteEscapedXML(text, stream);
        ok = ok && ZwriteASCII(sharedStringEnd, stream);
    }
    return ok && ZwriteASCII(sharedStringsEnd, stream);
}

bool ZMSExcelDocWriter::ZwriteSheet(const ZSheet& sheet, juce::OutputStream& stream) const
{
    const auto lastRow = std::to_string(sheet.rowCount + firstGeneratedRow - 1) + "\"/>";
    return writeBytes(sheet.head, stream) && ZwriteASCII(sheet.dimensionMarker, stream) && writeBytes(lastRow, stream)
        && writeBytes(sheet.middle, stream) && writeBytes(sheet.rows, stream) && writeBytes(sheet.tail, stream);
}

bool ZMSExcelDocWriter::writePartFile(const char* partPath, const std::function<bool(juce::OutputStream&)>& write) const
{
    const auto folder = ZgetWorkFolder();
    const auto file = folder.getChildFile(juce::String(partPath).substring(1));
    if (! folder.isDirectory() || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    ZSafeFileWriter writer(file);
    return writer.ZisOpen() && write(writer.ZgetStream()) && writer.Zcommit();
}

bool ZMSExcelDocWriter::ZwriteSharedStringsFile() const
{
    return writePartFile("/xl/sharedStrings.xml", [this](juce::OutputStream& s) { return ZwriteXLSXSharedStrings(s); });
}

bool ZMSExcelDocWriter::ZwriteSheetFile(const ZSheet& sheet) const
{
    return writePartFile(sheet.partPath, [this, &sheet](juce::OutputStream& s) { return ZwriteSheet(sheet, s); });
}

bool ZMSExcelDocWriter::ZgenerateExcelFile(const juce::File& output) const
{
    const auto folder = ZgetWorkFolder();
    if (! folder.isDirectory())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZMSExcelDocWriter::ZgenerateExcelFile: directory does not exists: " + folder.getFileName());
        return false;
    }

    ZSafeFileWriter writer(output);
    const bool written = writer.ZisOpen()
        && ZUtility::ZzipFolderFilesToStream(folder, packageEntries(folder), writer.ZgetStream(), 9)
        && writer.Zcommit();
    if (! written)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZMSExcelDocWriter::ZgenerateExcelFile: cannot write file: " + output.getFullPathName());
    }
    return written;
}

bool ZMSExcelDocWriter::ZgenerateWorkbook(const juce::File& output, const char* method,
                                          std::initializer_list<ZSheetPart> sheets) const
{
    const juce::String prefix = juce::String(method) + ": ";
    const auto folder = ZgetWorkFolder();
    if (! folder.isDirectory())
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "directory does not exists: " + folder.getFileName());
        return false;
    }
    if (! ZwriteSharedStringsFile())
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "cannot create share string file");
        return false;
    }
    for (const auto& part : sheets)
        if (! ZwriteSheetFile(*part.sheet))
        {
            ZwriteLogString(ZLOG_ERROR, prefix + part.failure);
            return false;
        }
    return ZgenerateExcelFile(output);
}
