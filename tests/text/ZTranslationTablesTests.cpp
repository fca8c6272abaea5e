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
    EXPECT_EQ(code, 0u) << output << "\n(opencc is installed by scripts/install-deps.sh)";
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
