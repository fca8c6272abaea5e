// The program's property tables against the reference tables beside this file, which were made
// by hand and apart from the program's: a slip on either side shows as a difference here.

#include "ZTestSupport.h"
#include "gui/ZBaseActionList.h"
#include "gui/ZPropertyIdentifiers.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
/** A tab-separated file with a header line, its cells looked up by column name. */
class ReferenceTable
{
public:
    explicit ReferenceTable(const juce::String& name)
    {
        const auto file = ZgetSourceTreeFolder().getChildFile("tests/gui").getChildFile(name);
        juce::StringArray lines;
        lines.addLines(file.loadFileAsString());
        lines.removeEmptyStrings(false);
        if (lines.isEmpty())
            return;
        header = split(lines[0]);
        for (int i = 1; i < lines.size(); ++i)
            rows.push_back(split(lines[i]));
    }

    int size() const noexcept { return (int) rows.size(); }

    juce::String text(int row, const char* column) const
    {
        const int index = header.indexOf(column);
        EXPECT_GE(index, 0) << "no column " << column;
        return index >= 0 ? rows[(size_t) row][index] : juce::String();
    }

    /** An empty cell reads as `empty`. */
    int number(int row, const char* column, int empty = 0) const
    {
        const auto cell = text(row, column).trim();
        return cell.isEmpty() ? empty : cell.getIntValue();
    }

    bool flag(int row, const char* column) const { return number(row, column) != 0; }

private:
    static juce::StringArray split(const juce::String& line)
    {
        juce::StringArray cells;
        cells.addTokens(line.trimCharactersAtEnd("\r"), "\t", {});
        return cells;
    }

    juce::StringArray header;
    std::vector<juce::StringArray> rows;
};

/** The English texts, whatever the language of the running tests. */
class EnglishTexts
{
public:
    EnglishTexts() : language(ZgetUITextLanguage()) { ZsetTextLanguage(ZTEXT_ENGLISH); }
    ~EnglishTexts() { ZsetTextLanguage(language); }

private:
    int language;
};

juce::String orEmpty(const char* text)
{
    return text != nullptr ? juce::String(text) : juce::String();
}
} // namespace

TEST(ZPropertyIdentifierTable, everyIdEqualsItsReferenceRow)
{
    const ReferenceTable table("ZPropertyIdentifierRows.tsv");
    ASSERT_EQ(table.size(), ZPropertyIdentifiers::idCount);
    const EnglishTexts english;
    for (int r = 0; r < table.size(); ++r)
    {
        const int id = table.number(r, "id", -1);
        ASSERT_EQ(id, r) << "rows out of order";
        const auto& row = ZPropertyIdentifiers::ZgetIdentifier(id);
        const int kind = static_cast<int>(row.kind);
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(row.group, table.number(r, "group", -1));
        EXPECT_EQ(row.labelUIText, table.number(r, "labelUI", -1));
        EXPECT_EQ(orEmpty(row.labelSuffix), table.text(r, "labelSuffix"));
        EXPECT_EQ(ZgetUIText(row.labelUIText), table.text(r, "labelEnglish"));
        EXPECT_EQ(kind, table.number(r, "kind", -1));
        EXPECT_EQ(orEmpty(ZPropertyIdentifiers::ZgetKind(kind).name), table.text(r, "kindName"));
        EXPECT_EQ(row.list, table.number(r, "list", 0));
        EXPECT_EQ(orEmpty(row.fileExtension), table.text(r, "extension"));
        EXPECT_EQ(row.choicesFromObjects, table.flag(r, "fromObjects"));
        EXPECT_EQ(row.oneObjectOnly, table.flag(r, "oneObjectOnly"));
        EXPECT_EQ(row.tooltipStatusText, table.number(r, "tooltipStatus", -1));
        EXPECT_EQ(orEmpty(row.tooltipSuffix), table.text(r, "tooltipSuffix"));
    }
}

TEST(ZPropertyIdentifierTable, everyGroupEqualsItsReferenceHeaderAndIds)
{
    const ReferenceTable table("ZPropertyIdentifierGroups.tsv");
    ASSERT_EQ(table.size(), ZPropertyIdentifiers::groupCount);
    const EnglishTexts english;
    for (int r = 0; r < table.size(); ++r)
    {
        const int group = table.number(r, "group", -1);
        ASSERT_EQ(group, r) << "rows out of order";
        SCOPED_TRACE("group " + std::to_string(group));
        const auto& row = ZPropertyIdentifiers::ZgetGroup(group);
        EXPECT_EQ(row.headerUIText, table.number(r, "headerUI", -1));
        EXPECT_EQ(orEmpty(row.headerSuffix), table.text(r, "headerSuffix"));
        EXPECT_EQ(orEmpty(row.literalHeader), table.text(r, "literal"));
        EXPECT_EQ(row.headerUIText < 0 ? juce::String(row.literalHeader) : ZgetUIText(row.headerUIText),
                  table.text(r, "headerEnglish"));

        juce::StringArray ids;
        for (int id = 0; id < ZPropertyIdentifiers::idCount; ++id)
            if (ZPropertyIdentifiers::ZgetIdentifier(id).group == group)
                ids.add(juce::String(id));
        EXPECT_EQ(ids.joinIntoString(" "), table.text(r, "ids"));
    }
}

TEST(ZPropertyIdentifierTable, everyListEqualsItsReferenceEntries)
{
    const ReferenceTable table("ZPropertyIdentifierLists.tsv");
    std::map<int, int> entries;
    for (int r = 0; r < table.size(); ++r)
    {
        const int list = table.number(r, "list", -1);
        const int position = table.number(r, "position", -1);
        SCOPED_TRACE("list " + std::to_string(list) + " position " + std::to_string(position));
        ASSERT_EQ(position, entries[list]++) << "entries out of order";
        const auto& program = ZPropertyIdentifiers::ZgetChoiceList(list);
        ASSERT_LT(position, program.names.size());
        EXPECT_EQ(program.names[position], table.text(r, "name"));
        EXPECT_EQ(program.values[position], table.number(r, "value", -1));
    }
    ASSERT_EQ((int) entries.size(), ZPropertyIdentifiers::listCount);
    for (const auto& [list, count] : entries)
        EXPECT_EQ(ZPropertyIdentifiers::ZgetChoiceList(list).names.size(), count) << "list " << list;
}

TEST(ZPropertyIdentifierTable, everyEditorKindEqualsItsReferenceRow)
{
    const ReferenceTable table("ZPropertyEditorKinds.tsv");
    ASSERT_EQ(table.size(), ZPropertyIdentifiers::kindCount);
    for (int r = 0; r < table.size(); ++r)
    {
        const int kind = table.number(r, "kind", -1);
        ASSERT_EQ(kind, r) << "rows out of order";
        SCOPED_TRACE("kind " + std::to_string(kind));
        const auto& row = ZPropertyIdentifiers::ZgetKind(kind);
        EXPECT_EQ(orEmpty(row.name), table.text(r, "name"));
        EXPECT_EQ(orEmpty(row.boxClass), table.text(r, "boxClass"));
        EXPECT_EQ(row.boxes, table.number(r, "boxes", -1));
        EXPECT_EQ(row.rowHeight, table.number(r, "rowHeight", -1));
        if (kind == static_cast<int>(ZPropertyEditorKind::actionList))
        {
            EXPECT_EQ(ZBaseActionList::firstRowY, table.number(r, "shownRowHeightBase", -1));
            EXPECT_EQ(ZBaseActionList::rowPitch, table.number(r, "shownRowHeightPerEntry", -1));
        }
    }
}
