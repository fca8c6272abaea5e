#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "platform/ZSafeFileWriter.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

namespace
{
std::string headerBytes(int fileType)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(ZwriteXMLFileHeader(out, fileType));
    return out.toString().toStdString();
}

/** A stream that accepts a fixed number of writes, then refuses. */
struct RefusingAfter final : juce::OutputStream
{
    explicit RefusingAfter(int allowed) : remaining(allowed) {}
    bool write(const void*, size_t) override { return remaining-- > 0; }
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return 0; }
    int remaining;
};

juce::File writeFile(const ZTempFolder& folder, const char* name, const juce::String& text)
{
    auto file = folder.ZgetChildFile(name);
    EXPECT_TRUE(file.replaceWithText(text));
    return file;
}
} // namespace

TEST(ZXMLFile, headerIsByteExact)
{
    EXPECT_EQ(headerBytes(4),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<ZANVOR>\n"
              "  <ZANVOR_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolvenConsole\" XML_APP_VERSION=\"4.13.0\" "
              "XML_OEM_ID=\"0\"></ZANVOR_HEADER>");
}

TEST(ZXMLFile, headerStopsAtTheFirstRefusedPiece)
{
    for (int allowed = 0; allowed < 8; ++allowed)
    {
        RefusingAfter out(allowed);
        EXPECT_FALSE(ZwriteXMLFileHeader(out, 4)) << allowed;
        EXPECT_EQ(out.remaining, -1) << "no piece may be written after a refusal";
    }
}

TEST(ZXMLFile, framedFileIsWellFormedForAnOutsideParser)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("Framed.xml");
    ZSafeFileWriter writer(file);
    ASSERT_TRUE(writer.ZisOpen());
    auto& out = writer.ZgetStream();
    ASSERT_TRUE(ZwriteXMLFileHeader(out, 4));
    ASSERT_TRUE(ZwriteText("\n<BODY" + ZxmlAttribute("NAME", juce::String("a<b & \"c\" 'd'>")) +
                               ZxmlAttribute("ON", true) + ZxmlAttribute("N", -5) + "></BODY>\n",
                           out));
    ASSERT_TRUE(ZwriteXMLFileFooter(out));
    ASSERT_TRUE(writer.Zcommit());

    const auto bytes = ZreadFileBytes(file);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "</ZANVOR>");

    juce::ChildProcess xmllint;
    ASSERT_TRUE(xmllint.start(juce::StringArray { "xmllint", "--noout", file.getFullPathName() },
                              juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        << "xmllint is installed by the setup script";
    const auto output = xmllint.readAllProcessOutput();
    EXPECT_EQ(xmllint.getExitCode(), 0u) << output;

    auto parsed = juce::XmlDocument::parse(file);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->getChildByName("BODY")->getStringAttribute("NAME"), "a<b & \"c\" 'd'>");
}

TEST(ZXMLFile, escapingReplacesTheFiveCharactersAmpersandFirst)
{
    const struct { const char* in; const char* out; } cases[] = {
        { "plain text", "plain text" },
        { "a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;" },
        { "'>'", "&apos;&gt;&apos;" },
        { "&amp;", "&amp;amp;" },
        { "", "" },
        { "a\tb\r\nc", "a&#9;b&#13;&#10;c" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZescapeXML(c.in), juce::String(c.out)) << c.in;

    const auto unicode = juce::String(juce::CharPointer_UTF8("\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9"));
    EXPECT_EQ(ZescapeXML(unicode), unicode);
}

TEST(ZXMLFile, escapingInOnePassGivesWhatTheFiveReplacementsGave)
{
    const auto fiveReplacements = [](const juce::String& text) {
        return text.replace("&", "&amp;").replace("\"", "&quot;").replace("'", "&apos;").replace("<", "&lt;").replace(">", "&gt;");
    };
    const juce::String pieces[] = { "&", "\"", "'", "<", ">", "a", ";", "amp", juce::CharPointer_UTF8("\xc3\xa9"),
                                    juce::CharPointer_UTF8("\xf0\x9f\x8e\xb5") };
    juce::Random random(17);
    for (int round = 0; round < 300; ++round)
    {
        juce::String text;
        for (int i = random.nextInt(12); i > 0; --i)
            text += pieces[random.nextInt((int) std::size(pieces))];

        EXPECT_EQ(ZescapeXML(text), fiveReplacements(text)) << text;
        juce::MemoryOutputStream stream;
        ASSERT_TRUE(ZwriteEscapedXML(text, stream));
        EXPECT_EQ(stream.toUTF8(), fiveReplacements(text)) << text;
    }

    // The note that did not save in 100 s before: 10,000 pairs of entities.
    std::string pairs;
    for (int i = 0; i < 10000; ++i)
        pairs += "&amp;&lt;";
    const auto note = juce::String::fromUTF8(pairs.data(), (int) pairs.size());
    const auto started = ZthreadCPUMilliseconds();
    const auto escaped = ZescapeXML(note);
    EXPECT_LT(ZthreadCPUMilliseconds() - started, 2000.0);
    EXPECT_EQ(escaped.getNumBytesAsUTF8(), 10000u * std::strlen("&amp;amp;&amp;lt;"));
    EXPECT_TRUE(escaped.startsWith("&amp;amp;&amp;lt;&amp;amp;"));
}

TEST(ZXMLFile, aDamagedTextIsWrittenWholeWithEveryEntityAndUFFFDForEachDamagedByte)
{
    // Texts that came from damaged bytes keep them in memory; the file gets U+FFFD in their place
    // and every entity, and nothing after a damaged byte is lost.
    const char* const pieces[] = { "&",
                                   "\"",
                                   "'",
                                   "<",
                                   ">",
                                   "\t",
                                   "\r\n",
                                   "a",
                                   "\xc3\xa9",
                                   "\xf0\x9f\x8e\xb5",
                                   "\xc3",
                                   "\xe4\xb8",
                                   "\x80",
                                   "\xff",
                                   "\xed\xa0\x80",
                                   "\xf4\x90\x80\x80" };
    const auto textOf = [](const std::string& bytes)
    {
        juce::String text;
        text.appendCharPointer(juce::CharPointer_UTF8(bytes.data()),
                               juce::CharPointer_UTF8(bytes.data() + bytes.size()));
        return text;
    };
    const auto bytesOf = [](const juce::MemoryOutputStream& stream)
    {
        const auto* data = static_cast<const char*>(stream.getData());
        return std::string(data, data + stream.getDataSize());
    };
    juce::Random random(29);
    for (int round = 0; round < 2000; ++round)
    {
        std::string bytes;
        for (int i = random.nextInt(10); i > 0; --i)
            bytes += pieces[random.nextInt((int) std::size(pieces))];
        const auto text = textOf(bytes);
        ASSERT_EQ(std::string(text.toRawUTF8()), bytes);

        juce::MemoryOutputStream expected, written;
        ASSERT_TRUE(ZwriteText(ZescapeXML(textOf(ZXMLReader::ZrepairUTF8(bytes.data(), bytes.size()))), expected));
        ASSERT_TRUE(ZwriteEscapedXML(text, written));
        ASSERT_EQ(bytesOf(written), bytesOf(expected)) << juce::String::toHexString(bytes.data(), (int) bytes.size());
    }
}

TEST(ZXMLFile, tabsAndLineBreaksInAnAttributeReadBackAsWrittenByAConformingReader)
{
    // A conforming reader turns a raw line break in an attribute into a space: a script's first
    // comment would swallow every line after it.
    const juce::String script("-- set up\r\nlocal x = 1\n\treturn x\n");
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("Script.xml");
    ASSERT_TRUE(file.replaceWithText("<BODY" + ZxmlAttribute("SCRIPT", script) + "/>\n", false, false, nullptr));

    juce::uint32 exitCode = 0;
    const auto read = ZrunPython("import xml.etree.ElementTree as ET\n"
                                 "print(repr(ET.parse('" + file.getFullPathName() + "').getroot().get('SCRIPT')))",
                                 exitCode);
    EXPECT_EQ(exitCode, 0u) << read;
    EXPECT_EQ(read, "'-- set up\\r\\nlocal x = 1\\n\\treturn x\\n'");

    const auto element = ZXMLReader::ZreadXMLFile(file);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getStringAttribute("SCRIPT"), script);
}

TEST(ZXMLFile, booleansAreUpperCaseAndReadCaseSensitively)
{
    EXPECT_STREQ(ZboolToXML(true), "TRUE");
    EXPECT_STREQ(ZboolToXML(false), "FALSE");
    EXPECT_TRUE(ZxmlToBool("TRUE"));
    EXPECT_FALSE(ZxmlToBool("true"));
    EXPECT_FALSE(ZxmlToBool(""));
}

TEST(ZXMLFile, headerCheckClassifiesFiles)
{
    ZTempFolder folder;
    const juce::String decl = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    const struct { const char* name; juce::String text; int result; const char* app; int edition; } cases[] = {
        { "ours.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TolvenConsole\" XML_APP_VERSION=\"4.13.0\" XML_OEM_ID=\"0\"/></ZANVOR>", 4, "TolvenConsole", 0 },
        { "older.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"1\" XML_CONSOLE_APP=\"QuarConsole\"/></ZANVOR>", 1, "QuarConsole", 0 },
        { "noapp.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"15\"/></ZANVOR>", 15, "", 0 },
        { "foreign.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"Other\"/></ZANVOR>", 99, "Other", 0 },
        { "notype.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_CONSOLE_APP=\"TolvenConsole\"/></ZANVOR>", 0, "TolvenConsole", 0 },
        { "brand.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\" XML_OEM=\"Lumret\" XML_OEM_ID=\"7\"/></ZANVOR>", 4, "", 2 },
        { "badbrand.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\" XML_OEM=\"Nobody\" XML_OEM_ID=\"7\"/></ZANVOR>", 4, "", 7 },
        { "otherroot.xml", decl + "<OTHER><ZANVOR_HEADER XML_TYPE=\"4\"/></OTHER>", 0, "unset", -1 },
        { "noheader.xml", decl + "<ZANVOR><BODY/></ZANVOR>", 0, "unset", -1 },
        { "broken.xml", decl + "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\">", 0, "unset", -1 },
    };

    for (const auto& c : cases)
    {
        const auto file = writeFile(folder, c.name, c.text);
        juce::String app = "unset", version;
        int edition = -1;
        EXPECT_EQ(ZreadXMLFileHeader(file, app, version, edition), c.result) << c.name;
        EXPECT_EQ(app, juce::String(c.app)) << c.name;
        EXPECT_EQ(edition, c.edition) << c.name;
    }
}

TEST(ZXMLFile, headerCheckRefusesMissingPathsAndFolders)
{
    ZTempFolder folder;
    juce::String app, version;
    int edition = 0;
    EXPECT_EQ(ZreadXMLFileHeader(juce::File(), app, version, edition), 0);
    EXPECT_EQ(ZreadXMLFileHeader(folder.ZgetChildFile("missing.xml"), app, version, edition), 0);
    EXPECT_EQ(ZreadXMLFileHeader(folder.ZgetFolder(), app, version, edition), 0);
}

TEST(ZXMLFile, luaHeaderGivesTypeAndLuaVersionWithoutApplicationCheck)
{
    ZTempFolder folder;
    const auto file = writeFile(folder, "driver.xml",
                                "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"15\" XML_CONSOLE_APP=\"Other\" XML_LUA_VERSION=\"1.2\"/></ZANVOR>");
    juce::String luaVersion;
    EXPECT_EQ(ZreadLuaXMLFileHeader(file, luaVersion), 15);
    EXPECT_EQ(luaVersion, "1.2");
}
