#include "gui/ZGUIIO.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDragCanvas.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUILink.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "text/ZTextLookup.h"

#include <algorithm>

//==============================================================================
ZPointDrag& ZPointDrag::ZgetShared()
{
    static ZPointDrag shared;
    return shared;
}

void ZPointDrag::ZaddDragged(ZGUIIO* point, int offset)
{
    if (point != nullptr)
        dragged.push_back({ point, point, offset });
}

std::vector<ZPointDrag::Entry> ZPointDrag::ZgetDragged() const
{
    std::vector<Entry> live;
    for (const auto& entry : dragged)
        if (entry.component != nullptr)
            live.push_back({ entry.point, entry.offset });
    return live;
}

void ZPointDrag::ZaddHighlighted(ZGUIIO* point)
{
    // The framework asks a target again at every move over it: each point is listed once.
    if (point != nullptr
        && std::none_of(highlighted.begin(), highlighted.end(),
                        [point](const auto& e) { return e.component != nullptr && e.point == point; }))
        highlighted.push_back({ point, point, 0 });
}

void ZPointDrag::ZforgetPoint(const ZGUIIO* point)
{
    if (! running || point == nullptr || point != pressedPoint)
        return;
    ZsetRunning(false);
    ZclearHighlights();
}

void ZPointDrag::ZclearHighlights()
{
    // Taken out first: clearing a highlight repaints, and nothing may refill the list meanwhile.
    auto lit = std::move(highlighted);
    highlighted.clear();
    for (const auto& entry : lit)
        if (entry.component != nullptr)
            entry.point->ZsetDropHighlight(false);
}

//==============================================================================
ZGUIIO::ZGUIIO(ZComponent* model) : ZGUIComponent(model)
{
    if (auto* point = ZgetPoint())
        point->ZaddIOListener(this);
    setSize(width, height);
}

ZGUIIO::~ZGUIIO()
{
    ZPointDrag::ZgetShared().ZforgetPoint(this);
    if (auto* point = ZgetPoint())
        point->ZremoveIOListener(this);

    // The destinations and the editor must not keep pointing at link views that go with this point.
    // The views leave the lists first: a view letting go of its source looks there.
    auto* editor = ZgetEditor();
    juce::OwnedArray<ZGUILink> owned;
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        while (! list->isEmpty())
            owned.add(list->removeAndReturn(0));
    for (auto* link : owned)
    {
        link->ZdisconnectGUI();
        if (editor != nullptr)
            editor->ZremoveChild(link);
    }

    // An arriving link's source keeps the view; it must forget this end.
    if (inputLink != nullptr)
        inputLink->ZforgetDestinationEnd();
    for (auto* link : inOutDestLinks)
        link->ZforgetDestinationEnd();
}

ZIO* ZGUIIO::ZgetPoint() const
{
    return dynamic_cast<ZIO*>(ZgetDataModel());
}

ZGUIConnectivityComponent* ZGUIIO::ZgetBlock() const
{
    return dynamic_cast<ZGUIConnectivityComponent*>(ZgetParent());
}

ZSelectableDisplay* ZGUIIO::ZgetEditor() const
{
    auto* block = ZgetBlock();
    return block != nullptr ? block->ZgetEditor() : nullptr;
}

template <typename Call>
void ZGUIIO::callIOListeners(Call&& call)
{
    // Last to first, and a listener may leave (or make others leave) during its call.
    for (int i = ioListeners.size(); --i >= 0;)
    {
        if (i >= ioListeners.size())
            continue;
        call(*ioListeners.getUnchecked(i));
    }
}

//==============================================================================
void ZGUIIO::ZobjectInitialize()
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // Without deleting: initialisation never finds views of its own yet, and a second one must not
    // take the views that destinations still point at.
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        while (! list->isEmpty())
            list->removeLast(1, false);
    inputLink = nullptr;
    inOutDestLinks.clearQuick();
    dropHighlight = false;
    ZobtainDataFromModel();

    if (auto* point = ZgetPoint(); point != nullptr && (direction == ZIO::output || direction == ZIO::inOut))
    {
        const bool isOutput = direction == ZIO::output;
        const auto& links = isOutput ? point->ZgetOutputLinks() : point->ZgetInOutSourceLinks();
        for (int i = 0; i < links.size(); ++i)
        {
            auto* link = links[i];
            if (link == nullptr || link->ZgetGUITypeID() == ZBaseObject::noneId)
                continue;
            std::unique_ptr<ZGUILink> view(dynamic_cast<ZGUILink*>(link->ZcreateGUIComponent(this)));
            auto* raw = view.get();
            const bool added = raw != nullptr && (isOutput ? ZaddOutputLink(raw) : ZaddInOutSourceLink(raw));
            if (added)
                view.release();
            else
                ZwriteLogString(ZLOG_ERROR,
                                "ZGUIIO::ZobjectInitialize: Error adding output GUI link number:" + juce::String(i));
        }
    }
    ZGUIComponent::ZobjectInitialize();
}

void ZGUIIO::ZobjectClone(ZBaseObject&, bool)
{
    ZwriteLog(ZLOG_ERROR, "ZGUIIO::ZobjectClone: Does NOT support object clone for GUI IO!");
}

bool ZGUIIO::ZtriggerContainerAutoSelectNewComponent(bool)
{
    ZwriteLog(ZLOG_ERROR, "ZGUIIO::ZtriggerContainerAutoSelectNewComponent: Should not be called. Programming error!");
    return false;
}

bool ZGUIIO::ZtriggerContainerMultiObjectUndo(bool)
{
    ZwriteLog(ZLOG_ERROR, "ZGUIIO::ZtriggerContainerMultiObjectUndo: Should not be called. Programming error!");
    return false;
}

void ZGUIIO::ZrequestSelect()
{
    callIOListeners([](ZGUIIOListener& l) { l.ZioGUIChanged(); });
    callIOListeners([this](ZGUIIOListener& l) { l.ZioRequestSelect(this); });
    callIOListeners([](ZGUIIOListener& l) { l.ZioRequestPropertyRefresh(); });
}

void ZGUIIO::ZrequestToggleSelect()
{
    callIOListeners([](ZGUIIOListener& l) { l.ZioGUIChanged(); });
    callIOListeners([this](ZGUIIOListener& l) { l.ZioRequestToggleSelect(this); });
    callIOListeners([](ZGUIIOListener& l) { l.ZioRequestPropertyRefresh(); });
}

void ZGUIIO::ZnotifyGUIChanged()
{
    callIOListeners([](ZGUIIOListener& l) { l.ZioGUIChanged(); });
}

void ZGUIIO::ZrequestMultipleSelect()
{
    callIOListeners([this](ZGUIIOListener& l) { l.ZioRequestMultipleSelect(this); });
}

void ZGUIIO::ZrequestPropertyRefresh()
{
    callIOListeners([](ZGUIIOListener& l) { l.ZioRequestPropertyRefresh(); });
}

void ZGUIIO::ZrequestDeSelect()
{
    callIOListeners([](ZGUIIOListener& l) { l.ZioGUIChanged(); });
    callIOListeners([this](ZGUIIOListener& l) { l.ZioRequestDeSelect(this); });
    callIOListeners([](ZGUIIOListener& l) { l.ZioRequestPropertyRefresh(); });
}

void ZGUIIO::ZattachGUI()
{
    auto* editor = ZgetEditor();
    if (editor == nullptr)
        return;
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* link : *list)
        {
            editor->ZaddChild(link);
            link->ZattachGUI();
        }
}

void ZGUIIO::ZdetachGUI()
{
    auto* editor = ZgetEditor();
    juce::Array<ZGUILink*> all;
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        all.addArray(list->begin(), list->size());
    if (inputLink != nullptr)
        all.add(inputLink);
    all.addArray(inOutDestLinks);
    for (auto* link : all)
    {
        link->ZdetachGUI();
        callIOListeners([link](ZGUIIOListener& l) { l.ZioForgetLink(link); });
        if (editor != nullptr)
            editor->ZremoveChild(link);
    }
}

void ZGUIIO::ZrefreshGUI()
{
    repaint();
}

ZComponent* ZGUIIO::ZgetParentComponent()
{
    if (! parentComponentLookedUp)
    {
        auto* block = ZgetBlock();
        ZGUIComponent::parentComponent = block != nullptr ? block->ZgetParentComponent() : nullptr;
        parentComponentLookedUp = true;
    }
    return ZGUIComponent::parentComponent;
}

void ZGUIIO::ZsetDisplayMode(int mode, bool isInteractive)
{
    ZGUIComponent::ZsetDisplayMode(mode, isInteractive);
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* link : *list)
            link->ZsetDisplayMode(mode, isInteractive);
}

void ZGUIIO::ZsetSelected(bool shouldBeSelected)
{
    if (shouldBeSelected == ZisSelected())
        return;
    ZGUIComponent::ZsetSelected(shouldBeSelected);
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* link : *list)
            link->ZsetSourceEndSelected(shouldBeSelected);
    if (inputLink != nullptr)
        inputLink->ZsetDestinationEndSelected(shouldBeSelected);
    for (auto* link : inOutDestLinks)
        link->ZsetDestinationEndSelected(shouldBeSelected);
    if (! shouldBeSelected)
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
    else if (const auto* copy = ZSharedGUIResources::ZgetCopyCursor())
        setMouseCursor(*copy);
    else
        setMouseCursor(juce::MouseCursor::CrosshairCursor);
    repaint();
}

bool ZGUIIO::ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly)
{
    bool any = false;
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* link : *list)
            any = link->ZselectIfInArea(x1, y1, x2, y2, containedOnly) || any;
    return any;
}

void ZGUIIO::ZobtainDataFromModel()
{
    if (auto* point = ZgetPoint())
        direction = point->ZgetDirection();
}

void ZGUIIO::ZdisconnectGUI()
{
    juce::OwnedArray<ZGUILink> owned;
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        while (! list->isEmpty())
            owned.add(list->removeAndReturn(0));
    auto* arriving = inputLink;
    inputLink = nullptr;
    const auto arrivingInOut = inOutDestLinks;
    inOutDestLinks.clearQuick();

    auto* editor = ZgetEditor();
    for (auto* link : owned)
    {
        link->ZdisconnectGUI();
        // Nothing may keep pointing at a view that goes at the end of this call.
        if (editor != nullptr)
            editor->ZremoveChild(link);
    }
    if (arriving != nullptr)
        arriving->ZforgetDestinationEnd();
    for (auto* link : arrivingInOut)
        link->ZforgetDestinationEnd();
    // `owned` deletes the views this point owned as it goes.
}

//==============================================================================
ZGUIIO::PointRecord ZGUIIO::record() const
{
    auto* point = ZgetPoint();
    if (point == nullptr)
        return {};
    return { point->ZgetPointType(), point->ZgetDirection(), point->ZgetPointNumber() };
}

bool ZGUIIO::ZcanConnect(const PointRecord& other)
{
    auto* point = ZgetPoint();
    if (point == nullptr || other.kind != point->ZgetPointType())
        return false;
    switch (direction)
    {
        case ZIO::input:
            return (other.direction == ZIO::output || other.direction == ZIO::inOut) && ! point->ZhasLinks();
        case ZIO::output:
            return other.direction == ZIO::input || other.direction == ZIO::inOut;
        case ZIO::inOut:
            if (other.direction == ZIO::input || other.direction == ZIO::inOut)
                return true;
            return other.direction == ZIO::output && inputLink == nullptr;
        default:
            return false;
    }
}

bool ZGUIIO::ZcanLinkComponents(ZComponent* sourceOwner, ZComponent* targetOwner)
{
    return sourceOwner != targetOwner;
}

void ZGUIIO::ZhandleDropItem(ZGUIIO* dragged)
{
    if (dragged == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIIO->ZhandleDropItem : Cannot create link");
        return;
    }
    const auto refuse = [] { ZwriteLog(ZLOG_ERROR, "ZGUIIO->ZhandleDropItem : Invalid Drop IO type. Add aborted!"); };
    const auto link = [](ZGUIIO& source, ZGUIIO& destination, bool inOutSource)
    {
        const auto from = source.ZgetPointAddress();
        const auto to = destination.ZgetPointAddress();
        if (inOutSource)
            source.ZcreateNewInputAndOutputSourceLink(from.first, from.second, to.first, to.second);
        else
            source.ZcreateNewOutputLink(from.first, from.second, to.first, to.second);
    };

    const int from = dragged->ZgetDirection();
    switch (direction)
    {
        case ZIO::input:
            if (from == ZIO::input)
                refuse();
            else
                link(*dragged, *this, from == ZIO::inOut);
            return;
        case ZIO::output:
            if (from == ZIO::output)
                refuse();
            else
                link(*this, *dragged, false);
            return;
        case ZIO::inOut:
            if (from == ZIO::input)
                link(*this, *dragged, true);
            else
                link(*dragged, *this, from == ZIO::inOut);
            return;
        default:
            refuse();
    }
}

//==============================================================================
bool ZGUIIO::ZaddOutputLink(ZGUILink* link)
{
    if (link == nullptr)
        return false;
    if (outputLinks.contains(link))
    {
        ZwriteLog(ZLOG_WARNING, "ZGUIIO::ZaddOutputLink: IO point already has the link added");
        return true;
    }
    outputLinks.add(link);
    return true;
}

bool ZGUIIO::ZaddInOutSourceLink(ZGUILink* link)
{
    if (link == nullptr)
        return false;
    if (inOutSourceLinks.contains(link))
    {
        ZwriteLog(ZLOG_WARNING, "ZGUIIO::ZaddInOutSourceLink: IO point already has the link added");
        return true;
    }
    inOutSourceLinks.add(link);
    return true;
}

bool ZGUIIO::ZaddInOutDestLink(ZGUILink* link)
{
    if (link == nullptr)
        return false;
    if (inOutDestLinks.contains(link))
    {
        ZwriteLog(ZLOG_WARNING, "ZGUIIO::ZaddInOutDestLink: IO point already has the link added");
        return true;
    }
    inOutDestLinks.add(link);
    return true;
}

bool ZGUIIO::ZaddInputLink(ZGUILink* link)
{
    if (inputLink == nullptr || inputLink == link)
        inputLink = link;
    else
        ZwriteLog(ZLOG_WARNING,
                  "ZGUIIO::ZaddInputLink: Adding input link to IO points that already has input connected");
    return true;
}

bool ZGUIIO::ZremoveOutputLink(ZGUILink* link)
{
    if (! outputLinks.contains(link))
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIIO::ZremoveOutputLink: Cannot remove output link");
        return false;
    }
    // The caller has the view: it decides whether the view is deleted.
    outputLinks.removeObject(link, false);
    repaint();
    return true;
}

bool ZGUIIO::ZremoveInOutSourceLink(ZGUILink* link)
{
    if (! inOutSourceLinks.contains(link))
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIIO::ZremoveInOutSourceLink: Cannot remove input and output link");
        return false;
    }
    inOutSourceLinks.removeObject(link, false);
    repaint();
    return true;
}

bool ZGUIIO::ZremoveInOutDestLink(ZGUILink* link)
{
    if (! inOutDestLinks.contains(link))
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIIO::ZremoveInOutDestLink: Cannot remove input and output link");
        return false;
    }
    inOutDestLinks.removeFirstMatchingValue(link);
    repaint();
    return true;
}

bool ZGUIIO::ZremoveInputLink(ZGUILink* link)
{
    if (inputLink != nullptr && inputLink != link)
        ZwriteLog(ZLOG_WARNING, "ZGUIIO::ZremoveInputLink: Link object does not match.");
    inputLink = nullptr;
    repaint();
    return true;
}

bool ZGUIIO::ZcreateNewOutputLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                  int destinationIndex)
{
    auto* point = ZgetPoint();
    if (point == nullptr
        || point->ZcreateNewOutputLink(sourceId, sourceIndex, destinationId, destinationIndex) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZGUIIO::ZcreateNewOutputLink: Error adding output GUI link! Data Model or Editor does not exists");
        return false;
    }
    return true;
}

bool ZGUIIO::ZcreateNewInputAndOutputSourceLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                                int destinationIndex)
{
    auto* point = ZgetPoint();
    if (point == nullptr
        || point->ZcreateNewInputAndOutputSourceLink(sourceId, sourceIndex, destinationId, destinationIndex) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZGUIIO::ZcreateNewInputAndOutputSourceLink: Error adding output GUI link! Data Model "
                  "or Editor does not exists");
        return false;
    }
    return true;
}

bool ZGUIIO::ZreConnectGUIIOLinks()
{
    bool allConnected = true;
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (int i = 0; i < list->size(); ++i)
            if (! (*list)[i]->ZreConnectGUILinks())
            {
                ZwriteLogString(ZLOG_ERROR,
                                "ZGUIIO::ZreConnectGUIIOLinks: Error reconnecting GUI link number:" + juce::String(i));
                allConnected = false;
            }
    return allConnected;
}

void ZGUIIO::ZupdateLinkPaths()
{
    for (auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* link : *list)
            link->ZupdatePathPosition();
}

void ZGUIIO::ZsetPointPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    setBounds(x, y, width, height);
}

void ZGUIIO::ZsetPointSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    setBounds(x, y, width, height);
}

void ZGUIIO::ZsetOrientation(int newOrientation)
{
    orientation = newOrientation;
    if (orientation == 1)
        ZsetPointSize(12, 20);
    else if (orientation == 2)
        ZsetPointSize(20, 12);
}

juce::String ZGUIIO::ZgetPointLabel() const
{
    auto* point = ZgetPoint();
    return point != nullptr ? point->ZgetLabel() : juce::String();
}

std::pair<juce::uint16, int> ZGUIIO::ZgetPointAddress() const
{
    auto* point = ZgetPoint();
    if (point == nullptr)
        return { 0, 0 };
    return { point->ZgetParentCompID(), point->ZgetPointNumber() };
}

int ZGUIIO::ZgetPointIndex() const
{
    auto* point = ZgetPoint();
    return point != nullptr ? point->ZgetPointNumber() : 0;
}

juce::Point<int> ZGUIIO::ZgetPointCanvasPosition() const
{
    auto* block = ZgetBlock();
    if (block == nullptr)
        return {};
    return block->getPosition() + juce::Point<int>(x, y);
}

void ZGUIIO::ZsetDropHighlight(bool highlight)
{
    dropHighlight = highlight;
    repaint();
}

bool ZGUIIO::ZholdsLink(const ZGUILink* link) const
{
    return outputLinks.contains(link) || inOutSourceLinks.contains(link);
}

bool ZGUIIO::ZisRowUsedByLinks(int rowY) const
{
    const auto secondPointOnRow = [rowY](const ZGUILink* link)
    { return link->ZgetNumRoutePoints() > 3 && link->ZgetRoutePoint(1).y == rowY; };
    if (direction == ZIO::output)
    {
        for (auto* list : { &outputLinks, &inOutSourceLinks })
            for (auto* link : *list)
                if (secondPointOnRow(link))
                    return true;
        return false;
    }
    if (inputLink != nullptr)
    {
        const int count = inputLink->ZgetNumRoutePoints();
        if (count > 3 && inputLink->ZgetRoutePoint(count - 2).y == rowY)
            return true;
    }
    for (auto* link : inOutDestLinks)
        if (secondPointOnRow(link))
            return true;
    return false;
}

bool ZGUIIO::ZisColumnUsedByLinks(int columnX) const
{
    const auto firstPointOnColumn = [columnX](const ZGUILink* link)
    { return link->ZgetNumRoutePoints() > 0 && link->ZgetRoutePoint(0).x == columnX; };
    if (direction == ZIO::output)
    {
        for (auto* list : { &outputLinks, &inOutSourceLinks })
            for (auto* link : *list)
                if (firstPointOnColumn(link))
                    return true;
        return false;
    }
    if (inputLink != nullptr)
    {
        const int count = inputLink->ZgetNumRoutePoints();
        if (count > 1 && inputLink->ZgetRoutePoint(count - 1).x == columnX)
            return true;
    }
    for (auto* link : inOutDestLinks)
        if (firstPointOnColumn(link))
            return true;
    return false;
}

void ZGUIIO::ZaddGUIIOListener(ZGUIIOListener* listener)
{
    if (listener != nullptr)
        ioListeners.addIfNotAlreadyThere(listener);
}

void ZGUIIO::ZremoveGUIIOListener(ZGUIIOListener* listener)
{
    ioListeners.removeFirstMatchingValue(listener);
    ioListeners.minimiseStorageOverheads();
}

//==============================================================================
ZGUILink* ZGUIIO::makeLinkView(ZLink* link, const char* operation)
{
    if (ZgetPoint() == nullptr || ZgetEditor() == nullptr || link == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZGUIIO::") + operation
                            + ": Error adding output GUI link! Data Model or Editor does not exists");
        return nullptr;
    }
    std::unique_ptr<ZGUIComponent> made(link->ZcreateGUIComponent(this));
    auto* view = dynamic_cast<ZGUILink*>(made.get());
    const bool added = view != nullptr && (direction == ZIO::inOut ? ZaddInOutSourceLink(view) : ZaddOutputLink(view));
    if (! added)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZGUIIO::") + operation + ": Error adding output GUI link!");
        return nullptr;
    }
    made.release();
    view->ZreConnectGUILinks();
    view->ZattachGUI();
    ZgetEditor()->ZaddChild(view);
    return view;
}

void ZGUIIO::ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16, int, juce::uint16, int)
{
    makeLinkView(link, "ZIONewInputAndOutputSourceLinkCreatedHandler");
}

void ZGUIIO::ZIONewOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16, int, juce::uint16, int)
{
    makeLinkView(link, "ZIONewOutputSourceLinkCreatedHandler");
}

void ZGUIIO::deleteOwnedLink(juce::OwnedArray<ZGUILink>& list, ZLink* link, const char* operation)
{
    for (int i = 0; i < list.size(); ++i)
    {
        if (list[i]->ZgetDataModel() != link)
            continue;
        // Out of the list first: the view letting go of its source must not find itself there.
        std::unique_ptr<ZGUILink> owned(list.removeAndReturn(i));
        auto* view = owned.get();
        view->ZdetachGUI();
        callIOListeners([view](ZGUIIOListener& l) { l.ZioForgetLink(view); });
        if (auto* editor = ZgetEditor())
            editor->ZremoveChild(view);
        view->ZdisconnectGUI();
        return;
    }
    ZwriteLogString(ZLOG_ERROR, juce::String("ZGUIIO::") + operation + ": Error deleting Output GUI link object!");
}

void ZGUIIO::ZIOInputAndOutputSourceLinkDeletedHandler(ZLink* link)
{
    deleteOwnedLink(inOutSourceLinks, link, "ZIOInputAndOutputSourceLinkDeletedHandler");
}

void ZGUIIO::ZIOOutputSourceLinkDeletedHandler(ZLink* link)
{
    deleteOwnedLink(outputLinks, link, "ZIOOutputSourceLinkDeletedHandler");
}

//==============================================================================
void ZGUIIO::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown() || event.mods.isRightButtonDown())
        return;
    callIOListeners([](ZGUIIOListener& l) { l.ZioGUIChanged(); });
    if (event.mods.isCtrlDown())
        callIOListeners([this](ZGUIIOListener& l) { l.ZioRequestToggleSelect(this); });
    else
        callIOListeners([this](ZGUIIOListener& l) { l.ZioRequestSelect(this); });
    callIOListeners([](ZGUIIOListener& l) { l.ZioRequestPropertyRefresh(); });
}

void ZGUIIO::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        ZPointDrag::ZgetShared().ZsetRunning(false);
}

void ZGUIIO::mouseDrag(const juce::MouseEvent& event)
{
    auto& drag = ZPointDrag::ZgetShared();
    if (! event.mods.isLeftButtonDown() || drag.ZisRunning())
        return;
    drag.ZstartRunning(this);

    auto* block = ZgetBlock();
    if (block == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUIIO->mouseDrag : Dragging IO from non Connectivity component! Abort Operation!");
        return;
    }
    if (ZgetPoint() == nullptr)
        return;

    drag.ZclearDragged();
    block->ZgetSelectedIOPointInfo(direction);
    juce::Component::beginDragAutoRepeat(50);
    ZDragAndDropData::Ptr data(new ZDragAndDropData(ZDragAndDropData::draggedPoints));
    data->ZsetData(&drag);
    zstartDragging(juce::var(data.get()));
}

void ZGUIIO::zstartDragging(const juce::var& description)
{
    ZDragCanvas::ZstartDrag(*this, description, "ZGUIIO->mouseDrag");
}

bool ZGUIIO::hitTest(int hx, int hy)
{
    return hx >= 0 && hx <= width && hy >= 0 && hy <= height;
}

void ZGUIIO::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(missingModelColour));
    g.fillRect(0, 0, width, height);
}

juce::Colour ZGUIIO::zstateColour(juce::uint32 connected) const
{
    if (dropHighlight)
        return juce::Colour(dropHighlightColour);
    if (ZisSelected())
        return juce::Colour(selectedColour);
    const auto colour = juce::Colour(connected);
    auto* point = ZgetPoint();
    return point != nullptr && point->ZhasLinks() ? colour : colour.withAlpha(0.4f);
}

bool ZGUIIO::zfillGlyph(juce::Graphics& g, int glyphKind, juce::uint32 connectedColour, int shapeDirection)
{
    if (ZgetPoint() == nullptr || shapeDirection < 0 || shapeDirection > 2)
        return false;
    g.setColour(zstateColour(connectedColour));
    g.fillPath(ZSharedGUIResources::ZgetGlyph(static_cast<ZGlyphKind>(glyphKind), shapeDirection));
    return true;
}

void ZGUIIO::zpaintLocalGlyph(juce::Graphics& g, int glyphKind)
{
    if (! zfillGlyph(g, glyphKind, localColour, direction))
        ZGUIIO::paint(g);
}

ZGUIIO* ZGUIIO::zrequestDanteLocate(int canvasX, int canvasY)
{
    ZGUIIO* found = nullptr;
    callIOListeners(
        [this, canvasX, canvasY, &found](ZGUIIOListener& l)
        {
            if (found == nullptr)
                l.ZioRequestDanteLocate(this, canvasX, canvasY, found);
        });
    return found;
}

//==============================================================================
ZGUIIO* ZGUIIO::dropTargetFor(int offset) const
{
    if (offset == 0)
        return const_cast<ZGUIIO*>(this);
    auto* block = ZgetBlock();
    if (block == nullptr)
        return nullptr;
    const int index = ZgetPointIndex() + offset;
    const bool inputSide = direction != ZIO::output;
    const int count = inputSide ? block->ZgetNumInputs() : block->ZgetNumOutputs();
    if (index < 0 || index >= count)
        return nullptr;
    return inputSide ? block->ZgetInputPoint(index) : block->ZgetOutputPoint(index);
}

bool ZGUIIO::acceptsEachOther(ZGUIIO& target, ZGUIIO& dragged) const
{
    const auto targetRecord = target.record();
    const auto draggedRecord = dragged.record();
    if (target.ZgetPoint() == nullptr || dragged.ZgetPoint() == nullptr)
        return false;
    if (target.ZgetDirection() == ZIO::inOut && dragged.ZgetDirection() == ZIO::inOut)
        return dragged.ZcanConnect(targetRecord) && target.ZcanConnect(draggedRecord);
    return target.ZcanConnect(draggedRecord) && dragged.ZcanConnect(targetRecord);
}

bool ZGUIIO::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (! ZisInteractive() || data == nullptr || data->ZgetKind() != ZDragAndDropData::draggedPoints
        || ZgetBlock() == nullptr)
        return false;

    // A drag whose points all went (their block was rebuilt) has nothing left to link.
    auto& drag = ZPointDrag::ZgetShared();
    const auto dragged = drag.ZgetDragged();
    if (dragged.empty())
        return false;
    auto* firstPoint = dragged.front().point->ZgetPoint();
    auto* ownPoint = ZgetPoint();
    if (firstPoint == nullptr || ownPoint == nullptr
        || ! ZcanLinkComponents(firstPoint->ZgetParentConnectivity(), ownPoint->ZgetParentConnectivity()))
        return false;
    for (const auto& entry : dragged)
    {
        auto* target = dropTargetFor(entry.offset);
        if (target == nullptr || target == entry.point || ! acceptsEachOther(*target, *entry.point))
        {
            drag.ZclearHighlights();
            return false;
        }
        drag.ZaddHighlighted(target);
    }
    ZsetDropHighlight(true);
    for (const auto& entry : dragged)
        if (auto* target = dropTargetFor(entry.offset))
            target->ZsetDropHighlight(true);
    return true;
}

void ZGUIIO::itemDragExit(const SourceDetails&)
{
    ZsetDropHighlight(false);
    ZPointDrag::ZgetShared().ZclearHighlights();
}

void ZGUIIO::itemDropped(const SourceDetails& details)
{
    auto& drag = ZPointDrag::ZgetShared();
    auto* data = ZDragAndDropData::ZfromDescription(details.description);
    auto* block = ZgetBlock();
    const auto dragged = drag.ZgetDragged();
    if (ZisInteractive() && data != nullptr && data->ZgetKind() == ZDragAndDropData::draggedPoints && block != nullptr
        && ! dragged.empty())
    {
        // Weak: the links made below send model notifications that may rebuild blocks.
        const juce::Component::SafePointer<juce::Component> self(this);
        block->ZtriggerContainerMultiObjectUndo(true);

        bool passes = true;
        ZGUIConnectivityComponent* destination = nullptr;
        ZGUIConnectivityComponent* source = nullptr;
        if (direction != ZIO::inOut)
        {
            auto* draggedBlock = dragged.front().point->ZgetBlock();
            destination = direction == ZIO::input ? block : draggedBlock;
            source = direction == ZIO::input ? draggedBlock : block;
            if (destination != nullptr && source != nullptr)
                passes = destination->ZcheckSignalLoopGUI(source, 1, ZConnectivityComponent::ZnextSignalLoopStamp());
        }

        if (passes)
        {
            block->ZtriggerContainerAutoSelectNewComponent(true);
            const int ownY = ZgetPointCanvasPosition().y;
            const int firstY = dragged.front().point->ZgetPointCanvasPosition().y;
            const bool backwards =
                (direction == ZIO::output && ownY < firstY) || (direction != ZIO::output && ownY > firstY);
            // Targets are found before any link is made: each link's notification may rebuild
            // a block, and the list keeps only points that still exist.
            std::vector<std::pair<juce::Component::SafePointer<juce::Component>, ZGUIIO*>> pairs;
            for (const auto& entry : dragged)
                if (auto* target = dropTargetFor(entry.offset))
                    pairs.emplace_back(target, entry.point);
            if (backwards)
                std::reverse(pairs.begin(), pairs.end());
            for (auto& [target, point] : pairs)
            {
                const auto live = drag.ZgetDragged();
                const bool pointLives =
                    std::any_of(live.begin(), live.end(), [point = point](const auto& e) { return e.point == point; });
                if (target != nullptr && pointLives)
                    dynamic_cast<ZGUIIO*>(target.getComponent())->ZhandleDropItem(point);
            }
            block->ZtriggerContainerAutoSelectNewComponent(false);
        }
        else
        {
            ZwarnOkCancel(ZgetMessageText(163));
            // The path is walked again in full without marking, so no link stays drawn red.
            destination->ZcheckSignalLoopGUI(source, 0, ZConnectivityComponent::ZnextSignalLoopStamp());
        }
        block->ZtriggerContainerMultiObjectUndo(false);
        if (self == nullptr)
        {
            drag.ZclearHighlights();
            return;
        }
    }
    ZsetDropHighlight(false);
    drag.ZclearHighlights();
}
