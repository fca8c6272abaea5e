#include "app/ZNamedResources.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace
{
/** The files that the build embeds: everything under resources/ but the build's own files. */
juce::Array<juce::File> shippedResourceFiles()
{
    const juce::File folder(ZgetSourceTreeFolder().getChildFile("resources"));
    juce::Array<juce::File> files;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
    {
        const auto name = entry.getFile().getFileName();
        if (name.startsWith(".") || name.endsWith("~"))
            continue;
        if (entry.getFile().getParentDirectory() == folder && (name == "sources.cmake" || name == "README.md"))
            continue;
        files.add(entry.getFile());
    }
    // Resources the build makes from the sources (resources/sources.cmake) are embedded as well.
    for (const auto* generated : { "generated/web", "generated/spreadsheets" })
        for (const auto& entry : juce::RangedDirectoryIterator(ZgetBuildTreeFolder().getChildFile(generated), false,
                                                               "*", juce::File::findFiles))
            files.add(entry.getFile());
    return files;
}

std::string resourceBytes(const char* name)
{
    int size = -1;
    const char* data = ZgetNamedResource(name, size);
    return data == nullptr ? std::string() : std::string(data, static_cast<size_t>(size));
}

/** A different name with the same hash: raising one character by one and lowering the next by 31
    keeps h * 31 + next unchanged. */
std::string sameHashAs(const std::string& name)
{
    for (size_t i = 0; i + 1 < name.size(); ++i)
    {
        const int first = name[i] + 1;
        const int second = name[i + 1] - 31;
        if (juce::CharacterFunctions::isLetterOrDigit((char) first)
            && juce::CharacterFunctions::isLetterOrDigit((char) second))
        {
            auto other = name;
            other[i] = (char) first;
            other[i + 1] = (char) second;
            return other;
        }
    }
    return {};
}
} // namespace

TEST(ZNamedResources, everyFileUnderResourcesIsFoundByItsNameWithItsExactBytes)
{
    const auto files = shippedResourceFiles();
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(ZgetNamedResourceCount(), files.size());

    for (const auto& file : files)
    {
        const auto name = ZtoResourceName(file.getFileName());
        int size = -1;
        const char* data = ZgetNamedResource(name.toRawUTF8(), size);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(std::string(data, (size_t) size), ZreadFileBytes(file)) << name;
    }
}

TEST(ZNamedResources, everyResourceIsAlignedAndFollowedByAZeroByte)
{
    for (int i = 0; i < ZgetNamedResourceCount(); ++i)
    {
        const char* name = ZgetNamedResourceName(i);
        int size = 0;
        const char* data = ZgetNamedResource(name, size);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_GT(size, 0) << name;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % 8, 0u) << name;
        EXPECT_EQ(data[size], 0) << name;
    }
}

TEST(ZNamedResources, namesThatAreNotResourcesFindNothing)
{
    const std::string colliding = sameHashAs("SystemDevice_xml");
    ASSERT_FALSE(colliding.empty());
    ASSERT_EQ(ZhashResourceName(colliding.c_str()), ZhashResourceName("SystemDevice_xml"));

    for (const char* name : { (const char*) nullptr, "", "systemdevice_xml", "SYSTEMDEVICE_XML", "SystemDevice.xml",
                              "SystemDevice_xm", "SystemDevice_xml ", "NoSuchResource_png", colliding.c_str() })
    {
        int size = 12345;
        EXPECT_EQ(ZgetNamedResource(name, size), nullptr) << (name == nullptr ? "(null)" : name);
        EXPECT_EQ(size, 0);
    }
    EXPECT_NE(resourceBytes("SystemDevice_xml"), "");
}

TEST(ZNamedResources, nameHashIsTheSignedByteTimes31Hash)
{
    EXPECT_EQ(ZhashResourceName(""), 0u);
    EXPECT_EQ(ZhashResourceName("\xC3"), 0xFFFFFFC3u);
    EXPECT_EQ(ZhashResourceName("\xC3\xA9"), 0xFFFFFFC3u * 31u + 0xFFFFFFA9u);
    // The framework's text hash is the same x31 hash over the characters.
    for (const char* name : { "SystemDevice_xml", "BOM_Excel_xlsx", "Zanvor_PEQ____0_xml", "device_default_png" })
        EXPECT_EQ(ZhashResourceName(name), static_cast<std::uint32_t>(juce::String(name).hashCode())) << name;
    static_assert(ZhashResourceName("hello") == 99162322u);
}

TEST(ZNamedResources, fileNamesBecomeResourceNames)
{
    EXPECT_EQ(ZtoResourceName("ZButton.css"), "ZButton_css");
    EXPECT_EQ(ZtoResourceName("BOM_Excel.xlsx"), "BOM_Excel_xlsx");
    EXPECT_EQ(ZtoResourceName("my-panel.v2.png"), "my_panel_v2_png");
    EXPECT_EQ(ZtoResourceName(""), "");
}

TEST(ZNamedResources, systemDeviceDefaultHoldsTheConsoleRecord)
{
    auto document = ZparseNamedResourceXML("SystemDevice_xml");
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->hasTagName("ZANVOR"));
    const auto* header = document->getChildByName("ZANVOR_HEADER");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getIntAttribute("XML_TYPE"), 4);
    EXPECT_EQ(header->getStringAttribute("XML_MOD_TIME"), "10/29/2010 1:07:23 AM");

    const auto* device = document->getChildByName("DEVICE");
    ASSERT_NE(device, nullptr);
    const char* expected[][2] = {
        { "ID", "101" }, { "NAME", "TOLVEN_CONSOLE" }, { "MODEL_NAME", "TOLVEN_CONSOLE" }, { "VIRTUAL", "FALSE" },
        { "IP", "192.168.0.21" }, { "MAC", "00:00:00:00:00:65" }, { "GATEWAY", "0.0.0.0" },
        { "SUBNET_MASK", "0.0.0.0" }, { "DHCP", "FALSE" }, { "ACTIVE_PRESET", "0" }, { "PRESET_CHANGED", "FALSE" },
        { "PRESET0", "preset 1" }, { "PRESET1", "preset 2" }, { "PRESET2", "" }, { "PRESET3", "" }, { "PRESET4", "" },
        { "PRESET5", "" }, { "PRESET6", "" }, { "PRESET7", "" }, { "PRESET8", "" },
    };
    ASSERT_EQ(device->getNumAttributes(), (int) std::size(expected));
    for (int i = 0; i < (int) std::size(expected); ++i)
    {
        EXPECT_EQ(device->getAttributeName(i), expected[i][0]);
        EXPECT_EQ(device->getAttributeValue(i), expected[i][1]) << expected[i][0];
    }
}

TEST(ZNamedResources, missingResourceGivesNoDocument)
{
    EXPECT_EQ(ZparseNamedResourceXML("NoSuchResource_xml"), nullptr);
    EXPECT_EQ(ZparseNamedResourceXML(nullptr), nullptr);
}

TEST(ZNamedResources, placeholderPicturesDecode)
{
    juce::StringArray pictures { "BlankImage_png", "device_default_png" };
    for (int i = 0; i < ZgetNamedResourceCount(); ++i)
        if (juce::String name(ZgetNamedResourceName(i)); name.endsWith("_png"))
            pictures.addIfNotAlreadyThere(name);
    EXPECT_GT(pictures.size(), 50);

    for (const auto& name : pictures)
    {
        int size = 0;
        const char* data = ZgetNamedResource(name.toRawUTF8(), size);
        ASSERT_NE(data, nullptr) << name;
        const auto image = juce::ImageFileFormat::loadFrom(data, (size_t) size);
        EXPECT_TRUE(image.isValid()) << name;
    }
}

//==============================================================================
// The shipped XML is read as the framework's lenient parser reads it.

TEST(ZEmbeddedXML, attributesWithoutWhiteSpaceBetweenThemAreAllRead)
{
    const char text[] = "<EXPANABLE_PANEL><COMPONENT NAME=\"LR Panner\"BG_COLOR=\"LightGrey\"X='10'Y=\"20\"/>"
                        "</EXPANABLE_PANEL>";
    juce::String error;
    auto document = ZparseEmbeddedXML(text, (int) std::strlen(text), error);
    ASSERT_NE(document, nullptr) << error;
    const auto* component = document->getChildByName("COMPONENT");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getNumAttributes(), 4);
    EXPECT_EQ(component->getStringAttribute("NAME"), "LR Panner");
    EXPECT_EQ(component->getStringAttribute("BG_COLOR"), "LightGrey");
    EXPECT_EQ(component->getIntAttribute("X"), 10);
    EXPECT_EQ(component->getIntAttribute("Y"), 20);
}

TEST(ZEmbeddedXML, aRepeatedAttributeKeepsItsFirstValue)
{
    const char text[] = "<LIBRARY><DEFINITION DEF_ID=\"7\" NAME=\"first\" NAME=\"second\"/></LIBRARY>";
    juce::String error;
    auto document = ZparseEmbeddedXML(text, (int) std::strlen(text), error);
    ASSERT_NE(document, nullptr) << error;
    const auto* definition = document->getChildByName("DEFINITION");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->getStringAttribute("NAME"), "first");
    EXPECT_EQ(definition->getIntAttribute("DEF_ID"), 7);
}

TEST(ZEmbeddedXML, aCommentAheadOfTheDeclarationIsSkipped)
{
    const char text[] = "<!-- panel template, edited by hand -->\n<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                        "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"6\"/><MINI_PANEL NAME=\"p\"/></ZANVOR>";
    juce::String error;
    auto document = ZparseEmbeddedXML(text, (int) std::strlen(text), error);
    ASSERT_NE(document, nullptr) << error;
    EXPECT_TRUE(document->hasTagName("ZANVOR"));
    EXPECT_EQ(document->getChildByName("ZANVOR_HEADER")->getIntAttribute("XML_TYPE"), 6);
    EXPECT_NE(document->getChildByName("MINI_PANEL"), nullptr);
}

TEST(ZEmbeddedXML, brokenXMLGivesAnErrorAndNoDocument)
{
    for (const char* text : { "not xml", "<A B></A>", "   " })
    {
        juce::String error;
        EXPECT_EQ(ZparseEmbeddedXML(text, (int) std::strlen(text), error), nullptr) << text;
        EXPECT_TRUE(error.isNotEmpty()) << text;
    }
    juce::String error;
    EXPECT_EQ(ZparseEmbeddedXML(nullptr, 0, error), nullptr);
}

//==============================================================================
// The generator itself, run in script mode on paths that need quoting, then assembled.

namespace
{
struct GeneratorRun
{
    int exitCode = -1;
    juce::String output;
    juce::File asmFile, namesFile;
};

GeneratorRun runGenerator(const ZTempFolder& work, const juce::Array<juce::File>& files)
{
    GeneratorRun run;
    juce::StringArray paths;
    for (const auto& file : files)
        paths.add(file.getFullPathName());
    const auto list = work.ZgetChildFile("list.txt");
    list.replaceWithText(paths.joinIntoString("\n") + "\n");
    run.asmFile = work.ZgetChildFile("out.s");
    run.namesFile = work.ZgetChildFile("out.inc");
    run.exitCode = ZrunProcess({ ZANVOR_CMAKE_COMMAND, "-DZANVOR_RESOURCE_LIST_FILE=" + list.getFullPathName(),
                                 "-DZANVOR_RESOURCE_ASM=" + run.asmFile.getFullPathName(),
                                 "-DZANVOR_RESOURCE_NAMES=" + run.namesFile.getFullPathName(), "-P",
                                 ZgetSourceTreeFolder().getChildFile("cmake/ZanvorResources.cmake").getFullPathName() },
                               run.output);
    return run;
}
} // namespace

TEST(ZResourceGenerator, pathsWithQuotesBackslashesAndBlanksAreEmbeddedByteForByte)
{
    ZTempFolder work;
    const auto folder = work.ZgetChildFile("odd \"folder\" \\ with blanks $x #y");
    ASSERT_TRUE(folder.createDirectory());
    const auto first = folder.getChildFile("first-file.txt");
    const auto second = folder.getChildFile("Second.bin");
    ASSERT_TRUE(first.replaceWithText("hello"));
    const char binary[] = { 1, 0, 2, '"', '\\', 3 };
    ASSERT_TRUE(second.replaceWithData(binary, sizeof(binary)));

    const auto run = runGenerator(work, { first, second });
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto names = run.namesFile.loadFileAsString();
    EXPECT_TRUE(names.contains("zresourceCount = 2;")) << names;
    EXPECT_TRUE(names.contains("\"first_file_txt\",")) << names;
    EXPECT_TRUE(names.contains("\"Second_bin\",")) << names;

    const auto object = work.ZgetChildFile("out.o");
    const auto section = work.ZgetChildFile("data.bin");
    juce::String output;
    ASSERT_EQ(ZrunProcess({ ZANVOR_ASM_COMPILER, "-c", run.asmFile.getFullPathName(), "-o", object.getFullPathName() },
                          output),
              0)
        << output;
    ASSERT_EQ(ZrunProcess({ ZANVOR_OBJCOPY, "-O", "binary", "--only-section=.rodata.zanvor_resources",
                            object.getFullPathName(), section.getFullPathName() },
                          output),
              0)
        << output;

    // "hello", its zero, padding to 8, then the six bytes and their zero.
    const std::string expected = std::string("hello\0\0\0", 8) + std::string(binary, sizeof(binary)) + '\0';
    EXPECT_EQ(ZreadFileBytes(section), expected);
}

TEST(ZResourceGenerator, refusesNamesThatCannotBeLookedUp)
{
    ZTempFolder work;
    const auto blank = work.ZgetChildFile("with blank.txt");
    ASSERT_TRUE(blank.replaceWithText("x"));
    const auto a = work.ZgetChildFile("a").getChildFile("Same.txt");
    const auto b = work.ZgetChildFile("b").getChildFile("Same_txt");
    ASSERT_TRUE(a.create() && a.replaceWithText("1"));
    ASSERT_TRUE(b.create() && b.replaceWithText("2"));
    const auto empty = work.ZgetChildFile("Empty.txt");
    ASSERT_TRUE(empty.create());

    struct Case { juce::Array<juce::File> files; const char* message; };
    for (const auto& c : { Case { { blank }, "may hold only" }, Case { { a, b }, "are both named" },
                           Case { { empty }, "is empty" } })
    {
        const auto run = runGenerator(work, c.files);
        EXPECT_NE(run.exitCode, 0) << c.message;
        // CMake wraps its messages; compare with the line breaks taken out.
        auto words = juce::StringArray::fromTokens(run.output, " \t\r\n", "");
        words.removeEmptyStrings();
        const auto flat = words.joinIntoString(" ");
        EXPECT_TRUE(flat.contains(c.message)) << run.output;
    }
}
