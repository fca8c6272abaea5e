#include "dante/ZDanteProcessDevice.h"

#include "app/ZLog.h"

/** One channel slot. A transmit channel keeps its label in `text`, a receive channel its
    subscription; a receive channel has no enable flag. */
struct ZDanteProcessDevice::Channel
{
    juce::String name;
    juce::String text;
    std::int32_t samplingRate = 0;
    bool enabled = false;
    bool muted = false;
};

struct ZDanteProcessDevice::Interface
{
    MacAddress mac {};
    std::uint32_t ipAddress = 0;
    std::uint32_t subnetMask = 0;
    std::uint32_t gateway = 0;
    std::uint32_t dnsServer = 0;
    bool dhcp = false;
    std::uint16_t flags = 0;
    std::int32_t txUtilisation = 0;
    std::int32_t rxUtilisation = 0;
    std::int32_t txErrors = 0;
    std::int32_t rxErrors = 0;
};

ZDanteProcessDevice::ZDanteProcessDevice()
    : interfaces(std::make_unique<std::array<Interface, numInterfaces>>()),
      txSlots(std::make_unique<std::array<Channel, numChannels>>()),
      rxSlots(std::make_unique<std::array<Channel, numChannels>>())
{
}

ZDanteProcessDevice::~ZDanteProcessDevice() = default;

template <typename Value>
bool ZDanteProcessDevice::storeIfChanged(Value& field, const Value& value)
{
    const ZScopedLock guard(lock);
    if (field == value)
        return false;
    field = value;
    return true;
}

template <typename Value>
Value ZDanteProcessDevice::readLocked(const Value& field) const
{
    const ZScopedLock guard(lock);
    return field;
}

bool ZDanteProcessDevice::checkChannel(int index, const char* setterLine) const
{
    if (index >= 0 && index < numChannels)
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String(setterLine) + juce::String(index));
    return false;
}

bool ZDanteProcessDevice::checkInterface(int index, const char* setterLine) const
{
    if (index >= 0 && index < numInterfaces)
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String(setterLine) + juce::String(index));
    return false;
}

//==================================================================================================

juce::String ZDanteProcessDevice::ZgetName() const
{
    return readLocked(name);
}
juce::int64 ZDanteProcessDevice::ZgetDeviceID() const
{
    return readLocked(deviceId);
}
void ZDanteProcessDevice::zsetName(const juce::String& text)
{
    storeIfChanged(name, text);
}
void ZDanteProcessDevice::zsetDeviceID(juce::int64 id)
{
    storeIfChanged(deviceId, id);
}

ZDanteRoutingDevice* ZDanteProcessDevice::ZgetRoutingHandle() const
{
    return readLocked(routingHandle);
}
void ZDanteProcessDevice::ZsetRoutingHandle(ZDanteRoutingDevice* handle)
{
    storeIfChanged(routingHandle, handle);
}
bool ZDanteProcessDevice::ZisOnline() const
{
    return readLocked(online);
}
void ZDanteProcessDevice::ZsetOnline(bool value)
{
    storeIfChanged(online, value);
}
bool ZDanteProcessDevice::ZisKeepAliveRegistered() const
{
    return readLocked(keepAliveRegistered);
}
void ZDanteProcessDevice::ZsetKeepAliveRegistered(bool value)
{
    storeIfChanged(keepAliveRegistered, value);
}
bool ZDanteProcessDevice::ZisManufacturerInfoReceived() const
{
    return readLocked(manufacturerInfoReceived);
}
void ZDanteProcessDevice::ZsetManufacturerInfoReceived(bool value)
{
    storeIfChanged(manufacturerInfoReceived, value);
}
bool ZDanteProcessDevice::ZisRemoved() const
{
    return readLocked(removed);
}
void ZDanteProcessDevice::zmarkRemoved()
{
    const ZScopedLock guard(lock);
    removed = true;
}
juce::int64 ZDanteProcessDevice::ZgetManufacturerQueryDeadline() const
{
    return readLocked(manufacturerQueryDeadline);
}
void ZDanteProcessDevice::ZsetManufacturerQueryDeadline(juce::int64 value)
{
    storeIfChanged(manufacturerQueryDeadline, value);
}
bool ZDanteProcessDevice::ZisOpened() const
{
    return readLocked(opened);
}
void ZDanteProcessDevice::ZsetOpened(bool value)
{
    storeIfChanged(opened, value);
}
bool ZDanteProcessDevice::ZisCapabilitiesOk() const
{
    return readLocked(capabilitiesOk);
}
void ZDanteProcessDevice::ZsetCapabilitiesOk(bool value)
{
    storeIfChanged(capabilitiesOk, value);
}
std::int32_t ZDanteProcessDevice::ZgetOpenStallCounter() const
{
    return readLocked(openStallCounter);
}
void ZDanteProcessDevice::ZsetOpenStallCounter(std::int32_t value)
{
    storeIfChanged(openStallCounter, value);
}
std::int32_t ZDanteProcessDevice::ZgetReopenTriesLeft() const
{
    return readLocked(reopenTriesLeft);
}
void ZDanteProcessDevice::ZsetReopenTriesLeft(std::int32_t value)
{
    storeIfChanged(reopenTriesLeft, value);
}
bool ZDanteProcessDevice::ZisPingActive() const
{
    return readLocked(pingActive);
}
void ZDanteProcessDevice::ZsetPingActive(bool value)
{
    storeIfChanged(pingActive, value);
}
std::int32_t ZDanteProcessDevice::ZgetPingRetriesLeft() const
{
    return readLocked(pingRetriesLeft);
}
void ZDanteProcessDevice::ZsetPingRetriesLeft(std::int32_t value)
{
    storeIfChanged(pingRetriesLeft, value);
}

bool ZDanteProcessDevice::ZhasPendingBackgroundRequest() const
{
    return readLocked(pendingRequestId) != 0;
}
ZDanteRequestID ZDanteProcessDevice::ZgetPendingBackgroundRequest() const
{
    return readLocked(pendingRequestId);
}
void ZDanteProcessDevice::ZsetPendingBackgroundRequest(ZDanteRequestID id)
{
    storeIfChanged(pendingRequestId, id);
}

void ZDanteProcessDevice::ZclearPendingBackgroundRequest(ZDanteRequestID id)
{
    const ZScopedLock guard(lock);
    if (pendingRequestId == id)
        pendingRequestId = 0;
}

std::vector<ZDanteTxChannel*> ZDanteProcessDevice::ZgetTransmitChannelHandles() const
{
    return readLocked(txChannels);
}
std::vector<ZDanteRxChannel*> ZDanteProcessDevice::ZgetReceiveChannelHandles() const
{
    return readLocked(rxChannels);
}

void ZDanteProcessDevice::ZsetChannelHandles(std::vector<ZDanteTxChannel*> transmit,
                                             std::vector<ZDanteRxChannel*> receive)
{
    const ZScopedLock guard(lock);
    txChannels = std::move(transmit);
    rxChannels = std::move(receive);
}

//==================================================================================================

bool ZDanteProcessDevice::ZsetManufacturerID(juce::int64 id)
{
    return storeIfChanged(manufacturerId, id);
}
juce::int64 ZDanteProcessDevice::ZgetManufacturerID() const
{
    return readLocked(manufacturerId);
}
bool ZDanteProcessDevice::ZsetModelID(juce::int64 id)
{
    return storeIfChanged(modelId, id);
}
juce::int64 ZDanteProcessDevice::ZgetModelID() const
{
    return readLocked(modelId);
}
bool ZDanteProcessDevice::ZsetManufacturerName(const juce::String& text)
{
    return storeIfChanged(manufacturerName, text);
}
juce::String ZDanteProcessDevice::ZgetManufacturerName() const
{
    return readLocked(manufacturerName);
}
bool ZDanteProcessDevice::ZsetProductTypeName(const juce::String& text)
{
    return storeIfChanged(productTypeName, text);
}
juce::String ZDanteProcessDevice::ZgetProductTypeName() const
{
    return readLocked(productTypeName);
}
bool ZDanteProcessDevice::ZsetProductVersion(const juce::String& text)
{
    return storeIfChanged(productVersion, text);
}
juce::String ZDanteProcessDevice::ZgetProductVersion() const
{
    return readLocked(productVersion);
}
bool ZDanteProcessDevice::ZsetModelName(const juce::String& text)
{
    return storeIfChanged(modelName, text);
}
juce::String ZDanteProcessDevice::ZgetModelName() const
{
    return readLocked(modelName);
}
bool ZDanteProcessDevice::ZsetSoftwareVersion(const juce::String& text)
{
    return storeIfChanged(softwareVersion, text);
}
juce::String ZDanteProcessDevice::ZgetSoftwareVersion() const
{
    return readLocked(softwareVersion);
}
bool ZDanteProcessDevice::ZsetFirmwareVersion(const juce::String& text)
{
    return storeIfChanged(firmwareVersion, text);
}
juce::String ZDanteProcessDevice::ZgetFirmwareVersion() const
{
    return readLocked(firmwareVersion);
}

bool ZDanteProcessDevice::ZsetSamplingRate(juce::int64 rate)
{
    return storeIfChanged(samplingRate, rate);
}
juce::int64 ZDanteProcessDevice::ZgetSamplingRate() const
{
    return readLocked(samplingRate);
}
bool ZDanteProcessDevice::ZsetAvailableSamplingRates(const ValueList& rates)
{
    return storeIfChanged(availableSamplingRates, rates);
}
ZDanteProcessDevice::ValueList ZDanteProcessDevice::ZgetAvailableSamplingRates() const
{
    return readLocked(availableSamplingRates);
}
bool ZDanteProcessDevice::ZsetEncoding(juce::int64 value)
{
    return storeIfChanged(encoding, value);
}
juce::int64 ZDanteProcessDevice::ZgetEncoding() const
{
    return readLocked(encoding);
}
bool ZDanteProcessDevice::ZsetAvailableEncodings(const ValueList& encodings)
{
    return storeIfChanged(availableEncodings, encodings);
}
ZDanteProcessDevice::ValueList ZDanteProcessDevice::ZgetAvailableEncodings() const
{
    return readLocked(availableEncodings);
}

bool ZDanteProcessDevice::ZsetRoutingValue(int index, juce::int64 value)
{
    if (index < 0 || index >= numRoutingValues)
        return false;
    return storeIfChanged(routingValues[(size_t) index], value);
}

juce::int64 ZDanteProcessDevice::ZgetRoutingValue(int index) const
{
    if (index < 0 || index >= numRoutingValues)
        return 0;
    return readLocked(routingValues[(size_t) index]);
}

bool ZDanteProcessDevice::ZsetClockState(std::int32_t state)
{
    return storeIfChanged(clockState, state);
}
std::int32_t ZDanteProcessDevice::ZgetClockState() const
{
    return readLocked(clockState);
}
bool ZDanteProcessDevice::ZsetPreferredLeader(bool preferred)
{
    return storeIfChanged(preferredLeader, preferred);
}
bool ZDanteProcessDevice::ZisPreferredLeader() const
{
    return readLocked(preferredLeader);
}
bool ZDanteProcessDevice::ZsetClockingFirstValue(std::int32_t value)
{
    return storeIfChanged(clockingFirst, value);
}
std::int32_t ZDanteProcessDevice::ZgetClockingFirstValue() const
{
    return readLocked(clockingFirst);
}
bool ZDanteProcessDevice::ZsetClockingSecondValue(std::int32_t value)
{
    return storeIfChanged(clockingSecond, value);
}
std::int32_t ZDanteProcessDevice::ZgetClockingSecondValue() const
{
    return readLocked(clockingSecond);
}
bool ZDanteProcessDevice::ZsetClockingThirdValue(std::int16_t value)
{
    return storeIfChanged(clockingThird, value);
}
std::int16_t ZDanteProcessDevice::ZgetClockingThirdValue() const
{
    return readLocked(clockingThird);
}

bool ZDanteProcessDevice::ZsetCapabilityMask(std::int32_t mask)
{
    return storeIfChanged(capabilityMask, mask);
}
std::int32_t ZDanteProcessDevice::ZgetCapabilityMask() const
{
    return readLocked(capabilityMask);
}
bool ZDanteProcessDevice::ZsetInterfaceCount(std::int32_t count)
{
    return storeIfChanged(interfaceCount, count);
}
std::int32_t ZDanteProcessDevice::ZgetInterfaceCount() const
{
    return readLocked(interfaceCount);
}

void ZDanteProcessDevice::ZsetChannelCounts(std::uint16_t transmit, std::uint16_t receive)
{
    const ZScopedLock guard(lock);
    txChannelCount = transmit;
    rxChannelCount = receive;
}

std::uint16_t ZDanteProcessDevice::ZgetTransmitChannelCount() const
{
    return readLocked(txChannelCount);
}
std::uint16_t ZDanteProcessDevice::ZgetReceiveChannelCount() const
{
    return readLocked(rxChannelCount);
}

//==================================================================================================

bool ZDanteProcessDevice::ZupdateTransmitChannelName(int index, const juce::String& channelName,
                                                     const juce::String& label)
{
    if (! checkChannel(index, "ZDanteProcessDevice->ZupdateTransmitChannelName: Invalid Out Channel "))
        return false;
    auto& slot = (*txSlots)[(size_t) index];
    const ZScopedLock guard(lock);
    if (slot.name == channelName && slot.text == label)
        return false;
    slot.name = channelName;
    slot.text = label;
    return true;
}

bool ZDanteProcessDevice::ZupdateTransmitChannelInfo(int index, std::int32_t rate, bool enabled, bool muted)
{
    if (! checkChannel(index, "ZDanteProcessDevice->ZupdateTransmitChannelInfo: Invalid Out Channel "))
        return false;
    auto& slot = (*txSlots)[(size_t) index];
    const ZScopedLock guard(lock);
    if (slot.samplingRate == rate && slot.enabled == enabled && slot.muted == muted)
        return false;
    slot.samplingRate = rate;
    slot.enabled = enabled;
    slot.muted = muted;
    return true;
}

bool ZDanteProcessDevice::ZupdateReceiveChannelName(int index, const juce::String& channelName)
{
    if (! checkChannel(index, "ZDanteProcessDevice->ZupdateReceiveChannelName: Invalid Input Channel "))
        return false;
    return storeIfChanged((*rxSlots)[(size_t) index].name, channelName);
}

bool ZDanteProcessDevice::ZupdateReceiveChannelConnectionName(int index, const juce::String& subscription)
{
    if (! checkChannel(index, "ZDanteProcessDevice->ZupdateReceiveChannelConnectionName: Invalid Input Channel "))
        return false;
    return storeIfChanged((*rxSlots)[(size_t) index].text, subscription);
}

bool ZDanteProcessDevice::ZudpateReceiveChannelInfo(int index, std::int32_t rate, bool muted)
{
    if (! checkChannel(index, "ZDanteProcessDevice->ZudpateReceiveChannelInfo: Invalid Input Channel "))
        return false;
    auto& slot = (*rxSlots)[(size_t) index];
    const ZScopedLock guard(lock);
    if (slot.samplingRate == rate && slot.muted == muted)
        return false;
    slot.samplingRate = rate;
    slot.muted = muted;
    return true;
}

namespace
{
bool isProcessDeviceChannel(int index)
{
    return index >= 0 && index < ZDanteProcessDevice::numChannels;
}
bool isProcessDeviceInterface(int index)
{
    return index >= 0 && index < ZDanteProcessDevice::numInterfaces;
}
} // namespace

juce::String ZDanteProcessDevice::ZgetTransmitChannelName(int index) const
{
    return isProcessDeviceChannel(index) ? readLocked((*txSlots)[(size_t) index].name) : juce::String();
}

juce::String ZDanteProcessDevice::ZgetTransmitChannelLabel(int index) const
{
    return isProcessDeviceChannel(index) ? readLocked((*txSlots)[(size_t) index].text) : juce::String();
}

std::int32_t ZDanteProcessDevice::ZgetTransmitChannelSamplingRate(int index) const
{
    return isProcessDeviceChannel(index) ? readLocked((*txSlots)[(size_t) index].samplingRate) : 0;
}

bool ZDanteProcessDevice::ZisTransmitChannelEnabled(int index) const
{
    return isProcessDeviceChannel(index) && readLocked((*txSlots)[(size_t) index].enabled);
}

bool ZDanteProcessDevice::ZisTransmitChannelMuted(int index) const
{
    return isProcessDeviceChannel(index) && readLocked((*txSlots)[(size_t) index].muted);
}

juce::String ZDanteProcessDevice::ZgetReceiveChannelName(int index) const
{
    return isProcessDeviceChannel(index) ? readLocked((*rxSlots)[(size_t) index].name) : juce::String();
}

juce::String ZDanteProcessDevice::ZgetReceiveChannelSubscription(int index) const
{
    return isProcessDeviceChannel(index) ? readLocked((*rxSlots)[(size_t) index].text) : juce::String();
}

std::int32_t ZDanteProcessDevice::ZgetReceiveChannelSamplingRate(int index) const
{
    return isProcessDeviceChannel(index) ? readLocked((*rxSlots)[(size_t) index].samplingRate) : 0;
}

bool ZDanteProcessDevice::ZisReceiveChannelMuted(int index) const
{
    return isProcessDeviceChannel(index) && readLocked((*rxSlots)[(size_t) index].muted);
}

//==================================================================================================

#define ZDANTE_INTERFACE_SETTER(setter, member, Type)                                                        \
    bool ZDanteProcessDevice::setter(int interfaceIndex, Type value)                                         \
    {                                                                                                        \
        if (! checkInterface(interfaceIndex, "ZDanteProcessDevice->" #setter ": Invalid interface Number ")) \
            return false;                                                                                    \
        return storeIfChanged((*interfaces)[(size_t) interfaceIndex].member, value);                         \
    }

ZDANTE_INTERFACE_SETTER(ZsetDanteDeviceInterfaceDHCP, dhcp, bool)
ZDANTE_INTERFACE_SETTER(ZsetDanteDeviceInterfaceDNS, dnsServer, std::uint32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDeviceInterfaceGateway, gateway, std::uint32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDeviceInterfaceSubnet, subnetMask, std::uint32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDeviceInterfaceIP, ipAddress, std::uint32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDeviceInterfaceMac, mac, const MacAddress&)
ZDANTE_INTERFACE_SETTER(ZsetDanteDevieIfFlags, flags, std::uint16_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDevieIfRxError, rxErrors, std::int32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDevieIfTxError, txErrors, std::int32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDevieIfRxUtil, rxUtilisation, std::int32_t)
ZDANTE_INTERFACE_SETTER(ZsetDanteDevieIfTxUtil, txUtilisation, std::int32_t)
#undef ZDANTE_INTERFACE_SETTER

bool ZDanteProcessDevice::ZsetDanteDeviceClockState(int port, std::int32_t state)
{
    // The ports share the interface numbering and its log line.
    if (! checkInterface(port, "ZDanteProcessDevice->ZsetDanteDeviceClockState: Invalid interface Number "))
        return false;
    return storeIfChanged(portState[(size_t) port], state);
}

#define ZDANTE_INTERFACE_GETTER(getter, member, Type)                                                               \
    Type ZDanteProcessDevice::getter(int interfaceIndex) const                                                      \
    {                                                                                                               \
        return isProcessDeviceInterface(interfaceIndex) ? readLocked((*interfaces)[(size_t) interfaceIndex].member) \
                                                        : Type {};                                                  \
    }

ZDANTE_INTERFACE_GETTER(ZgetInterfaceDHCP, dhcp, bool)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceDNS, dnsServer, std::uint32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceGateway, gateway, std::uint32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceSubnet, subnetMask, std::uint32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceIP, ipAddress, std::uint32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceMac, mac, ZDanteProcessDevice::MacAddress)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceFlags, flags, std::uint16_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceRxErrors, rxErrors, std::int32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceTxErrors, txErrors, std::int32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceRxUtilisation, rxUtilisation, std::int32_t)
ZDANTE_INTERFACE_GETTER(ZgetInterfaceTxUtilisation, txUtilisation, std::int32_t)
#undef ZDANTE_INTERFACE_GETTER

std::int32_t ZDanteProcessDevice::ZgetPortState(int port) const
{
    return isProcessDeviceInterface(port) ? readLocked(portState[(size_t) port]) : 0;
}
