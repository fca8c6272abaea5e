#include "model/ZConnectivityComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"
#include "model/ZBaseContainer.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZObjectDisposal.h"

#include <atomic>

namespace
{
constexpr int inputColumnInset = 2;
constexpr int outputColumnInset = 15;
constexpr const char* noConnectionText = "None";

juce::String indexText(const char* text, int index)
{
    return juce::String(text) + juce::String(index);
}

/** How many entries of a list the bounded walks (writing, drawing, flags, owner) visit. */
int servedCount(int count, const juce::OwnedArray<ZIO>& list)
{
    return juce::jmin(count, list.size(), ZConnectivityComponent::maxPoints);
}
} // namespace

ZConnectivityComponent::ZConnectivityComponent() = default;

ZConnectivityComponent::~ZConnectivityComponent()
{
    zdeleteAllPoints();
}

void ZConnectivityComponent::zdeleteAllPoints()
{
    inputPoints.clear();
    outputPoints.clear();
}

//==============================================================================
void ZConnectivityComponent::ZobjectInitialize()
{
    numInputs = numOutputs = 0;
    inputOffset = outputOffset = 0;
    channelOffsetDone = false;
    zdeleteAllPoints();
    tagSet = nullptr;
    ZNamedComponent::ZobjectInitialize();
}

void ZConnectivityComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZNamedComponent::ZobjectClone(target, deepCopy);

    auto* component = zcloneTargetAs<ZConnectivityComponent>(target, "ZConnectivityComponent");
    if (component == nullptr)
        return;

    component->tagSet = tagSet;
    component->numInputs = numInputs;
    component->numOutputs = numOutputs;
    component->channelOffsetDone = channelOffsetDone;
    component->ZreConstructIOPointsFromDefinition();

    for (int i = 0; i < juce::jmin(numInputs, inputPoints.size(), component->inputPoints.size()); ++i)
        if (auto* from = inputPoints.getUnchecked(i))
            if (auto* to = component->inputPoints.getUnchecked(i))
                from->ZobjectClone(*to, deepCopy);

    for (int i = 0; i < juce::jmin(numOutputs, outputPoints.size(), component->outputPoints.size()); ++i)
        if (auto* from = outputPoints.getUnchecked(i))
            if (auto* to = component->outputPoints.getUnchecked(i))
                from->ZobjectClone(*to, deepCopy);
}

bool ZConnectivityComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ConnectivityComponent;

    if (! ZNamedComponent::ZloadXMLAttribute(element))
        return false;

    numInputs = ZreadIntAttribute(element, NUM_IN_IO, 0, 0, maxPoints);
    numOutputs = ZreadIntAttribute(element, NUM_OUT_IO, 0, 0, maxPoints);
    inputOffset = ZreadIntAttribute(element, IN_OFFSET, 0);
    outputOffset = ZreadIntAttribute(element, OUT_OFFSET, 0);
    channelOffsetDone = ZxmlToBool(element.getStringAttribute(CH_OFFSET_DONE));
    return true;
}

bool ZConnectivityComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ConnectivityComponent;

    if (! ZNamedComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (numInputs != 0 && ! ZwriteAttribute(stream, NUM_IN_IO, numInputs))
        return false;
    if (numOutputs != 0 && ! ZwriteAttribute(stream, NUM_OUT_IO, numOutputs))
        return false;
    if (channelOffsetDone && ! ZwriteAttribute(stream, CH_OFFSET_DONE, true))
        return false;
    if (inputOffset != 0 && ! ZwriteAttribute(stream, IN_OFFSET, inputOffset))
        return false;
    if (outputOffset != 0 && ! ZwriteAttribute(stream, OUT_OFFSET, outputOffset))
        return false;

    return true;
}

bool ZConnectivityComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    if (! ZSizableComponent::ZwriteXML(stream, mode, contextA, contextB))
        return false;

    // A point that cannot be written makes the file incomplete: the whole write fails.
    for (int i = 0; i < servedCount(numInputs, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i); point != nullptr && ! point->ZwriteXML(stream, mode, contextA, contextB))
            return false;

    for (int i = 0; i < servedCount(numOutputs, outputPoints); ++i)
        if (auto* point = outputPoints.getUnchecked(i); point != nullptr && ! point->ZwriteXML(stream, mode, contextA, contextB))
            return false;

    return true;
}

//==============================================================================
bool ZConnectivityComponent::ZloadXML(const juce::XmlElement& element)
{
    if (! ZSizableComponent::ZloadXML(element))
        return false;

    const bool oldForm = element.getChildByName(ZModelXML::oldInputPoint) != nullptr
                      || element.getChildByName(ZModelXML::oldOutputPoint) != nullptr;

    if (oldForm)
    {
        ZreConstructIOPointsFromDefinition();
        if (! loadOldPoints(element, ZModelXML::oldInputPoint, true)
            || ! loadOldPoints(element, ZModelXML::oldOutputPoint, false))
            return false;
    }
    else if (! loadCurrentPoints(element))
    {
        return false;
    }

    for (int i = 0; i < juce::jmin(numOutputs, outputPoints.size()); ++i)
        if (auto* point = outputPoints.getUnchecked(i))
            point->ZremoveDuplicateOutputLinks();

    znumberNetworkPoints();

    if (! channelOffsetDone)
        ZreConstructIOPointsFromDefinition();

    return true;
}

bool ZConnectivityComponent::loadOldPoints(const juce::XmlElement& element, const char* tag, bool inputs)
{
    const auto& list = inputs ? inputPoints : outputPoints;
    int loaded = 0;

    for (auto* child : element.getChildWithTagNameIterator(tag))
    {
        auto* point = loaded < list.size() ? list.getUnchecked(loaded) : nullptr;
        if (point == nullptr || ! point->ZloadXML(*child))
        {
            ZwriteLogString(ZLOG_ERROR, indexText(inputs ? "ZConnectivityComponent::ZloadXML: Error loading OLD Input point #"
                                                         : "ZConnectivityComponent::ZloadXML: Error loading OLD Output point #",
                                                  loaded));
            return false;
        }

        point->ZsetPointNumber(loaded);
        ++loaded;
    }

    const int expected = inputs ? numInputs : numOutputs;
    if (loaded != expected)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(inputs ? "ZConnectivityComponent::ZloadXML: Number of IO IN points not match with definition "
                                                        : "ZConnectivityComponent::ZloadXML: Number of IO OUT points not match with definition ")
                                        + juce::String(expected) + " vs " + juce::String(loaded));
        return false;
    }

    return true;
}

bool ZConnectivityComponent::loadCurrentPoints(const juce::XmlElement& element)
{
    numInputs = numOutputs = 0;
    zdeleteAllPoints();

    if (tagSet == nullptr)
        return true;

    for (auto* child : element.getChildIterator())
    {
        const auto kind = ZNameTables::ZclassifyIOTag(*tagSet, child->getTagName());
        if (kind == ZNameTables::ZIOTagKind::notAPoint)
            continue;
        if (! child->hasAttribute(ZXMLKeys::BaseObject::DEF_ID))
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZConnectivityComponent::ZloadXML: Point element without DEF_ID is left out: "
                                + child->getTagName());
            ZBaseContainer::ZtellElementLeftOut(this, *child);
            continue;
        }

        auto made = ZBaseObject::ZcreateObject(ZBaseObject::ZreadDefinitionID(*child), this);
        if (made == nullptr)
            return false;

        auto point = ZtakeObjectAs<ZIO>(made);
        if (point == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR, "ZConnectivityComponent::ZloadXML: Point element holds no point: "
                                            + child->getTagName());
            return false;
        }

        // The element is written back under the point's own prefix, so a definition id of another
        // point kind would turn the point into that kind on the next save.
        const auto prefix = point->ZgetElementPrefix();
        const auto& tag = child->getTagName();
        if (prefix.isNotEmpty() && ! (tag.startsWith(prefix) && tag[prefix.length()] == '_'))
        {
            ZwriteLogString(ZLOG_ERROR, "ZConnectivityComponent::ZloadXML: Point element holds another kind of point: "
                                            + child->getTagName() + " " + ZXMLKeys::BaseObject::DEF_ID + "=\""
                                            + juce::String(ZBaseObject::ZreadDefinitionID(*child)) + "\"");
            return false;
        }

        const auto tagDirection = kind == ZNameTables::ZIOTagKind::outputPoint ? ZIO::output
                                : kind == ZNameTables::ZIOTagKind::inOutPoint  ? ZIO::inOut
                                                                               : ZIO::input;
        if (! point->ZloadXMLWithDirection(*child, tagDirection))
            return false;

        const bool isInput = kind != ZNameTables::ZIOTagKind::outputPoint;
        auto& list = isInput ? inputPoints : outputPoints;
        if (list.size() >= maxPoints)
        {
            // Nothing beyond 256 points per list is served; keeping more would only leave points
            // that are never written, disconnected or deleted.
            ZwriteLogString(ZLOG_ERROR, juce::String("ZConnectivityComponent::ZloadXML: More than 256 points, point refused: ")
                                            + child->getTagName());
            continue;
        }

        list.add(std::move(point));
        ++(isInput ? numInputs : numOutputs);
    }

    return true;
}

//==============================================================================
bool ZConnectivityComponent::ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                       int& handleCounter)
{
    if (! ZSizableComponent::ZwriteDXF(stream, origin, size, handleCounter))
        return false;

    const juce::Point<int> componentSize(ZgetWidth(), ZgetHeight());
    const int top = origin.y - ZgetY() - firstPointOffsetY;

    for (int i = 0; i < servedCount(numInputs, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i))
            if (! point->ZwriteDXF(stream, { origin.x + ZgetX() + inputColumnInset, top - pointSpacingY * i },
                                   componentSize, handleCounter))
                return false;

    for (int i = 0; i < servedCount(numOutputs, outputPoints); ++i)
        if (auto* point = outputPoints.getUnchecked(i))
            if (! point->ZwriteDXF(stream, { origin.x + ZgetX() + ZgetWidth() - outputColumnInset, top - pointSpacingY * i },
                                   componentSize, handleCounter))
                return false;

    return true;
}

bool ZConnectivityComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin,
                                             juce::Point<int> size, int& handleCounter, juce::uint32)
{
    return ZNamedComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, defaultDrawingColour);
}

void ZConnectivityComponent::ZsetDefinitionID(int newDefinitionId)
{
    ZNamedComponent::ZsetDefinitionID(newDefinitionId);
    ZreConstructIOPointsFromDefinition();
}

void ZConnectivityComponent::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added,
                                          juce::OwnedArray<ZBOMEntry>& list, bool topLevel, int& itemCounter,
                                          int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZConnectivityComponent::ZfillBOMList: null bomData");
        return;
    }

    entry->deviceName = ZgetName();
    if (topLevel)
        ++itemCounter;
    else
        ++subItemCounter;

    entry->itemNumber = itemCounter;
    entry->cableNumber = subItemCounter;

    if (addEntry)
    {
        added = true;
        list.add(entry);
    }

    // The first point with an arriving link fills the component's own row; the later ones add rows.
    bool rowUsed = false;
    for (int i = 0; i < servedCount(numInputs, inputPoints); ++i)
        if (auto* point = inputPoints.getUnchecked(i))
            point->ZfillBOMList(rowUsed ? nullptr : entry, rowUsed, rowUsed, list, false, itemCounter, subItemCounter);

    if (! rowUsed)
        entry->inputConnection = noConnectionText;
}

bool ZConnectivityComponent::ZsetModifiedFlag(bool flag)
{
    bool changed = ZchangeModifiedFlag(flag);
    for (const auto* list : { &inputPoints, &outputPoints })
        for (int i = 0; i < juce::jmin(list->size(), maxPoints); ++i)
            if (auto* point = list->getUnchecked(i))
                changed = point->ZsetModifiedFlag(flag) || changed;

    return changed;
}

//==============================================================================
bool ZConnectivityComponent::ZsupportsPropagation() const
{
    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    return access != nullptr && definition != nullptr && access->ZisConnectivityDefinition(*definition)
        && access->ZsupportsPropagation(*definition);
}

ZIO* ZConnectivityComponent::findPartner(const ZIO* point, const ZIO* origin) const
{
    if (point == nullptr || ! ZsupportsPropagation())
        return nullptr;

    for (auto* candidate : outputPoints)
    {
        if (candidate == nullptr || candidate == point || candidate == origin)
            continue;

        if (candidate->ZgetPointType() == point->ZgetPointType() && candidate->ZgetGroupType() == point->ZgetGroupType()
            && candidate->ZgetGroupIndex() == point->ZgetGroupIndex()
            && candidate->ZgetPointNumber() == point->ZgetPointNumber())
            return candidate;
    }

    return nullptr;
}

bool ZConnectivityComponent::ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                               juce::String& message)
{
    if (! propagate)
        return true;

    auto* partner = findPartner(point, origin);
    return partner == nullptr || partner->ZpropagateLinkTag(true, nullptr, origin, text, message);
}

bool ZConnectivityComponent::ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                                  juce::String& message)
{
    if (! propagate)
        return true;

    auto* partner = findPartner(point, origin);
    return partner == nullptr || partner->ZpropagatePointLabel(true, partner, origin, text, message);
}

bool ZConnectivityComponent::ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text)
{
    if (auto* parent = ZgetParentComponent(); parent != nullptr && ! parent->ZcheckLinkTag(propagate, point, origin, text))
        return false;

    if (! propagate)
        return true;

    auto* partner = findPartner(point, origin);
    return partner == nullptr || partner->ZcheckLinkTag(true, nullptr, origin, text);
}

//==============================================================================
void ZConnectivityComponent::Zdisconnect()
{
    for (const auto* list : { &inputPoints, &outputPoints })
        for (auto* point : *list)
            if (point != nullptr)
                point->Zdisconnect();
}

void ZConnectivityComponent::ZsetOwnerComponent(ZComponent* owner)
{
    ZNamedComponent::ZsetOwnerComponent(owner);
    for (const auto* list : { &inputPoints, &outputPoints })
        for (int i = 0; i < juce::jmin(list->size(), maxPoints); ++i)
            if (auto* point = list->getUnchecked(i))
                point->ZsetOwnerComponent(owner);
}

bool ZConnectivityComponent::ZreConstructIOPointsFromDefinition()
{
    ZwriteLog(ZLOG_ERROR, "ZConnectivityComponent::ZreConstructIOPointsFromDefinition: Function NOT IMPLEMENTED");
    return false;
}

bool ZConnectivityComponent::ZcheckSignalLoop(ZConnectivityComponent*, int, int)
{
    return true;
}

int ZConnectivityComponent::ZnextSignalLoopStamp() noexcept
{
    // Starts above 0, the stamp a block has before its first check; skips 0 again after wrapping.
    static std::atomic<unsigned int> counter { 0 };
    for (;;)
        if (const auto stamp = (int) (++counter & 0x7FFFFFFFu); stamp != 0)
            return stamp;
}

//==============================================================================
ZIO* ZConnectivityComponent::ZgetInputPoint(int index) const
{
    return index >= 0 && index < inputPoints.size() ? inputPoints.getUnchecked(index) : nullptr;
}

ZIO* ZConnectivityComponent::ZgetOutputPoint(int index) const
{
    return index >= 0 && index < outputPoints.size() ? outputPoints.getUnchecked(index) : nullptr;
}

bool ZConnectivityComponent::ZconnectInputPoint(int index, ZLink* link)
{
    auto* point = ZgetInputPoint(index);
    if (point == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZconnectInputPoint: Error conencting Input Point index:", index)
                                        + " Available Points:" + juce::String(inputPoints.size()));
        return false;
    }

    return point->ZaddInputLink(link);
}

bool ZConnectivityComponent::ZconnectInOutDestPoint(int index, ZLink* link)
{
    auto* point = ZgetInputPoint(index);
    if (point == nullptr || point->ZgetDirection() != ZIO::inOut || ! point->ZaddInOutDestLink(link))
    {
        ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZconnectInOutDestPoint: Error conencting Output Point index:", index));
        return false;
    }

    return true;
}

bool ZConnectivityComponent::ZdisconnectInputPoint(int index, ZLink* link)
{
    auto* point = ZgetInputPoint(index);
    if (point == nullptr || ! point->ZremoveInputLink(link))
    {
        ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZdisconnectInputPoint: Error disconnecting Input Point index:", index));
        return false;
    }

    return true;
}

bool ZConnectivityComponent::ZdisconnectOutputPoint(int index, ZLink* link)
{
    auto* point = ZgetOutputPoint(index);
    if (point == nullptr || ! point->ZremoveOutputLink(link))
    {
        ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZdisconnectOutputPoint: Error disconnecting Output Point index:", index));
        return false;
    }

    return true;
}

bool ZConnectivityComponent::ZdisconnectInOutSourcePoint(int index, ZLink* link)
{
    auto* point = ZgetInputPoint(index);
    if (point == nullptr || point->ZgetDirection() != ZIO::inOut || ! point->ZremoveInOutSourceLink(link))
    {
        ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZdisconnectInOutSourcePoint: Error disconnecting InOut Source Point index:", index));
        return false;
    }

    return true;
}

bool ZConnectivityComponent::ZdisconnectInOutDestPoint(int index, ZLink* link)
{
    auto* point = ZgetInputPoint(index);
    if (point == nullptr || point->ZgetDirection() != ZIO::inOut || ! point->ZremoveInOutDestLink(link))
    {
        ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZdisconnectInOutDestPoint: Error disconnecting InOut Source Point index:", index));
        return false;
    }

    return true;
}

bool ZConnectivityComponent::ZreConnectComponentLinks()
{
    bool ok = true;
    for (int i = 0; i < juce::jmin(numOutputs, outputPoints.size()); ++i)
    {
        if (auto* point = outputPoints.getUnchecked(i); point != nullptr && ! point->ZreConnectIOLinks())
        {
            ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZreConnectComponentLinks: Error conencting Output Point index:", i));
            ok = false;
        }
    }

    for (int i = 0; i < juce::jmin(numInputs, inputPoints.size()); ++i)
    {
        if (auto* point = inputPoints.getUnchecked(i); point != nullptr && ! point->ZreConnectIOLinks())
        {
            ZwriteLogString(ZLOG_ERROR, indexText("ZConnectivityComponent::ZreConnectComponentLinks: Error conencting Input Point index:", i));
            ok = false;
        }
    }

    return ok;
}

bool ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects(const ZConnectivityComponent* model,
                                                                       const juce::Array<juce::uint16>& copiedIds,
                                                                       const juce::Array<juce::uint16>& newIds, int dx,
                                                                       int dy)
{
    if (model == nullptr)
        return false;

    bool ok = true;
    const auto walk = [&](const juce::OwnedArray<ZIO>& mine, int myCount, const juce::OwnedArray<ZIO>& theirs, int theirCount,
                          const char* failureText)
    {
        const int count = juce::jmin(juce::jmin(myCount, theirCount), juce::jmin(mine.size(), theirs.size()));
        for (int i = 0; i < count; ++i)
        {
            auto* point = mine.getUnchecked(i);
            const auto* modelPoint = theirs.getUnchecked(i);
            if (point == nullptr || modelPoint == nullptr || ! modelPoint->ZhasLinks())
                continue;

            if (! point->ZreConnectIOLinksFromPastedObjects(modelPoint, copiedIds, newIds, dx, dy))
            {
                ZwriteLogString(ZLOG_ERROR, indexText(failureText, i));
                ok = false;
            }
        }
    };

    walk(outputPoints, numOutputs, model->outputPoints, model->numOutputs,
         "ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects: Error conencting Output Point index:");
    walk(inputPoints, numInputs, model->inputPoints, model->numInputs,
         "ZConnectivityComponent::ZreConnectComponentLinksFromPastedObjects: Error conencting Input Point index:");
    return ok;
}

bool ZConnectivityComponent::ZcheckLinkTagName(const juce::String& tagName, const ZIO* exceptedPoint) const
{
    for (int i = 0; i < servedCount(numOutputs, outputPoints); ++i)
    {
        const auto* point = outputPoints.getUnchecked(i);
        if (point != nullptr && point != exceptedPoint && ! point->ZcheckLinkTagName(tagName))
            return false;
    }

    return true;
}

void ZConnectivityComponent::ZgetInputPointLabels(juce::StringArray& labels, int start) const
{
    for (int i = juce::jmax(0, start); i < numInputs; ++i)
        labels.add(ZgetInputPoint(i) != nullptr ? ZgetInputPoint(i)->ZgetLabel() : juce::String());
}

void ZConnectivityComponent::ZgetOutputPointLabels(juce::StringArray& labels, int start) const
{
    for (int i = juce::jmax(0, start); i < numOutputs; ++i)
        labels.add(ZgetOutputPoint(i) != nullptr ? ZgetOutputPoint(i)->ZgetLabel() : juce::String());
}

//==============================================================================
void ZConnectivityComponent::zsetCounts(int inputs, int outputs) noexcept
{
    numInputs = inputs;
    numOutputs = outputs;
}

void ZConnectivityComponent::zsetOffsets(int inputs, int outputs, bool done) noexcept
{
    inputOffset = inputs;
    outputOffset = outputs;
    channelOffsetDone = done;
}

void ZConnectivityComponent::zdisposePointAt(juce::OwnedArray<ZIO>& list, int index)
{
    ZdisposeObject(list.removeAndReturn(index));
}

void ZConnectivityComponent::zdropLeftoverPoints(int& index, juce::OwnedArray<ZIO>& list, int pointKind)
{
    while (index >= 0 && index < list.size() && list.getUnchecked(index) != nullptr
           && list.getUnchecked(index)->ZgetPointType() == pointKind)
    {
        auto* point = list.getUnchecked(index);
        list.set(index, nullptr, false);
        ZdisposeObject(point);
        ++index;
    }
}

void ZConnectivityComponent::znumberNetworkPoints()
{
    for (const auto& [list, count] : { std::pair { &inputPoints, numInputs }, std::pair { &outputPoints, numOutputs } })
    {
        int channel = 0;
        for (int i = 0; i < juce::jmin(count, list->size()); ++i)
        {
            auto* point = list->getUnchecked(i);
            if (point == nullptr)
                break;
            if (point->ZsetNetworkChannelNumber(channel))
                ++channel;
        }
    }
}
