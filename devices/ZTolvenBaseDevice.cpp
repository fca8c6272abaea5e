#include "devices/ZTolvenBaseDevice.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZDeviceSteps.h"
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
ZTolvenBaseDevice::ZTolvenBaseDevice(ZPhysicalDevice* physicalDevice) : ZComponentDevice(physicalDevice) {}

ZTolvenBaseDevice::~ZTolvenBaseDevice() = default;

//==============================================================================
void ZTolvenBaseDevice::ZobjectInitialize()
{
    mapOnLoad = true;
    ZComponentDevice::ZobjectInitialize();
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
    if (! ZDeviceSteps::ZwriteOutlineAndPicture(*this, *this, stream, origin, size, handleCounter, colour))
        return false;

    if (! ZneedsConfigMap())
        return true;

    const int left = origin.x + ZgetX();
    const int bottom = origin.y - ZgetY() - ZgetHeight();
    return ZwriteDXFMText(stream, handleCounter, mappingLineText(), ZgetWidth() - 6, 10, 5.0f, 5,
                          ZisMapped() ? mappedTextColour : unmappedTextColour, left + 3, bottom + 12);
}

//==============================================================================
bool ZTolvenBaseDevice::ZhasFixedArchitecture()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZisFixedArchitecture(); }, true);
}

bool ZTolvenBaseDevice::ZhasFixedModules()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZhasFixedModules(); }, false);
}

bool ZTolvenBaseDevice::ZcanExportDesign()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZsupportsOperation(ZTolvenDeviceDefinition::exportDesign); },
                             false);
}

bool ZTolvenBaseDevice::ZcanImportDesign()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZsupportsOperation(ZTolvenDeviceDefinition::importDesign); },
                             false);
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

juce::String ZTolvenBaseDevice::ZgetDeviceImageName()
{
    if (ZisMapped())
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* definition = ZgetTolvenDefinition(); definition != nullptr && definition->ZgetImage().isNotEmpty())
        return definition->ZgetImage();
    return "device_default_png";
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

ZTOLVEN_DEFINITION_FIGURE(ZgetMaxControlIO, ZgetMaxControlIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxTriggerIO, ZgetMaxTriggerIO)
ZTOLVEN_DEFINITION_FIGURE(ZgetMaxPhantomChannels, ZgetMaxPhantom)
ZTOLVEN_DEFINITION_FIGURE(ZgetControlDriverType, ZgetControlDriverType)

#undef ZTOLVEN_DEFINITION_FIGURE

juce::StringArray ZTolvenBaseDevice::ZgetSeriesModels()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZgetSeriesModels(); }, juce::StringArray());
}

juce::String ZTolvenBaseDevice::ZgetExcludedProjectType()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZgetExcludedProjectTypes(); }, juce::String());
}

bool ZTolvenBaseDevice::ZhasSchedulerOption()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZsupportsOperation(ZTolvenDeviceDefinition::scheduler); },
                             false);
}

bool ZTolvenBaseDevice::ZhasControllerOption()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZsupportsOperation(ZTolvenDeviceDefinition::controller); },
                             false);
}

bool ZTolvenBaseDevice::ZhasCanOption()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZsupportsOperation(ZTolvenDeviceDefinition::can); }, false);
}

juce::String ZTolvenBaseDevice::ZgetSystemComponentImage()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZgetImage(); }, juce::String());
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

bool ZTolvenBaseDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>&, bool, bool skipDante, juce::String&)
{
    if (! skipDante)
        ZDeviceSteps::ZpushDanteNames(*this, *this, ZDeviceSteps::ZEmptyDanteName::clears);
    return true;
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
