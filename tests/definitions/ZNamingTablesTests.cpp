#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "ZDefinitionTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace ZDefinitionTest;

TEST(ZNamingTablesTest, portGroupNamesRunDirectionFastestThenKindThenGroup)
{
    using Definition = ZConnectivityObjectDefinition;
    EXPECT_EQ(Definition::ZgetDimensionIndex(2, 5, 1), 142);
    EXPECT_EQ(Definition::ZgetDimensionAttributeName(2, 5, 1), "G_2_T_5_OUT");

    std::set<juce::String> names;
    for (int group = 0; group < Definition::numCategories; ++group)
        for (int kind = 0; kind < Definition::numPointKinds; ++kind)
            for (int direction = 0; direction < Definition::numDirections; ++direction)
            {
                EXPECT_EQ(Definition::ZgetDimensionIndex(group, kind, direction), (int) names.size());
                names.insert(Definition::ZgetDimensionAttributeName(group, kind, direction));
            }
    EXPECT_EQ(names.size(), 252u);
    EXPECT_EQ(Definition::ZgetDimensionAttributeName(3, 20, 2), "G_3_T_20_INOUT");
}

TEST(ZNamingTablesTest, listedInputCountsAreExactlyThoseMarkedTrue)
{
    auto definition = read<ZConnectivityObjectDefinition>(
        R"(<DEFINITION ID="1"><IO IN_1_TO_64="FALSE" IN_2="TRUE" IN_4="TRUE" IN_3="FALSE"/></DEFINITION>)");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->ZgetInputChannelChoices(), (juce::Array<int> { 2, 4 }));
}

TEST(ZNamingTablesTest, valueTextsListEveryValueInRangeEvenWithoutText)
{
    auto definition = read<ZDSPParameterDefinition>(
        R"(<DSP_PARAMETER ID="1" MAP_STR="TRUE" D_MIN="0" D_MAX="2" STR_0="Low" STR_2="High"/>)");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->ZgetValueListTexts(), juce::StringArray("Low", "", "High"));
    EXPECT_EQ(definition->ZgetValueListItemIDs(), (juce::Array<int> { 1, 2, 3 }));
}

// The numbered attribute names of definition files are composed from the pieces of the definition
// vocabulary only; a loader spelling one itself would drift from the others unnoticed.
TEST(ZNamingTablesTest, loadersSpellNoNumberedNameOfTheirOwn)
{
    const std::regex numberedPiece(R"(^(G_|_T_|IN_|OUT_|FRQ_|DELAY_|STR_|T_|IO_BOARD_T_|IN$|OUT$|INOUT$|NO_PROCESSOR$))");
    const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");

    const juce::File folder(ZgetSourceTreeFolder().getChildFile("definitions"));
    const auto sources = folder.findChildFiles(juce::File::findFiles, true, "*.cpp");
    ASSERT_GT(sources.size(), 10);

    for (const auto& source : sources)
    {
        const auto code = std::regex_replace(source.loadFileAsString().toStdString(), comment, " ");
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
            EXPECT_FALSE(std::regex_search((*it)[1].str(), numberedPiece))
                << source.getFileName() << " spells " << (*it)[0].str();
    }

    // The pieces themselves, as the files spell the names.
    EXPECT_STREQ(ZDefinitionKeys::bandChoicePiece, "FRQ_");
    EXPECT_STREQ(ZDefinitionKeys::delayChoicePiece, "DELAY_");
    EXPECT_STREQ(ZDefinitionKeys::valueTextPiece, "STR_");
    EXPECT_STREQ(ZDefinitionKeys::modelDesignationPiece, "T_");
    EXPECT_STREQ(ZDefinitionKeys::noProcessor, "NO_PROCESSOR");
}
