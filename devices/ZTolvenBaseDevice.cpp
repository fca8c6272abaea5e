#include "devices/ZTolvenBaseDevice.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "definitions/ZDeviceVocabulary.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBOMEntry.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZSystemIO.h"
#include "physical/ZDeviceID.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
namespace Keys = ZXMLKeys::TolvenBaseDevice;

constexpr const char* unknownManufacturer = "Unknown";

/** A device's reported channel counts index its name arrays only this far. */
constexpr int maxDanteChannels = ZPhysicalDevice::danteChannelSlots;

int cappedChannelCount(int reported)
{
    return juce::jlimit(0, maxDanteChannels, reported);
}

ZSystemIO* asDantePoint(ZIO* point)
{
    auto* systemPoint = dynamic_cast<ZSystemIO*>(point);
    return systemPoint != nullptr && systemPoint->ZgetKind().pointType == ZSystemIO::networkAudioPointType
               ? systemPoint
               : nullptr;
}

/** The shown text of a point: its label, or its name when the label is empty. */
juce::String shownLabel(const ZIO& point)
{
    return point.ZgetLabel();
}

/** The bill-of-materials name of a card: its order code (SKU), else its description. */
juce::String cardName(const ZDeviceIOCard* card)
{
    if (card == nullptr)
        return {};
    const auto* board = dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionAccess::ZfindDefinition(card->ZgetBoardID()));
    return board != nullptr ? board->ZgetOrderCode() : juce::String();
}

} // namespace

//==============================================================================
ZTolvenBaseDevice::ZTolvenBaseDevice(ZPhysicalDevice* physicalDevice)
    : ZBaseDevice(physicalDevice)
{
    zsetBlockSize(defaultWidth, defaultHeight);
}

void ZTolvenBaseDevice::zsetBlockSize(int width, int height)
{
    blockSize = { width, height };
    ZsetSize(width, height);
}

// The device-base part (which unmaps) goes before the card part: no listener call reaches a
// device whose points are gone.
ZTolvenBaseDevice::~ZTolvenBaseDevice() = default;

const ZTolvenDeviceDefinition* ZTolvenBaseDevice::ZgetTolvenDefinition() const
{
    return dynamic_cast<const ZTolvenDeviceDefinition*>(ZgetDefinition());
}

//==============================================================================
void ZTolvenBaseDevice::ZobjectInitialize()
{
    mapOnLoad = true;
    ZCardConnectivityComponent::ZobjectInitialize();
    // The base initialisation gives every component the default size; a device keeps its block's.
    ZsetSize(blockSize.x, blockSize.y);
    zsetTagSet(&ZNameTables::systemIOTags);
}

void ZTolvenBaseDevice::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZCardConnectivityComponent::ZobjectClone(target, deepCopy);
    // Nothing of its own to copy; the check only reports a target of another kind.
    zcloneTargetAs<ZTolvenBaseDevice>(target, "ZTolvenBaseDevice");
}

bool ZTolvenBaseDevice::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZCardConnectivityComponent::ZloadXMLAttribute(element))
        return false;

    zsetSavedDeviceID(element.hasAttribute(Keys::MAPPED_DEVICE_ID)
                          ? ZreadInteger(element.getStringAttribute(Keys::MAPPED_DEVICE_ID), Keys::MAPPED_DEVICE_ID.name)
                          : 0);
    const auto ipText = element.getStringAttribute(Keys::MAPPED_CONTROL_IP);
    if (ipText.isNotEmpty())
        ZBaseDevice::ZsetMappedControlIP(ipText);
    else
        ZBaseDevice::ZclearMappedControlIP();
    return true;
}

bool ZTolvenBaseDevice::ZloadXML(const juce::XmlElement& element)
{
    if (! ZCardConnectivityComponent::ZloadXML(element))
        return false;

    const auto savedId = ZgetMappedDeviceID64();
    if (mapOnLoad && savedId > 0)
    {
        // A device not on the network keeps its saved id (nothing was mapped before).
        ZmapToPhysicalDevice(savedId);
    }
    return true;
}

bool ZTolvenBaseDevice::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZCardConnectivityComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;
    if (const auto id = ZgetMappedDeviceID64(); id != 0 && ! ZwriteAttribute(stream, Keys::MAPPED_DEVICE_ID, id))
        return false;
    if (ZhasMappedControlIP() && ! ZwriteAttribute(stream, Keys::MAPPED_CONTROL_IP, ZgetMappedControlIP()))
        return false;
    return true;
}

bool ZTolvenBaseDevice::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZCardConnectivityComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    juce::String manufacturer = ZgetManufacturerText();
    juce::String description = ZgetModelText();
    bool disabled = false;
    if (const auto* definition = ZgetTolvenDefinition())
    {
        manufacturer = definition->ZgetManufacturer();
        description = definition->ZgetDescription();
        if (manufacturer == unknownManufacturer)
        {
            // A model of an unknown maker: the user names maker and model.
            if (ZgetManufacturerText().isNotEmpty())
                manufacturer = ZgetManufacturerText();
            if (ZgetModelText().isNotEmpty())
                description = ZgetModelText();
        }
        else
        {
            disabled = true;
        }
    }
    properties.ZsetProperty(manufacturerRow, disabled, manufacturer);
    properties.ZsetProperty(descriptionRow, disabled, description);
    return true;
}

juce::String ZTolvenBaseDevice::ZgetOptionsText() const
{
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr)
        return {};

    juce::StringArray names;
    juce::Array<int> counts;
    if (definition->ZareCardsConfigurable())
    {
        const int slots = juce::jmin(definition->ZgetMaximumCardCount(), (int) numSlots);
        for (int slot = 0; slot < slots; ++slot)
        {
            const auto name = cardName(ZgetSlotCard(slot));
            if (name.isEmpty())
                continue;
            if (const int index = names.indexOf(name); index >= 0)
                counts.set(index, counts[index] + 1);
            else
            {
                names.add(name);
                counts.add(1);
            }
        }
    }

    juce::StringArray entries;
    for (int i = 0; i < names.size(); ++i)
        entries.add(juce::String(counts[i]) + " x (" + names[i] + ")");
    if (definition->ZisDanteOptionAvailable())
        entries.add("1 x (" + cardName(ZgetDanteCard()) + ")");
    return entries.joinIntoString(", ");
}

void ZTolvenBaseDevice::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                                     bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenBaseDevice::ZfillBOMList: null bomData");
        return;
    }

    const auto* definition = ZgetTolvenDefinition();
    if (definition != nullptr)
    {
        entry->model = ZgetModelText().isNotEmpty() ? ZgetModelText() : definition->ZgetDescription();
        entry->manufacturer = ZgetManufacturerText().isNotEmpty() ? ZgetManufacturerText() : definition->ZgetManufacturer();
        entry->deviceOptions = ZgetOptionsText();
    }
    else
    {
        entry->manufacturer = ZgetManufacturerText();
        entry->model = ZgetModelText();
    }
    ZCardConnectivityComponent::ZfillBOMList(entry, addEntry, added, list, topLevel, itemCounter, subItemCounter);
}

juce::String ZTolvenBaseDevice::mappingLineText() const
{
    if (! ZisMapped())
        return "Mac : Not Mapped";

    const auto* proxy = ZgetMappedPhysicalDevice()->ZgetProxy();
    const auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    if (identity == nullptr)
        return "Mac : ";
    const auto* ip = identity->ZgetIPAddress();
    return "Mac : " + juce::String(ip[0]) + "." + juce::String(ip[1]) + "." + juce::String(ip[2]) + "." + juce::String(ip[3]);
}

bool ZTolvenBaseDevice::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                        int& handleCounter, juce::uint32 colour)
{
    if (! ZNamedComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const int left = origin.x + ZgetX();
    const int top = origin.y - ZgetY();
    auto& image = ZgetDXFExportState().ZaddImage(ZgetDeviceImageName(), handleCounter);
    if (! ZwriteDXFImage(stream, handleCounter, ZgetWidth() - 4, image, left + 3, top - 19))
        return false;

    if (! ZneedsConfigMap())
        return true;

    const int bottom = top - ZgetHeight();
    return ZwriteDXFMText(stream, handleCounter, mappingLineText(), ZgetWidth() - 6, 10, 5.0f, 5,
                          ZisMapped() ? mappedTextColour : unmappedTextColour, left + 3, bottom + 12);
}

bool ZTolvenBaseDevice::ZsetModifiedFlag(bool flag)
{
    ZCardConnectivityComponent::ZsetModifiedFlag(flag);
    for (auto* child : ZgetChildren())
        if (auto* component = dynamic_cast<ZComponent*>(child))
            component->ZsetModifiedFlag(flag);
    return true;
}

bool ZTolvenBaseDevice::ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                          juce::String& message)
{
    if (point != nullptr && point->ZgetDirection() == ZIO::output && point->ZgetPointType() == danteAudioPointType)
    {
        if (text.isEmpty())
        {
            message = ZgetMessageText(224);
            return false;
        }
        for (auto* other : ZgetOutputPoints())
            if (other != point && other->ZgetPointType() == danteAudioPointType && shownLabel(*other) == text)
            {
                message = ZgetMessageText(225) + text;
                return false;
            }
    }
    return ZCardConnectivityComponent::ZpropagateLinkTag(propagate, point, origin, text, message);
}

bool ZTolvenBaseDevice::ZpropagatePointLabel(bool, ZIO*, ZIO*, const juce::String&, juce::String&)
{
    return true;
}

bool ZTolvenBaseDevice::ZcheckLinkTag(bool, ZIO*, ZIO*, const juce::String&)
{
    return true;
}

juce::uint16 ZTolvenBaseDevice::ZgetDeviceCompID()
{
    return ZgetCompID();
}

//==============================================================================
juce::uint16 ZTolvenBaseDevice::ZgetComponentID()
{
    return ZgetCompID();
}

juce::String ZTolvenBaseDevice::ZgetModelName()
{
    if (const auto* definition = ZgetTolvenDefinition())
        return definition->ZgetName();
    return ZBaseDevice::ZgetModelName();
}

juce::String ZTolvenBaseDevice::ZgetPhysicalModel()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetPhysicalModel() : juce::String();
}

juce::String ZTolvenBaseDevice::ZgetProcessorName()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetProcessorName() : juce::String();
}

bool ZTolvenBaseDevice::ZhasFixedArchitecture()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition == nullptr || definition->ZisFixedArchitecture();
}

bool ZTolvenBaseDevice::ZhasFixedModules()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZhasFixedModules();
}

bool ZTolvenBaseDevice::ZcheckControlIPInUse(const juce::String& ipText, juce::String& message)
{
    if (ipText != ZgetMappedControlIP())
        return false;
    message = ZgetMessageText(233) + ipText + ZgetMessageText(234) + ZgetName() + ZgetMessageText(235);
    return true;
}

int ZTolvenBaseDevice::ZgetNetworkViewGUIObjectID()
{
    if (const auto* definition = ZgetTolvenDefinition())
        return definition->ZgetNetworkViewTypeID();
    ZwriteLog(ZLOG_WARNING,
              "ZTolvenBaseDevice::ZgetNetworkViewGUIObjectID: Cannot obtain Network View Object ID! Trying Generic Object");
    return defaultNetworkViewType;
}

bool ZTolvenBaseDevice::markedIfChanged(bool changed)
{
    if (changed)
        ZmarkModified(true);
    return changed;
}

bool ZTolvenBaseDevice::ZmapToPhysicalDevice(juce::int64 deviceId)
{
    return markedIfChanged(ZBaseDevice::ZmapToPhysicalDevice(deviceId));
}

bool ZTolvenBaseDevice::ZunmapPhysicalDevice()
{
    return markedIfChanged(ZBaseDevice::ZunmapPhysicalDevice());
}

bool ZTolvenBaseDevice::ZsetMappedControlIP(const juce::String& ipText)
{
    return markedIfChanged(ZBaseDevice::ZsetMappedControlIP(ipText));
}

bool ZTolvenBaseDevice::ZclearMappedControlIP()
{
    return markedIfChanged(ZBaseDevice::ZclearMappedControlIP());
}

bool ZTolvenBaseDevice::ZcanExportDesign()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZsupportsOperation(ZTolvenDeviceDefinition::exportDesign);
}

bool ZTolvenBaseDevice::ZcanImportDesign()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZsupportsOperation(ZTolvenDeviceDefinition::importDesign);
}

bool ZTolvenBaseDevice::ZneedsConfigMap()
{
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr)
        return false;
    if (definition->ZneedsConfigurationMap())
        return true;
    return definition->ZisDanteOptionAvailable() && ZgetDanteCard() != nullptr;
}

bool ZTolvenBaseDevice::ZhasControlMap()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZneedsControlMap();
}

juce::String ZTolvenBaseDevice::ZgetDeviceImageName()
{
    if (ZisMapped())
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* definition = ZgetTolvenDefinition(); definition != nullptr && definition->ZgetImage().isNotEmpty())
        return definition->ZgetImage();
    return "device_default_png";
}

int ZTolvenBaseDevice::ZgetDSPType()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetDSPType() : 0;
}

int ZTolvenBaseDevice::ZgetIOPointCount(int kind, int direction)
{
    return ZgetPointTotal(kind, direction);
}

#define ZTOLVEN_DEFINITION_FIGURE(operation, getter)                 \
    int ZTolvenBaseDevice::operation()                               \
    {                                                                \
        const auto* definition = ZgetTolvenDefinition();             \
        return definition != nullptr ? (int) definition->getter() : 0; \
    }

ZTOLVEN_DEFINITION_FIGURE(ZgetMaxAudioIO, ZgetMaxAudioIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxNetworkIO, ZgetMaxNetworkIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxLogicIO, ZgetMaxLogicIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxControlIO, ZgetMaxControlIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxTriggerIO, ZgetMaxTriggerIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxReservedIO, ZgetMaxReservedIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxHWChannels, ZgetMaxHardwareChannels)
ZTOLVEN_DEFINITION_FIGURE(ZgetHWModuleID, ZgetHardwareModuleID)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxCPUChannels, ZgetMaxCPUChannels)
ZTOLVEN_DEFINITION_FIGURE(ZgetCPUModuleID, ZgetCPUModuleID)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxSYSChannels, ZgetMaxSystemChannels)
ZTOLVEN_DEFINITION_FIGURE(ZgetSYSModuleID, ZgetSystemModuleID)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxPhantomChannels, ZgetMaxPhantom)
ZTOLVEN_DEFINITION_FIGURE(ZgetControlDriverType, ZgetControlDriverType)

#undef ZTOLVEN_DEFINITION_FIGURE

juce::StringArray ZTolvenBaseDevice::ZgetSeriesModels()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetSeriesModels() : juce::StringArray();
}

juce::String ZTolvenBaseDevice::ZgetExcludedProjectType()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetExcludedProjectTypes() : juce::String();
}

bool ZTolvenBaseDevice::ZhasSchedulerOption()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZsupportsOperation(ZTolvenDeviceDefinition::scheduler);
}

bool ZTolvenBaseDevice::ZhasControllerOption()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZsupportsOperation(ZTolvenDeviceDefinition::controller);
}

bool ZTolvenBaseDevice::ZhasCanOption()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr && definition->ZsupportsOperation(ZTolvenDeviceDefinition::can);
}

juce::String ZTolvenBaseDevice::ZgetSystemComponentImage()
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetImage() : juce::String();
}

//==============================================================================
bool ZTolvenBaseDevice::ZcompileDevice(const ZDeviceTables&, bool& ready, juce::String& targetName, bool& online,
                                       ZPushTargetKind& targetKind, juce::String&, ZPushStatusCode& statusCode)
{
    const bool needsConfig = ZneedsConfigMap();
    if (needsConfig && ! ZisMapped())
    {
        ready = false;
        statusCode = ZpushStatusSkipped;
        return true;
    }
    if (ZhasControlMap() && ! ZgetControlIPRecord().ZisSet())
    {
        ready = false;
        targetKind = ZpushTargetByControlIP;
        statusCode = ZpushStatusSkipped;
        return true;
    }

    ready = true;
    if (needsConfig)
    {
        targetKind = ZpushTargetByID;
        online = ZgetMappedPhysicalDevice()->ZisOnline();
        targetName = ZgetMappedDeviceName();
    }
    else if (ZgetControlIPRecord().ZisSet())
    {
        targetKind = ZpushTargetByControlIP;
        online = false;
        targetName = ZgetMappedControlIP();
    }
    return true;
}

template <typename Action>
void ZTolvenBaseDevice::forEachDantePoint(const juce::Array<ZIO*>& points, Action&& action)
{
    int n = 0;
    for (auto* point : points)
        if (auto* dantePoint = asDantePoint(point))
            action(*dantePoint, n++);
}

bool ZTolvenBaseDevice::setDanteTransmitMute(bool mute)
{
    if (! ZisMappedDanteDevice())
        return true;
    auto* physical = ZgetMappedPhysicalDevice();
    forEachDantePoint(ZgetOutputPoints(), [&](ZSystemIO&, int n) { physical->ZconfigSetDeviceTransmitChannelMute(n, mute); });
    return true;
}

bool ZTolvenBaseDevice::ZmuteAllDanteTransmit(int, int)
{
    return setDanteTransmitMute(true);
}

bool ZTolvenBaseDevice::ZunmuteAllDanteTransmit(int, int)
{
    return setDanteTransmitMute(false);
}

bool ZTolvenBaseDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>&, bool, bool skipDante, juce::String&)
{
    if (skipDante || ! ZisMappedDanteDevice())
        return true;

    auto* physical = ZgetMappedPhysicalDevice();

    const auto transmitNames = physical->ZgetDanteTransmitChannelNames();
    int transmitted = 0;
    forEachDantePoint(ZgetOutputPoints(), [&](ZSystemIO& point, int i) {
        const auto label = shownLabel(point);
        if (label != transmitNames[i])
            physical->ZconfigSetDeviceTransmitChannelLabel(i, label);
        transmitted = i + 1;
    });
    for (int i = transmitted; i < cappedChannelCount(physical->ZgetDanteTransmitChannelCount()); ++i)
        physical->ZconfigSetDeviceTransmitChannelLabel(i, {});

    const auto receiveNames = physical->ZgetDanteReceiveChannelNames();
    int received = 0;
    forEachDantePoint(ZgetInputPoints(), [&](ZSystemIO& point, int j) {
        const auto label = shownLabel(point);
        if (label != receiveNames[j])
            physical->ZconfigSetDeviceReceiveChannelName(j, label);

        juce::String deviceName, channelLabel;
        point.ZgetDanteSubscription(deviceName, channelLabel);
        if (deviceName.isNotEmpty())
            physical->ZconfigConnectDeviceReceiveChannel(j, deviceName, channelLabel);
        else
            physical->ZconfigClearDeviceReceiveChannel(j);
        received = j + 1;
    });
    for (int j = received; j < cappedChannelCount(physical->ZgetDanteReceiveChannelCount()); ++j)
        physical->ZconfigClearDeviceReceiveChannel(j);
    return true;
}

void ZTolvenBaseDevice::ZupdateDanteIONamesFromPhysicalDevice(int& receiveCount, int& transmitCount)
{
    if (! ZisMappedDanteDevice())
    {
        ZwriteLog(ZLOG_WARNING, "ZTolvenBaseDevice::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored");
        return;
    }

    auto* physical = ZgetMappedPhysicalDevice();
    receiveCount = physical->ZgetDanteReceiveChannelCount();
    const int receiveLimit = cappedChannelCount(receiveCount);
    if (const auto names = physical->ZgetDanteReceiveChannelNames(); ! names.isEmpty())
        forEachDantePoint(ZgetInputPoints(), [&](ZSystemIO& point, int) {
            const int index = point.ZgetDanteIndex();
            if (index >= 0 && index < receiveLimit && index < names.size())
                point.ZsetPointLabel(names[index]);
        });

    transmitCount = physical->ZgetDanteTransmitChannelCount();
    const int transmitLimit = cappedChannelCount(transmitCount);
    const auto names = physical->ZgetDanteTransmitChannelNames();
    const auto labels = physical->ZgetDanteTransmitChannelLabels();
    if (! names.isEmpty() && ! labels.isEmpty())
        forEachDantePoint(ZgetOutputPoints(), [&](ZSystemIO& point, int) {
            const int index = point.ZgetDanteIndex();
            if (index >= 0 && index < transmitLimit && index < names.size())
                point.ZsetPointLabel(labels[index].isNotEmpty() ? labels[index] : names[index]);
        });
}

//==============================================================================
template <typename Action>
void ZTolvenBaseDevice::withDanteDevice(Action&& action) const
{
    if (ZisMappedDanteDevice())
        action(*ZgetMappedPhysicalDevice());
}

void ZTolvenBaseDevice::ZconfigSetDeviceName(const juce::String& name)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigSetDeviceName(name); });
}

void ZTolvenBaseDevice::ZconfigSetDeviceTransmitChannelMute(int channel, bool mute)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigSetDeviceTransmitChannelMute(channel, mute); });
}

void ZTolvenBaseDevice::ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigSetDeviceTransmitChannelLabel(channel, label); });
}

void ZTolvenBaseDevice::ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigSetDeviceReceiveChannelName(channel, name); });
}

void ZTolvenBaseDevice::ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitDeviceName,
                                                           const juce::String& transmitChannelLabel)
{
    withDanteDevice([&](ZPhysicalDevice& device)
                    { device.ZconfigConnectDeviceReceiveChannel(channel, transmitDeviceName, transmitChannelLabel); });
}

void ZTolvenBaseDevice::ZconfigClearDeviceReceiveChannel(int channel)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigClearDeviceReceiveChannel(channel); });
}

void ZTolvenBaseDevice::ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64,
                                                        juce::int64 framesPerPacket)
{
    ZconfigDeviceUnicastPerformance(latencyMicroseconds, framesPerPacket);
}

void ZTolvenBaseDevice::ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 framesPerPacket)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigDeviceUnicastPerformance(latencyMicroseconds, framesPerPacket); });
}

void ZTolvenBaseDevice::ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask,
                                                     std::uint32_t dns, std::uint32_t gateway)
{
    withDanteDevice([&](ZPhysicalDevice& device)
                    { device.ZconfigDeviceInterfaceStatic(interfaceNumber, address, mask, dns, gateway); });
}

void ZTolvenBaseDevice::ZconfigDeviceInterfaceDynamic(int interfaceNumber)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigDeviceInterfaceDynamic(interfaceNumber); });
}

void ZTolvenBaseDevice::ZconfigDeviceEncodingFormat(juce::int64 encoding, juce::int64)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigDeviceEncodingFormat(encoding); });
}

void ZTolvenBaseDevice::ZconfigDeviceSamplingRate(juce::int64 rate, juce::int64)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigDeviceSamplingRate(rate); });
}

void ZTolvenBaseDevice::ZconfigDeviceClockingPerferredMaster(bool preferred)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZconfigDeviceClockingPerferredMaster(preferred); });
}

void ZTolvenBaseDevice::ZsendDeviceIfstatClearError()
{
    withDanteDevice([](ZPhysicalDevice& device) { device.ZsendDeviceIfstatClearError(); });
}

void ZTolvenBaseDevice::ZsendDeviceIdentify()
{
    withDanteDevice([](ZPhysicalDevice& device) { device.ZsendDeviceIdentify(); });
}

void ZTolvenBaseDevice::ZsendDeviceSoftReset()
{
    withDanteDevice([](ZPhysicalDevice& device) { device.ZsendDeviceSoftReset(); });
}

void ZTolvenBaseDevice::ZsetDanteProxyFlag(std::uint8_t value)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZsetDanteProxyFlag(value); });
}

void ZTolvenBaseDevice::ZsetDanteIfstatPolling(bool poll)
{
    withDanteDevice([&](ZPhysicalDevice& device) { device.ZsetDanteIfstatPolling(poll); });
}

bool ZTolvenBaseDevice::ZgetDanteOnlyProxy(ZPhysicalDevice*& physicalDevice) const
{
    physicalDevice = nullptr;
    auto* device = ZgetMappedPhysicalDevice();
    if (device == nullptr || ! device->ZisDanteCapable() || dynamic_cast<ZTolvenDeviceProxy*>(device->ZgetProxy()) != nullptr)
        return false;
    physicalDevice = device;
    return true;
}

//==============================================================================
const ZQuarvineFamilyDeviceID* ZTolvenBaseDevice::quarvineIdentity() const
{
    const auto* device = dynamic_cast<const ZQuarvinePhysicalDevice*>(ZgetMappedPhysicalDevice());
    if (device == nullptr || device->ZgetProxy() == nullptr)
        return nullptr;
    return dynamic_cast<const ZQuarvineFamilyDeviceID*>(device->ZgetProxy()->ZgetDeviceIdentity());
}

bool ZTolvenBaseDevice::ZisDevicePasswordAccepted() const
{
    const auto* identity = quarvineIdentity();
    return identity != nullptr && identity->ZisAccessGranted();
}

bool ZTolvenBaseDevice::ZisDevicePasswordSet() const
{
    const auto* identity = quarvineIdentity();
    return identity != nullptr && identity->ZgetDevicePassword().isNotEmpty();
}

int ZTolvenBaseDevice::ZgetDeviceModeCode() const
{
    const auto* device = ZgetMappedPhysicalDevice();
    if (const auto* quarvine = dynamic_cast<const ZQuarvinePhysicalDevice*>(device))
        return quarvine->ZgetModeCode();
    return device != nullptr && device->ZisDanteOnlyDevice() ? 2 : 0;
}
