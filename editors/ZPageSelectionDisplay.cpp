#include "editors/ZPageSelectionDisplay.h"

#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeLeafItem.h"
#include "model/ZBaseContainer.h"
#include "model/ZBaseObject.h"
#include "model/ZNamedComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// UI texts.
constexpr int pageListRootText = 375, pageListTitleText = 372, pageListAddText = 373, pageListDeleteText = 89,
              pageListRenameText = 374, pageListResizeText = 422;
// Status text: the tooltip of every entry.
constexpr int pageListEntryTip = 10;

constexpr const char* pageListCollapseImage = "LeftArrowIcon_png";
constexpr const char* pageListExpandImage = "RightArrowIcon_png";
constexpr float pageListArrowOpacity = 1.0f, pageListArrowTouchedOpacity = 0.8f;
constexpr float pageListTitleTextHeight = 20.0f;
constexpr int pageListButtonMargin = 2;
constexpr float pageListButtonMinimumTextScale = 0.5f;

// The colours of the branch levels, shared with the component library.
constexpr juce::uint32 pageListBranchColour = 0xff262626;

void setUpPageListArrow(juce::ImageButton& button, const char* imageName)
{
    int size = 0;
    const char* data = ZgetNamedResource(imageName, size);
    const auto image = data != nullptr ? ZImageDecoding::ZdecodeImage(data, (size_t) size, imageName) : juce::Image();
    if (! image.isValid())
        ZwriteLogString(ZLOG_WARNING,
                        "ZPageSelectionDisplay::ZPageSelectionDisplay: missing picture :" + juce::String(imageName));
    button.setImages(false, true, true, image, pageListArrowOpacity, {}, image, pageListArrowTouchedOpacity, {}, image,
                     pageListArrowTouchedOpacity, {});
    button.setSize(ZPageSelectionDisplay::arrowButtonSize, ZPageSelectionDisplay::arrowButtonSize);
}
} // namespace

ZPageSelectionDisplay::ZPageSelectionDisplay()
    : treeView(std::make_unique<juce::TreeView>()), constrainer(std::make_unique<juce::ComponentBoundsConstrainer>()),
      titleLabel(juce::Colour(titleBackgroundColour), juce::Colour(titleTextColour)),
      collapseArrow(pageListCollapseImage), expandArrow(pageListExpandImage)
{
    ZASSERT_MESSAGE_THREAD();

    ZTreeBranchItem::ZsetTextColour(0, juce::Colour(pageListBranchColour));
    ZTreeBranchItem::ZsetTextColour(1, juce::Colour(pageListBranchColour));
    ZTreeBranchItem::ZsetTextColour(2, juce::Colour(pageListBranchColour));
    ZTreeBranchItem::ZsetTextColour(3, juce::Colour(entryColour));

    treeView->setRootItemVisible(false);
    treeView->setIndentSize(0);
    addAndMakeVisible(*treeView);

    constrainer->setMinimumWidth(minimumWidth);
    constrainer->setMaximumWidth(maximumWidth);
    constrainer->setMinimumOnscreenAmounts(minimumOnScreenAmount, minimumOnScreenAmount, minimumOnScreenAmount,
                                           minimumOnScreenAmount);
    resizer = std::make_unique<juce::ResizableBorderComponent>(this, constrainer.get());
    resizer->setBorderThickness(juce::BorderSize<int>(0, 0, 0, resizeBorder));
    addAndMakeVisible(*resizer);

    root = std::make_unique<ZTreeBranchItem>();
    root->ZsetItemText(ZgetUIText(pageListRootText));
    root->ZsetLevel(0);
    root->ZsetAcceptDrops();
    root->ZaddTreeItemListener(this);

    setUpPageListArrow(collapseArrow, pageListCollapseImage);
    setUpPageListArrow(expandArrow, pageListExpandImage);
    collapseArrow.addListener(this);
    expandArrow.addListener(this);
    addAndMakeVisible(collapseArrow);
    addChildComponent(expandArrow);

    titleLabel.ZsetText(ZgetUIText(pageListTitleText));
    titleLabel.ZsetRotationAndJustification(ZRotatableLabel::quarterTurn, ZRotatableLabel::centred);
    titleLabel.ZsetFontHeight(pageListTitleTextHeight);
    addChildComponent(titleLabel);

    addPage.setButtonText(ZgetUIText(pageListAddText));
    deletePage.setButtonText(ZgetUIText(pageListDeleteText));
    renamePage.setButtonText(ZgetUIText(pageListRenameText));
    resizePanel.setButtonText(ZgetUIText(pageListResizeText));
    for (auto* button : { &addPage, &deletePage, &renamePage, &resizePanel })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    treeView->setRootItem(root.get());
}

ZPageSelectionDisplay::~ZPageSelectionDisplay()
{
    // The tree view must let go of the root before the root and its entries go.
    treeView->setRootItem(nullptr);
    root->ZremoveTreeItemListener(this);
    for (auto* button : { &addPage, &deletePage, &renamePage, &resizePanel })
        button->removeListener(this);
    collapseArrow.removeListener(this);
    expandArrow.removeListener(this);
}

//==============================================================================
void ZPageSelectionDisplay::ZsetContainer(ZBaseContainer* newContainer)
{
    ZASSERT_MESSAGE_THREAD();
    if (newContainer == nullptr)
        return;

    container = newContainer;
    root->clearSubItems();
    // The scan ends at the first display order no page has: pages past a gap are not listed.
    for (int order = 0;;)
    {
        auto* page = container->ZgetChildByDisplayOrder(order);
        if (page == nullptr)
            break;
        auto* named = dynamic_cast<ZNamedComponent*>(page);
        if (named == nullptr)
            continue;
        auto entry = std::make_unique<ZTreeLeafItem>(ZDragAndDropData::acceptedTreeLeaf, pageListEntryTip);
        entry->ZsetItemText(named->ZgetName());
        entry->ZsetUserData(page);
        entry->ZsetTextColour(juce::Colour(entryColour));
        entry->ZsetDisabledTextColour(juce::Colour(disabledEntryColour));
        entry->ZaddTreeItemListener(this);
        root->addSubItem(entry.release());
    }
    root->setOpen(true);

    const int pages = container->ZgetNumChildren();
    renamePage.setEnabled(pages >= minimumPageCount);
    resizePanel.setEnabled(pages >= minimumPageCount);
    deletePage.setEnabled(pages > minimumPageCount);
}

void ZPageSelectionDisplay::ZselectPage(int index)
{
    ZASSERT_MESSAGE_THREAD();
    if (index < 0 || index >= root->getNumSubItems())
        return;
    root->getSubItem(index)->setSelected(true, true, juce::sendNotification);
}

void ZPageSelectionDisplay::ZupdateButtonStates(bool shouldBeReadOnly)
{
    readOnly = shouldBeReadOnly;
    applyButtonStates();
}

void ZPageSelectionDisplay::ZsetLocked(bool shouldBeLocked)
{
    locked = shouldBeLocked;
    applyButtonStates();
}

void ZPageSelectionDisplay::applyButtonStates()
{
    const int pages = container != nullptr ? container->ZgetNumChildren() : 0;
    const bool changeable = ! readOnly && ! locked;
    renamePage.setEnabled(changeable && pages >= minimumPageCount);
    resizePanel.setEnabled(changeable && pages >= minimumPageCount);
    deletePage.setEnabled(changeable && pages > minimumPageCount);
    addPage.setEnabled(! locked);
}

void ZPageSelectionDisplay::ZsetButtonTexts(const juce::String& newAddText, const juce::String& newDeleteText,
                                            const juce::String& newRenameText)
{
    addPage.setButtonText(newAddText);
    deletePage.setButtonText(newDeleteText);
    renamePage.setButtonText(newRenameText);
}

void ZPageSelectionDisplay::ZremoveCollapseRow()
{
    collapseRow = false;
    showPartsForState();
    resized();
}

//==============================================================================
void ZPageSelectionDisplay::ZaddListener(ZPageSelectionDisplayListener* listener)
{
    pageListeners.Zadd(listener);
}

void ZPageSelectionDisplay::ZremoveListener(ZPageSelectionDisplayListener* listener)
{
    pageListeners.Zremove(listener);
}

void ZPageSelectionDisplay::ZaddResizeListener(ZTopLevelPanelResizeListener* listener)
{
    resizeListeners.Zadd(listener);
}

void ZPageSelectionDisplay::ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
{
    resizeListeners.Zremove(listener);
}

void ZPageSelectionDisplay::tellResizeListeners()
{
    resizeListeners.ZcallLastToFirst([](ZTopLevelPanelResizeListener& l)
                                     { l.ZpanelResized(ZTopLevelPanelResizeListener::pageListPanel); });
}

//==============================================================================
int ZPageSelectionDisplay::ZgetNumPages() const
{
    return root->getNumSubItems();
}

ZBaseObject* ZPageSelectionDisplay::ZgetPage(int index) const
{
    auto* entry = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(index));
    return entry != nullptr ? static_cast<ZBaseObject*>(entry->ZgetUserData()) : nullptr;
}

bool ZPageSelectionDisplay::isListedPage(const void* page) const
{
    for (int i = 0; i < root->getNumSubItems(); ++i)
        if (auto* entry = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i));
            entry != nullptr && entry->ZgetUserData() == page)
            return true;
    return false;
}

juce::Button* ZPageSelectionDisplay::ZgetButton(ButtonKind kind) noexcept
{
    switch (kind)
    {
        case addButton:
            return &addPage;
        case deleteButton:
            return &deletePage;
        case renameButton:
            return &renamePage;
        case resizePanelButton:
            return &resizePanel;
        case collapseButton:
            return &collapseArrow;
        case expandButton:
            return &expandArrow;
    }
    return nullptr;
}

//==============================================================================
void ZPageSelectionDisplay::setCollapsed(bool shouldBeCollapsed)
{
    if (collapsed == shouldBeCollapsed)
        return;
    collapsed = shouldBeCollapsed;
    showPartsForState();
    tellResizeListeners();
}

void ZPageSelectionDisplay::showPartsForState()
{
    collapseArrow.setVisible(collapseRow && ! collapsed);
    expandArrow.setVisible(collapsed);
    titleLabel.setVisible(collapsed);
    addPage.setVisible(! collapsed);
    deletePage.setVisible(! collapsed);
    renamePage.setVisible(! collapsed);
    resizePanel.setVisible(collapseRow && ! collapsed);
}

void ZPageSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &collapseArrow)
    {
        setCollapsed(true);
        return;
    }
    if (button == &expandArrow)
    {
        setCollapsed(false);
        return;
    }
    if (locked)
        return;
    if (button == &addPage)
        pageListeners.ZcallLastToFirst([](ZPageSelectionDisplayListener& l) { l.ZaddPageRequest(); });
    else if (button == &renamePage)
        pageListeners.ZcallLastToFirst([](ZPageSelectionDisplayListener& l) { l.ZrenamePageRequest(); });
    else if (button == &deletePage)
        pageListeners.ZcallLastToFirst([](ZPageSelectionDisplayListener& l) { l.ZdeletePageRequest(); });
    else if (button == &resizePanel)
        pageListeners.ZcallLastToFirst([](ZPageSelectionDisplayListener& l) { l.ZresizePanelRequest(); });
}

//==============================================================================
void ZPageSelectionDisplay::ZtreeItemDoubleClicked(ZTreeLeafItem*, int, void*) {}

void ZPageSelectionDisplay::ZtreeItemSelected(int row, void* userData)
{
    auto* page = static_cast<ZBaseObject*>(userData);
    pageListeners.ZcallLastToFirst([row, page](ZPageSelectionDisplayListener& l) { l.ZpageSelected(row, page); });
}

void ZPageSelectionDisplay::ZtreeItemDropped(int insertIndex, void* userData)
{
    // A move is a request like the buttons': a locked list passes none on.
    if (locked)
        return;
    // Other trees' leaves carry kind 10 too (preset entries, another list's pages): only a page of
    // this list is passed on, so the host never takes something else for one of its pages.
    if (! isListedPage(userData))
    {
        ZwriteLogString(ZLOG_ERROR, "ZPageSelectionDisplay::ZtreeItemDropped: not a page of this list. Skipped!");
        return;
    }
    auto* page = static_cast<ZBaseObject*>(userData);
    pageListeners.ZcallLastToFirst([insertIndex, page](ZPageSelectionDisplayListener& l)
                                   { l.ZpageMoved(insertIndex, page); });
}

//==============================================================================
void ZPageSelectionDisplay::resized()
{
    const int w = getWidth(), h = getHeight();
    treeView->setBounds(0, treeTop, w - resizeBorder, h - treeTop);
    resizer->setBounds(0, 0, w, h);

    int rowTop = 0, buttonRowHeight = 2 * rowHeight;
    if (collapseRow)
    {
        collapseArrow.setBounds(w - arrowButtonSize, 0, arrowButtonSize, arrowButtonSize);
        expandArrow.setBounds(w - arrowButtonSize, 0, arrowButtonSize, arrowButtonSize);
        // Turned a quarter upwards about its own size, the title comes to lie below the arrow.
        titleLabel.setBounds(-arrowButtonSize, 0, h - arrowButtonSize, w);
        resizePanel.setBounds(0, 0, w - arrowButtonSize, rowHeight);
        rowTop = rowHeight;
        buttonRowHeight = rowHeight;
    }
    const int third = w / 3;
    addPage.setBounds(0, rowTop, third, buttonRowHeight);
    deletePage.setBounds(third, rowTop, third, buttonRowHeight);
    renamePage.setBounds(2 * third, rowTop, third, buttonRowHeight);

    tellResizeListeners();
}

void ZPageSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backgroundColour));
}

void ZPageSelectionDisplay::NarrowTextButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    auto& lf = getLookAndFeel();
    lf.drawButtonBackground(g, *this, findColour(getToggleState() ? buttonOnColourId : buttonColourId), highlighted,
                            down);
    g.setFont(lf.getTextButtonFont(*this, getHeight()));
    g.setColour(
        findColour(getToggleState() ? textColourOnId : textColourOffId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    const int yIndent = juce::jmin(4, proportionOfHeight(0.3f));
    g.drawFittedText(getButtonText(), getLocalBounds().reduced(pageListButtonMargin, yIndent),
                     juce::Justification::centred, 1, pageListButtonMinimumTextScale);
}
