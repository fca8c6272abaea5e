#include "gui/ZComponentSelectionDisplay.h"

#include "app/ZComponentCategories.h"
#include "app/ZLanguagesAndRegions.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDragableDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZProjectPresetContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
// UI texts.
constexpr int systemComponentsText = 39, dspModulesText = 61, panelControlsText = 71, webBrowserText = 538,
              searchText = 586, doneText = 219, projectPresetsText = 625, presetButtonText = 626, noPresetText = 316,
              byManufacturerText = 642, byTypeText = 643, devicesText = 644, otherComponentsText = 645,
              controlModulesText = 716, loadingText = 744, notInstalledText = 925;
// Status texts (tooltips).
constexpr int searchBoxTip = 7, doneTip = 8, entryTip = 9, noPresetTip = 13, panelPresetTip = 14,
              byManufacturerTip = 15, byTypeTip = 16, schedulerPresetTip = 33, driverMissingTip = 211,
              driverLoadingTip = 212;

constexpr const char* luaUIComponentsText = "Lua UI Components";
constexpr int doneButtonWidth = 42;
constexpr const char* superUserCategory = "SUPER_USER";
constexpr const char* allRegions = "All";
constexpr const char* allEditions = "OEM_ALL";
constexpr const char* quarvineTag = "(Quarvine)";
constexpr const char* tolvenTag = "(Tolven)";
constexpr int luaDriverType = 1;
constexpr int dropKindPreset = ZDragAndDropData::projectPreset;

const char* brandId()
{
    return ZgetComponentCategory(0).id;
}

/** The trees whose open branches the settings keep, with their keys. */
struct SavedTree
{
    ZComponentSelectionDisplay::Tree tree;
    int key;
    bool brand; // an empty setting opens the default branches
};
constexpr SavedTree savedTrees[] = {
    { ZComponentSelectionDisplay::quarvineBrandTree, ZSystemSettings::treeSystemQuarvineBrand, true },
    { ZComponentSelectionDisplay::quarvineTypeTree, ZSystemSettings::treeSystemQuarvineType, false },
    { ZComponentSelectionDisplay::tolvenBrandTree, ZSystemSettings::treeSystemTolvenBrand, true },
    { ZComponentSelectionDisplay::tolvenTypeTree, ZSystemSettings::treeSystemTolvenType, false },
    { ZComponentSelectionDisplay::dspModuleTree, ZSystemSettings::treeDSP, false },
    { ZComponentSelectionDisplay::controlModuleTree, ZSystemSettings::treeCTL, false },
    { ZComponentSelectionDisplay::panelControlTree, ZSystemSettings::treeControl, false },
};

int displayOrderOf(const ZObjectDefinition* definition)
{
    if (const auto* dragable = dynamic_cast<const ZDragableDefinition*>(definition))
        return dragable->ZgetDisplayOrder();
    return 0;
}

int sortKeyOf(juce::TreeViewItem* item)
{
    if (auto* branch = dynamic_cast<ZLibraryBranchItem*>(item))
        return branch->ZgetSortKey();
    if (auto* entry = dynamic_cast<ZLibraryEntryItem*>(item))
        return entry->ZgetSortKey();
    return 0;
}

juce::String textOf(juce::TreeViewItem* item)
{
    if (auto* branch = dynamic_cast<ZTreeBranchItem*>(item))
        return branch->ZgetItemText();
    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(item))
        return leaf->ZgetItemText();
    return {};
}

/** Key, then text ignoring case (branches of the category levels). */
struct KeyAndTextOrder
{
    static int compareElements(juce::TreeViewItem* a, juce::TreeViewItem* b)
    {
        const int keyA = sortKeyOf(a), keyB = sortKeyOf(b);
        if (keyA != keyB)
            return keyA < keyB ? -1 : 1;
        return textOf(a).compareIgnoreCase(textOf(b));
    }
};

/** Display order only; equal keys keep their order (entries of the second level, results). */
struct KeyOrder
{
    static int compareElements(juce::TreeViewItem* a, juce::TreeViewItem* b)
    {
        const int keyA = sortKeyOf(a), keyB = sortKeyOf(b);
        return keyA < keyB ? -1 : (keyA > keyB ? 1 : 0);
    }
};

/** Sorts the sub-items of the item keeping the order of equal ones (the framework's sort does
    not promise that). */
template <typename Order>
void sortStably(juce::TreeViewItem& parent, Order)
{
    std::vector<juce::TreeViewItem*> items;
    items.reserve((size_t) parent.getNumSubItems());
    for (int i = 0; i < parent.getNumSubItems(); ++i)
        items.push_back(parent.getSubItem(i));
    const bool sorted =
        std::is_sorted(items.begin(), items.end(), [](auto* a, auto* b) { return Order::compareElements(a, b) < 0; });
    if (sorted)
        return;
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return Order::compareElements(a, b) < 0; });
    // Taken out without deleting and put back in order: ownership stays with the parent.
    while (parent.getNumSubItems() > 0)
        parent.removeSubItem(parent.getNumSubItems() - 1, false);
    for (auto* item : items)
        parent.addSubItem(item);
}

/** The first direct branch child with that text. */
ZTreeBranchItem* findChildBranch(ZTreeBranchItem& parent, const juce::String& text)
{
    for (int i = 0; i < parent.getNumSubItems(); ++i)
        if (auto* branch = dynamic_cast<ZTreeBranchItem*>(parent.getSubItem(i));
            branch != nullptr && branch->ZgetItemText() == text)
            return branch;
    return nullptr;
}

ZTreeBranchItem& findOrAddBranch(ZTreeBranchItem& parent, const juce::String& text, int level, int key)
{
    if (auto* found = findChildBranch(parent, text))
        return *found;
    auto* branch = new ZLibraryBranchItem(text, level, key);
    parent.addSubItem(branch); // the parent owns it from here
    return *branch;
}

template <typename Visit>
void forEachBranch(ZTreeBranchItem& parent, Visit&& visit)
{
    for (int i = 0; i < parent.getNumSubItems(); ++i)
        if (auto* branch = dynamic_cast<ZTreeBranchItem*>(parent.getSubItem(i)))
            visit(*branch);
}

/** Every entry below the item, depth first. */
template <typename Visit>
void forEachEntry(juce::TreeViewItem& item, Visit&& visit)
{
    for (int i = 0; i < item.getNumSubItems(); ++i)
    {
        auto* child = item.getSubItem(i);
        if (auto* entry = dynamic_cast<ZLibraryEntryItem*>(child))
            visit(*entry);
        else if (child != nullptr)
            forEachEntry(*child, visit);
    }
}

void colourTab(juce::TextButton& tab, juce::Colour background, juce::Colour text)
{
    tab.setColour(juce::TextButton::buttonColourId, background);
    tab.setColour(juce::TextButton::buttonOnColourId, background);
    tab.setColour(juce::TextButton::textColourOffId, text);
    tab.setColour(juce::TextButton::textColourOnId, text);
}
} // namespace

//==============================================================================
ZLibraryEntryItem::ZLibraryEntryItem(int dropKind, int tooltipId, ZObjectDefinition* definitionToShow,
                                     const juce::String& text)
    : ZTreeLeafItem(dropKind, tooltipId), definition(definitionToShow), sortKey(displayOrderOf(definitionToShow)),
      baseText(text)
{
    ZsetItemText(text);
}

ZLibraryBranchItem::ZLibraryBranchItem(const juce::String& text, int level, int key) : sortKey(key)
{
    ZsetItemText(text);
    ZsetLevel(level);
}

//==============================================================================
ZComponentSelectionDisplay::ZComponentSelectionDisplay() : ZComponentSelectionDisplay(ZDefinitionLibraryManager::Zget())
{
}

ZComponentSelectionDisplay::ZComponentSelectionDisplay(ZDefinitionLibraryManager& definitionsToUse)
    : definitions(definitionsToUse), loader(std::make_unique<ZURLFileLoader>())
{
    ZASSERT_MESSAGE_THREAD();

    ZTreeBranchItem::ZsetTextColour(0, juce::Colour(0xff262626));
    ZTreeBranchItem::ZsetTextColour(1, juce::Colour(0xff262626));
    ZTreeBranchItem::ZsetTextColour(2, juce::Colour(0xff262626));
    ZTreeBranchItem::ZsetTextColour(3, juce::Colour(entryColour));

    treeView.setRootItemVisible(true);
    treeView.setIndentSize(10);
    addAndMakeVisible(treeView);

    searchResults = std::make_unique<ZLibraryBranchItem>("Component Search Result", 0, 0);
    for (int family = quarvineFamily; family <= tolvenFamily; ++family)
    {
        const auto brand = family == quarvineFamily ? quarvineBrandTree : tolvenBrandTree;
        const auto type = family == quarvineFamily ? quarvineTypeTree : tolvenTypeTree;
        trees[(size_t) brand] = std::make_unique<ZLibraryBranchItem>(ZgetUIText(systemComponentsText), 0, 0);
        trees[(size_t) type] = std::make_unique<ZLibraryBranchItem>(ZgetUIText(systemComponentsText), 0, 0);
        devicesBranches[(size_t) family] = new ZLibraryBranchItem(ZgetUIText(devicesText), 0, 0);
        otherComponentsBranches[(size_t) family] = new ZLibraryBranchItem(ZgetUIText(otherComponentsText), 0, 0);
        trees[(size_t) brand]->addSubItem(devicesBranches[(size_t) family]);
        trees[(size_t) brand]->addSubItem(otherComponentsBranches[(size_t) family]);
        devicesBranches[(size_t) family]->setOpen(true);
        otherComponentsBranches[(size_t) family]->setOpen(true);
    }

    ZbuildLibraryTrees(false);
    buildFixedTrees();
    setUpWidgets();
    restoreOpenStates(false);
    selfReference = this;
    loader->ZaddListener(this);
}

ZComponentSelectionDisplay::~ZComponentSelectionDisplay()
{
    // The loader calls no more once this returns, so no new hand-over can be posted.
    loader->ZremoveListener(this);
    if (presetContainer != nullptr)
        presetContainer->ZremovePresetListener(this);

    juce::StringArray pending;
    {
        const ZScopedLock hold(pendingLock);
        pending.swapWith(pendingInstallations);
    }
    // The drivers outlive the library: downloads it started must not leave them marked as running.
    for (const auto& target : pending)
        if (auto* driver = definitions.ZgetLuaDriverLibrary().ZfindDriver(ZgetDriverIDFromCacheFileName(target)))
            driver->ZsetDownloadPending(false);

    treeView.setRootItem(nullptr);
    emptySearchResults();
    loader.reset();
}

//==============================================================================
ZComponentSelectionDisplay::DeviceTrees ZComponentSelectionDisplay::deviceTrees(int family) const
{
    const bool quarvine = family == quarvineFamily;
    return { trees[(size_t) (quarvine ? quarvineBrandTree : tolvenBrandTree)].get(),
             devicesBranches[quarvine ? 0u : 1u], otherComponentsBranches[quarvine ? 0u : 1u],
             trees[(size_t) (quarvine ? quarvineTypeTree : tolvenTypeTree)].get() };
}

ZLibraryBranchItem& ZComponentSelectionDisplay::ZgetDevicesBranch(int family) const
{
    return *deviceTrees(family).devices;
}

ZLibraryBranchItem& ZComponentSelectionDisplay::ZgetOtherComponentsBranch(int family) const
{
    return *deviceTrees(family).otherComponents;
}

void ZComponentSelectionDisplay::buildFixedTrees()
{
    const juce::StringArray nothingExcluded;
    const juce::String noFamily;
    auto makeRoot = [this](Tree tree, const juce::String& text) -> ZLibraryBranchItem&
    {
        trees[(size_t) tree] = std::make_unique<ZLibraryBranchItem>(text, 0, 0);
        return *trees[(size_t) tree];
    };
    auto list = [this](SearchList which) { return &searchLists[(size_t) which]; };

    auto& dsp = makeRoot(dspModuleTree, ZgetUIText(dspModulesText));
    ZaddLibraryEntries(dsp, dspLibrary, ZDragAndDropData::dspModuleDefinition, true, nothingExcluded, noFamily, true,
                       list(dspModuleSearch));
    ZaddCategoryEntries(dsp, systemLibrary, ZDragAndDropData::systemComponentDefinition, "DRAWING_ELEMENTS", noFamily,
                        list(dspModuleSearch));
    ZsortLibraryTree(dsp, true);

    auto& control = makeRoot(controlModuleTree, ZgetUIText(controlModulesText));
    ZaddLibraryEntries(control, ctlLibrary, ZDragAndDropData::controlBlockDefinition, true, nothingExcluded, noFamily,
                       true, list(controlModuleSearch));
    ZaddCategoryEntries(control, systemLibrary, ZDragAndDropData::systemComponentDefinition, "DRAWING_ELEMENTS",
                        noFamily, list(controlModuleSearch));
    ZsortLibraryTree(control, true);

    auto& panel = makeRoot(panelControlTree, ZgetUIText(panelControlsText));
    ZaddLibraryEntries(panel, controlLibrary, ZDragAndDropData::panelControlDefinition, true, nothingExcluded, noFamily,
                       true, list(panelControlSearch));
    ZaddLibraryEntries(panel, thirdPartyControlLibrary, ZDragAndDropData::thirdPartyControlDefinition, true,
                       nothingExcluded, noFamily, true, list(panelControlSearch));
    ZsortLibraryTree(panel, true);
    panelPresetBranch = new ZLibraryBranchItem(ZgetUIText(projectPresetsText), 0, 0);
    panel.addSubItem(panelPresetBranch);

    auto fillGenericControls = [&](Tree tree, const juce::String& text, SearchList search)
    {
        auto& root = makeRoot(tree, text);
        ZaddLibraryEntries(root, controlLibrary, ZDragAndDropData::panelControlDefinition, true, nothingExcluded,
                           noFamily, true, list(search));
        ZaddLibraryEntries(root, genericControlLibrary, ZDragAndDropData::genericControlDefinition, true,
                           nothingExcluded, noFamily, true, list(search));
        ZsortLibraryTree(root, true);
    };
    fillGenericControls(webBrowserTree, ZgetUIText(webBrowserText), webBrowserSearch);
    makeRoot(projectPresetTree, ZgetUIText(projectPresetsText));
    fillGenericControls(luaUITree, luaUIComponentsText, luaUISearch);

    // Without a project both preset branches say that there is nothing to drag.
    rebuildPresetEntries(nullptr);
}

void ZComponentSelectionDisplay::setUpWidgets()
{
    const auto smallFont = juce::Font(ZgetStandardFontHeights().h12);

    searchLabel.setText(ZgetUIText(searchText), juce::dontSendNotification);
    searchLabel.setFont(smallFont);
    searchLabel.setJustificationType(juce::Justification::centredRight);
    searchLabel.setColour(juce::Label::textColourId, juce::Colour(greyColour));
    addAndMakeVisible(searchLabel);

    doneButton.setButtonText(ZgetUIText(doneText));
    doneButton.setSize(doneButtonWidth, 20);
    doneButton.setTooltip(ZgetStatusText(doneTip));
    doneButton.setEnabled(false);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);

    searchBox.setFont(smallFont);
    searchBox.setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
    searchBox.setColour(juce::TextEditor::textColourId, juce::Colour(entryColour));
    searchBox.setTooltip(ZgetStatusText(searchBoxTip));
    searchBox.addListener(this);
    addAndMakeVisible(searchBox);

    manufacturerTab.setButtonText(ZgetUIText(byManufacturerText));
    manufacturerTab.setTooltip(ZgetStatusText(byManufacturerTip));
    manufacturerTab.addListener(this);
    addChildComponent(manufacturerTab);
    typeTab.setButtonText(ZgetUIText(byTypeText));
    typeTab.setTooltip(ZgetStatusText(byTypeTip));
    typeTab.addListener(this);
    addChildComponent(typeTab);
}

void ZComponentSelectionDisplay::restoreOpenStates(bool deviceTreesOnly)
{
    const auto& settings = ZSystemSettings::Zget();
    for (const auto& saved : savedTrees)
    {
        if (deviceTreesOnly && saved.tree > tolvenTypeTree)
            continue;
        auto state = settings.ZgetTreeState(saved.key);
        if (state.isEmpty() && saved.brand)
            state = defaultBrandTreeState;
        ZrestoreBranchState(*trees[(size_t) saved.tree], state);
    }
}

//==============================================================================
void ZComponentSelectionDisplay::ZsetProductFamily(int family)
{
    productFamily = family;
}

void ZComponentSelectionDisplay::ZsetLibraryKind(int kind)
{
    ZASSERT_MESSAGE_THREAD();
    if (kind == currentKind)
        return;
    currentKind = kind;
    searchActive = false;
    showTreeOfKind(kind);
    finishKindSwitch();
}

void ZComponentSelectionDisplay::showTreeOfKind(int kind)
{
    auto show = [this](Tree tree, bool rootVisible, SearchEntries* list)
    {
        treeView.setRootItem(trees[(size_t) tree].get());
        treeView.setRootItemVisible(rootVisible);
        currentSearchList = list;
    };
    auto list = [this](SearchList which) { return &searchLists[(size_t) which]; };

    switch (kind)
    {
        case noLibrary:
            treeView.setRootItem(nullptr);
            currentSearchList = nullptr;
            break;
        case deviceLibrary:
            if (productFamily == quarvineFamily || productFamily == tolvenFamily)
            {
                const bool quarvine = productFamily == quarvineFamily;
                if (organiseByManufacturer)
                    show(quarvine ? quarvineBrandTree : tolvenBrandTree, false,
                         list(quarvine ? quarvineDeviceSearch : tolvenDeviceSearch));
                else
                    show(quarvine ? quarvineTypeTree : tolvenTypeTree, true,
                         list(quarvine ? quarvineDeviceSearch : tolvenDeviceSearch));
            }
            break;
        case dspModuleLibrary:
            show(dspModuleTree, true, list(dspModuleSearch));
            break;
        case controlModuleLibrary:
            show(controlModuleTree, true, list(controlModuleSearch));
            break;
        case panelControlLibrary:
            show(panelControlTree, true, list(panelControlSearch));
            break;
        case projectPresetLibrary:
            show(projectPresetTree, true, list(projectPresetSearch));
            break;
        case luaUILibrary:
            show(luaUITree, true, list(luaUISearch));
            break;
        case webBrowserLibrary:
            show(webBrowserTree, true, list(webBrowserSearch));
            break;
        default:
            break; // 7 and unknown kinds keep what is shown
    }
}

void ZComponentSelectionDisplay::finishKindSwitch()
{
    doneButton.setEnabled(false);
    searchBox.setText({}, juce::dontSendNotification);
    searchLabel.setColour(juce::Label::textColourId, juce::Colour(greyColour));
    ZfilterTree({});
    ZupdateTabButtonColours();
    resized();
    repaint();
}

void ZComponentSelectionDisplay::ZupdateTabButtonColours()
{
    const bool devices = currentKind == deviceLibrary;
    manufacturerTab.setVisible(devices);
    typeTab.setVisible(devices);
    if (! devices || searchActive)
        return;

    auto& active = organiseByManufacturer ? manufacturerTab : typeTab;
    auto& other = organiseByManufacturer ? typeTab : manufacturerTab;
    colourTab(active, juce::Colour(backgroundColour), juce::Colours::black);
    colourTab(other, juce::Colour(inactiveTabColour), juce::Colour(inactiveTabTextColour));
}

//==============================================================================
void ZComponentSelectionDisplay::startSearch(const juce::String& text)
{
    searchActive = true;
    doneButton.setEnabled(true);
    searchLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    treeView.setRootItem(searchResults.get());
    ZupdateTabButtonColours();
    ZfilterTree(text);
}

void ZComponentSelectionDisplay::emptySearchResults()
{
    // The results belong to their search lists: unlink them, never delete them here.
    while (searchResults->getNumSubItems() > 0)
        searchResults->removeSubItem(searchResults->getNumSubItems() - 1, false);
}

void ZComponentSelectionDisplay::ZfilterTree(const juce::String& text)
{
    if (currentSearchList == nullptr)
        return;

    emptySearchResults();
    if (text.isNotEmpty())
        for (auto& entry : *currentSearchList)
            if (entry->ZgetItemText().containsIgnoreCase(text))
                searchResults->addSubItem(entry.get());

    sortStably(*searchResults, KeyOrder {});
    searchResults->setOpen(true);
}

void ZComponentSelectionDisplay::ZleaveSearch()
{
    searchActive = false;
    showTreeOfKind(currentKind);
    finishKindSwitch();
}

void ZComponentSelectionDisplay::switchOrganisation(bool byManufacturer)
{
    if (organiseByManufacturer == byManufacturer)
        return;
    organiseByManufacturer = byManufacturer;
    currentKind = noLibrary;
    ZsetLibraryKind(deviceLibrary);
}

void ZComponentSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &doneButton)
        ZleaveSearch();
    else if (button == &manufacturerTab)
        switchOrganisation(true);
    else if (button == &typeTab)
        switchOrganisation(false);
}

void ZComponentSelectionDisplay::textEditorTextChanged(juce::TextEditor& editor)
{
    if (editor.getText().isNotEmpty())
        startSearch(editor.getText());
    else
        ZleaveSearch();
}

void ZComponentSelectionDisplay::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    startSearch(editor.getText());
}

void ZComponentSelectionDisplay::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZleaveSearch();
}

//==============================================================================
void ZComponentSelectionDisplay::resized()
{
    const int w = getWidth(), h = getHeight();
    searchLabel.setBounds(0, 4, 37, 18);
    // "Done" gets room for its text at the small font; 30 pixels showed "D...".
    doneButton.setBounds(w - doneButtonWidth - 3, 3, doneButtonWidth, 20);
    searchBox.setBounds(40, 3, w - doneButtonWidth - 45, 18);
    if (currentKind == deviceLibrary)
    {
        manufacturerTab.setBounds(0, 25, w / 2, 20);
        typeTab.setBounds(w / 2, 25, w / 2, 20);
        treeView.setBounds(0, 45, w, h - 45);
    }
    else
    {
        treeView.setBounds(0, 25, w, h - 25);
    }
}

void ZComponentSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backgroundColour));
    g.setColour(juce::Colour(greyColour));
    g.drawLine(0.0f, 25.0f, (float) (getWidth() - 2), 25.0f);
}

//==============================================================================
// Trees.

bool ZComponentSelectionDisplay::isListed(const ZObjectDefinition& definition, int library,
                                          const juce::String& familyTag, bool categoryEntry) const
{
    const auto& cat1 = definition.ZgetCategory1();
    const auto& cat2 = definition.ZgetCategory2();
    if (definition.ZisHidden() || cat1 == ZHIDDEN_CATEGORY || cat2 == ZHIDDEN_CATEGORY)
        return false;

    if (const auto* device = dynamic_cast<const ZTolvenDeviceDefinition*>(&definition);
        device != nullptr && familyTag.isNotEmpty() && device->ZgetExcludedProjectTypes().contains(familyTag))
        return false;

    if (const auto* module = dynamic_cast<const ZDSPModuleDefinition*>(&definition);
        library == dspLibrary && module != nullptr && module->ZisObsolete())
        return false;

    const auto& settings = ZSystemSettings::Zget();
    const bool superUser = settings.ZisSuperUser();
    if (const auto* made = dynamic_cast<const ZManufacturerDefinition*>(&definition); made != nullptr && ! superUser)
    {
        const auto& regions = made->ZgetRegionList();
        const int region = settings.ZgetRegion();
        if (region != ZALL_REGIONS && regions.isNotEmpty() && regions != allRegions
            && ! regions.contains(ZgetRegionName(region)))
            return false;

        const auto& editions = made->ZgetEditionList();
        if (editions.isNotEmpty() && editions != allEditions
            && (categoryEntry ? editions != brandId() : ! editions.contains(brandId())))
            return false;
    }

    if (! categoryEntry && ! superUser && (cat1 == superUserCategory || cat2 == superUserCategory))
        return false;
    return true;
}

std::unique_ptr<ZLibraryEntryItem> ZComponentSelectionDisplay::makeEntry(ZObjectDefinition& definition, int dropKind,
                                                                         bool searchEntry)
{
    auto text = definition.ZgetDescription();
    if (const auto* made = dynamic_cast<const ZManufacturerDefinition*>(&definition);
        searchEntry && made != nullptr && made->ZgetManufacturer().isNotEmpty())
        text = made->ZgetManufacturer() + " - " + text;

    auto entry = std::make_unique<ZLibraryEntryItem>(dropKind, entryTip, &definition, text);
    entry->ZsetUserData(&definition);
    entry->ZsetTextColour(juce::Colour(entryColour));
    entry->ZsetDisabledTextColour(juce::Colour(notDraggableColour));
    ZconfigureDriverEntry(*entry);
    return entry;
}

void ZComponentSelectionDisplay::placeEntry(ZTreeBranchItem& branch, ZObjectDefinition& definition, int dropKind,
                                            const juce::String& first, const juce::String& second,
                                            SearchEntries* searchList)
{
    const auto categories = ZfindComponentCategories(first, second);
    ZTreeBranchItem* target = &branch;
    if (categories.mainText.isNotEmpty())
        target = &findOrAddBranch(*target, categories.mainText, 1, categories.mainOrder);
    if (categories.subText.isNotEmpty())
        target = &findOrAddBranch(*target, categories.subText, 2, categories.subOrder);

    target->addSubItem(makeEntry(definition, dropKind, false).release()); // the branch owns it
    if (searchList != nullptr)
        searchList->push_back(makeEntry(definition, dropKind, true));
}

void ZComponentSelectionDisplay::ZaddLibraryEntries(ZTreeBranchItem& branch, int library, int dropKind, bool cat1First,
                                                    const juce::StringArray& excluded, const juce::String& familyTag,
                                                    bool makeSearchEntries, SearchEntries* searchList)
{
    for (const int id : definitions.ZgetLibraryDefinitionIDs(library))
    {
        auto* libraryOfKind = definitions.ZgetLibraryOfKind(library);
        auto* definition = libraryOfKind != nullptr ? libraryOfKind->ZfindDefinition(id) : nullptr;
        if (definition == nullptr || ! isListed(*definition, library, familyTag, false))
            continue;

        const auto& first = cat1First ? definition->ZgetCategory1() : definition->ZgetCategory2();
        const auto& second = cat1First ? definition->ZgetCategory2() : definition->ZgetCategory1();
        if (excluded.contains(first))
            continue;
        placeEntry(branch, *definition, dropKind, first, second, makeSearchEntries ? searchList : nullptr);
    }
}

void ZComponentSelectionDisplay::ZaddCategoryEntries(ZTreeBranchItem& branch, int library, int dropKind,
                                                     const juce::String& categoryId, const juce::String& familyTag,
                                                     SearchEntries* searchList)
{
    for (const int id : definitions.ZgetLibraryDefinitionIDs(library))
    {
        auto* libraryOfKind = definitions.ZgetLibraryOfKind(library);
        auto* definition = libraryOfKind != nullptr ? libraryOfKind->ZfindDefinition(id) : nullptr;
        if (definition == nullptr || definition->ZgetCategory1() != categoryId
            || ! isListed(*definition, library, familyTag, true))
            continue;
        placeEntry(branch, *definition, dropKind, definition->ZgetCategory1(), definition->ZgetCategory2(), searchList);
    }
}

void ZComponentSelectionDisplay::ZsortLibraryTree(ZTreeBranchItem& root, bool open)
{
    forEachBranch(root,
                  [&](ZTreeBranchItem& first)
                  {
                      forEachBranch(first,
                                    [&](ZTreeBranchItem& second)
                                    {
                                        sortStably(second, KeyOrder {});
                                        second.setOpen(open);
                                    });
                      sortStably(first, KeyAndTextOrder {});
                      first.setOpen(open);
                  });
    sortStably(root, KeyAndTextOrder {});
    root.setOpen(true);
}

void ZComponentSelectionDisplay::ZclearDeviceSearchEntries()
{
    searchLists[(size_t) quarvineDeviceSearch].clear();
    searchLists[(size_t) tolvenDeviceSearch].clear();
}

void ZComponentSelectionDisplay::ZbuildLibraryTrees(bool saveStatesFirst)
{
    ZASSERT_MESSAGE_THREAD();
    if (saveStatesFirst)
        ZsaveTreeOpenState();

    emptySearchResults();
    ZclearDeviceSearchEntries();

    const juce::StringArray notOnDevices { "GENERIC", "DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED" };
    const char* const otherCategories[] = { "DRAWING_ELEMENTS", "IMAGE_ELEMENTS", "USER_DEFINED" };
    for (int family = quarvineFamily; family <= tolvenFamily; ++family)
    {
        const juce::String tag = family == quarvineFamily ? quarvineTag : tolvenTag;
        auto* search = &searchLists[(size_t) (family == quarvineFamily ? quarvineDeviceSearch : tolvenDeviceSearch)];
        const auto tree = deviceTrees(family);
        tree.devices->clearSubItems();
        tree.otherComponents->clearSubItems();
        tree.typeRoot->clearSubItems();

        ZaddLibraryEntries(*tree.devices, deviceLibraryKind, ZDragAndDropData::deviceDefinition, true, notOnDevices,
                           tag, true, search);
        ZaddLibraryEntries(*tree.devices, systemLibrary, ZDragAndDropData::systemComponentDefinition, true,
                           notOnDevices, tag, true, search);
        for (const int library : { deviceLibraryKind, systemLibrary })
            for (const auto* category : otherCategories)
                ZaddCategoryEntries(*tree.otherComponents, library,
                                    library == deviceLibraryKind ? ZDragAndDropData::deviceDefinition
                                                                 : ZDragAndDropData::systemComponentDefinition,
                                    category, tag, search);
        ZsortLibraryTree(*tree.devices, false);
        ZsortLibraryTree(*tree.otherComponents, false);
        ZsortLibraryTree(*tree.brandRoot, false);

        ZaddLibraryEntries(*tree.typeRoot, deviceLibraryKind, ZDragAndDropData::deviceDefinition, false, {}, tag, false,
                           nullptr);
        ZaddLibraryEntries(*tree.typeRoot, systemLibrary, ZDragAndDropData::systemComponentDefinition, false, {}, tag,
                           false, nullptr);
        ZsortLibraryTree(*tree.typeRoot, false);
    }

    restoreOpenStates(true);

    // A search shown over the old entries shows the new ones.
    if (searchActive)
        ZfilterTree(searchBox.getText());
}

void ZComponentSelectionDisplay::ZsaveTreeOpenState()
{
    auto& settings = ZSystemSettings::Zget();
    for (const auto& saved : savedTrees)
    {
        juce::String state;
        ZsaveBranchState(*trees[(size_t) saved.tree], state);
        settings.ZsetTreeState(saved.key, state);
    }
}

void ZComponentSelectionDisplay::ZsaveBranchState(const ZTreeBranchItem& root, juce::String& state)
{
    state.clear();
    auto& mutableRoot = const_cast<ZTreeBranchItem&>(root); // the walk only reads
    forEachBranch(mutableRoot,
                  [&](ZTreeBranchItem& a)
                  {
                      const auto keyA = a.ZgetItemText();
                      forEachBranch(a,
                                    [&](ZTreeBranchItem& b)
                                    {
                                        const auto keyB = keyA + "->" + b.ZgetItemText();
                                        forEachBranch(b,
                                                      [&](ZTreeBranchItem& c)
                                                      {
                                                          if (c.isOpen())
                                                              state << "(" << keyB << "->" << c.ZgetItemText() << ")";
                                                      });
                                        if (b.isOpen())
                                            state << "(" << keyB << ")";
                                    });
                      if (a.isOpen())
                          state << "(" << keyA << ")";
                  });
}

void ZComponentSelectionDisplay::ZrestoreBranchState(ZTreeBranchItem& root, const juce::String& state)
{
    if (state.isEmpty())
        return;
    auto apply = [&state](ZTreeBranchItem& branch, const juce::String& key)
    { branch.setOpen(state.contains("(" + key + ")")); };
    forEachBranch(root,
                  [&](ZTreeBranchItem& a)
                  {
                      const auto keyA = a.ZgetItemText();
                      apply(a, keyA);
                      forEachBranch(a,
                                    [&](ZTreeBranchItem& b)
                                    {
                                        const auto keyB = keyA + "->" + b.ZgetItemText();
                                        apply(b, keyB);
                                        forEachBranch(
                                            b, [&](ZTreeBranchItem& c) { apply(c, keyB + "->" + c.ZgetItemText()); });
                                    });
                  });
}

//==============================================================================
// Presets.

void ZComponentSelectionDisplay::ZsetPresetContainer(ZProjectPresetContainer* container)
{
    ZASSERT_MESSAGE_THREAD();
    if (presetContainer != nullptr)
        presetContainer->ZremovePresetListener(this);
    presetContainer = nullptr;
    if (container == nullptr)
        return;

    presetContainer = container;
    ZprojectPresetsChanged(container);
    container->ZaddPresetListener(this);
}

void ZComponentSelectionDisplay::ZprojectPresetsChanged(ZComponent* container)
{
    rebuildPresetEntries(dynamic_cast<ZProjectPresetContainer*>(container));
}

void ZComponentSelectionDisplay::rebuildPresetEntries(ZProjectPresetContainer* container)
{
    auto* schedulerBranch = trees[(size_t) projectPresetTree].get();
    if (panelPresetBranch == nullptr || schedulerBranch == nullptr)
        return;
    panelPresetBranch->clearSubItems();
    schedulerBranch->clearSubItems();

    bool anyNamed = false;
    for (int n = 0; container != nullptr && n < ZProjectPreset::presetCount; ++n)
    {
        const auto name = container->ZgetPresetNameEntry(n);
        if (name.isEmpty())
            continue;
        anyNamed = true;
        auto* preset = container->ZgetProjectPreset((juce::uint16) n);
        auto add = [&](ZTreeBranchItem& branch, int tooltip, const juce::String& text)
        {
            auto* entry = new ZLibraryEntryItem(dropKindPreset, tooltip, nullptr, text);
            entry->ZsetUserData(preset);
            entry->ZsetTextColour(juce::Colour(entryColour));
            entry->ZsetDisabledTextColour(juce::Colour(presetColour));
            branch.addSubItem(entry);
        };
        add(*panelPresetBranch, panelPresetTip, ZgetUIText(presetButtonText) + name);
        add(*schedulerBranch, schedulerPresetTip, name);
    }

    if (! anyNamed)
    {
        // A project without presets says so in red; without a project the line is plain.
        const auto colour = juce::Colour(container != nullptr ? notDraggableColour : entryColour);
        for (auto* branch :
             { static_cast<ZTreeBranchItem*>(panelPresetBranch), static_cast<ZTreeBranchItem*>(schedulerBranch) })
        {
            auto* entry = new ZLibraryEntryItem(ZDragAndDropData::disabledTreeLeaf, noPresetTip, nullptr,
                                                ZgetUIText(noPresetText));
            entry->ZsetTextColour(colour);
            entry->ZsetDisabledTextColour(colour);
            branch->addSubItem(entry);
        }
    }
    panelPresetBranch->setOpen(true);
    schedulerBranch->setOpen(true);
}

//==============================================================================
// Lua driver installation.

ZLuaDeviceDriverDefinition* ZComponentSelectionDisplay::driverOf(const ZObjectDefinition* definition) const
{
    const auto* device = dynamic_cast<const ZTolvenDeviceDefinition*>(definition);
    if (device == nullptr || device->ZgetControlDriverType() != luaDriverType || device->ZgetControlProtocolID() == 0)
        return nullptr;
    return definitions.ZgetLuaDriverLibrary().ZfindDriver(device->ZgetControlProtocolID());
}

void ZComponentSelectionDisplay::ZconfigureDriverEntry(ZLibraryEntryItem& entry)
{
    auto* driver = driverOf(entry.ZgetDefinition());
    if (driver == nullptr)
        return;

    entry.ZsetTextColour(juce::Colour(entryColour));
    entry.ZsetDisabledTextColour(juce::Colour(greyColour));
    entry.ZaddTreeItemListener(this);
    if (driver->ZisDownloadPending())
    {
        entry.ZsetItemText(entry.ZgetBaseText() + " - " + ZgetUIText(loadingText));
        entry.ZsetEnabled(false);
        entry.ZsetReportDoubleClicks(false);
        entry.ZsetTooltipId(driverLoadingTip);
    }
    else if (! driver->ZisCacheFileValid())
    {
        entry.ZsetItemText(entry.ZgetBaseText() + ZgetUIText(notInstalledText));
        entry.ZsetEnabled(false);
        entry.ZsetReportDoubleClicks(true);
        entry.ZsetTooltipId(driverMissingTip);
    }
    else
    {
        entry.ZsetItemText(entry.ZgetBaseText());
        entry.ZsetEnabled(true);
        entry.ZsetReportDoubleClicks(false);
        entry.ZsetTooltipId(entryTip);
    }
}

void ZComponentSelectionDisplay::ZtreeItemDoubleClicked(ZTreeLeafItem* item, int, void*)
{
    ZASSERT_MESSAGE_THREAD();
    auto* entry = dynamic_cast<ZLibraryEntryItem*>(item);
    auto* driver = entry != nullptr ? driverOf(entry->ZgetDefinition()) : nullptr;
    // Only a driver that is not installed is fetched: a failed download may then remove what it left.
    if (driver == nullptr || driver->ZisDownloadPending() || driver->ZisCacheFileValid())
        return;

    const auto target = ZLuaDeviceDriverDefinition::ZgetCacheFileName(driver->ZgetID());
    const auto& url = driver->ZgetDownloadURL();
    if (target.isEmpty() || url.isEmpty())
        return;

    // DL_URL comes from a definition file: nothing but a verified download may fill the cache.
    if (! url.startsWithIgnoreCase("https://"))
    {
        ZwriteLogString(
            ZLOG_ERROR,
            "ZComponentSelectionDisplay::ZtreeItemDoubleClicked: Refused driver download URL that is not https: "
                + url);
        return;
    }

    {
        const ZScopedLock hold(pendingLock);
        pendingInstallations.addIfNotAlreadyThere(target);
    }
    loader->ZaddRequest(target, ZLuaDeviceDriverDefinition::ZgetCacheFolder(), url, true);
    driver->ZsetDownloadPending(true);
    refreshEntriesOfDriver(driver->ZgetID());
    loader->ZstartLoading();
}

void ZComponentSelectionDisplay::ZfileDownloaded(const juce::String& target, bool success)
{
    // The loader's thread: only the pending list is shared; the rest waits for the message thread.
    {
        const ZScopedLock hold(pendingLock);
        const int index = pendingInstallations.indexOf(target);
        if (index < 0)
            return;
        pendingInstallations.remove(index);
    }

    // A copy of the reference made on the message thread: copying it is safe here, making one is not.
    juce::MessageManager::callAsync(
        [library = selfReference, target, success]
        {
            if (library != nullptr)
                library->finishInstallation(target, success);
        });
}

void ZComponentSelectionDisplay::finishInstallation(const juce::String& target, bool success)
{
    ZASSERT_MESSAGE_THREAD();
    if (const int id = definitions.ZtakeDownloadedLuaDriver(target, success); id != 0)
        refreshEntriesOfDriver(id);
}

void ZComponentSelectionDisplay::refreshEntriesOfDriver(int driverId)
{
    auto refresh = [this, driverId](ZLibraryEntryItem& entry)
    {
        if (auto* driver = driverOf(entry.ZgetDefinition()); driver != nullptr && driver->ZgetID() == driverId)
        {
            ZconfigureDriverEntry(entry);
            entry.repaintItem();
        }
    };
    for (auto& tree : trees)
        if (tree != nullptr)
            forEachEntry(*tree, refresh);
    for (auto& list : searchLists)
        for (auto& entry : list)
            refresh(*entry);
}

int ZComponentSelectionDisplay::ZgetNumPendingInstallations() const
{
    const ZScopedLock hold(pendingLock);
    return pendingInstallations.size();
}
