#pragma once

#include <juce_core/juce_core.h>

/** The frame of every XML file the program writes by hand, and its header check on reading.

    A file is: the XML declaration, "<ZANVOR>", the header element ZANVOR_HEADER (file kind,
    writing application, version, edition), the body written by the caller, "</ZANVOR>".
    Writers go through ZwriteText so that a refused write is noticed; readers go through ZXMLReader.
*/
namespace ZXMLFrame
{
inline constexpr const char* root = "ZANVOR";
inline constexpr const char* header = "ZANVOR_HEADER";
inline constexpr const char* type = "XML_TYPE";
inline constexpr const char* consoleApp = "XML_CONSOLE_APP";
inline constexpr const char* appVersion = "XML_APP_VERSION";
inline constexpr const char* oemId = "XML_OEM_ID";
inline constexpr const char* oem = "XML_OEM";
inline constexpr const char* luaVersion = "XML_LUA_VERSION";
inline constexpr const char* modTime = "XML_MOD_TIME";

inline constexpr const char* ourApplication = "TolvenConsole";
inline constexpr const char* olderApplication = "QuarConsole";

inline constexpr const char* trueText = "TRUE";
inline constexpr const char* falseText = "FALSE";
} // namespace ZXMLFrame

/** File kinds written as XML_TYPE. 0 and 99 are only ever reader results. */
enum ZXMLFileType
{
    ZXML_TYPE_NONE = 0,
    ZXML_TYPE_SCHEMATIC = 1,
    ZXML_TYPE_PANEL_DEVICE = 3,
    ZXML_TYPE_PROJECT = 4,
    ZXML_TYPE_MINI_PANEL = 6,
    ZXML_TYPE_DSP_PARAMETERS = 12,
    ZXML_TYPE_WALL_PANEL = 13,
    ZXML_TYPE_LUA_DRIVER = 15,
    ZXML_TYPE_FOREIGN = 99
};

/** Writes the text's UTF-8 bytes (no terminator, no byte-order mark); bytes that are not valid UTF-8
    are written as U+FFFD, so every file written reads back. True when all were accepted. */
bool ZwriteText(const juce::String& text, juce::OutputStream& stream);

/** The same for a NUL-terminated UTF-8 text, without building a string (literal punctuation). */
bool ZwriteText(const char* text, juce::OutputStream& stream);

/** Writes the declaration, the opening root and the header element; false at the first refusal. */
bool ZwriteXMLFileHeader(juce::OutputStream& stream, int fileType);

/** Writes the closing root tag. */
bool ZwriteXMLFileFooter(juce::OutputStream& stream);

/** Replaces & " ' < > by their entities (an existing entity is escaped again) and tab, line feed and
    carriage return by character references, so an attribute value reads back as it was written. */
juce::String ZescapeXML(const juce::String& text);

/** Writes ZescapeXML(text) through ZwriteText; a text with nothing to escape is written as it is,
    without a copy. */
bool ZwriteEscapedXML(const juce::String& text, juce::OutputStream& stream);

/** Writes a constant ASCII text (keys, tags, punctuation) straight to the stream. */
bool ZwriteASCII(const char* text, juce::OutputStream& stream);

/** The same for a text whose length is known. */
inline bool ZwriteASCII(const char* text, std::size_t numBytes, juce::OutputStream& stream)
{
    return numBytes == 0 || stream.write(text, numBytes);
}

/** "\n<" + tag and "</" + tag + ">", written piece by piece without building the texts. */
bool ZwriteOpeningTag(const juce::String& tag, juce::OutputStream& stream);
bool ZwriteClosingTag(const juce::String& tag, juce::OutputStream& stream);

/** The same for a tag made of a prefix and a constant ASCII suffix ("LA" + "_IN"), which saves
    building the tag for each of the many points and links of a project. */
bool ZwriteOpeningTag(const juce::String& prefix, const char* suffix, juce::OutputStream& stream);
bool ZwriteClosingTag(const juce::String& prefix, const char* suffix, juce::OutputStream& stream);

/** " KEY=\"value\"" with the value escaped; the attribute form every writer uses. */
juce::String ZxmlAttribute(const char* key, const juce::String& value);
juce::String ZxmlAttribute(const char* key, int value);
juce::String ZxmlAttribute(const char* key, juce::int64 value);
juce::String ZxmlAttribute(const char* key, bool value);

/** "TRUE" or "FALSE". */
const char* ZboolToXML(bool value) noexcept;

/** True exactly when the text is "TRUE" (case-sensitive). */
bool ZxmlToBool(const juce::String& text) noexcept;

/** Checks the frame of a file. Returns 0 when the file is missing, a folder, unparsable or not
    framed; 99 when another application wrote it; otherwise its XML_TYPE (0 when absent).
    The out values are set only when the header element was found. */
int ZreadXMLFileHeader(const juce::File& file, juce::String& applicationTag, juce::String& versionText,
                       int& editionId);

/** The header checks of ZreadXMLFileHeader on a header element already read (null: 0). */
int ZreadXMLHeaderElement(const juce::XmlElement* headerElement, juce::String& applicationTag,
                          juce::String& versionText, int& editionId);

/** The same first checks for a Lua driver file; returns XML_TYPE and gives XML_LUA_VERSION. */
int ZreadLuaXMLFileHeader(const juce::File& file, juce::String& luaVersion);
