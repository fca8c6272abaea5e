#include "gui/ZSelectableDisplay.h"

#include "app/ZLog.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZGUILink.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "model/ZComponent.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "platform/ZThreadCheck.h"

#include <climits>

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
} // namespace

ZSelectableDisplay::~ZSelectableDisplay()
{
    stopListeningToFilter();
    for (auto* view : shown)
        view->ZremoveGUIComponentListener(this);
}

void ZSelectableDisplay::ZshowView(ZGUIComponent* view)
{
    if (view == nullptr || ! shown.addIfNotAlreadyThere(view))
        return;
    view->ZaddGUIComponentListener(this);
}

void ZSelectableDisplay::ZforgetView(ZGUIComponent* view)
{
    if (view == nullptr || ! shown.contains(view))
        return;
    view->ZremoveGUIComponentListener(this);
    shown.removeFirstMatchingValue(view);
    ZforgetComponent(view);
    if (auto* link = dynamic_cast<ZGUILink*>(view))
        ZforgetLink(link);
}

void ZSelectableDisplay::ZforgetComponent(ZGUIComponent* view)
{
    selection.removeFirstMatchingValue(view);
    moving.removeFirstMatchingValue(view);
}

void ZSelectableDisplay::select(ZGUIComponent* view, bool shouldBeSelected)
{
    if (shouldBeSelected)
        selection.addIfNotAlreadyThere(view);
    else
        selection.removeFirstMatchingValue(view);
    view->ZsetSelected(shouldBeSelected);
}

void ZSelectableDisplay::selectLink(ZGUILink* link, bool shouldBeSelected)
{
    if (shouldBeSelected)
        selectedLinks.addIfNotAlreadyThere(link);
    else
        selectedLinks.removeFirstMatchingValue(link);
    link->ZsetSelected(shouldBeSelected);
}

void ZSelectableDisplay::ZclearSelection()
{
    ZASSERT_MESSAGE_THREAD();
    const auto previous = selection;
    for (auto* view : previous)
        select(view, false);
    const auto previousLinks = selectedLinks;
    for (auto* link : previousLinks)
        selectLink(link, false);
}

void ZSelectableDisplay::ZguiComponentDeSelectRequestHandler(ZGUIComponent* view)
{
    if (view != nullptr && selection.contains(view))
        select(view, false);
}

void ZSelectableDisplay::ZselectComponent(ZGUIComponent* view)
{
    if (view == nullptr)
        return;
    // Pressing a view of the selection keeps the selection, so that the press can move it all.
    if (view->ZisSelected() && selection.contains(view))
        return;
    ZclearSelection();
    select(view, true);
}

void ZSelectableDisplay::ZguiComponentMultipleSelectRequestHandler(ZGUIComponent* view)
{
    if (view != nullptr && ! selection.contains(view))
        select(view, true);
}

void ZSelectableDisplay::ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view)
{
    if (view != nullptr)
        select(view, ! selection.contains(view));
}

void ZSelectableDisplay::ZguiLinkDeSelectRequestHandler(ZGUILink* link)
{
    if (link != nullptr && selectedLinks.contains(link))
        selectLink(link, false);
}

void ZSelectableDisplay::ZselectLink(ZGUILink* link)
{
    if (link == nullptr || selectedLinks.contains(link))
        return;
    ZclearSelection();
    selectLink(link, true);
}

void ZSelectableDisplay::ZguiLinkMultipleSelectRequestHandler(ZGUILink* link)
{
    if (link != nullptr && ! selectedLinks.contains(link))
        selectLink(link, true);
}

void ZSelectableDisplay::ZguiLinkToggleSelectRequestHandler(ZGUILink* link)
{
    if (link != nullptr)
        selectLink(link, ! selectedLinks.contains(link));
}

void ZSelectableDisplay::ZforgetLink(ZGUILink* link)
{
    selectedLinks.removeFirstMatchingValue(link);
    moving.removeFirstMatchingValue(link);
}

void ZSelectableDisplay::ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views)
{
    for (auto* view : selection)
        views.addIfNotAlreadyThere(view);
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
    for (auto* view : selection)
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
    if (moveUnderWay && ! listeningToFilter)
    {
        ZMouseMoveEventFilter::ZgetInstance().ZaddListener(this);
        listeningToFilter = true;
    }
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

void ZSelectableDisplay::ZmouseFilterEvent(int kind, int, int, int, int)
{
    // The filter's slot is shared: what this display applies is what it posted itself.
    if (kind != selectionMoveKind || ! pendingMove)
        return;
    const auto offsets = *pendingMove;
    pendingMove.reset();
    applyMove(offsets);
}

void ZSelectableDisplay::applyMove(juce::Rectangle<int> offsets)
{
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

void ZSelectableDisplay::stopListeningToFilter()
{
    if (! listeningToFilter)
        return;
    ZMouseMoveEventFilter::ZgetInstance().ZremoveListener(this);
    listeningToFilter = false;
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
            selectLink(view, false);
    selectedLinks.clearQuick();
}
