#include "gui/ZSelectableDisplay.h"

#include "app/ZLog.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUILink.h"
#include "gui/ZGUISizableComponent.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "gui/ZSharedGUIResources.h"
#include "gui/ZSideDisplays.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZNamedComponent.h"
#include "model/ZNamedContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZSizableComponent.h"
#include "model/ZUndoableContainer.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
/** Toward zero, to a multiple of the step: a drag never snaps beyond where the mouse is. */
int snappedTowardZero(int value, int step)
{
    return value / step * step;
}

/** A view whose model is locked stays where it is, for the whole move. */
bool mayMoveView(ZGUIComponent& view)
{
    auto* model = view.ZgetDataModel();
    return model == nullptr || model->ZisEditable();
}

constexpr int selectionMoveKind = 1;
constexpr int areaSelectionKind = 2;

/** Weak copies of a selection list: a view that goes while the list is walked is skipped. */
template <typename View>
std::vector<juce::WeakReference<ZGUIComponent>> weakCopyOf(const juce::Array<View*>& list)
{
    std::vector<juce::WeakReference<ZGUIComponent>> copy;
    copy.reserve(static_cast<size_t>(list.size()));
    for (auto* view : list)
        copy.emplace_back(view);
    return copy;
}
} // namespace

//==============================================================================
ZSelectableDisplay::ZSelectableDisplay(ZBaseContainer* container) : displayedContainer(container)
{
    rubberBand.setFill(juce::FillType(juce::Colours::transparentBlack));
    rubberBand.setStrokeFill(juce::FillType(juce::Colour(rubberBandColour)));
    rubberBand.setStrokeThickness(rubberBandThickness);
    rubberBand.setInterceptsMouseClicks(false, false);
    setMouseCursor(juce::MouseCursor::CrosshairCursor);

    if (displayedContainer == nullptr)
        return;
    displayedContainer->ZaddContainerListener(this);
    displayedContainer->ZaddRemovalListener(this);
    const int width = displayedContainer->ZgetContainerWidth();
    const int height = displayedContainer->ZgetContainerHeight();
    ZBaseContainer::ZsetContainerSize(width, height);
    setSize(width, height);
}

ZSelectableDisplay::~ZSelectableDisplay()
{
    stopListeningToFilter();
    if (displayedContainer != nullptr)
    {
        displayedContainer->ZremoveContainerListener(this);
        displayedContainer->ZremoveRemovalListener(this);
        displayedContainer = nullptr;
    }
    ZclearSelection();
    moving.clear();

    // The views go while the display is whole: their points hand their link views back to it.
    const auto lent = lentViews;
    for (auto* view : lent)
        ZremoveChild(view);
    ZremoveAllChildren();
    removeChildComponent(&rubberBand);
}

//==============================================================================
void ZSelectableDisplay::ZsetContainerSize(int width, int height)
{
    ZBaseContainer::ZsetContainerSize(width, height);
    setBounds(getX(), getY(), width, height);
}

void ZSelectableDisplay::logNonGUIObject(const char* operation)
{
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZBaseEditor::") + operation + ": Trying to handle non-GUI object. Skipped!");
}

void ZSelectableDisplay::showView(ZGUISizableComponent& view)
{
    // Views are added again on every refresh of their block; each is listed once.
    const auto id = view.ZgetCompID();
    const auto range = viewsById.equal_range(id);
    if (id == 0)
        viewsWithoutId.addIfNotAlreadyThere(&view);
    else if (std::none_of(range.first, range.second, [&view](const auto& entry) { return entry.second == &view; }))
        viewsById.emplace(id, &view);
    addAndMakeVisible(view);
    view.ZaddGUIComponentListener(this);
    if (autoSelect)
        ZguiComponentMultipleSelectRequestHandler(&view);
}

void ZSelectableDisplay::hideView(ZGUISizableComponent& view)
{
    removeChildComponent(&view);
    view.ZremoveGUIComponentListener(this);
    ZforgetComponent(&view);
    viewsWithoutId.removeFirstMatchingValue(&view);

    bool erased = false;
    const auto range = viewsById.equal_range(view.ZgetCompID());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &view)
        {
            viewsById.erase(it);
            erased = true;
            break;
        }
    // The id changed since the view was added: its entry is looked for everywhere.
    if (! erased)
        for (auto it = viewsById.begin(); it != viewsById.end();)
            it = it->second == &view ? viewsById.erase(it) : std::next(it);
}

void ZSelectableDisplay::ZaddChild(ZBaseObject* child)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* view = dynamic_cast<ZGUISizableComponent*>(child))
    {
        if (! ZisChild(view) && ! lentViews.contains(view))
            ZBaseContainer::ZaddChild(view);
        showView(*view);
        return;
    }
    if (auto* link = dynamic_cast<ZGUILink*>(child))
    {
        if (! linksShown)
            return;
        addAndMakeVisible(link);
        link->ZaddGUIComponentListener(this);
        if (autoSelect)
        {
            link->ZsetSourceEndSelected(true);
            link->ZsetDestinationEndSelected(true);
            ZguiLinkMultipleSelectRequestHandler(link);
        }
        return;
    }
    ZwriteLog(ZLOG_ERROR, "ZBaseEditor::ZaddChild: Invalid GUI component type to add! Skipped!");
}

void ZSelectableDisplay::ZaddLentChild(ZGUISizableComponent* view)
{
    ZASSERT_MESSAGE_THREAD();
    if (view == nullptr)
        return;
    if (! ZisChild(view))
        lentViews.addIfNotAlreadyThere(view);
    showView(*view);
}

void ZSelectableDisplay::ZremoveChild(ZBaseObject* child)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* view = dynamic_cast<ZGUISizableComponent*>(child))
    {
        hideView(*view);
        if (lentViews.contains(view))
            lentViews.removeFirstMatchingValue(view);
        else if (ZisChild(view))
            ZBaseContainer::ZremoveChild(view);
        return;
    }
    if (auto* link = dynamic_cast<ZGUILink*>(child))
    {
        // The view is about to go with its point: whether shown or not, nothing here keeps it.
        ZforgetLink(link);
        if (! linksShown)
            return;
        removeChildComponent(link);
        link->ZremoveGUIComponentListener(this);
        return;
    }
    ZwriteLog(ZLOG_ERROR, "ZBaseEditor::ZremoveChild: Invalid GUI component type to remove! Skipped!");
}

juce::Array<ZGUIComponent*> ZSelectableDisplay::zgetViews() const
{
    juce::Array<ZGUIComponent*> views;
    views.ensureStorageAllocated(ZgetNumChildren() + lentViews.size());
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* view = dynamic_cast<ZGUIComponent*>(child))
            views.add(view);
    for (auto* view : lentViews)
        views.add(view);
    return views;
}

ZGUIComponent* ZSelectableDisplay::findChildView(juce::uint16 componentId, bool (*accept)(ZGUIComponent*)) const
{
    if (componentId == 0)
        return nullptr;
    for (auto* view : viewsWithoutId)
        if (view->ZgetCompID() == componentId && accept(view))
            return view;
    return nullptr;
}

//==============================================================================
void ZSelectableDisplay::makeViewFor(ZBaseObject& model, bool fromNotification)
{
    // A child has one view, however often the views are built.
    if (auto* shown = ZgetChildViewAs<ZGUISizableComponent>(model.ZgetCompID());
        shown != nullptr && shown->ZgetDataModel() == &model)
        return;
    std::unique_ptr<ZGUIComponent> made(model.ZcreateGUIComponent(this));
    auto* view = dynamic_cast<ZGUISizableComponent*>(made.get());
    if (view == nullptr)
    {
        if (made != nullptr)
            ZwriteLog(ZLOG_ERROR, "ZBaseEditor::ZaddChild: Invalid GUI component type to add! Skipped!");
        return;
    }
    ZaddChild(made.release());
    if (fromNotification)
        view->ZsetDisplayMode(displayMode, interactive);
    view->ZattachGUI();
    // Attaching took place and size from the model, raised to the view's minimum.
    if (dynamic_cast<ZSizableComponent*>(view->ZgetDataModel()) == nullptr)
        ZwriteLog(ZLOG_ERROR, "ZGUIComponent->ZobtainSizePositionFromDataModel : Null data model");
}

void ZSelectableDisplay::ZinstantiateContainerGUIComponent()
{
    ZASSERT_MESSAGE_THREAD();
    if (displayedContainer == nullptr)
        return;

    // Display order n is the first child in child order that has it; the orders are sorted once
    // instead of searching all children for each n.
    struct Entry
    {
        int order;
        ZBaseObject* child;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(displayedContainer->ZgetNumChildren()));
    int iterator = 0;
    while (auto* child = displayedContainer->ZgetNextChild(iterator))
        if (child->ZgetDisplayOrder() >= 0)
            entries.push_back({ child->ZgetDisplayOrder(), child });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    int wanted = 0;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].order < wanted)
            continue; // a later child with an order already served
        if (entries[i].order > wanted)
            break; // a gap ends the walk
        ++wanted;
        if (entries[i].child->ZgetGUITypeID() == ZBaseObject::noneId)
            continue;
        makeViewFor(*entries[i].child, false);
    }

    if (! ZreConnectGUIChildComponentLinks())
        ZwriteLog(ZLOG_WARNING, "ZSelectableDisplay::ZinstantiateContainerGUIComponent: Cannot re-connect some links!");
}

bool ZSelectableDisplay::ZreConnectGUIChildComponentLinks()
{
    bool allConnected = true;
    for (auto* view : zgetViews())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(view);
        if (block == nullptr || block->ZreConnectGUIComponentLinks())
            continue;
        allConnected = false;
        ZwriteLogString(ZLOG_ERROR,
                        "ZSelectableDisplay::ZreConnectGUIChildComponentLinks: Error connecting component ID:"
                            + juce::String(block->ZgetCompID()) + " Component Name:" + block->ZgetComponentName());
    }
    return allConnected;
}

void ZSelectableDisplay::ZsetDisplayMode(int mode)
{
    ZASSERT_MESSAGE_THREAD();
    displayMode = mode;
    for (auto* view : zgetViews())
        view->ZsetDisplayMode(mode, interactive);
    repaint();
}

void ZSelectableDisplay::ZsetInteractive(bool isInteractive)
{
    interactive = isInteractive;
}

bool ZSelectableDisplay::ZfillDisplayPopupMenu(juce::PopupMenu&)
{
    return false;
}

void ZSelectableDisplay::ZperformDisplayPopupAction(int itemId)
{
    if (itemId != 0)
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIComponent->ZperformDisplayPopupAction : Invalid Popup menu action ID="
                            + juce::String(itemId));
}

//==============================================================================
void ZSelectableDisplay::ZclearSelection()
{
    ZASSERT_MESSAGE_THREAD();
    // Deselecting may take other views away (a view's look is its own business): each is read only
    // while it lives.
    const auto views = weakCopyOf(selectedViews);
    const auto points = weakCopyOf(selectedPoints);
    const auto links = weakCopyOf(selectedLinks);
    selectedViews.clear();
    selectedPoints.clear();
    selectedLinks.clear();
    linkEnds.clear();
    for (const auto* list : { &views, &points, &links })
        for (const auto& view : *list)
            if (auto* live = view.get())
                live->ZsetSelected(false);
}

void ZSelectableDisplay::ZnotifySelectionChanged()
{
    zcallDisplayListeners([this](ZSelectableDisplayListener& l) { l.ZselectionChanged(this); });
}

void ZSelectableDisplay::ZaddListener(ZSelectableDisplayListener* listener)
{
    if (listener != nullptr)
        displayListeners.addIfNotAlreadyThere(listener);
}

void ZSelectableDisplay::ZremoveListener(ZSelectableDisplayListener* listener)
{
    displayListeners.removeFirstMatchingValue(listener);
    displayListeners.minimiseStorageOverheads();
}

void ZSelectableDisplay::ZmarkContainerModified()
{
    if (auto* named = dynamic_cast<ZNamedContainer*>(displayedContainer))
        named->ZmarkModified(true);
}

juce::Array<ZGUIComponent*> ZSelectableDisplay::ZgetSelection() const
{
    juce::Array<ZGUIComponent*> views;
    for (auto* view : selectedViews)
        views.add(view);
    return views;
}

//==============================================================================
void ZSelectableDisplay::ZupdatePropertyAndLibraryPanels(bool editable)
{
    ZASSERT_MESSAGE_THREAD();
    auto* undo = dynamic_cast<ZUndoableContainer*>(displayedContainer);
    if (auto* sheet = ZgetSharedPropertySheet())
    {
        if (! selectedViews.isEmpty())
            sheet->ZshowComponentProperties(undo, ZgetSelection(), editable, interactive);
        else if (! selectedLinks.isEmpty())
            sheet->ZshowLinkProperties(undo, selectedLinks, editable, interactive);
        else if (! selectedPoints.isEmpty())
            sheet->ZshowIOProperties(undo, selectedPoints, editable, interactive);
        else
            sheet->ZshowDisplayProperties(undo, this, editable, interactive);
    }
    if (auto* library = ZgetSharedComponentLibrary(); library != nullptr && displayedContainer != nullptr)
        library->ZsetLibraryKind(zgetOfferedLibraryKind());
}

int ZSelectableDisplay::zgetOfferedLibraryKind() const
{
    return displayedContainer != nullptr ? displayedContainer->ZgetLibraryKind() : 0;
}

void ZSelectableDisplay::ZremoveAllComponents()
{
    ZASSERT_MESSAGE_THREAD();
    if (displayedContainer == nullptr)
        return;
    const auto views = zgetViews();
    ZclearSelection();
    std::vector<juce::uint16> ids;
    for (auto* view : views)
        if (dynamic_cast<ZGUISizableComponent*>(view) != nullptr)
            ids.push_back(view->ZgetCompID());
    // The container's removal notifications take the views away, one by one.
    for (auto id : ids)
        displayedContainer->ZremoveChildByCompID(id);
}

ZGUIComponent* ZSelectableDisplay::ZgetViewByDisplayOrder(int& n) const
{
    const int wanted = n++;
    for (auto* view : zgetViews())
        if (auto* model = view->ZgetDataModel(); model != nullptr && model->ZgetDisplayOrder() == wanted)
            return view;
    return nullptr;
}

ZProjectPresetContainer* ZSelectableDisplay::ZgetProjectPresetContainer() const
{
    auto* project = dynamic_cast<ZProjectContainer*>(displayedContainer);
    return project != nullptr ? project->ZgetPresetContainer() : nullptr;
}

//==============================================================================
void ZSelectableDisplay::ZhighlightPresetModules(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* view : zgetViews())
        if (view->ZshowsPresetMarks())
            view->ZsetHighlighted(presetNumber != noPreset && view->ZholdsPreset(presetNumber));
}

void ZSelectableDisplay::ZhighlightThirdPartyModules()
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* view : zgetViews())
        if (view->ZshowsPresetMarks())
            view->ZsetMarked(view->ZhasThirdPartyControls());
}

void ZSelectableDisplay::ZcopyValueToPreset(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    for (const auto& view : weakCopyOf(selectedViews))
        if (auto* live = view.get())
            live->ZcopyValueToPreset(presetNumber);
    zcallDisplayListeners([presetNumber](ZSelectableDisplayListener& l) { l.ZpresetChanged(presetNumber); });
}

void ZSelectableDisplay::ZremovePreset(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    for (const auto& view : weakCopyOf(selectedViews))
        if (auto* live = view.get())
            live->ZremovePreset(presetNumber);
    zcallDisplayListeners([presetNumber](ZSelectableDisplayListener& l) { l.ZpresetChanged(presetNumber); });
}

//==============================================================================
void ZSelectableDisplay::ZsetAutoSelectNewComponent(bool shouldAutoSelect)
{
    autoSelect = shouldAutoSelect;
}

void ZSelectableDisplay::ZsetUndoGroup(bool open)
{
    auto* undo = dynamic_cast<ZUndoableContainer*>(displayedContainer);
    if (undo == nullptr)
        return;
    if (open)
        undo->ZbeginUndoGroup();
    else
        undo->ZendUndoGroup();
}

namespace
{
template <typename Item>
void setSelected(juce::Array<Item*>& list, Item* item, bool shouldBeSelected)
{
    if (shouldBeSelected)
        list.addIfNotAlreadyThere(item);
    else
        list.removeFirstMatchingValue(item);
    item->ZsetSelected(shouldBeSelected);
}
} // namespace

template <typename Item>
void ZSelectableDisplay::deselectOne(juce::Array<Item*>& list, Item* item)
{
    if (item != nullptr && list.contains(item))
        setSelected(list, item, false);
}

template <typename Item>
void ZSelectableDisplay::selectAlone(juce::Array<Item*>& list, Item* item)
{
    // Pressing an object of the selection keeps the selection, so that the press can move it all.
    if (item == nullptr || list.contains(item))
        return;
    ZclearSelection();
    setSelected(list, item, true);
    ZnotifySelectionChanged();
}

template <typename Item>
void ZSelectableDisplay::addToSelection(juce::Array<Item*>& list, Item* item)
{
    if (item != nullptr && ! list.contains(item))
        setSelected(list, item, true);
}

template <typename Item>
void ZSelectableDisplay::toggleSelection(juce::Array<Item*>& list, Item* item)
{
    if (item == nullptr)
        return;
    setSelected(list, item, ! list.contains(item));
    ZnotifySelectionChanged();
}

ZGUISizableComponent* ZSelectableDisplay::blockViewOf(ZGUIComponent* view, const char* operation)
{
    auto* sizable = dynamic_cast<ZGUISizableComponent*>(view);
    if (view != nullptr && sizable == nullptr && operation != nullptr)
        logNonGUIObject(operation);
    return sizable;
}

void ZSelectableDisplay::ZguiComponentDeSelectRequestHandler(ZGUIComponent* view)
{
    deselectOne(selectedViews, blockViewOf(view, "ZguiComponentDeSelectRequestHandler"));
}

void ZSelectableDisplay::ZselectComponent(ZGUIComponent* view)
{
    selectAlone(selectedViews, blockViewOf(view, nullptr));
}

void ZSelectableDisplay::ZguiComponentMultipleSelectRequestHandler(ZGUIComponent* view)
{
    addToSelection(selectedViews, blockViewOf(view, "ZguiComponentMultipleSelectRequestHandler"));
}

void ZSelectableDisplay::ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view)
{
    if (auto* sizable = blockViewOf(view, "ZguiComponentToggleSelectRequestHandler"))
        toggleSelection(selectedViews, sizable);
}

void ZSelectableDisplay::ZguiIODeSelectRequestHandler(ZGUIIO* point)
{
    deselectOne(selectedPoints, point);
}

void ZSelectableDisplay::ZselectIO(ZGUIIO* point)
{
    selectAlone(selectedPoints, point);
}

void ZSelectableDisplay::ZguiIOMultipleSelectRequestHandler(ZGUIIO* point)
{
    addToSelection(selectedPoints, point);
}

void ZSelectableDisplay::ZguiIOToggleSelectRequestHandler(ZGUIIO* point)
{
    toggleSelection(selectedPoints, point);
}

void ZSelectableDisplay::ZguiLinkDeSelectRequestHandler(ZGUILink* link)
{
    deselectOne(selectedLinks, link);
}

void ZSelectableDisplay::ZselectLink(ZGUILink* link)
{
    selectAlone(selectedLinks, link);
}

void ZSelectableDisplay::ZguiLinkMultipleSelectRequestHandler(ZGUILink* link)
{
    addToSelection(selectedLinks, link);
}

void ZSelectableDisplay::ZguiLinkToggleSelectRequestHandler(ZGUILink* link)
{
    toggleSelection(selectedLinks, link);
}

void ZSelectableDisplay::ZguiLinkStartEndSelectRequestHandler(ZGUILink* link)
{
    if (link != nullptr)
        linkEnds.addIfNotAlreadyThere(link);
}

void ZSelectableDisplay::ZguiLinkStartEndDeSelectRequestHandler(ZGUILink* link)
{
    linkEnds.removeFirstMatchingValue(link);
}

void ZSelectableDisplay::ZforgetComponent(ZGUIComponent* view)
{
    if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(view))
        selectedViews.removeFirstMatchingValue(sizable);
    moving.removeFirstMatchingValue(view);
}

void ZSelectableDisplay::ZforgetIO(ZGUIIO* point)
{
    selectedPoints.removeFirstMatchingValue(point);
}

void ZSelectableDisplay::ZforgetLink(ZGUILink* link)
{
    selectedLinks.removeFirstMatchingValue(link);
    linkEnds.removeFirstMatchingValue(link);
    moving.removeFirstMatchingValue(link);
}

void ZSelectableDisplay::ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views)
{
    for (auto* view : selectedViews)
        views.addIfNotAlreadyThere(view);
}

//==============================================================================
void ZSelectableDisplay::ZchildAdded(ZBaseObject* child)
{
    if (dynamic_cast<ZSizableComponent*>(child) != nullptr)
        makeViewFor(*child, true);
}

void ZSelectableDisplay::ZchildRemoved(ZBaseObject* child)
{
    auto* component = dynamic_cast<ZComponent*>(child);
    if (component == nullptr)
        return;
    auto* view = ZgetChildViewAs<ZGUISizableComponent>(component->ZgetCompID());
    if (view == nullptr || view->ZgetDataModel() != component)
        return;
    ZguiComponentDeSelectRequestHandler(view);
    view->ZdetachGUI();
    ZremoveChild(view);
}

void ZSelectableDisplay::ZcontainerSizeChanged(int width, int height)
{
    setBounds(0, 0, width, height);
}

void ZSelectableDisplay::ZundoStarted()
{
    ZclearSelection();
    autoSelect = true;
}

void ZSelectableDisplay::ZundoFinished()
{
    autoSelect = false;
}

//==============================================================================
void ZSelectableDisplay::listenToFilter()
{
    if (listeningToFilter)
        return;
    ZMouseMoveEventFilter::ZgetInstance().ZaddListener(this);
    listeningToFilter = true;
}

void ZSelectableDisplay::stopListeningToFilter()
{
    if (! listeningToFilter)
        return;
    ZMouseMoveEventFilter::ZgetInstance().ZremoveListener(this);
    listeningToFilter = false;
}

void ZSelectableDisplay::mouseDown(const juce::MouseEvent& event)
{
    listenToFilter();
    if (event.mods.isPopupMenu())
    {
        juce::PopupMenu menu;
        if (! ZfillDisplayPopupMenu(menu))
            return;
        const juce::WeakReference<ZSelectableDisplay> self(this);
        menu.showMenuAsync(juce::PopupMenu::Options(),
                           [self](int itemId)
                           {
                               if (auto* display = self.get())
                                   display->ZperformDisplayPopupAction(itemId);
                           });
        return;
    }
    if (! event.mods.isLeftButtonDown())
        return;
    mouseDownPoint = event.position.roundToInt();
    if (swipeGestures)
        return;
    bandUnderWay = true;
    rubberBand.ZsetArea(mouseDownPoint.x, mouseDownPoint.y, 1, 1);
    addAndMakeVisible(rubberBand);
    rubberBand.toFront(false);
}

void ZSelectableDisplay::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = event.position.roundToInt() - mouseDownPoint;
    ZMouseMoveEventFilter::ZgetInstance().ZpostMouseEvent(areaSelectionKind, mouseDownPoint.x, mouseDownPoint.y,
                                                          offset.x, offset.y);
}

void ZSelectableDisplay::mouseUp(const juce::MouseEvent& event)
{
    if (! moveUnderWay)
        stopListeningToFilter();
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = event.position.roundToInt() - mouseDownPoint;
    if (swipeGestures)
        finishSwipe(offset);
    else
        finishAreaSelection(offset);
}

void ZSelectableDisplay::finishSwipe(juce::Point<int> offset)
{
    if (std::abs(offset.x) < swipeThreshold && std::abs(offset.y) < swipeThreshold)
        return;
    int direction;
    if (std::abs(offset.x) > std::abs(offset.y))
        direction = offset.x > 0 ? swipeRight : swipeLeft;
    else
        direction = offset.y > 0 ? swipeDown : swipeUp;
    zcallDisplayListeners([direction](ZSelectableDisplayListener& l) { l.ZswipeGesture(direction); });
}

void ZSelectableDisplay::finishAreaSelection(juce::Point<int> offset)
{
    bandUnderWay = false;
    removeChildComponent(&rubberBand);
    ZclearSelection();
    if (std::abs(offset.x) >= areaSelectionThreshold && std::abs(offset.y) >= areaSelectionThreshold)
    {
        const auto end = mouseDownPoint + offset;
        const int left = std::min(mouseDownPoint.x, end.x), right = std::max(mouseDownPoint.x, end.x);
        const int top = std::min(mouseDownPoint.y, end.y), bottom = std::max(mouseDownPoint.y, end.y);
        // Downwards only what lies inside; upwards also what the band touches.
        const bool enclosedOnly = ! directionDependentAreaSelection || offset.y > 0;
        std::vector<juce::WeakReference<ZGUIComponent>> views;
        for (auto* view : zgetViews())
            views.emplace_back(view);
        for (const auto& view : views)
            if (auto* live = view.get())
                live->ZselectIfInArea(left, top, right, bottom, enclosedOnly);
    }
    ZnotifySelectionChanged();
}

void ZSelectableDisplay::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (wheel.isInertial)
        return;
    if (event.mods.isCtrlDown() && wheel.deltaY != 0.0f)
    {
        const float step = wheel.deltaY > 0.0f ? zoomStepSize : -zoomStepSize;
        zcallDisplayListeners([step](ZSelectableDisplayListener& l) { l.ZzoomStep(step); });
        return;
    }
    juce::Component::mouseWheelMove(event, wheel);
}

void ZSelectableDisplay::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    if (gridShown && displayMode == 0 && ! printPage)
    {
        if (const auto& block = gridBlock(); block.isValid())
        {
            // Whole blocks from the canvas's origin, so the pattern stays anchored at (0, 0).
            const int width = block.getWidth(), height = block.getHeight();
            const auto firstOf = [](int from, int size) { return (from >= 0 ? from : from - size + 1) / size * size; };
            for (int y = firstOf(clip.getY(), height); y < clip.getBottom(); y += height)
                for (int x = firstOf(clip.getX(), width); x < clip.getRight(); x += width)
                    g.drawImageAt(block, x, y);
        }
    }
    else if (colourFill && ! printPage)
    {
        g.setColour(backgroundColour);
        g.fillRect(clip);
    }
    if (printPage && displayedContainer != nullptr)
    {
        g.setColour(juce::Colours::white);
        g.fillRect(clip);
        g.setColour(juce::Colour(ZGUIColours::Editors::frameGrey));
        g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, (float) ZgetContainerWidth(), (float) ZgetContainerHeight()),
                   printedPageFrameThickness);
    }
}

const juce::Image& ZSelectableDisplay::gridBlock()
{
    const auto tile =
        ZSharedGUIResources::ZgetImage(opaqueBackground ? ZSharedImage::transparentTileBlack : ZSharedImage::tile);
    if (! tile.isValid())
    {
        gridTile = {};
        gridTileBlock = {};
        return gridTileBlock;
    }
    if (tile == gridTile && gridTileBlock.isValid())
        return gridTileBlock;

    constexpr int blockSize = 256;
    const int across = std::max(1, blockSize / tile.getWidth());
    const int down = std::max(1, blockSize / tile.getHeight());
    // An opaque tile is copied, not blended: most of a repaint's pixels are grid.
    bool opaque = true;
    for (int y = 0; y < tile.getHeight() && opaque; ++y)
        for (int x = 0; x < tile.getWidth() && opaque; ++x)
            opaque = tile.getPixelAt(x, y).isOpaque();
    gridTile = tile;
    gridTileBlock = juce::Image(opaque ? juce::Image::RGB : juce::Image::ARGB, tile.getWidth() * across,
                                tile.getHeight() * down, true);
    juce::Graphics g(gridTileBlock);
    g.setTiledImageFill(tile, 0, 0, 1.0f);
    g.fillAll();
    return gridTileBlock;
}

void ZSelectableDisplay::ZsetPrintPage(bool flag)
{
    printPage = flag;
    repaint();
}

void ZSelectableDisplay::ZsetGridShown(bool flag)
{
    gridShown = flag;
    repaint();
}

void ZSelectableDisplay::ZsetOpaqueBackground(bool flag)
{
    opaqueBackground = flag;
    repaint();
}

void ZSelectableDisplay::ZsetBackgroundColour(bool fill, juce::Colour colour)
{
    colourFill = fill;
    backgroundColour = colour;
    repaint();
}

//==============================================================================
void ZSelectableDisplay::ZbeginSelectionMove()
{
    ZASSERT_MESSAGE_THREAD();
    moving.clearQuick();
    pendingMove.reset();
    lastApplied = {};

    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int growWidth = INT_MIN, growHeight = INT_MIN, shrinkWidth = INT_MIN, shrinkHeight = INT_MIN;
    for (auto* view : selectedViews)
    {
        if (! mayMoveView(*view))
            continue;
        view->ZbeginMove();
        view->ZgetBoundingBox(minX, minY, maxX, maxY, growWidth, growHeight, shrinkWidth, shrinkHeight);
        moving.add(view);
    }
    // A link moves its selected route points with the selection.
    for (auto* link : selectedLinks)
    {
        if (! mayMoveView(*link))
            continue;
        link->ZbeginMove();
        link->ZgetBoundingBox(minX, minY, maxX, maxY, growWidth, growHeight, shrinkWidth, shrinkHeight);
        moving.add(link);
    }
    // A straight link adds nothing to the box: with nothing else it stays empty, not inverted.
    const bool boxEmpty = moving.isEmpty() || minX > maxX || minY > maxY;
    boxAtStart = boxEmpty ? juce::Rectangle<int>() : juce::Rectangle<int>(minX, minY, maxX - minX, maxY - minY);
    moveUnderWay = ! moving.isEmpty();
    if (moveUnderWay)
        listenToFilter();
}

juce::Rectangle<int> ZSelectableDisplay::ZlimitAndSnap(juce::Rectangle<int> offsets, juce::Rectangle<int> box,
                                                       juce::Rectangle<int> canvas)
{
    const auto limitAxis = [](int& position, int& size, int low, int high)
    {
        if (size == 0)
        {
            // A move keeps the size: the whole box shifts until one edge meets the canvas's.
            position = std::min(std::max(position, low), high);
            return;
        }
        // A resize moves the leading edge by `position` and the trailing edge by `position +
        // size`; each stops at the canvas's edge on its own, so the opposite edge stays put.
        const int leading = std::max(position, low);
        const int trailing = std::min(position + size, high);
        position = leading;
        size = trailing - leading;
    };

    int dx = offsets.getX(), dy = offsets.getY(), dw = offsets.getWidth(), dh = offsets.getHeight();
    limitAxis(dx, dw, canvas.getX() - box.getX(), canvas.getRight() - box.getRight());
    limitAxis(dy, dh, canvas.getY() - box.getY(), canvas.getBottom() - box.getBottom());
    return { snappedTowardZero(dx, gridStep), snappedTowardZero(dy, gridStep), snappedTowardZero(dw, gridStep),
             snappedTowardZero(dh, gridStep) };
}

void ZSelectableDisplay::ZmoveSelection(int dx, int dy, int dw, int dh)
{
    ZASSERT_MESSAGE_THREAD();
    if (! moveUnderWay)
        return;
    const auto offsets = ZlimitAndSnap({ dx, dy, dw, dh }, boxAtStart, ZgetCanvasArea());
    if (offsets == (pendingMove ? *pendingMove : lastApplied))
        return;
    pendingMove = offsets;
    ZMouseMoveEventFilter::ZgetInstance().ZpostMouseEvent(selectionMoveKind, offsets.getX(), offsets.getY(),
                                                          offsets.getWidth(), offsets.getHeight());
}

void ZSelectableDisplay::ZmouseFilterEvent(int kind, int value1, int value2, int value3, int value4)
{
    // The filter's slot is shared: what this display applies is what it posted itself.
    if (kind == areaSelectionKind)
    {
        if (! bandUnderWay || rubberBand.getParentComponent() != this)
            return;
        const juce::Rectangle<int> band(value1, value2, value3, value4);
        if (band == rubberBand.ZgetArea())
            return;
        rubberBand.ZsetArea(value1, value2, value3, value4);
        const juce::Point<float> corner((float) value1, (float) value2);
        rubberBand.setRectangle(juce::Parallelogram<float>(corner, corner + juce::Point<float>((float) value3, 0.0f),
                                                           corner + juce::Point<float>(0.0f, (float) value4)));
        return;
    }
    if (kind != selectionMoveKind || ! pendingMove)
        return;
    const auto offsets = *pendingMove;
    pendingMove.reset();
    applyMove(offsets);
}

void ZSelectableDisplay::applyMove(juce::Rectangle<int> offsets)
{
    zwillApplyMoveStep(offsets);
    lastApplied = offsets;
    for (auto* view : moving)
        view->ZsetComponentSizeAndPosition(offsets.getX(), offsets.getY(), offsets.getWidth(), offsets.getHeight(),
                                           true);
}

void ZSelectableDisplay::ZendSelectionMove()
{
    ZASSERT_MESSAGE_THREAD();
    if (! moveUnderWay)
        return;
    if (pendingMove)
    {
        const auto offsets = *pendingMove;
        pendingMove.reset();
        ZMouseMoveEventFilter::ZgetInstance().ZcancelPendingEvent();
        applyMove(offsets);
    }
    moveUnderWay = false;
    const auto ended = moving;
    moving.clearQuick();
    for (auto* view : ended)
        view->ZendMove();
    stopListeningToFilter();
}

//==============================================================================
void ZSelectableDisplay::ZdeleteSelection()
{
    ZASSERT_MESSAGE_THREAD();
    // A link's view goes with the model link, and deleting one link never deletes another's view;
    // the weak references guard the list all the same.
    juce::Array<juce::Component::SafePointer<ZGUILink>> links;
    for (auto* link : selectedLinks)
        links.add(link);
    for (auto& view : links)
    {
        if (view == nullptr)
            continue;
        auto* link = view->ZgetLinkModel();
        auto* source = link != nullptr ? link->ZgetSourcePoint() : nullptr;
        if (source == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZSelectableDisplay::ZdeleteSelection: A selected link has no source point");
            continue;
        }
        if (link->ZisInOut())
            source->ZdeleteInputAndOutputSourceLink(link);
        else
            source->ZdeleteOutputLink(link);
    }
    for (auto& view : links)
        if (view != nullptr)
            setSelected(selectedLinks, static_cast<ZGUILink*>(view), false);
    selectedLinks.clearQuick();
}
