#include "ZLuaPlugInTestSupport.h"

#include "app/ZXMLFile.h"
#include "model/ZModelTestSupport.h"
#include "platform/ZSafeFileWriter.h"

#include <gtest/gtest.h>

using ZLuaPlugInTest::PlugInRun;

namespace
{
std::string frameHeader()
{
    juce::MemoryOutputStream stream;
    ZwriteXMLFileHeader(stream, ZXML_TYPE_PROJECT);
    return stream.toString().toStdString();
}

std::string bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return { static_cast<const char*>(block.getData()), block.getSize() };
}

ZLuaParameterStore& appStore()
{
    return ZLuaParameterStore::ZgetApplicationParameters();
}

std::pair<juce::StringArray, juce::StringArray> contentOf(const ZLuaParameterStore& store)
{
    juce::StringArray names, values;
    store.ZgetAll(names, values);
    return { names, values };
}

juce::String xmllintOn(const juce::File& file)
{
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "xmllint", "--noout", file.getFullPathName() }, exitCode);
    return exitCode == 0 ? juce::String() : output;
}
} // namespace

TEST(ZLuaAppParameterFile, isWrittenByteExactWithTwoBlanksBeforeNAMEAndReadsBack)
{
    PlugInRun run;
    appStore().ZsetValue("Mixer:gain", "3");
    appStore().ZsetValue("Mixer:<&>\"'",
                         juce::String::fromUTF8("Gr\xC3\xBC\xC3\x9F"
                                                "e &amp; \"quoted\" 'single'"));
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZsavePersistentParameters());

    const auto file = run.parameterFile();
    EXPECT_EQ(bytesOf(file),
              frameHeader()
                  + "\n<PARAM  NAME=\"Mixer:gain\" VALUE=\"3\"></PARAM>"
                    "\n<PARAM  NAME=\"Mixer:&lt;&amp;&gt;&quot;&apos;\" VALUE=\"Gr\xC3\xBC\xC3\x9F"
                    "e "
                    "&amp;amp; &quot;quoted&quot; &apos;single&apos;\"></PARAM></ZANVOR>");
    EXPECT_EQ(xmllintOn(file), "");

    const auto written = contentOf(appStore());
    appStore().ZclearAll();
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZloadPersistentParameters());
    EXPECT_EQ(contentOf(appStore()), written);

    // An empty store: the frame alone.
    appStore().ZclearAll();
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZsavePersistentParameters());
    EXPECT_EQ(bytesOf(file), frameHeader() + "</ZANVOR>");
    EXPECT_EQ(xmllintOn(file), "");
}

TEST(ZLuaAppParameterFile, aFileOfAnotherMakingReadsWithTheFirstOfEqualNamesAndWithoutEmptyEntries)
{
    PlugInRun run;
    run.write("LuaAppParameter.xml",
              "<?xml version='1.0'?>\n<OTHER_ROOT>\n"
              "  <PARAM VALUE='v &amp; &lt;&gt; &quot;&#39;' NAME=\"a:&amp;&lt;&gt;&quot;'\"/>\n"
              "  <PARAM NAME=\"a:x\" VALUE=\"first\"></PARAM>\n"
              "  <PARAM NAME=\"a:x\" VALUE=\"second\"></PARAM>\n"
              "  <PARAM NAME=\"a:empty\" VALUE=\"\"/>\n"
              "  <PARAM VALUE=\"no name\"/>\n"
              "  <OTHER NAME=\"a:other\" VALUE=\"other element\"/>\n"
              "  <PARAM NAME=\"a:y\" VALUE=\"last\" EXTRA=\"ignored\"/>\n"
              "</OTHER_ROOT>\n");
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZloadPersistentParameters());
    EXPECT_EQ(contentOf(appStore()),
              std::make_pair(juce::StringArray { "a:&<>\"'", "a:x", "a:y" },
                             juce::StringArray { "v & <> \"'", "first", "last" }));

    // Entries beyond the store's bound are left out, with a log line.
    ZLuaParameterStore bounded;
    const auto document = juce::parseXML("<R><PARAM NAME='a' VALUE='12345'/><PARAM NAME='b' VALUE='67890'/>"
                                         "<PARAM NAME='c' VALUE='1'/></R>");
    bounded.ZreadXML(*document, 10);
    EXPECT_EQ(contentOf(bounded), std::make_pair(juce::StringArray { "a", "c" }, juce::StringArray { "12345", "1" }));

    // A missing or broken file leaves the store empty.
    run.write("LuaAppParameter.xml", "<ZANVOR><PARAM NAME=\"a\" VALUE=\"b\"></ZANVOR>");
    EXPECT_FALSE(ZLuaApplicationPlugInProcessor::ZloadPersistentParameters());
    EXPECT_EQ(contentOf(appStore()).first.size(), 0);
    run.parameterFile().deleteFile();
    EXPECT_FALSE(ZLuaApplicationPlugInProcessor::ZloadPersistentParameters());
}

TEST(ZLuaAppParameterFile, aSaveThatFailsHalfWayLeavesThePreviousFileWhole)
{
    PlugInRun run;
    appStore().ZsetValue("Mixer:gain", "3");
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZsavePersistentParameters());
    const auto file = run.parameterFile();
    const auto before = bytesOf(file);
    appStore().ZsetValue("Mixer:mute", "TRUE");

    // A write that stops in the middle, never committed.
    {
        ZSafeFileWriter writer(file);
        ASSERT_TRUE(writer.ZisOpen());
        ZModelTest::FillingStream half(before.size() / 2);
        EXPECT_FALSE(appStore().ZwriteXML(half));
        writer.ZgetStream().write(before.data(), before.size() / 2);
    }
    EXPECT_EQ(bytesOf(file), before);

    // A target that may not be replaced.
    ASSERT_TRUE(file.setReadOnly(true));
    EXPECT_FALSE(ZLuaApplicationPlugInProcessor::ZsavePersistentParameters());
    file.setReadOnly(false);
    EXPECT_EQ(bytesOf(file), before);
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZloadPersistentParameters());
    EXPECT_EQ(contentOf(appStore()).first, juce::StringArray { "Mixer:gain" });
    EXPECT_EQ(run.folder().findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
}

TEST(ZLuaAppParameterFile, scriptsKeepParametersPerInstanceNameAndEachChangeIsWritten)
{
    PlugInRun run;
    const auto results =
        run.run("out('save', ZSavePersistentParameter(pid, 'gain', '3'))\n"
                "out('load', ZLoadPersistentParameter(pid, 'gain'))\n"
                "out('again', ZSavePersistentParameter(pid, 'gain', 'Gr\\xC3\\xBC\\xC3\\x9F' .. 'e'))\n"
                "out('same bytes', ZLoadPersistentParameter(pid, 'gain') == 'Gr\\xC3\\xBC\\xC3\\x9F' .. 'e')\n"
                "out('rename', ZSetAppInstanceName(pid, 'Shared'))\n"
                "out('other key', ZLoadPersistentParameter(pid, 'gain'))\n"
                "out('shared', ZSavePersistentParameter(pid, 'gain', 12))\n"
                "out('empty name', ZSetAppInstanceName(pid, ''))\n"
                "out('colon', ZSavePersistentParameter(pid, 'x', 'y'))\n"
                "out('clear', ZClearPersistentParameter(pid, 'x'))\n"
                "out('clear again', ZClearPersistentParameter(pid, 'x'))\n");
    EXPECT_EQ(results,
              (std::vector<juce::String> { "save=true", "load=3", "again=true", "same bytes=true", "rename=true",
                                           "other key=", "shared=true", "empty name=true", "colon=true", "clear=true",
                                           "clear again=false" }));
    const auto content = contentOf(appStore());
    EXPECT_EQ(content.first, (juce::StringArray { "Runner:gain", "Shared:gain" }));
    EXPECT_EQ(content.second,
              (juce::StringArray { juce::String::fromUTF8("Gr\xC3\xBC\xC3\x9F"
                                                          "e"),
                                   "12" }));

    // The file holds the last state; a plug-in of the same instance name shares it.
    appStore().ZclearAll();
    ASSERT_TRUE(ZLuaApplicationPlugInProcessor::ZloadPersistentParameters());
    EXPECT_EQ(contentOf(appStore()), content);
    const auto other =
        run.run("ZSetAppInstanceName(pid, 'Shared')\nout('shared', ZLoadPersistentParameter(pid, 'gain'))", "Other");
    EXPECT_EQ(other, std::vector<juce::String> { "shared=12" });
}

TEST(ZLuaAppParameterFile, aScriptCannotGrowTheStoreBeyondItsBound)
{
    PlugInRun run;
    // Copying and writing a megabyte under the sanitizers takes more than the tests' usual bound.
    auto limits = ZLuaPlugInTest::testLimits();
    limits.milliseconds = 20000;
    ZLuaApplicationPlugInProcessor::ZsetStateLimits(limits);
    const auto results = run.run("local big = string.rep('v', 600 * 1024)\n"
                                 "out('first', ZSavePersistentParameter(pid, 'a', big))\n"
                                 "out('second', ZSavePersistentParameter(pid, 'b', big))\n"
                                 "out('replaced', ZSavePersistentParameter(pid, 'a', 'small'))\n"
                                 "out('now', ZSavePersistentParameter(pid, 'b', big))\n");
    EXPECT_EQ(results, (std::vector<juce::String> { "first=true", "second=false", "replaced=true", "now=true" }));
    EXPECT_LE(run.parameterFile().getSize(), (juce::int64) ZLuaParameterStore::scriptLimitBytes + 1000);
}
