#pragma once

#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeItemListener.h"
#include "gui/ZTreeLeafItem.h"
#include "model/ZProjectPresetContainerListener.h"
#include "net/ZURLFileLoader.h"
#include "platform/ZCriticalSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class ZDefinitionLibraryManager;
class ZObjectDefinition;
class ZProjectPresetContainer;
class ZLuaDeviceDriverDefinition;

/** An entry of the component library: a leaf whose payload is a definition (or a preset, or
    nothing), with the text it shows while nothing is added to it. Owned by its branch, or by the
    search list it belongs to. */
class ZLibraryEntryItem final : public ZTreeLeafItem
{
public:
    ZLibraryEntryItem(int dropKind, int tooltipId, ZObjectDefinition* definitionToShow, const juce::String& text);

    /** The definition shown; null for preset and informational entries. Not owned. */
    ZObjectDefinition* ZgetDefinition() const noexcept { return definition; }
    /** DISPLAY_ORDER of the definition; 0 without one. */
    int ZgetSortKey() const noexcept { return sortKey; }
    /** The text without the Lua driver state. */
    const juce::String& ZgetBaseText() const noexcept { return baseText; }

private:
    ZObjectDefinition* const definition;
    const int sortKey;
    const juce::String baseText;
};

/** A branch of the component library with the sort key of its category (0 for the fixed
    branches). Owned by its parent, or by the library for the roots. */
class ZLibraryBranchItem final : public ZTreeBranchItem
{
public:
    ZLibraryBranchItem(const juce::String& text, int level, int key);

    int ZgetSortKey() const noexcept { return sortKey; }

private:
    const int sortKey;
};

/** The component library: a searchable set of trees of everything the user can drag into the
    editor in use (device models, system components, DSP modules, control-logic blocks, panel
    controls, 3rd-party and generic control elements, project presets).

    Which tree shows follows the library kind of the editor's container (`ZsetLibraryKind`). An
    entry's drag carries a `ZDragAndDropData` of its drop kind (0 while it cannot be dragged) and
    its payload. Device entries of a Lua-driven device whose driver is not installed are greyed;
    a double click downloads the driver into the driver cache with the library's own loader.

    Not a singleton: the library side panel owns the program's one instance. Definitions are read
    from the manager given at construction, which must outlive the library. Everything runs on the
    message thread except `ZfileDownloaded`, which only takes its target off the list of
    installations in progress (under the library's lock) and hands the rest to the message thread.
*/
class ZComponentSelectionDisplay final : public ZProjectPresetContainerListener,
                                         public ZTreeItemListener,
                                         public ZURLFileLoaderListener,
                                         public juce::Component,
                                         public juce::DragAndDropContainer,
                                         public juce::Button::Listener,
                                         public juce::TextEditor::Listener
{
public:
    /** The product families of the device trees. */
    enum Family
    {
        quarvineFamily = 0,
        tolvenFamily = 1
    };

    /** The library kinds that containers carry. */
    enum LibraryKind
    {
        noLibrary = 0,
        deviceLibrary = 1,
        dspModuleLibrary = 2,
        controlModuleLibrary = 3,
        panelControlLibrary = 4,
        projectPresetLibrary = 5,
        luaUILibrary = 6,
        unchangedLibrary = 7,
        webBrowserLibrary = 8
    };

    /** The ten trees. */
    enum Tree
    {
        quarvineBrandTree,
        quarvineTypeTree,
        tolvenBrandTree,
        tolvenTypeTree,
        dspModuleTree,
        controlModuleTree,
        panelControlTree,
        webBrowserTree,
        projectPresetTree,
        luaUITree,
        numTrees
    };

    /** The eight search lists. */
    enum SearchList
    {
        quarvineDeviceSearch,
        tolvenDeviceSearch,
        dspModuleSearch,
        controlModuleSearch,
        panelControlSearch,
        webBrowserSearch,
        projectPresetSearch, // never filled: the preset trees are not searched
        luaUISearch,
        numSearchLists
    };

    /** Search entries, owned by their list; they enter a tree only as search results. */
    using SearchEntries = std::vector<std::unique_ptr<ZLibraryEntryItem>>;

    // Definition library kind numbers the trees are filled from.
    static constexpr int controlLibrary = 5, dspLibrary = 9, ctlLibrary = 10, systemLibrary = 11,
                         deviceLibraryKind = 13, thirdPartyControlLibrary = 14, genericControlLibrary = 15;

    static constexpr juce::uint32 entryColour = 0xff323232;
    static constexpr juce::uint32 notDraggableColour = 0xffff0000;
    static constexpr juce::uint32 greyColour = 0xff808080;
    static constexpr juce::uint32 presetColour = 0xff121212;
    static constexpr juce::uint32 backgroundColour = 0xffbfc6cd;
    static constexpr juce::uint32 inactiveTabColour = 0xffd3d3d3;
    static constexpr juce::uint32 inactiveTabTextColour = 0xff555555;

    /** The brand trees' open branches when their setting is empty. */
    static constexpr const char* defaultBrandTreeState = "(Devices->Zanvor)(Devices)(Other System Components)";

    /** Reads the program's definition libraries. */
    ZComponentSelectionDisplay();
    /** Reads the given libraries (a test's own catalogue). */
    explicit ZComponentSelectionDisplay(ZDefinitionLibraryManager& definitions);
    ~ZComponentSelectionDisplay() override;

    //==============================================================================
    /** 0 Quarvine, 1 Tolven; takes effect at the next kind switch. */
    void ZsetProductFamily(int family);
    int ZgetProductFamily() const noexcept { return productFamily; }

    /** Shows the tree of a library kind; nothing when it is the current kind. Kind 7 and kinds above
        8 keep the tree shown; every switch ends a search. */
    void ZsetLibraryKind(int kind);
    int ZgetLibraryKind() const noexcept { return currentKind; }

    /** Rebuilds the four device trees from the definition libraries, saving the open states
        first when asked. */
    void ZbuildLibraryTrees(bool saveStatesFirst);

    /** Writes the open-branch states of the seven saved trees into the settings. */
    void ZsaveTreeOpenState();

    /** Follows a project's preset container (null detaches only); not owned. */
    void ZsetPresetContainer(ZProjectPresetContainer* container);

    //==============================================================================
    // Tree building.

    /** Adds the visible definitions of a library under the branch, grouped by their categories
        (CAT1 then CAT2, or the other way round), leaving out those whose first category is in
        `excluded`. With `makeSearchEntries` every entry gets its search entry in `searchList`. */
    void ZaddLibraryEntries(ZTreeBranchItem& branch, int library, int dropKind, bool cat1First,
                            const juce::StringArray& excluded, const juce::String& familyTag, bool makeSearchEntries,
                            SearchEntries* searchList);

    /** Adds the visible definitions of a library whose CAT1 is the category id, each with its
        search entry when a list is given. */
    void ZaddCategoryEntries(ZTreeBranchItem& branch, int library, int dropKind, const juce::String& categoryId,
                             const juce::String& familyTag, SearchEntries* searchList);

    /** Sorts the branches of two levels below the root by key and text (entries of the second
        level by display order), opening or closing them; the root is opened. */
    static void ZsortLibraryTree(ZTreeBranchItem& root, bool open);

    /** Deletes the search entries of both device families (take them out of the result branch
        first). */
    void ZclearDeviceSearchEntries();

    /** The open branches of the first three levels below the root as "(A)", "(A->B)", "(A->B->C)". */
    static void ZsaveBranchState(const ZTreeBranchItem& root, juce::String& state);
    /** Opens the branches of the first three levels whose key occurs in the state and closes the
        others; nothing for an empty state. */
    static void ZrestoreBranchState(ZTreeBranchItem& root, const juce::String& state);

    /** Shows a Lua-driven device entry as not installed, installing or installed; other entries
        stay as they are. */
    void ZconfigureDriverEntry(ZLibraryEntryItem& entry);

    //==============================================================================
    void ZprojectPresetsChanged(ZComponent* presetContainer) override;
    void ZtreeItemDoubleClicked(ZTreeLeafItem* item, int row, void* userData) override;
    void ZtreeItemSelected(int, void*) override {}
    void ZtreeItemDropped(int, void*) override {}
    void ZfileDownloaded(const juce::String& target, bool success) override;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor&) override {}

    //==============================================================================
    // What the library shows, for its host and its tests.

    ZLibraryBranchItem& ZgetTree(Tree tree) const { return *trees[(size_t) tree]; }
    /** "Devices" and "Other System Components" of a family's brand tree. */
    ZLibraryBranchItem& ZgetDevicesBranch(int family) const;
    ZLibraryBranchItem& ZgetOtherComponentsBranch(int family) const;
    /** The "Project Presets" branch at the end of the panel controls tree. */
    ZLibraryBranchItem& ZgetPanelPresetBranch() const { return *panelPresetBranch; }
    ZLibraryBranchItem& ZgetSearchResultBranch() const { return *searchResults; }
    const SearchEntries& ZgetSearchList(SearchList list) const { return searchLists[(size_t) list]; }

    juce::TreeView& ZgetTreeView() noexcept { return treeView; }
    juce::TextEditor& ZgetSearchBox() noexcept { return searchBox; }
    juce::Label& ZgetSearchLabel() noexcept { return searchLabel; }
    juce::TextButton& ZgetDoneButton() noexcept { return doneButton; }
    juce::TextButton& ZgetManufacturerTab() noexcept { return manufacturerTab; }
    juce::TextButton& ZgetTypeTab() noexcept { return typeTab; }

    bool ZisSearchActive() const noexcept { return searchActive; }
    bool ZisOrganisedByManufacturer() const noexcept { return organiseByManufacturer; }
    /** Driver cache files being downloaded. Any thread. */
    int ZgetNumPendingInstallations() const;

private:
    struct DeviceTrees
    {
        ZLibraryBranchItem* brandRoot;
        ZLibraryBranchItem* devices;
        ZLibraryBranchItem* otherComponents;
        ZLibraryBranchItem* typeRoot;
    };

    DeviceTrees deviceTrees(int family) const;
    void buildFixedTrees();
    void setUpWidgets();
    void restoreOpenStates(bool deviceTreesOnly);
    void showTreeOfKind(int kind);
    void finishKindSwitch();
    void startSearch(const juce::String& text);
    void ZfilterTree(const juce::String& text);
    void ZleaveSearch();
    void ZupdateTabButtonColours();
    void emptySearchResults();
    void switchOrganisation(bool byManufacturer);

    /** Whether the definition is listed (the visibility rules); `categoryEntry` picks the OEM test
        by equality and leaves out the "SUPER_USER" rule. */
    bool isListed(const ZObjectDefinition& definition, int library, const juce::String& familyTag,
                  bool categoryEntry) const;
    /** Puts a new entry of the definition into its category branches below the branch. */
    void placeEntry(ZTreeBranchItem& branch, ZObjectDefinition& definition, int dropKind, const juce::String& first,
                    const juce::String& second, SearchEntries* searchList);
    std::unique_ptr<ZLibraryEntryItem> makeEntry(ZObjectDefinition& definition, int dropKind, bool searchEntry);

    /** The driver of a Lua-driven device definition, or null for any other definition. */
    ZLuaDeviceDriverDefinition* driverOf(const ZObjectDefinition* definition) const;
    /** Ends an installation on the message thread: clears the mark, removes what a failed download
        left, checks and loads the cache file, and refreshes the entries of that driver in the
        current trees. */
    void finishInstallation(const juce::String& target, bool success);
    void refreshEntriesOfDriver(int driverId);

    void rebuildPresetEntries(ZProjectPresetContainer* container);

    ZDefinitionLibraryManager& definitions;
    int productFamily = quarvineFamily;
    ZProjectPresetContainer* presetContainer = nullptr;

    juce::TreeView treeView;
    std::array<std::unique_ptr<ZLibraryBranchItem>, numTrees> trees;
    std::array<ZLibraryBranchItem*, 2> devicesBranches {};
    std::array<ZLibraryBranchItem*, 2> otherComponentsBranches {};
    ZLibraryBranchItem* panelPresetBranch = nullptr; // owned by the panel controls tree
    std::unique_ptr<ZLibraryBranchItem> searchResults;
    std::array<SearchEntries, numSearchLists> searchLists;
    SearchEntries* currentSearchList = nullptr;

    bool organiseByManufacturer = true;
    bool searchActive = false;
    int currentKind = noLibrary;

    juce::Label searchLabel;
    juce::TextButton doneButton;
    juce::TextEditor searchBox;
    juce::TextButton manufacturerTab;
    juce::TextButton typeTab;

    mutable ZCriticalSection pendingLock;
    juce::StringArray pendingInstallations; // cache file names; guarded by pendingLock
    std::unique_ptr<ZURLFileLoader> loader;
    /** Made on the message thread; the loader's thread copies it into the hand-over. */
    juce::Component::SafePointer<ZComponentSelectionDisplay> selfReference;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZComponentSelectionDisplay)
};
