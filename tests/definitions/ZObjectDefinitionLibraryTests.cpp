#include "definitions/ZControlDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"
#include "../model/ZLogCapture.h"
#include "ZDefinitionTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZDefinitionTest;

namespace
{
using PlainLibrary = Library<ZObjectDefinition>;

std::unique_ptr<ZObjectDefinition> makeDefinition(int id, const juce::String& name, const juce::String& description = {})
{
    auto definition = std::make_unique<ZObjectDefinition>();
    definition->ZsetID(id);
    definition->ZsetName(name);
    definition->ZsetDescription(description);
    return definition;
}

/** Writes a library file into a temporary folder and loads it by its full path. */
bool loadText(ZObjectDefinitionLibrary& library, const ZTempFolder& folder, const juce::String& text)
{
    const auto file = folder.ZgetChildFile("library.xml");
    file.replaceWithText(text);
    return library.ZloadLibraryConfigFile(file.getFullPathName());
}

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.find(text) != std::string::npos; });
}
} // namespace

TEST(ZObjectDefinitionTest, readsTheCommonAttributesAndOnlyExactTRUEHides)
{
    int result = 0;
    auto definition = read<ZObjectDefinition>(
        R"(<DEFINITION ID="42" NAME="N" DESC="D &amp; d" CAT1="C1" CAT2="C2" HIDDEN="true"/>)", &result);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(definition->ZgetName(), "N");
    EXPECT_EQ(definition->ZgetDescription(), "D & d");
    EXPECT_EQ(definition->ZgetCategory1(), "C1");
    EXPECT_EQ(definition->ZgetCategory2(), "C2");
    EXPECT_FALSE(definition->ZisHidden());

    EXPECT_TRUE(read<ZObjectDefinition>(R"(<DEFINITION ID="1" HIDDEN="TRUE"/>)")->ZisHidden());
}

TEST(ZObjectDefinitionTest, aMissingOrZeroIdOrNullElementFailsWithItsLogLine)
{
    ZLogCapture log;
    int result = -1;
    read<ZObjectDefinition>(R"(<DEFINITION NAME="N"/>)", &result);
    EXPECT_EQ(result, 0);
    read<ZObjectDefinition>(R"(<DEFINITION ID="0"/>)", &result);
    EXPECT_EQ(result, 0);
    read<ZObjectDefinition>(R"(<DEFINITION ID="abc"/>)", &result);
    EXPECT_EQ(result, 0);

    ZObjectDefinition definition;
    EXPECT_EQ(definition.ZloadXML(nullptr), 0);

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ZObjectDeifnition->ZloadXML: Cannot find definition ID. Definition Skipped!");
    EXPECT_EQ(lines[3], "ZObjectDeifnition->ZloadXML: XML element is null. Definition Skipped!");
}

TEST(ZObjectDefinitionTest, writesFiveEscapedAttributesAndCopiesAllButTheRemovedMark)
{
    auto definition = read<ZObjectDefinition>(R"(<DEFINITION ID="7" NAME="a&lt;b" DESC="say &quot;hi&quot;" CAT1="X" HIDDEN="TRUE"/>)");
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(definition->ZwriteXMLAttribute(stream));
    EXPECT_EQ(stream.toString(), R"( ID="7" NAME="a&lt;b" DESC="say &quot;hi&quot;" CAT1="X" CAT2="")");

    definition->ZmarkRemoved();
    ZObjectDefinition copy;
    definition->ZcopyDefinition(&copy);
    EXPECT_EQ(copy.ZgetID(), 7);
    EXPECT_EQ(copy.ZgetName(), "a<b");
    EXPECT_TRUE(copy.ZisHidden());
    EXPECT_FALSE(copy.ZisRemoved());
    definition->ZcopyDefinition(nullptr); // nothing happens

    copy.ZmarkAsCustom();
    EXPECT_EQ(copy.ZgetCategory1(), "Custom Defined");
    EXPECT_EQ(copy.ZgetCategory2(), "Others");
    EXPECT_FALSE(copy.ZisHidden());
}

TEST(ZObjectDefinitionLibraryTest, aDuplicateIdIsRefusedDeletedAndLoggedWhileLoadingGoesOn)
{
    ZLogCapture log;
    ZTempFolder folder;
    PlainLibrary library;
    ASSERT_TRUE(loadText(library, folder, libraryText(R"(<DEFINITION ID="5" NAME="first"/>
        <DEFINITION ID="5" NAME="second"/>
        <DEFINITION ID="6" NAME="third"/>)")));

    EXPECT_EQ(library.ZgetNumDefinitions(), 2);
    EXPECT_EQ(library.ZfindDefinition(5)->ZgetName(), "first");
    EXPECT_EQ(library.ZfindDefinitionByName("second"), nullptr);
    EXPECT_NE(library.ZfindDefinition(6), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition id=5" });

    // The refused definition is the library's to delete; a leak would fail the sanitizer run.
    EXPECT_FALSE(library.zaddDefinition(makeDefinition(5, "again")));
    EXPECT_FALSE(library.zaddDefinition(nullptr));
}

TEST(ZObjectDefinitionLibraryTest, aDuplicateNameStaysReachableByIdAndTheFirstKeepsTheName)
{
    ZLogCapture log;
    PlainLibrary library;
    EXPECT_TRUE(library.zaddDefinition(makeDefinition(1, "same")));
    EXPECT_TRUE(library.zaddDefinition(makeDefinition(2, "same")));
    EXPECT_EQ(library.ZfindDefinitionByName("same")->ZgetID(), 1);
    EXPECT_NE(library.ZfindDefinition(2), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition name=same" });
}

TEST(ZObjectDefinitionLibraryTest, namesWithOneHashStayTwoNames)
{
    // "Aa" and "BB" share their 31-hash; names are keyed by the text, so both are found.
    ASSERT_EQ(juce::String("Aa").hashCode(), juce::String("BB").hashCode());
    PlainLibrary library;
    library.zaddDefinition(makeDefinition(1, "Aa"));
    library.zaddDefinition(makeDefinition(2, "BB"));
    EXPECT_EQ(library.ZfindDefinitionByName("Aa")->ZgetID(), 1);
    EXPECT_EQ(library.ZfindDefinitionByName("BB")->ZgetID(), 2);
    EXPECT_FALSE(library.ZhasDefinitionName("aa"));
}

TEST(ZObjectDefinitionLibraryTest, aDefinitionWithoutIdStopsTheFileAndKeepsWhatCameBefore)
{
    ZLogCapture log;
    ZTempFolder folder;
    Library<ZControlDefinition> library;
    EXPECT_FALSE(loadText(library, folder, libraryText(R"(<DEFINITION ID="1" NAME="a"/>
        <DEFINITION NAME="b"/>
        <DEFINITION ID="3" NAME="c"/>)")));
    EXPECT_EQ(library.ZgetDefinitionIDList(), juce::Array<int> { 1 });
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "TestLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!");
}

TEST(ZObjectDefinitionLibraryTest, configFilesAreCheckedForFrameTypeAndRoot)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZTempFolder folder;
    PlainLibrary library;

    EXPECT_TRUE(library.ZloadLibraryConfigFile(folder.ZgetChildFile("missing.xml").getFullPathName()));
    EXPECT_FALSE(loadText(library, folder, libraryText(R"(<DEFINITION ID="1"/>)", 15)));
    EXPECT_FALSE(loadText(library, folder, "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"> broken"));
    EXPECT_EQ(library.ZgetNumDefinitions(), 0);

    const auto lines = log.lines();
    // The wrong type fails without a line of its own; the broken file gets the XML reader's line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(contains(lines, "ZXMLReader: " + folder.ZgetChildFile("library.xml").getFullPathName().toStdString() + ": "));
    EXPECT_TRUE(contains(lines, "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Config file not found. Skipping config file : /"));

    // A plain name is looked up in the user's ConfigXML folder.
    const auto configFolder = ZObjectDefinitionLibrary::ZgetConfigFolder();
    ASSERT_TRUE(configFolder.createDirectory());
    configFolder.getChildFile("Mine.xml").replaceWithText(libraryText(R"(<DEFINITION ID="9" NAME="mine"/>)"));
    EXPECT_TRUE(library.ZloadLibraryConfigFile("Mine.xml"));
    EXPECT_NE(library.ZfindDefinition(9), nullptr);
    configFolder.getChildFile("Mine.xml").deleteFile();
}

TEST(ZObjectDefinitionLibraryTest, resourcesThatAreMissingOrForeignAreTold)
{
    ZLogCapture log;
    PlainLibrary library;
    EXPECT_FALSE(library.ZloadLibraryXML("NoSuchResource_xml"));
    EXPECT_TRUE(library.ZloadLibraryXML("SystemDevice_xml")); // a framed file without LIBRARY loads nothing
    EXPECT_EQ(library.ZgetNumDefinitions(), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(contains(log.lines(), "ZObjectDeifnitionLibrary->ZloadLibraryXML: Cannot Parse XML from resource:NoSuchResource_xml *** Error : "));
}

TEST(ZObjectDefinitionLibraryTest, aRemovedDefinitionStaysValidUntilTheLibraryIsCleared)
{
    PlainLibrary library;
    library.zaddDefinition(makeDefinition(1, "one", "first"));
    auto* kept = library.ZfindDefinition(1);

    EXPECT_TRUE(library.ZremoveDefinitionByID(1));
    EXPECT_FALSE(library.ZremoveDefinitionByID(1));
    EXPECT_EQ(library.ZfindDefinition(1), nullptr);
    EXPECT_EQ(library.ZfindDefinitionByName("one"), nullptr);
    EXPECT_EQ(kept->ZgetDescription(), "first"); // still alive
    EXPECT_EQ(library.ZgetNumRemovedDefinitions(), 1);

    library.ZclearLibrary();
    EXPECT_EQ(library.ZgetNumRemovedDefinitions(), 0);
    EXPECT_TRUE(library.zaddDefinition(makeDefinition(1, "one"))); // the library fills again
}

TEST(ZObjectDefinitionLibraryTest, removingADefinitionLeavesANamesakesNameEntry)
{
    ZLogCapture log;
    PlainLibrary library;
    library.zaddDefinition(makeDefinition(1, "shared"));
    library.zaddDefinition(makeDefinition(2, "shared")); // stored by id only
    EXPECT_TRUE(library.ZremoveDefinitionByID(2));
    ASSERT_NE(library.ZfindDefinitionByName("shared"), nullptr);
    EXPECT_EQ(library.ZfindDefinitionByName("shared")->ZgetID(), 1);

    // A definition the library does not hold is not taken.
    ZObjectDefinition stranger;
    stranger.ZsetID(1);
    library.zremoveDefinition(&stranger);
    EXPECT_NE(library.ZfindDefinition(1), nullptr);
    library.zremoveDefinition(nullptr);
    EXPECT_TRUE(contains(log.lines(), "ZObjectDefinitionLibrary::zremoveDefinition: Null definition to remove, skipping"));
}

TEST(ZObjectDefinitionLibraryTest, replaceRefusesANameOfAnotherIdAndReportsTheAdd)
{
    PlainLibrary library;
    library.zaddDefinition(makeDefinition(1, "one"));
    library.zaddDefinition(makeDefinition(2, "two"));

    EXPECT_FALSE(library.ZreplaceDefinition(1, makeDefinition(1, "two")));
    EXPECT_EQ(library.ZfindDefinition(1)->ZgetName(), "one");
    EXPECT_EQ(library.ZgetNumDefinitions(), 2);

    EXPECT_TRUE(library.ZreplaceDefinition(1, makeDefinition(1, "one", "new")));
    EXPECT_EQ(library.ZfindDefinition(1)->ZgetDescription(), "new");
    EXPECT_EQ(library.ZfindDefinitionByName("one")->ZgetDescription(), "new");

    // Replacing id 1 by a definition that carries id 2 removes 1 and is refused as a duplicate of 2.
    EXPECT_FALSE(library.ZreplaceDefinition(1, makeDefinition(2, "renamed")));
    EXPECT_EQ(library.ZfindDefinition(1), nullptr);
}

TEST(ZObjectDefinitionLibraryTest, theIdListFollowsTheFrameworkHashMapWalk)
{
    // 400 ids in a scattered order, enough to make the map grow twice.
    juce::Array<int> ids;
    for (int i = 0; i < 400; ++i)
        ids.add((i * 7919 + 13) % 100003 + (i % 3 == 0 ? 700000 : 0));

    PlainLibrary library;
    juce::HashMap<int, int> reference(101);
    for (const int id : ids)
    {
        library.zaddDefinition(makeDefinition(id, "n" + juce::String(id), "d" + juce::String(id)));
        reference.set(id, id);
    }

    juce::Array<int> walk;
    juce::StringArray descriptions;
    for (juce::HashMap<int, int>::Iterator entry(reference); entry.next();)
    {
        walk.add(entry.getKey());
        descriptions.add("d" + juce::String(entry.getKey()));
    }

    EXPECT_EQ(library.ZgetDefinitionIDList(), walk);
    EXPECT_EQ(library.ZgetDefinitionDescriptionList(), descriptions);
    EXPECT_NE(walk, ids); // the walk is not the insertion order
    EXPECT_TRUE(PlainLibrary().ZgetDefinitionIDList().isEmpty());
}
