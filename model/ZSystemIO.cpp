#include "model/ZSystemIO.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZObjectVocabulary.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZLink.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "platform/ZThreadCheck.h"

#include <array>

namespace
{
constexpr std::array<ZSystemIO::Kind, 12> kinds { {
    { "ZSystemAudioIO", 280004, 4, "SA", "ZSystemAudioLink", 290004 },
    { "ZSystemLogicIO", 280005, 5, "SL", "ZSystemLogicLink", 290005 },
    { "ZSystemControlIO", 280008, 8, "SC", "ZSystemControlLink", 290008 },
    { "ZSystemNetworkAudioIO", 280002, 2, "NA", "ZSystemNetworkAudioLink", 290002 },
    { "ZSystemNetworkLogicIO", 280003, 3, "NL", "ZSystemNetworkLogicLink", 290003 },
    { "ZSystemNetworkControlIO", 280007, 7, "NC", "ZSystemNetworkControlLink", 290007 },
    { "ZSystemEthernetIO", 280009, 9, "SE", "ZSystemEthernetLink", 290009 },
    { "ZSystemRS232IO", 280010, 10, "S232", "ZSystemRS232Link", 290010 },
    { "ZSystemRS485IO", 280011, 11, "S485", "ZSystemRS485Link", 290011 },
    { "ZSystemPotIO", 280012, 12, "SPOT", "ZSystemPotLink", 290012 },
    { "ZSystemUSBIO", 280020, 20, "SUSB", "ZSystemUSBLink", 290017 },
    { "ZSystemDanteConnectionDetailIO", 280013, 13, "DD", "ZSystemDanteConnectionDetailLink", 290013 },
} };

constexpr juce::uint32 plainLinkedColour = 0x2020A0;
constexpr juce::uint32 plainFreeColour = 0x8F8FD1;
constexpr juce::uint32 networkLinkedColour = 0x202020;
constexpr juce::uint32 networkFreeColour = 0x787878;
constexpr int symbolWidth = 13;
constexpr int symbolHeight = 6;
constexpr int arrowBodyWidth = 9;
constexpr int arrowHeadWidth = 4;

enum class Symbol
{
    none,
    rectangle,
    triangle,
    arrow,
    image
};

Symbol symbolOf(int pointType) noexcept
{
    switch (pointType)
    {
        case 2:
        case 4: return Symbol::rectangle;
        case 3:
        case 5:
        case 7: return Symbol::triangle;
        case 8: return Symbol::arrow;
        case 9:
        case 10:
        case 11:
        case 12:
        case 20: return Symbol::image;
        default: return Symbol::none;
    }
}
} // namespace

std::span<const ZSystemIO::Kind> ZSystemIO::ZgetKinds()
{
    return kinds;
}

const ZSystemIO::Kind* ZSystemIO::ZfindKind(int pointType)
{
    for (const auto& kind : kinds)
        if (kind.pointType == pointType)
            return &kind;
    return nullptr;
}

ZSystemIO::ZSystemIO(const Kind& kindToUse) : kind(kindToUse) {}

ZSystemIO::~ZSystemIO() = default;

int ZSystemIO::zkindPointType() const noexcept
{
    return kind.pointType;
}

void ZSystemIO::ZobjectInitialize()
{
    ZIO::ZobjectInitialize();
    danteIndex = 0;
    highlight = false;
    pendingColumn = -1;
    if (kind.pointType == danteDetailPointType)
        ZsetNonEditable(true);
}

void ZSystemIO::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    if (kind.pointType == danteDetailPointType)
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemDanteConnectionDetailIO::ZobjectClone: Does NOT support object clone for Dante Connection Detail IO!");
        return;
    }

    ZIO::ZobjectClone(target, deepCopy);
    if (auto* point = dynamic_cast<ZSystemIO*>(&target))
        point->danteIndex = danteIndex;
}

bool ZSystemIO::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZIO::ZloadXMLAttribute(element))
        return false;

    if (kind.pointType == networkAudioPointType)
        danteIndex = ZreadIntAttribute(element, ZXMLKeys::SystemNetworkAudioIO::DANTE_IDX, 0);
    return true;
}

bool ZSystemIO::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZIO::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    return kind.pointType != networkAudioPointType || danteIndex == 0
        || ZwriteAttribute(stream, ZXMLKeys::SystemNetworkAudioIO::DANTE_IDX, danteIndex);
}

juce::String ZSystemIO::ZgetSymbolImageName(int pointType)
{
    switch (pointType)
    {
        case 9: return "NetworkInterface_png";
        case 10: return "RS232_png";
        case 11: return "RS485_png";
        case 12: return "Pot_png";
        case 20: return "Usb_png";
        default: return {};
    }
}

void ZSystemIO::ZsetHighlight(bool flag)
{
    if (highlight == flag)
        return;

    highlight = flag;
    ZsendChangeMessage();
}

void ZSystemIO::ZsetPendingColumn(int column)
{
    ZASSERT_MESSAGE_THREAD();
    if (pendingColumn == column)
        return;

    pendingColumn = column;
    ZsendChangeMessage();
}

bool ZSystemIO::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> position, juce::Point<int> size,
                                int& handleCounter, juce::uint32)
{
    if (! ZIO::ZwriteDXFEntity(stream, position, size, handleCounter, ZDXF_DEFAULT_COLOUR))
        return false;

    const bool network = kind.pointType == 2 || kind.pointType == 3 || kind.pointType == 7;
    const auto colour = network ? (ZhasLinks() ? networkLinkedColour : networkFreeColour)
                                : (ZhasLinks() ? plainLinkedColour : plainFreeColour);
    const int x = position.x;
    const int y = position.y;
    const int direction = ZgetDirection();

    switch (symbolOf(kind.pointType))
    {
        case Symbol::rectangle:
            return ZwriteDXFFilledRect(stream, handleCounter, symbolWidth, symbolHeight, colour, x, y);

        case Symbol::triangle:
            if (direction != input && direction != output)
                return true;
            return ZwriteDXFTriangleHatch(stream, handleCounter, symbolWidth, symbolHeight, direction == output, colour,
                                          x, y);

        case Symbol::arrow:
            if (direction == input)
                return ZwriteDXFFilledRect(stream, handleCounter, arrowBodyWidth, symbolHeight, colour, x, y)
                    && ZwriteDXFTriangleHatch(stream, handleCounter, arrowHeadWidth, symbolHeight, false, colour,
                                              x + arrowBodyWidth, y);
            if (direction == output)
                return ZwriteDXFTriangleHatch(stream, handleCounter, arrowHeadWidth, symbolHeight, true, colour, x, y)
                    && ZwriteDXFFilledRect(stream, handleCounter, arrowBodyWidth, symbolHeight, colour,
                                           x + arrowHeadWidth, y);
            return true;

        case Symbol::image:
        {
            auto& state = ZgetDXFExportState();
            state.hasSystemViewExtras = true;
            const auto& entry = state.ZaddImage(ZgetSymbolImageName(kind.pointType), handleCounter);
            return ZwriteDXFImage(stream, handleCounter, symbolWidth, entry, x, y);
        }

        case Symbol::none:
            break;
    }
    return true;
}

bool ZSystemIO::ZgetDanteIdentity(juce::String& deviceName, juce::String& channelLabel) const
{
    deviceName = {};
    channelLabel = {};
    if (kind.pointType != networkAudioPointType)
        return false;

    if (const auto* device = dynamic_cast<const ZProjectDeviceInterface*>(ZgetParentComponent()))
        deviceName = device->ZgetMappedDeviceName();
    channelLabel = ZgetLabel();
    return true;
}

const ZSystemIO* ZSystemIO::feedingPointOfSameKind() const
{
    if (ZgetDirection() != input || ZgetInputLink() == nullptr)
        return nullptr;
    const auto* source = dynamic_cast<const ZSystemIO*>(ZgetInputLink()->ZgetSourcePoint());
    if (source == nullptr || source->kind.pointType != kind.pointType || source->ZgetParentComponent() == ZgetParentComponent())
        return nullptr;
    return source;
}

void ZSystemIO::ZgetDanteSubscription(juce::String& deviceName, juce::String& channelLabel) const
{
    deviceName = {};
    channelLabel = {};
    if (kind.pointType != networkAudioPointType)
        return;

    const auto* source = feedingPointOfSameKind();
    if (source == nullptr)
        return;
    // Dante subscribes by the name on the Dante network, which the family name need not be.
    if (const auto* device = dynamic_cast<const ZProjectDeviceInterface*>(source->ZgetParentComponent()))
        deviceName = device->ZgetMappedDanteDeviceName();
    channelLabel = source->ZgetLabel();
}

void ZSystemIO::ZgetNetworkSource(juce::int64& deviceId, int& pointIndex) const
{
    deviceId = 0;
    pointIndex = 0;
    if (kind.pointType != networkLogicPointType && kind.pointType != networkControlPointType)
        return;

    const auto* source = feedingPointOfSameKind();
    if (source == nullptr)
        return;
    const auto* component = dynamic_cast<const ZConnectivityComponent*>(source->ZgetParentComponent());
    if (component == nullptr)
        return;

    int index = 0;
    for (auto* point : source->ZgetDirection() == input ? component->ZgetInputPoints() : component->ZgetOutputPoints())
    {
        if (point == source)
        {
            if (const auto* device = dynamic_cast<const ZProjectDeviceInterface*>(component))
                deviceId = device->ZgetMappedDeviceID64();
            pointIndex = index;
            return;
        }
        if (point->ZgetPointType() == kind.pointType)
            ++index;
    }
}
