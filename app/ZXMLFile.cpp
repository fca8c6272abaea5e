#include "app/ZXMLFile.h"

#include "app/ZEditionTables.h"
#include "app/ZNumberReading.h"
#include "app/ZProgramVersion.h"
#include "app/ZXMLReader.h"

#include <cstring>
#include <string>

namespace
{
/** The length of the leading run of ASCII bytes that need no entity in an attribute value; at the
    terminator for most texts a project holds (names, colours, numbers), which can then be written
    as they are without a second look. */
std::size_t plainASCIIRun(const char* bytes) noexcept
{
    std::size_t i = 0;
    for (;; ++i)
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0 || c >= 0x80 || c == '&' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\t' || c == '\n'
            || c == '\r')
            return i;
    }
}

bool writeUTF8Bytes(const char* bytes, juce::OutputStream& stream)
{
    // The string's own bytes, not its character count converted back: for a string that came
    // from damaged bytes the two differ, and the file would lose its closing quote.
    const auto plain = plainASCIIRun(bytes);
    if (bytes[plain] == 0)
        return plain == 0 || stream.write(bytes, plain);

    const auto size = plain + std::strlen(bytes + plain);
    if (ZXMLReader::ZfindInvalidUTF8(bytes, size) == size)
        return stream.write(bytes, size);

    const auto repaired = ZXMLReader::ZrepairUTF8(bytes, size);
    return stream.write(repaired.data(), repaired.size());
}
} // namespace

bool ZwriteText(const juce::String& text, juce::OutputStream& stream)
{
    return writeUTF8Bytes(text.toRawUTF8(), stream);
}

bool ZwriteText(const char* text, juce::OutputStream& stream)
{
    return text == nullptr || writeUTF8Bytes(text, stream);
}

bool ZwriteXMLFileHeader(juce::OutputStream& stream, int fileType)
{
    using namespace ZXMLFrame;
    const juce::String pieces[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n",
        juce::String("<") + root + ">\n",
        juce::String("  <") + header,
        juce::String(" ") + type + "=\"" + juce::String(fileType) + "\"",
        juce::String(" ") + consoleApp + "=\"" + ourApplication + "\"",
        juce::String(" ") + appVersion + "=\"" + ZprogramVersion + "\"",
        juce::String(" ") + oemId + "=\"" + juce::String(ZgetEditionIndex()) + "\"",
        juce::String("></") + header + ">",
    };

    for (const auto& piece : pieces)
        if (! ZwriteText(piece, stream))
            return false;

    return true;
}

bool ZwriteXMLFileFooter(juce::OutputStream& stream)
{
    return ZwriteText(juce::String("</") + ZXMLFrame::root + ">", stream);
}

namespace
{
/** The entity for a character that attribute values may not hold as it is; nullptr for the rest.
    Every one of them is ASCII, so a scan over UTF-8 bytes never meets one inside a longer sequence.
    Tabs and line breaks go as character references: a conforming reader turns them into spaces
    when they stand in an attribute as they are, which joins a script's lines into one comment. */
inline const char* entityFor(char c) noexcept
{
    switch (c)
    {
        case '\t': return "&#9;";
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        case '&':  return "&amp;";
        case '"':  return "&quot;";
        case '\'': return "&apos;";
        case '<':  return "&lt;";
        case '>':  return "&gt;";
        default:   return nullptr;
    }
}

size_t escapedSize(const char* bytes, size_t numBytes) noexcept
{
    size_t size = numBytes;
    for (size_t i = 0; i < numBytes; ++i)
        if (const auto* entity = entityFor(bytes[i]))
            size += std::strlen(entity) - 1;
    return size;
}
} // namespace

juce::String ZescapeXML(const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();
    const auto size = escapedSize(bytes, numBytes);
    if (size == numBytes)
        return text;

    // One pass: the escaped text is assembled once and converted once.
    std::string escaped;
    escaped.reserve(size);
    for (size_t i = 0; i < numBytes; ++i)
    {
        if (const auto* entity = entityFor(bytes[i]))
            escaped += entity;
        else
            escaped += bytes[i];
    }
    return juce::String::fromUTF8(escaped.data(), (int) escaped.size());
}

namespace
{
/** Writes the bytes with each character that needs one as its entity: the runs between them go as
    they are, so an escaped name costs no copy of the text. */
bool writeEscapedBytes(const char* bytes, size_t numBytes, juce::OutputStream& stream)
{
    size_t run = 0;
    for (size_t i = 0; i < numBytes; ++i)
        if (const auto* entity = entityFor(bytes[i]))
        {
            if ((i > run && ! stream.write(bytes + run, i - run)) || ! ZwriteASCII(entity, stream))
                return false;
            run = i + 1;
        }
    return run == numBytes || stream.write(bytes + run, numBytes - run);
}
} // namespace

bool ZwriteEscapedXML(const juce::String& text, juce::OutputStream& stream)
{
    const auto* bytes = text.toRawUTF8();
    const auto plain = plainASCIIRun(bytes);
    if (bytes[plain] == 0)
        return plain == 0 || stream.write(bytes, plain);

    // Entities stand for ASCII characters only, so a text is checked and repaired as UTF-8 the same
    // before or after escaping: repairing first gives the bytes ZescapeXML and ZwriteText give.
    const auto numBytes = plain + std::strlen(bytes + plain);
    if (ZXMLReader::ZfindInvalidUTF8(bytes + plain, numBytes - plain) == numBytes - plain)
        return writeEscapedBytes(bytes, numBytes, stream);

    const auto repaired = ZXMLReader::ZrepairUTF8(bytes, numBytes);
    return writeEscapedBytes(repaired.data(), repaired.size(), stream);
}

bool ZwriteASCII(const char* text, juce::OutputStream& stream)
{
    const auto numBytes = std::strlen(text);
    return numBytes == 0 || stream.write(text, numBytes);
}

bool ZwriteOpeningTag(const juce::String& tag, juce::OutputStream& stream)
{
    return ZwriteASCII("\n<", stream) && ZwriteText(tag, stream);
}

bool ZwriteClosingTag(const juce::String& tag, juce::OutputStream& stream)
{
    return ZwriteASCII("</", stream) && ZwriteText(tag, stream) && ZwriteASCII(">", stream);
}

bool ZwriteOpeningTag(const juce::String& prefix, const char* suffix, juce::OutputStream& stream)
{
    return ZwriteOpeningTag(prefix, stream) && ZwriteASCII(suffix, stream);
}

bool ZwriteClosingTag(const juce::String& prefix, const char* suffix, juce::OutputStream& stream)
{
    return ZwriteASCII("</", stream) && ZwriteText(prefix, stream) && ZwriteASCII(suffix, stream)
        && ZwriteASCII(">", stream);
}

const char* ZboolToXML(bool value) noexcept
{
    return value ? ZXMLFrame::trueText : ZXMLFrame::falseText;
}

bool ZxmlToBool(const juce::String& text) noexcept
{
    return text == ZXMLFrame::trueText;
}

juce::String ZxmlAttribute(const char* key, const juce::String& value)
{
    return juce::String(" ") + key + "=\"" + ZescapeXML(value) + "\"";
}

juce::String ZxmlAttribute(const char* key, int value)
{
    return juce::String(" ") + key + "=\"" + juce::String(value) + "\"";
}

juce::String ZxmlAttribute(const char* key, juce::int64 value)
{
    return juce::String(" ") + key + "=\"" + juce::String(value) + "\"";
}

juce::String ZxmlAttribute(const char* key, bool value)
{
    return juce::String(" ") + key + "=\"" + ZboolToXML(value) + "\"";
}

namespace
{
std::unique_ptr<juce::XmlElement> parseFramedFile(const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;

    auto document = ZXMLReader::ZreadXMLFile(file);
    if (document == nullptr || ! document->hasTagName(ZXMLFrame::root))
        return nullptr;

    return document;
}
} // namespace

int ZreadXMLFileHeader(const juce::File& file, juce::String& applicationTag, juce::String& versionText,
                       int& editionId)
{
    const auto document = parseFramedFile(file);
    return ZreadXMLHeaderElement(document != nullptr ? document->getChildByName(ZXMLFrame::header) : nullptr,
                                 applicationTag, versionText, editionId);
}

int ZreadXMLHeaderElement(const juce::XmlElement* headerElement, juce::String& applicationTag,
                          juce::String& versionText, int& editionId)
{
    using namespace ZXMLFrame;
    if (headerElement == nullptr)
        return ZXML_TYPE_NONE;

    const int fileType = ZreadIntAttribute(*headerElement, type, 0);
    applicationTag = headerElement->getStringAttribute(consoleApp);
    versionText = headerElement->getStringAttribute(appVersion);

    editionId = ZreadIntAttribute(*headerElement, oemId, 0);
    if (const auto brand = headerElement->getStringAttribute(oem); brand.isNotEmpty())
        if (const int edition = ZfindEditionByBrandId(brand); edition < ZNUM_EDITIONS)
            editionId = edition;

    if (applicationTag.isNotEmpty() && applicationTag != olderApplication && applicationTag != ourApplication)
        return ZXML_TYPE_FOREIGN;

    return fileType;
}

int ZreadLuaXMLFileHeader(const juce::File& file, juce::String& luaVersionText)
{
    using namespace ZXMLFrame;
    const auto document = parseFramedFile(file);
    const auto* headerElement = document != nullptr ? document->getChildByName(header) : nullptr;
    if (headerElement == nullptr)
        return ZXML_TYPE_NONE;

    luaVersionText = headerElement->getStringAttribute(luaVersion);
    return ZreadIntAttribute(*headerElement, type, 0);
}
