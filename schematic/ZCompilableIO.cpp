#include "schematic/ZCompilableIO.h"

#include "app/ZLog.h"
#include "export/format/ZDXFWriters.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZCompilableLink.h"

#include "platform/ZValueNumbers.h"

#include <array>

namespace
{
using Marker = ZCompilableIO::Marker;

constexpr std::array<ZCompilableIO::Kind, 6> kinds { {
    { "ZLocalAudioIO", 280000, 0, "LA", "ZLocalAudioLink", 290000, Marker::roundedRectangle },
    { "ZLocalLogicIO", 280001, 1, "LL", "ZLocalLogicLink", 290001, Marker::triangle },
    { "ZLocalControlIO", 280006, 6, "LC", "ZLocalControlLink", 290006, Marker::controlArrow },
    { "ZCtlLogicIO", 280017, 17, "CL", "ZCtlLogicLink", 290014, Marker::triangle },
    { "ZCtlNumericIO", 280018, 18, "CN", "ZCtlNumericLink", 290015, Marker::triangle },
    { "ZCtlByteStreamIO", 280019, 19, "CB", "ZCtlByteStreamLink", 290016, Marker::triangle },
} };

constexpr ZCompilableIO::Kind plainKind { "ZCompilableIO", 80001, 0, "", "ZCompilableLink", ZIO::baseLinkTypeId,
                                          Marker::none };

constexpr int markerWidth = 13;
constexpr int markerHeight = 6;
constexpr int arrowBodyWidth = 9;
constexpr int arrowHeadWidth = 4;
constexpr juce::uint16 markerCornerRadius = 2;

/** Points keep the number of their kind: the family's, the plain one or a subclass's (physical
    points). */
using KindNumbers = ZValueNumbers<const ZCompilableIO::Kind*, juce::uint8, struct KindNumbersTag>;

template <typename Visit>
void forEachCompilableLink(const juce::OwnedArray<ZLink>& links, Visit&& visit)
{
    for (auto* link : links)
        if (auto* compilable = dynamic_cast<ZCompilableLink*>(link))
            visit(*compilable);
}
} // namespace

std::span<const ZCompilableIO::Kind> ZCompilableIO::ZgetKinds()
{
    return kinds;
}

const ZCompilableIO::Kind& ZCompilableIO::ZgetPlainKind()
{
    return plainKind;
}

ZCompilableIO::ZCompilableIO(const Kind& kindToUse) : kindNumber(KindNumbers::ZnumberOf(&kindToUse)) {}

const ZCompilableIO::Kind& ZCompilableIO::ZgetKind() const noexcept
{
    return *KindNumbers::ZvalueOf(kindNumber);
}

ZCompilableIO::~ZCompilableIO() = default;

int ZCompilableIO::zkindPointType() const noexcept
{
    const auto& kind = ZgetKind();
    return kind.marker != Marker::none ? kind.pointType : -1;
}

int ZCompilableIO::ZgetLinkTypeID() const
{
    const auto& kind = ZgetKind();
    return kind.marker != Marker::none ? kind.linkDefinitionId : ZIO::ZgetLinkTypeID();
}

void ZCompilableIO::zlogLinkNotAttached(bool oldForm) const
{
    const auto& kind = ZgetKind();
    if (kind.marker == Marker::none)
        ZIO::zlogLinkNotAttached(oldForm);
    else
        ZwriteLogString(ZLOG_ERROR, juce::String(kind.className) + "::ZloadXML: Error Adding OLD Link.");
}

bool ZCompilableIO::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                                    int& handleCounter, juce::uint32)
{
    if (! ZIO::ZwriteDXFEntity(stream, position, size, handleCounter, ZDXF_DEFAULT_COLOUR))
        return false;

    const auto colour = zmarkerColour(ZhasLinks());
    const int x = position.x;
    const int y = position.y;
    const int direction = ZgetDirection();

    switch (ZgetKind().marker)
    {
        case Marker::roundedRectangle:
            return ZwriteDXFRoundRectHatch(stream, handleCounter, x, y, markerWidth, markerHeight, markerCornerRadius,
                                           colour);

        case Marker::triangle:
            if (direction != input && direction != output)
                return true;
            return ZwriteDXFTriangleHatch(stream, handleCounter, markerWidth, markerHeight, direction == output, colour,
                                          x, y);

        case Marker::controlArrow:
            if (direction == input)
                return ZwriteDXFRoundRectHatch(stream, handleCounter, x, y, arrowBodyWidth, markerHeight,
                                               markerCornerRadius, colour)
                    && ZwriteDXFTriangleHatch(stream, handleCounter, arrowHeadWidth, markerHeight, false, colour,
                                              x + arrowBodyWidth, y);
            if (direction == output)
                return ZwriteDXFTriangleHatch(stream, handleCounter, arrowHeadWidth, markerHeight, true, colour, x, y)
                    && ZwriteDXFRoundRectHatch(stream, handleCounter, x + arrowHeadWidth, y, arrowBodyWidth,
                                               markerHeight, markerCornerRadius, colour);
            return true;

        case Marker::none:
            break;
    }
    return true;
}

//==============================================================================
bool ZCompilableIO::ZcompileInitialization()
{
    hopCount = -1;
    ioBuffer = noBuffer;
    bufferReleased = true;
    destinationsCompiled = false;

    for (auto* link : ZgetOutputLinks())
    {
        auto* compilable = dynamic_cast<ZCompilableLink*>(link);
        if (compilable == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZCompilableIO::ZcompileInitialization: Error initialize link object");
            return false;
        }
        compilable->ZmarkLinkReleased();
    }
    return true;
}

void ZCompilableIO::ZsetIOBuffer(juce::uint16 buffer)
{
    ioBuffer = buffer;
    bufferReleased = false;
    if (ZgetDirection() == output)
        forEachCompilableLink(ZgetOutputLinks(), [buffer](ZCompilableLink& link) { link.ZsetLinkIOBuffer(buffer); });
}

void ZCompilableIO::ZsetInputHopCount(int count)
{
    if (ZgetDirection() != input)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableIO::ZsetInputHopCount: Invalid IO point behaviour!");
        return;
    }
    hopCount = count;
}

int ZCompilableIO::ZgetInputHopCount() const
{
    if (ZgetDirection() != input)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableIO::ZgetInputHopCount: Invalid IO point behaviour!");
        return -1;
    }
    return hopCount;
}

void ZCompilableIO::ZsetOutputHopCount(int count)
{
    if (ZgetDirection() != output)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableIO::ZsetOutputHopCount: Invalid IO point behaviour!");
        return;
    }
    hopCount = count;
    forEachCompilableLink(ZgetOutputLinks(), [count](ZCompilableLink& link) { link.ZsetDestInputHopCount(count); });
}

bool ZCompilableIO::ZisAllOutputLinkReleased() const
{
    if (ZgetDirection() != output)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableIO::ZisAllOutputLinkReleased: Invalid IO point behaviour!");
        return true;
    }

    bool all = true;
    forEachCompilableLink(ZgetOutputLinks(), [&all](ZCompilableLink& link) { all = all && link.ZisLinkReleased(); });
    return all;
}

bool ZCompilableIO::ZisConnectedToDifferentCore(int core) const
{
    if (ZgetDirection() != output)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableIO::ZisConnectedToDifferentCore: Invalid IO point behaviour!");
        return false;
    }

    bool different = false;
    forEachCompilableLink(ZgetOutputLinks(), [core, &different](ZCompilableLink& link)
                          { different = different || link.ZgetDestinationCore() != core; });
    return different;
}

ZCompilableLink* ZCompilableIO::ZgetCompilableInputLink() const
{
    return ZgetDirection() == input ? dynamic_cast<ZCompilableLink*>(ZgetInputLink()) : nullptr;
}

void ZCompilableIO::ZreleaseInputLink()
{
    if (ZgetDirection() == input)
    {
        if (auto* link = ZgetCompilableInputLink())
            link->ZreleaseLink();
    }
    else if (auto* owner = dynamic_cast<ZCompilableComponent*>(ZgetOwnerComponent()))
    {
        owner->ZreleaseIOBuffers();
    }
}
