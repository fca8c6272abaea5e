#include "text/ZTranslationTables.h"

#include "ZGlyphSupport.h"
#include "ZTestSupport.h"
#include "app/ZFontCandidates.h"
#include "text/ZTextTables.h"

#include <gtest/gtest.h>

namespace
{
using Rows = const char* const (*)[ZNUM_LANGUAGES];

Rows rowsOf(ZTextTableKind table)
{
    switch (table)
    {
        case ZTextTableKind::ui:
            return ZUITextTable;
        case ZTextTableKind::message:
            return ZMessageTextTable;
        case ZTextTableKind::status:
            break;
    }
    return ZStatusTextTable;
}

int numIdsOf(ZTextTableKind table)
{
    return table == ZTextTableKind::ui ? ZNUM_UI_TEXTS
                                       : (table == ZTextTableKind::message ? ZNUM_MESSAGE_TEXTS : ZNUM_STATUS_TEXTS);
}

const juce::String& lookUp(ZTextTableKind table, int id)
{
    return table == ZTextTableKind::ui ? ZgetUIText(id)
                                       : (table == ZTextTableKind::message ? ZgetMessageText(id) : ZgetStatusText(id));
}

juce::String describe(const std::vector<ZTranslationFault>& faults)
{
    juce::String text;
    for (const auto& fault : faults)
        text << "[" << fault.index << "] id " << fault.id << ": " << fault.reason << "\n";
    return text;
}

/** Runs the checker of tests/text over a source tree; its output, and its exit code through code. */
juce::String runChecker(const juce::File& root, juce::uint32& code, const juce::String& arguments = {})
{
    const auto script = ZgetSourceTreeFolder().getChildFile("tests/text/translation_check.py");
    return ZrunPython("import runpy, sys\n"
                      "sys.argv = ['translation_check.py', '"
                          + root.getFullPathName() + "'" + arguments
                          + "]\n"
                            "runpy.run_path('"
                          + script.getFullPathName() + "', run_name='__main__')\n",
                      code);
}

class ZTranslationTablesTest : public ::testing::Test
{
protected:
    void TearDown() override { ZsetTextLanguage(ZTEXT_ENGLISH); }
};
} // namespace

// An id with a given cell, outside the table, without English or listed twice stops here rather than
// silently replacing or dropping a text at run time.
TEST_F(ZTranslationTablesTest, everyArrayLiesOverItsTableWithoutFault)
{
    for (const auto& set : ZgetTranslationSets())
    {
        const auto faults = ZfindTranslationFaults(rowsOf(set.table), numIdsOf(set.table), set.language, set.texts);
        EXPECT_TRUE(faults.empty()) << set.name << ":\n" << describe(faults);
    }
}

TEST_F(ZTranslationTablesTest, eachKindOfFaultyPairIsFound)
{
    // Ids 0 and 2 have English, 1 has none; id 2 has a given Simplified Chinese cell.
    static const char* const rows[4][ZNUM_LANGUAGES] = {
        { "Zero" }, {}, { "Two", "given" }, { "Three" }
    };
    struct Case
    {
        const char* name;
        int language;
        std::vector<ZTranslatedText> texts;
        int faultyIndex;
        const char* reason;
    };
    const std::vector<Case> cases = {
        { "id outside", 1, { { 0, "a" }, { 4, "b" }, { -1, nullptr } }, 1, "id outside the table" },
        { "negative id", 1, { { -2, "a" }, { -1, nullptr } }, 0, "id outside the table" },
        { "listed twice", 1, { { 0, "a" }, { 0, "b" }, { -1, nullptr } }, 1, "id listed twice" },
        { "out of order", 1, { { 3, "a" }, { 0, "b" }, { -1, nullptr } }, 1, "id out of order" },
        { "no English", 1, { { 1, "a" }, { -1, nullptr } }, 0, "id without English text" },
        { "given cell", 1, { { 2, "a" }, { -1, nullptr } }, 0, "cell given in the table" },
        { "empty text", 2, { { 2, "" }, { -1, nullptr } }, 0, "empty text" },
        { "null text", 2, { { 3, nullptr }, { -1, nullptr } }, 0, "empty text" },
        { "not UTF-8", 2, { { 3, "\xc3" }, { -1, nullptr } }, 0, "text is not UTF-8" },
        { "tab", 2, { { 3, "a\tb" }, { -1, nullptr } }, 0, "text holds a tab or a carriage return" },
        { "English slot", 0, { { 3, "a" }, { -1, nullptr } }, -1, "language slot 0 is not a translated language" },
        { "slot 7", 7, { { 3, "a" }, { -1, nullptr } }, -1, "language slot 7 is not a translated language" },
    };
    for (const auto& c : cases)
    {
        const auto faults = ZfindTranslationFaults(rows, 4, c.language, c.texts.data());
        ASSERT_EQ(faults.size(), 1u) << c.name << "\n" << describe(faults);
        EXPECT_EQ(faults[0].index, c.faultyIndex) << c.name;
        EXPECT_EQ(faults[0].reason, c.reason) << c.name;
    }

    const ZTranslatedText fine[] = { { 0, "a" }, { 2, "b" }, { 3, "c" }, { -1, nullptr } };
    EXPECT_TRUE(ZfindTranslationFaults(rows, 4, 2, fine).empty());
}

TEST_F(ZTranslationTablesTest, lookupsShowEveryArrayTextInItsLanguage)
{
    for (const auto& set : ZgetTranslationSets())
    {
        ZsetTextLanguage(set.language);
        for (auto* pair = set.texts; ! (pair->id == -1 && pair->text == nullptr); ++pair)
            EXPECT_EQ(lookUp(set.table, pair->id), juce::String(juce::CharPointer_UTF8(pair->text)))
                << set.name << " id " << pair->id;
    }
}

// Every character a Chinese screen can show must be drawn by the font the look-and-feels pick for
// that language, or it appears as a box.
TEST_F(ZTranslationTablesTest, everyChineseTextHasAGlyphInThePickedFonts)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    for (int language : { ZTEXT_SIMPLIFIED_CHINESE, ZTEXT_TRADITIONAL_CHINESE })
    {
        ZsetTextLanguage(language);
        juce::String all;
        for (auto table : { ZTextTableKind::ui, ZTextTableKind::message, ZTextTableKind::status })
            for (int id = 0; id < numIdsOf(table); ++id)
                all << lookUp(table, id);

        for (auto fontTable : { ZFontTable::lookAndFeel, ZFontTable::touchPanel })
        {
            const auto name = ZpickPreferredFont(fontTable, language, installed);
            SCOPED_TRACE("language " + juce::String(language) + ", " + name);
            const auto typeface = juce::Font(name, 20.0f, juce::Font::plain).getTypefacePtr();
            ASSERT_NE(typeface, nullptr);
            EXPECT_EQ(ZfindCharactersWithoutGlyph(*typeface, all), "");
        }
    }
}

TEST(ZTranslationChecker, passesOverTheCommittedTexts)
{
    juce::uint32 code = 0;
    const auto output = runChecker(ZgetSourceTreeFolder(), code);
    EXPECT_EQ(code, 0u) << output << "\n(opencc and hunspell are installed by scripts/install-deps.sh)";
    EXPECT_TRUE(output.contains(" 0 faults") || output.startsWith("0 faults")) << output;
}

TEST(ZTranslationChecker, listsTheUIIdsALanguageFills)
{
    juce::uint32 code = 0;
    const auto ids = juce::StringArray::fromTokens(runChecker(ZgetSourceTreeFolder(), code, ", '--ui-ids', 'zh_Hans'"),
                                                   " ", "");
    ASSERT_EQ(code, 0u);
    EXPECT_EQ(ids.size(), 938);
    EXPECT_TRUE(ids.contains("0"));
    EXPECT_FALSE(ids.contains("1002")) << "the newest texts stay empty";
    EXPECT_FALSE(ids.contains("583")) << "a name has nothing to translate";
    EXPECT_FALSE(ids.contains("108")) << "no English text";
}

// A small tree of the given tables and the review data with arrays made to break one rule each: the
// checker names every one of them.
TEST(ZTranslationChecker, namesEachBrokenRuleOfAFixture)
{
    ZTempFolder root;
    const auto text = root.ZgetChildFile("text");
    ASSERT_TRUE(ZgetSourceTreeFolder().getChildFile("text").copyDirectoryTo(text));
    for (const auto& file : text.findChildFiles(juce::File::findFiles, false, "*_zh_Han?.cpp"))
        ASSERT_TRUE(file.deleteFile());

    // The pairs are UTF-8 source text.
    const auto writeArray = [&text](const juce::String& name, std::initializer_list<const char*> pairs)
    {
        juce::String body;
        for (const auto* pair : pairs)
            body << "    " << juce::String::fromUTF8(pair) << "\n";
        text.getChildFile(name + ".cpp")
            .replaceWithText("#include \"text/ZTranslationTables.h\"\n\nconst ZTranslatedText " + name + "[] = {\n"
                             + body + "    { -1, nullptr },\n};\n");
    };
    writeArray("ZStatusTextTable_zh_Hans",
               { "{ 0, \"x\" },", "{ 11, \"加载设计到设备\" },", "{ 17, \"保存项目\" },", "{ 24, \"固件过旧\" },",
                 "{ 27, \"设备忙 XYZ\" },", "{ 29, \"过\\t热\" },", "{ 30, \"时钟正常\" },", "{ 30, \"时钟正常\" },",
                 "{ 192, \"按钮保持时间\" },", "{ 221, \"超出\" },", "{ 237, \"超出\" }," });
    writeArray("ZStatusTextTable_zh_Hant", { "{ 2, \"不支持此固件版本。\" },", "{ 27, \"設備忙碌\" }," });
    writeArray("ZUITextTable_zh_Hans", { "{ 10, \"项目保存\" }," });
    writeArray("ZMessageTextTable_it", { "{ 1, \"Errore\" },", "{ 171, \"x\" }," });
    writeArray("ZStatusTextTable_de", { "{ 2, \"Diese Firmwre-Version wird nicht unterstützt.\" },",
                                        "{ 13, \"Für dieses Projekt ist kein Preset definiert.\" }," });
    writeArray("ZStatusTextTable_fr", { "{ 2, \"Cette version de firmwar n'est pas prise en charge.\" }," });
    writeArray("ZStatusTextTable_es", { "{ 2, \"Esta versión de firmware no es compatibel.\" }," });
    const auto given = text.getChildFile("ZUITextTable.cpp");
    ASSERT_TRUE(given.replaceWithText(given.loadFileAsString().replace(juce::String::fromUTF8("\"网络模式\""),
                                                                       juce::String::fromUTF8("\"网络视图\""))));

    juce::uint32 code = 0;
    const auto output = runChecker(root.ZgetFolder(), code);
    EXPECT_EQ(code, 1u);
    for (const auto* fault : {
             "given cell ui 0 zh_Hans",
             "ZStatusTextTable_zh_Hans id 0: the cell is given in the table",
             "id 30 listed twice",
             "ZStatusTextTable_zh_Hans id 237: outside the table",
             "ZMessageTextTable_it id 171: the id has no English text",
             "message 1 it: has a text the id set leaves empty",
             "status 221 zh_Hans: has a text the id set leaves empty",
             "status 2 zh_Hans: lacks the text the id set asks for",
             "status 29 zh_Hans: holds a tab or a carriage return",
             "status 24 zh_Hans: trailing blanks and line feeds differ from English (trail)",
             "status 24 zh_Hans: number of line feeds differs from English (linefeeds)",
             "status 192 zh_Hans: '50' of the English text is missing",
             "status 11 zh_Hans: 'project' is not rendered",
             "status 27 zh_Hans: Latin word 'XYZ'",
             "status 17 zh_Hans: '保存项目' differs from ui 10 '项目保存'",
             "status 27: OpenCC s2t of the Simplified text",
             "status 2: OpenCC t2s of the Traditional text",
             "status 2 de: 'Firmwre' is not in the dictionary de_DE",
             "status 2 fr: 'firmwar' is not in the dictionary fr_FR",
             "status 2 es: 'compatibel' is not in the dictionary es_ES",
         })
        EXPECT_TRUE(output.contains(juce::CharPointer_UTF8(fault))) << fault;
    EXPECT_FALSE(output.contains("status 17 zh_Hans: 'project'")) << output;
    EXPECT_FALSE(output.contains("'Preset' is not in the dictionary")) << "a word of the reviewed list";
}
