#include "ZComponentLibraryTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZDragAndDropData.h"
#include "model/ZProjectPresetContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ZComponentLibraryTest;
using Library = ZComponentSelectionDisplay;

namespace
{
constexpr int deviceLib = Library::deviceLibraryKind, systemLib = Library::systemLibrary, dspLib = Library::dspLibrary;

/** Devices of the maker and of others, system components and drawing elements. */
const std::vector<Definition> mixedDevices {
    { deviceLib,
      R"d(ID="700001" NAME="A" DESC="Big processor" CAT1="Zanvor" CAT2="PROCESSOR" DISPLAY_ORDER="20" MANUFACTURER="Zanvor")d" },
    { deviceLib,
      R"d(ID="700002" NAME="B" DESC="Small processor" CAT1="Zanvor" CAT2="PROCESSOR" DISPLAY_ORDER="10" MANUFACTURER="Zanvor")d" },
    { deviceLib,
      R"d(ID="700003" NAME="C" DESC="Amp" CAT1="Halvoran" CAT2="AMPLIFIER" DISPLAY_ORDER="5" MANUFACTURER="Halvoran")d" },
    { deviceLib,
      R"d(ID="700004" NAME="D" DESC="Conference unit" CAT1="Zanvor" CAT2="CONFERENCING" DISPLAY_ORDER="1" MANUFACTURER="Zanvor")d" },
    { deviceLib,
      R"d(ID="700005" NAME="E" DESC="Tolven only" CAT1="Zanvor" CAT2="PROCESSOR" DISPLAY_ORDER="30" EXCLUDE_PROJECT_TYPE="(Quarvine)")d" },
    { deviceLib, R"d(ID="700006" NAME="F" DESC="Hidden device" CAT1="Zanvor" CAT2="PROCESSOR" HIDDEN="TRUE")d" },
    { deviceLib, R"d(ID="700007" NAME="G" DESC="Hidden by category" CAT1="Zanvor" CAT2="HIDDEN")d" },
    { deviceLib, R"d(ID="700008" NAME="H" DESC="loose device" DISPLAY_ORDER="50")d" },
    { deviceLib, R"d(ID="700009" NAME="I" DESC="ambient" CAT1="aardvark" CAT2="SPEAKER" DISPLAY_ORDER="3")d" },
    { systemLib, R"d(ID="70010" NAME="L" DESC="Label" CAT1="DRAWING_ELEMENTS" CAT2="OTHERS" DISPLAY_ORDER="2")d" },
    { systemLib, R"d(ID="70015" NAME="P" DESC="Picture" CAT1="IMAGE_ELEMENTS" DISPLAY_ORDER="1")d" },
    { systemLib, R"d(ID="78000" NAME="S" DESC="Switch" CAT1="OTHERS" CAT2="NETWORK" DISPLAY_ORDER="4")d" },
};

/** Restrictions by region, edition and the super-user category. */
const std::vector<Definition> restrictedDevices {
    { deviceLib,
      R"d(ID="700001" NAME="A" DESC="Everywhere" CAT1="Zanvor" CAT2="PROCESSOR" REGION="All" OEM="OEM_ALL")d" },
    { deviceLib, R"d(ID="700002" NAME="B" DESC="Europe only" CAT1="Zanvor" CAT2="PROCESSOR" REGION="Europe")d" },
    { deviceLib, R"d(ID="700003" NAME="C" DESC="Other edition" CAT1="Zanvor" CAT2="PROCESSOR" OEM="Kestrel")d" },
    { deviceLib, R"d(ID="700004" NAME="D" DESC="Two editions" CAT1="Zanvor" CAT2="PROCESSOR" OEM="Kestrel,Zanvor")d" },
    { deviceLib, R"d(ID="700005" NAME="E" DESC="Factory tool" CAT1="Zanvor" CAT2="SUPER_USER")d" },
    { deviceLib, R"d(ID="700006" NAME="F" DESC="Our drawing" CAT1="DRAWING_ELEMENTS" OEM="Zanvor")d" },
    { deviceLib, R"d(ID="700007" NAME="G" DESC="Shared drawing" CAT1="DRAWING_ELEMENTS" OEM="Kestrel,Zanvor")d" },
};

const std::vector<Definition> moduleCatalogue {
    { dspLib, R"d(ID="9001" NAME="M1" DESC="Echo canceller" CAT1="CONFERENCING" DISPLAY_ORDER="2")d" },
    { dspLib, R"d(ID="9002" NAME="M2" DESC="Old delay" CAT1="DELAYS" OBSOLETE="TRUE")d" },
    { dspLib, R"d(ID="9003" NAME="M3" DESC="Delay" CAT1="DELAYS" DISPLAY_ORDER="9")d" },
    { dspLib, R"d(ID="9004" NAME="M4" DESC="Input" CAT1="I/O" DISPLAY_ORDER="1")d" },
    { dspLib, R"d(ID="9005" NAME="M5" DESC="Long delay" CAT1="DELAYS" DISPLAY_ORDER="3")d" },
    { systemLib, R"d(ID="70010" NAME="L" DESC="Label" CAT1="DRAWING_ELEMENTS")d" },
};

class ZComponentSelectionDisplayTest : public ::testing::Test
{
protected:
    ScopedLibrarySettings settings;
};
} // namespace

TEST_F(ZComponentSelectionDisplayTest, smallCataloguesGiveTheTreeShapesOfEachFamilyAndOrganisation)
{
    struct Case
    {
        const char* name;
        const std::vector<Definition>& catalogue;
        Library::Tree tree;
        int region;
        bool superUser;
        std::vector<std::string> shape;
    };
    const std::vector<std::string> quarvineBrandShape { "Devices [0]",
            "  Zanvor [1]",
            "    Processors [2]",
            "      Small processor",
            "      Big processor",
            "    Conferencing Equipment [2]",
            "      Conference unit",
            "  loose device",
            "  aardvark [1]",
            "    Speakers [2]",
            "      ambient",
            "  Halvoran [1]",
            "    Amplifiers [2]",
            "      Amp",
            "  Others [1]",
            "    Network Equipment [2]",
            "      Switch",
            "Other System Components [0]",
            "  Drawing Elements [1]",
            "    Others [2]",
            "      Label",
            "  Image Elements [1]",
            "    Picture" };
    // The Tolven tree differs only by the device that the Quarvine tree leaves out.
    auto tolvenBrandShape = quarvineBrandShape;
    tolvenBrandShape.insert(std::find(tolvenBrandShape.begin(), tolvenBrandShape.end(), "      Big processor") + 1,
                            "      Tolven only");

    const Case cases[] = {
        { "brand tree of Quarvine: maker's branch first, other makers by key 900 then text, loose entry by its order",
          mixedDevices,
          Library::quarvineBrandTree,
          0,
          false,
          quarvineBrandShape },
        { "brand tree of Tolven keeps the Tolven-only device",
          mixedDevices,
          Library::tolvenBrandTree,
          0,
          false,
          tolvenBrandShape },
        { "type tree of Quarvine: type first, the maker's row found first makes CONFERENCING equipment",
          mixedDevices,
          Library::quarvineTypeTree,
          0,
          false,
          { "loose device",
            "Processors [1]",
            "  Zanvor [2]",
            "    Small processor",
            "    Big processor",
            "Amplifiers [1]",
            "  Halvoran [2]",
            "    Amp",
            "Speakers [1]",
            "  aardvark [2]",
            "    ambient",
            "Network Equipment [1]",
            "  Others [2]",
            "    Switch",
            "Conferencing Equipment [1]",
            "  Zanvor [2]",
            "    Conference unit",
            "Image Elements [2]",
            "  Picture",
            "Others [1]",
            "  Drawing Elements [2]",
            "    Label" } },
        { "restrictions apply without super user",
          restrictedDevices,
          Library::quarvineBrandTree,
          2,
          false,
          { "Devices [0]", "  Zanvor [1]", "    Processors [2]", "      Everywhere", "      Two editions",
            "Other System Components [0]", "  Drawing Elements [1]", "    Our drawing" } },
        { "a matching region passes",
          restrictedDevices,
          Library::quarvineBrandTree,
          1,
          false,
          { "Devices [0]", "  Zanvor [1]", "    Processors [2]", "      Everywhere", "      Europe only",
            "      Two editions", "Other System Components [0]", "  Drawing Elements [1]", "    Our drawing" } },
        { "super user lists everything",
          restrictedDevices,
          Library::quarvineBrandTree,
          2,
          true,
          { "Devices [0]", "  Zanvor [1]", "    Processors [2]", "      Everywhere", "      Europe only",
            "      Other edition", "      Two editions", "    SUPER_USER [2]", "      Factory tool",
            "Other System Components [0]", "  Drawing Elements [1]", "    Our drawing", "    Shared drawing" } },
        { "DSP modules: CONFERENCING alone is the module row, obsolete modules go, unknown ids last",
          moduleCatalogue,
          Library::dspModuleTree,
          0,
          false,
          { "Delays [1]", "  Long delay", "  Delay", "Conferencing [1]", "  Echo canceller", "I/O [1]", "  Input",
            "Drawing Elements [1]", "  Label" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ZSystemSettings::Zget().ZsetRegion(c.region));
        const ZScopedSuperUser superUser(c.superUser);
        Catalogue catalogue(c.catalogue);
        Library library(catalogue.manager);
        EXPECT_EQ(describe(library.ZgetTree(c.tree)), c.shape);
    }
}

TEST_F(ZComponentSelectionDisplayTest, entriesCarryTheirDropKindAndDefinitionAndSearchEntriesTheMakersName)
{
    Catalogue catalogue(mixedDevices);
    catalogue.add(Library::controlLibrary, R"d(ID="220500" NAME="K" DESC="Knob" CAT1="OTHERS")d");
    catalogue.add(Library::thirdPartyControlLibrary,
                  R"d(ID="230500" NAME="T" DESC="Projector power" CAT1="3RD_PARTY_CONTROL")d");
    catalogue.add(Library::genericControlLibrary,
                  R"d(ID="240500" NAME="W" DESC="Driver value" CAT1="Lua Driver Control")d");
    catalogue.add(Library::ctlLibrary, R"d(ID="800500" NAME="X" DESC="And" CAT1="CTL_LOGICS")d");
    Library library(catalogue.manager);

    auto dragOf = [](juce::TreeViewItem& item) -> std::pair<int, void*>
    {
        const auto description = item.getDragSourceDescription();
        auto* data = ZDragAndDropData::ZfromDescription(description);
        return data != nullptr ? std::make_pair(data->ZgetKind(), data->ZgetData()) : std::make_pair(-1, nullptr);
    };
    const struct
    {
        Library::Tree tree;
        const char* text;
        int kind;
        int definitionId;
    } cases[] = {
        { Library::quarvineBrandTree, "Amp", ZDragAndDropData::deviceDefinition, 700003 },
        { Library::quarvineBrandTree, "Switch", ZDragAndDropData::systemComponentDefinition, 78000 },
        { Library::panelControlTree, "Knob", ZDragAndDropData::panelControlDefinition, 220500 },
        { Library::panelControlTree, "Projector power", ZDragAndDropData::thirdPartyControlDefinition, 230500 },
        { Library::webBrowserTree, "Driver value", ZDragAndDropData::genericControlDefinition, 240500 },
        { Library::luaUITree, "Knob", ZDragAndDropData::panelControlDefinition, 220500 },
        { Library::controlModuleTree, "And", ZDragAndDropData::controlBlockDefinition, 800500 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto* entry =
            findEntry(library.ZgetTree(c.tree), [&c](ZLibraryEntryItem& e) { return e.ZgetItemText() == c.text; });
        ASSERT_NE(entry, nullptr);
        const auto [kind, data] = dragOf(*entry);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(data, static_cast<void*>(entry->ZgetDefinition()));
        ASSERT_NE(entry->ZgetDefinition(), nullptr);
        EXPECT_EQ(entry->ZgetDefinition()->ZgetID(), c.definitionId);
        EXPECT_EQ(entry->getTooltip(), ZgetStatusText(9));
    }

    juce::StringArray searchTexts;
    for (const auto& entry : library.ZgetSearchList(Library::quarvineDeviceSearch))
        searchTexts.add(entry->ZgetItemText());
    EXPECT_TRUE(searchTexts.contains("Halvoran - Amp"));
    EXPECT_TRUE(searchTexts.contains("Zanvor - Big processor"));
    EXPECT_TRUE(searchTexts.contains("Label"));
    EXPECT_FALSE(searchTexts.contains("Zanvor - Tolven only"));
    EXPECT_TRUE(library.ZgetSearchList(Library::projectPresetSearch).empty());
}

TEST_F(ZComponentSelectionDisplayTest, theFullSeedCatalogueGivesNoEmptyTreeAndEveryEntryUnderACategory)
{
    ZDefinitionLibraryManager manager;
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    Library library(manager);

    for (int tree = 0; tree < Library::numTrees; ++tree)
    {
        SCOPED_TRACE(tree);
        auto& root = library.ZgetTree((Library::Tree) tree);
        EXPECT_GT(root.getNumSubItems(), 0);
        if (tree == Library::projectPresetTree)
            continue;
        const int first = tree == Library::quarvineBrandTree || tree == Library::tolvenBrandTree ? 1 : 0;
        for (const auto& line : describe(root))
        {
            // No definition entry sits directly under a root or a fixed branch.
            const auto depth = line.find_first_not_of(' ') / 2;
            if (line.find('[') == std::string::npos && (int) depth <= first)
                ADD_FAILURE() << "entry outside any category: " << line;
        }
    }
    EXPECT_GT(library.ZgetSearchList(Library::quarvineDeviceSearch).size(), 10u);
    EXPECT_GT(library.ZgetSearchList(Library::tolvenDeviceSearch).size(), 10u);
}

TEST_F(ZComponentSelectionDisplayTest, stateStringsNameTheOpenBranchesAndRestoreOnlyTheirOwnTexts)
{
    Catalogue catalogue(mixedDevices);
    Library library(catalogue.manager);
    auto& tree = library.ZgetTree(Library::quarvineBrandTree);

    EXPECT_EQ(openState(tree), Library::defaultBrandTreeState) << "an empty setting opens the default branches";

    Library::ZrestoreBranchState(tree, "(Devices->Zanvor->Processors)(Devices->Halvoran)");
    EXPECT_EQ(openState(tree), "(Devices->Zanvor->Processors)(Devices->Halvoran)");
    Library::ZrestoreBranchState(tree, {});
    EXPECT_EQ(openState(tree), "(Devices->Zanvor->Processors)(Devices->Halvoran)") << "an empty state changes nothing";

    Library::ZrestoreBranchState(tree, "(Geraete)(Geraete->Zanvor)");
    EXPECT_EQ(openState(tree), "") << "a state of another language opens nothing";
}

TEST_F(ZComponentSelectionDisplayTest, openBranchesAreSavedToSettingsXmlAndRestoredByANewLibrary)
{
    Catalogue catalogue(mixedDevices);
    const ZTempFolder folder;
    const auto settingsFile = folder.ZgetFolder().getChildFile("Settings.xml");
    {
        Library library(catalogue.manager);
        Library::ZrestoreBranchState(library.ZgetTree(Library::quarvineBrandTree),
                                     "(Devices->Halvoran->Amplifiers)(Devices)");
        Library::ZrestoreBranchState(library.ZgetTree(Library::dspModuleTree), "(Drawing Elements)");
        library.ZsaveTreeOpenState();
    }
    juce::MemoryOutputStream written;
    ZSystemSettings::Zget().ZwriteSettings(written);
    ASSERT_TRUE(settingsFile.replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SYSTEM_SETTINGS"
                                             + written.toString() + "/>\n"));

    juce::uint32 exitCode = 0;
    ZrunTool({ "xmllint", "--noout", settingsFile.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u);
    const auto brand = ZrunTool({ "xmllint", "--xpath", "string(/SYSTEM_SETTINGS/@SYSTEM_QUARVINE_BRAND_TREE)",
                                  settingsFile.getFullPathName() },
                                exitCode);
    EXPECT_EQ(brand.trim(), "(Devices->Halvoran->Amplifiers)(Devices)");
    const auto dspState = ZrunTool(
        { "xmllint", "--xpath", "string(/SYSTEM_SETTINGS/@DSP_TREE)", settingsFile.getFullPathName() }, exitCode);
    EXPECT_EQ(dspState.trim(), "(Drawing Elements)");

    Library again(catalogue.manager);
    EXPECT_EQ(openState(again.ZgetTree(Library::quarvineBrandTree)), "(Devices->Halvoran->Amplifiers)(Devices)");
    EXPECT_EQ(openState(again.ZgetTree(Library::dspModuleTree)), "(Drawing Elements)");
    EXPECT_EQ(openState(again.ZgetTree(Library::tolvenBrandTree)), Library::defaultBrandTreeState);
}

TEST_F(ZComponentSelectionDisplayTest, aRebuildKeepsTheOpenBranchesAndEmptiesTheResultsFirst)
{
    Catalogue catalogue(mixedDevices);
    Library library(catalogue.manager);
    library.ZsetLibraryKind(Library::deviceLibrary);
    Library::ZrestoreBranchState(library.ZgetTree(Library::quarvineBrandTree), "(Devices->Halvoran)(Devices)");
    library.ZgetSearchBox().setText("amp", false);
    library.textEditorTextChanged(library.ZgetSearchBox());
    ASSERT_TRUE(library.ZisSearchActive());
    ASSERT_EQ(library.ZgetSearchResultBranch().getNumSubItems(), 1);

    library.ZbuildLibraryTrees(true);
    EXPECT_EQ(openState(library.ZgetTree(Library::quarvineBrandTree)), "(Devices->Halvoran)(Devices)");
    ASSERT_EQ(library.ZgetSearchResultBranch().getNumSubItems(), 1) << "the search shows the new entries";
    EXPECT_EQ(dynamic_cast<ZTreeLeafItem*>(library.ZgetSearchResultBranch().getSubItem(0))->ZgetItemText(),
              "Halvoran - Amp");
}

TEST_F(ZComponentSelectionDisplayTest, kindsShowTheirTreesAndSevenOrUnknownKindsKeepIt)
{
    Catalogue catalogue(mixedDevices);
    Library library(catalogue.manager);
    auto& view = library.ZgetTreeView();
    EXPECT_EQ(view.getRootItem(), nullptr);

    const struct
    {
        int kind;
        juce::TreeViewItem* root;
        bool rootShown;
    } cases[] = {
        { Library::deviceLibrary, &library.ZgetTree(Library::quarvineBrandTree), false },
        { Library::dspModuleLibrary, &library.ZgetTree(Library::dspModuleTree), true },
        { Library::unchangedLibrary, &library.ZgetTree(Library::dspModuleTree), true },
        { 42, &library.ZgetTree(Library::dspModuleTree), true },
        { Library::controlModuleLibrary, &library.ZgetTree(Library::controlModuleTree), true },
        { Library::panelControlLibrary, &library.ZgetTree(Library::panelControlTree), true },
        { Library::projectPresetLibrary, &library.ZgetTree(Library::projectPresetTree), true },
        { Library::luaUILibrary, &library.ZgetTree(Library::luaUITree), true },
        { Library::webBrowserLibrary, &library.ZgetTree(Library::webBrowserTree), true },
        { Library::noLibrary, nullptr, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        library.ZsetLibraryKind(c.kind);
        EXPECT_EQ(view.getRootItem(), c.root);
        if (c.root != nullptr)
        {
            EXPECT_EQ(view.isRootItemVisible(), c.rootShown);
        }
        EXPECT_EQ(library.ZgetManufacturerTab().isVisible(), c.kind == Library::deviceLibrary);
    }

    library.ZsetProductFamily(Library::tolvenFamily);
    library.ZsetLibraryKind(Library::deviceLibrary);
    EXPECT_EQ(view.getRootItem(), &library.ZgetTree(Library::tolvenBrandTree));
    library.buttonClicked(&library.ZgetTypeTab());
    EXPECT_EQ(view.getRootItem(), &library.ZgetTree(Library::tolvenTypeTree));
    EXPECT_TRUE(view.isRootItemVisible());
    EXPECT_EQ(library.ZgetTypeTab().findColour(juce::TextButton::buttonColourId),
              juce::Colour(Library::backgroundColour));
    EXPECT_EQ(library.ZgetManufacturerTab().findColour(juce::TextButton::buttonColourId),
              juce::Colour(Library::inactiveTabColour));
    EXPECT_EQ(library.ZgetManufacturerTab().findColour(juce::TextButton::textColourOffId),
              juce::Colour(Library::inactiveTabTextColour));
}

TEST_F(ZComponentSelectionDisplayTest, presetEntriesFollowTheContainerAndSayWhenThereIsNone)
{
    Catalogue catalogue;
    Library library(catalogue.manager);
    auto& panelBranch = library.ZgetPanelPresetBranch();
    auto& schedulerRoot = library.ZgetTree(Library::projectPresetTree);
    auto entry = [](juce::TreeViewItem& branch, int index)
    { return dynamic_cast<ZLibraryEntryItem*>(branch.getSubItem(index)); };
    auto dragOf = [](ZLibraryEntryItem* item)
    {
        const auto description = item->getDragSourceDescription();
        auto* data = ZDragAndDropData::ZfromDescription(description);
        return data != nullptr ? std::make_pair(data->ZgetKind(), data->ZgetData())
                               : std::make_pair(-1, (void*) nullptr);
    };

    EXPECT_EQ(describe(panelBranch), std::vector<std::string> { "No Preset Defined" });
    EXPECT_EQ(library.ZgetTree(Library::panelControlTree)
                  .getSubItem(library.ZgetTree(Library::panelControlTree).getNumSubItems() - 1),
              &panelBranch)
        << "the presets come last in the panel controls tree";

    ZProjectPresetContainer presets;
    library.ZsetPresetContainer(&presets);
    for (auto* branch :
         { static_cast<juce::TreeViewItem*>(&panelBranch), static_cast<juce::TreeViewItem*>(&schedulerRoot) })
    {
        ASSERT_EQ(branch->getNumSubItems(), 1);
        EXPECT_EQ(entry(*branch, 0)->ZgetItemText(), "No Preset Defined");
        EXPECT_EQ(dragOf(entry(*branch, 0)).first, 0);
        EXPECT_EQ(entry(*branch, 0)->getTooltip(), ZgetStatusText(13));
    }

    ASSERT_TRUE(presets.ZaddProjectPresetData(3, "Evening", false));
    ASSERT_TRUE(presets.ZaddProjectPresetData(1, "Morning", false));
    presets.ZnotifyPresetListeners();
    EXPECT_EQ(describe(panelBranch),
              (std::vector<std::string> { "Preset Button : Morning", "Preset Button : Evening" }));
    EXPECT_EQ(describe(schedulerRoot), (std::vector<std::string> { "Morning", "Evening" }));
    EXPECT_EQ(dragOf(entry(panelBranch, 1)),
              std::make_pair((int) ZDragAndDropData::projectPreset, (void*) presets.ZgetProjectPreset(3)));
    EXPECT_EQ(dragOf(entry(schedulerRoot, 0)),
              std::make_pair((int) ZDragAndDropData::projectPreset, (void*) presets.ZgetProjectPreset(1)));
    EXPECT_EQ(entry(panelBranch, 0)->getTooltip(), ZgetStatusText(14));
    EXPECT_EQ(entry(schedulerRoot, 0)->getTooltip(), ZgetStatusText(33));

    library.ZsetPresetContainer(nullptr);
    ASSERT_TRUE(presets.ZremoveProjectPresetData(1));
    presets.ZnotifyPresetListeners();
    EXPECT_EQ(describe(schedulerRoot), (std::vector<std::string> { "Morning", "Evening" }))
        << "a detached container is not followed";
}
