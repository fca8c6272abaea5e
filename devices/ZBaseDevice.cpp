#include "devices/ZBaseDevice.h"

#include "app/ZAddressUtilities.h"
#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDeviceVocabulary.h"
#include "dspdata/ZAttributeValueList.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZQuarvineDeviceProxies.h"

ZBaseDevice::ZBaseDevice(ZPhysicalDevice* physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::baseDeviceChildTags);

    if (physicalDevice != nullptr)
    {
        attachTo(*physicalDevice);
        mappedDevice = physicalDevice;
        mappedDeviceId = physicalDevice->ZgetDeviceID64();
    }
}

ZBaseDevice::~ZBaseDevice()
{
    // The physical device must never keep a listener that is gone.
    ZBaseDevice::ZunmapPhysicalDevice();
}

void ZBaseDevice::attachTo(ZPhysicalDevice& device)
{
    device.ZaddStatusListener(this);
    if (device.ZisDanteCapable())
    {
        device.ZaddDanteStatusListener(this);
        device.ZregisterDanteListener(this);
    }
}

//==============================================================================
juce::uint16 ZBaseDevice::ZgetComponentID()
{
    return 0;
}

juce::String ZBaseDevice::ZgetModelName()
{
    return mappedDevice != nullptr ? mappedDevice->ZgetModelName() : juce::String();
}

juce::String ZBaseDevice::ZgetPhysicalModel()
{
    return {};
}

juce::String ZBaseDevice::ZgetProcessorName()
{
    return {};
}

bool ZBaseDevice::ZhasFixedArchitecture()
{
    return true;
}

bool ZBaseDevice::ZhasFixedModules()
{
    return false;
}

bool ZBaseDevice::ZisMappedDeviceOnline()
{
    if (mappedDeviceId == 0 || mappedDevice == nullptr || mappedDevice->ZgetProxy() == nullptr)
        return false;
    return mappedDevice->ZgetProxy()->ZisOnline();
}

bool ZBaseDevice::ZcheckControlIPInUse(const juce::String&, juce::String&)
{
    return false;
}

int ZBaseDevice::ZgetNetworkViewGUIObjectID()
{
    return defaultNetworkViewType;
}

bool ZBaseDevice::ZmapToPhysicalDevice(juce::int64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    if (mappedDevice != nullptr)
        ZunmapPhysicalDevice();

    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(deviceId);
    if (device == nullptr)
        return false;

    attachTo(*device);
    mappedDeviceId = deviceId;
    mappedDevice = device;
    return true;
}

void ZBaseDevice::zsetSavedDeviceID(juce::int64 deviceId)
{
    ZBaseDevice::ZunmapPhysicalDevice();
    mappedDeviceId = deviceId;
}

void ZBaseDevice::zreadMappingAttributes(const juce::XmlElement& element)
{
    namespace Keys = ZXMLKeys::TolvenBaseDevice;
    zsetSavedDeviceID(element.hasAttribute(Keys::MAPPED_DEVICE_ID) ? ZreadInteger(
                          element.getStringAttribute(Keys::MAPPED_DEVICE_ID), Keys::MAPPED_DEVICE_ID.name)
                                                                   : 0);
    if (const auto ipText = element.getStringAttribute(Keys::MAPPED_CONTROL_IP); ipText.isNotEmpty())
        ZBaseDevice::ZsetMappedControlIP(ipText);
    else
        ZBaseDevice::ZclearMappedControlIP();
}

bool ZBaseDevice::zwriteMappingAttributes(juce::OutputStream& stream) const
{
    namespace Keys = ZXMLKeys::TolvenBaseDevice;
    if (mappedDeviceId != 0 && ! ZwriteAttribute(stream, Keys::MAPPED_DEVICE_ID, mappedDeviceId))
        return false;
    return mappedControlIP.isEmpty() || ZwriteAttribute(stream, Keys::MAPPED_CONTROL_IP, mappedControlIP);
}

bool ZBaseDevice::ZunmapPhysicalDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (mappedDevice != nullptr)
    {
        mappedDevice->ZremoveStatusListener(this);
        // Whether the device is Dante-capable now says nothing about when this device was added:
        // its Dante proxy may have gone since, and a listener left behind would dangle.
        mappedDevice->ZremoveDanteStatusListener(this);
    }
    mappedDevice = nullptr;
    mappedDeviceId = 0;
    return true;
}

bool ZBaseDevice::ZsetMappedControlIP(const juce::String& ipText)
{
    ZASSERT_MESSAGE_THREAD();
    mappedControlIP = ipText;
    controlIPRecord.address = ZparseIPToInt(ipText);
    controlIPRecord.kind = ZControlIPRecord::controlIPKind;
    return true;
}

bool ZBaseDevice::ZclearMappedControlIP()
{
    ZASSERT_MESSAGE_THREAD();
    mappedControlIP = {};
    controlIPRecord = {};
    return true;
}

bool ZBaseDevice::ZisDSPDevice()
{
    return false;
}

bool ZBaseDevice::ZcanExportDesign()
{
    return false;
}

bool ZBaseDevice::ZcanImportDesign()
{
    return false;
}

bool ZBaseDevice::ZneedsConfigMap()
{
    return false;
}

bool ZBaseDevice::ZhasControlMap()
{
    return false;
}

ZAttributeValueList* ZBaseDevice::ZgetControlDriverAttributes()
{
    return controlDriverAttributes.get();
}

const ZDriverParameterDefinitions* ZBaseDevice::ZgetControlDriverDefinition()
{
    return nullptr;
}

void ZBaseDevice::ZupdateDanteIONamesFromPhysicalDevice(int&, int&) {}

juce::String ZBaseDevice::ZgetManufacturerName()
{
    return ZUNKNOWN_MAKER_NAME;
}

juce::String ZBaseDevice::ZgetDeviceImageName()
{
    return mappedDevice != nullptr ? mappedDevice->ZgetDeviceImageName() : juce::String(ZDEFAULT_DEVICE_IMAGE);
}

int ZBaseDevice::ZgetDSPType()
{
    return 0;
}

int ZBaseDevice::ZgetIOPointCount(int kind, int direction)
{
    if (mappedDevice == nullptr || mappedDevice->ZgetProxy() == nullptr)
        return 0;
    return mappedDevice->ZgetProxy()->ZgetPointCount(kind, direction);
}

int ZBaseDevice::ZgetMaxAudioIO() { return 0; }
int ZBaseDevice::ZgetMaxNetworkIO() { return 0; }
int ZBaseDevice::ZgetMaxLogicIO() { return 0; }
int ZBaseDevice::ZgetMaxControlIO() { return 0; }
int ZBaseDevice::ZgetMaxTriggerIO() { return 0; }
int ZBaseDevice::ZgetMaxReservedIO() { return 0; }
int ZBaseDevice::ZgetMaxHWChannels() { return 0; }
int ZBaseDevice::ZgetHWModuleID() { return 0; }
int ZBaseDevice::ZgetMaxCPUChannels() { return 0; }
int ZBaseDevice::ZgetCPUModuleID() { return 0; }
int ZBaseDevice::ZgetMaxSYSChannels() { return 0; }
int ZBaseDevice::ZgetSYSModuleID() { return 0; }

void ZBaseDevice::ZforwardToPanels(const ZDeviceTables&) {}

bool ZBaseDevice::ZcompileDevice(const ZDeviceTables&, bool&, juce::String&, bool&, ZPushTargetKind&, juce::String&,
                                 ZPushStatusCode&)
{
    return true;
}

bool ZBaseDevice::ZprecheckSchematics(ZPushStatusCode&, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZmuteAllDanteTransmit(int, int)
{
    return true;
}

bool ZBaseDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>&, bool, bool, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZunmuteAllDanteTransmit(int, int)
{
    return true;
}

bool ZBaseDevice::ZregenerateCurrentValues(int, int)
{
    return true;
}

//==============================================================================
ZMappedDeviceReport ZBaseDevice::ZgetMappedDeviceReport()
{
    ZMappedDeviceReport report;
    if (! ZisMapped())
        return report;
    report.mapped = true;
    report.online = ZisMappedDeviceOnline();

    const bool danteOnly = dynamic_cast<ZDantePhysicalDevice*>(mappedDevice) != nullptr;
    if (auto* family = dynamic_cast<ZQuarvinePhysicalDevice*>(mappedDevice); family != nullptr && ! danteOnly)
    {
        report.familyDevice = true;
        report.modeCode = family->ZgetModeCode();
        if (auto* proxy = dynamic_cast<ZQuarvineDeviceProxy*>(family->ZgetProxy()))
            report.locked = proxy->ZhasDevicePassword() && ! proxy->ZisAccessGranted();
    }
    report.dante = danteOnly || mappedDevice->ZisDanteDeclared();
    if (report.dante)
        report.danteSamplingRate = mappedDevice->ZgetDanteSamplingRate();
    return report;
}

bool ZBaseDevice::ZisMappedDanteDevice() const
{
    return mappedDevice != nullptr && mappedDevice->ZisDanteCapable();
}

juce::String ZBaseDevice::ZgetMappedDeviceName() const
{
    return mappedDevice != nullptr ? mappedDevice->ZgetDeviceName() : juce::String();
}

juce::MACAddress ZBaseDevice::ZgetMappedDeviceMac() const
{
    if (mappedDevice == nullptr || mappedDevice->ZgetProxy() == nullptr)
        return {};
    const auto* identity = mappedDevice->ZgetProxy()->ZgetDeviceIdentity();
    return identity != nullptr ? juce::MACAddress(identity->ZgetMacAddress()) : juce::MACAddress();
}

bool ZBaseDevice::ZgetLastOnlineState()
{
    if (mappedDevice != nullptr)
        lastOnlineState = mappedDevice->ZgetProxy() != nullptr && mappedDevice->ZgetProxy()->ZisOnline();
    return lastOnlineState;
}

void ZBaseDevice::ZdeviceDestroyed(ZPhysicalDevice* device)
{
    if (device != nullptr && device == mappedDevice)
        ZunmapPhysicalDevice();
}

void ZBaseDevice::zsetControlDriverAttributes(std::unique_ptr<ZAttributeValueList> attributes)
{
    controlDriverAttributes = std::move(attributes);
}

//==============================================================================
ZPhysicalDevice* ZBaseDevice::deviceForInterface(const char* operation, int interfaceNumber) const
{
    if (interfaceNumber != 0 && interfaceNumber != 1)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZBaseDevice->") + operation + ": Invalid interface Number "
                                        + juce::String(interfaceNumber));
        return nullptr;
    }
    return mappedDevice;
}

// The mapped device answers; without one the default given.
#define ZDANTE_FORWARDER(Type, operation, fallback)                                      \
    Type ZBaseDevice::operation() const                                                  \
    {                                                                                    \
        if (mappedDevice != nullptr)                                                     \
            return mappedDevice->operation();                                            \
        return fallback;                                                                 \
    }

#define ZDANTE_CHANNEL_FORWARDER(Type, operation, fallback)                                     \
    Type ZBaseDevice::operation(int channel) const                                              \
    {                                                                                           \
        if (mappedDevice != nullptr)                                                            \
            return mappedDevice->operation(channel);                                            \
        return fallback;                                                                        \
    }

#define ZDANTE_INTERFACE_FORWARDER(Type, operation, fallback)                                   \
    Type ZBaseDevice::operation(int interfaceNumber) const                                      \
    {                                                                                           \
        const auto* device = deviceForInterface(#operation, interfaceNumber);                   \
        if (device != nullptr)                                                                  \
            return device->operation(interfaceNumber);                                          \
        return fallback;                                                                        \
    }

ZDANTE_FORWARDER(juce::String, ZgetDeviceName, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteDeviceName, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteVendorName, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteProductType, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteProductVersion, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteModelName, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteSoftwareVersion, {})
ZDANTE_FORWARDER(juce::String, ZgetDanteFirmwareVersion, {})
ZDANTE_FORWARDER(juce::int64, ZgetDanteSamplingRate, 0)
ZDANTE_FORWARDER(juce::Array<juce::int64>, ZgetDanteAvailableSamplingRates, {})
ZDANTE_FORWARDER(juce::int64, ZgetDanteEncoding, 0)
ZDANTE_FORWARDER(juce::Array<juce::int64>, ZgetDanteAvailableEncodings, {})
ZDANTE_FORWARDER(juce::int64, ZgetDantePerformanceValue1, 0)
ZDANTE_FORWARDER(juce::int64, ZgetDantePerformanceValue2, 0)
ZDANTE_FORWARDER(juce::int64, ZgetDantePerformanceValue3, 0)
ZDANTE_FORWARDER(std::uint32_t, ZgetDanteCapabilityMask, 0)
ZDANTE_FORWARDER(int, ZgetDanteClockStateCode, ZPhysicalDevice::noClockState)
ZDANTE_FORWARDER(juce::String, ZgetDanteClockStateText, {})
ZDANTE_FORWARDER(bool, ZgetDanteClockPreferredMaster, false)
ZDANTE_FORWARDER(std::uint32_t, ZgetDanteClockValue1, 0)
ZDANTE_FORWARDER(std::uint32_t, ZgetDanteClockValue2, 0)
ZDANTE_FORWARDER(std::uint16_t, ZgetDanteClockValue3, 0)
ZDANTE_FORWARDER(int, ZgetDanteInterfaceCount, 0)
ZDANTE_FORWARDER(int, ZgetDanteReceiveChannelCount, 0)
ZDANTE_FORWARDER(int, ZgetDanteTransmitChannelCount, 0)
ZDANTE_FORWARDER(juce::StringArray, ZgetDanteTransmitChannelNames, {})
ZDANTE_FORWARDER(juce::StringArray, ZgetDanteTransmitChannelLabels, {})
ZDANTE_FORWARDER(juce::StringArray, ZgetDanteReceiveChannelNames, {})
ZDANTE_FORWARDER(juce::StringArray, ZgetDanteReceiveConnectionNames, {})
ZDANTE_FORWARDER(juce::Array<std::uint8_t>, ZgetDanteTransmitChannelStates, {})

ZDANTE_CHANNEL_FORWARDER(juce::String, ZgetDanteTransmitChannelName, {})
ZDANTE_CHANNEL_FORWARDER(juce::String, ZgetDanteTransmitChannelLabel, {})
ZDANTE_CHANNEL_FORWARDER(bool, ZgetDanteTransmitChannelMuteState, true)
ZDANTE_CHANNEL_FORWARDER(juce::String, ZgetDanteReceiveChannelName, {})
ZDANTE_CHANNEL_FORWARDER(juce::String, ZgetDanteReceiveConnectionName, {})

ZDANTE_INTERFACE_FORWARDER(int, ZgetDanteDeviceClockState, 0)
ZDANTE_INTERFACE_FORWARDER(juce::String, ZgetDanteDeviceClockStateName, {})
ZDANTE_INTERFACE_FORWARDER(bool, ZgetDanteInterfaceOnline, false)
ZDANTE_INTERFACE_FORWARDER(const std::uint8_t*, ZgetDanteDeviceIp, nullptr)
ZDANTE_INTERFACE_FORWARDER(const std::uint8_t*, ZgetDanteDeviceSubnetMask, nullptr)
ZDANTE_INTERFACE_FORWARDER(const std::uint8_t*, ZgetDanteDeviceGateway, nullptr)
ZDANTE_INTERFACE_FORWARDER(bool, ZgetDanteDeviceDHCP, false)
ZDANTE_INTERFACE_FORWARDER(const std::uint8_t*, ZgetDanteDeviceMac, nullptr)
ZDANTE_INTERFACE_FORWARDER(juce::int64, ZgetDanteInterfaceSpeed, 0)
ZDANTE_INTERFACE_FORWARDER(int, ZgetDanteIfstatTxUtilitization, 0)
ZDANTE_INTERFACE_FORWARDER(int, ZgetDanteIfstatRxUtilitization, 0)
ZDANTE_INTERFACE_FORWARDER(int, ZgetDanteIfstatTxErrorCount, 0)
ZDANTE_INTERFACE_FORWARDER(int, ZgetDanteIfstatRxErrorCount, 0)

#undef ZDANTE_FORWARDER
#undef ZDANTE_CHANNEL_FORWARDER
#undef ZDANTE_INTERFACE_FORWARDER
