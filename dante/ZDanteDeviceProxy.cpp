#include "dante/ZDanteDeviceProxy.h"

#include "app/ZLog.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteDeviceProxyManager.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
/** The layer reports addresses with the first octet in the most significant byte; the identity
    keeps them first octet first, as they are written and shown. */
std::array<std::uint8_t, 4> danteProxyOctets(std::uint32_t address)
{
    return { (std::uint8_t)(address >> 24), (std::uint8_t)(address >> 16), (std::uint8_t)(address >> 8),
             (std::uint8_t) address };
}

bool danteProxyStoreAddress(ZDanteDeviceID& identity, int interfaceNumber, std::uint32_t address,
                            const std::uint8_t* (ZDanteDeviceID::*get)(int) const noexcept,
                            void (ZDanteDeviceID::*set)(int, const std::uint8_t*))
{
    const auto octets = danteProxyOctets(address);
    const auto* current = (identity.*get)(interfaceNumber);
    if (current != nullptr && std::memcmp(current, octets.data(), octets.size()) == 0)
        return false;
    (identity.*set)(interfaceNumber, octets.data());
    return true;
}

/** Sets a field of the record when the value differs; true when it did. */
template <typename Record, typename Value, typename Get, typename Set>
bool danteProxySetIfChanged(Record& record, Get get, Set set, const Value& value)
{
    if ((record.*get)() == value)
        return false;
    (record.*set)(value);
    return true;
}

juce::Array<juce::int64> danteProxyArrayOf(const std::vector<juce::int64>& values)
{
    juce::Array<juce::int64> array;
    for (auto value : values)
        array.add(value);
    return array;
}
} // namespace

ZDanteDeviceProxy::ZDanteDeviceProxy(ZDeviceID* identityToHold)
    : ZDeviceProxy(identityToHold), danteIdentity(dynamic_cast<ZDanteDeviceID*>(identityToHold))
{
    if (identityToHold != nullptr && danteIdentity == nullptr)
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteDeviceProxy: The identity record is not a Dante record; the proxy has no "
                  "Dante identity.");
}

ZDanteDeviceProxy::~ZDanteDeviceProxy()
{
    // The base would leave the tick too, but only after this class is gone: a tick in between
    // would reach a half-destroyed proxy.
    ZleaveNetworkTick();
}

//==============================================================================
const std::uint8_t* ZDanteDeviceProxy::ZgetMacAddress() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteDeviceMac(0) : nullptr;
}

const std::uint8_t* ZDanteDeviceProxy::ZgetIPAddress() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteDeviceIP(0) : nullptr;
}

bool ZDanteDeviceProxy::ZgetDHCP() const
{
    return danteIdentity != nullptr && danteIdentity->ZgetDanteDeviceDHCP(0);
}

const std::uint8_t* ZDanteDeviceProxy::ZgetSubnetMask() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteDeviceSubnetMask(0) : nullptr;
}

const std::uint8_t* ZDanteDeviceProxy::ZgetGateway() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteDeviceGateway(0) : nullptr;
}

int ZDanteDeviceProxy::ZgetPointCount(int kind, int direction) const
{
    if (kind != danteChannelKind || danteIdentity == nullptr)
        return 0;
    if (direction == 0)
        return danteIdentity->ZgetDanteNumIn();
    if (direction == 1)
        return danteIdentity->ZgetDanteNumOut();
    return 0;
}

void ZDanteDeviceProxy::ZnetworkTimerCallback()
{
    if (ZisOnline() && statisticsPolling.load())
        ZsendDeviceIfstatQuery();
}

//==============================================================================
void ZDanteDeviceProxy::sendLetter(char letter)
{
    sendActionMessage(juce::String::charToString((juce::juce_wchar) letter));
}

void ZDanteDeviceProxy::sendCodes(const Codes& codes, int number)
{
    for (auto code : codes)
        ZsendActionCode(code, number);
}

bool ZDanteDeviceProxy::ZrenameDevice(const juce::String& newName)
{
    if (danteIdentity == nullptr || danteIdentity->ZgetDeviceName() == newName)
        return false;
    danteIdentity->ZsetDeviceName(newName);
    sendLetter('d');
    return true;
}

void ZDanteDeviceProxy::ZupdateOnlineStatus(const juce::String& deviceName, bool online)
{
    ZrenameDevice(deviceName);
    ZsetOnlineFlag(online);
    ZsetState(online ? stateReady : stateUnknown);
}

void ZDanteDeviceProxy::ZupdateManufacturerInfo(const juce::String& deviceName, const juce::String& vendorName,
                                                juce::int64 manufacturerId, const juce::String& productType,
                                                juce::int64 modelId, const juce::String& productVersion)
{
    if (danteIdentity == nullptr)
        return;
    auto& id = *danteIdentity;
    // Every field is compared, so one report that changes several still sends one "p".
    bool changed = danteProxySetIfChanged(id, &ZDeviceID::ZgetDeviceName, &ZDeviceID::ZsetDeviceName, deviceName);
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteVendorName, &ZDanteDeviceID::ZsetDanteVendorName,
                                     vendorName)
        || changed;
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteManufacturerID,
                                     &ZDanteDeviceID::ZsetDanteManufacturerID, manufacturerId)
        || changed;
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteProductType, &ZDanteDeviceID::ZsetDanteProductType,
                                     productType)
        || changed;
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteModelID, &ZDanteDeviceID::ZsetDanteModelID, modelId)
        || changed;
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteProductVersion,
                                     &ZDanteDeviceID::ZsetDanteProductVersion, productVersion)
        || changed;
    if (changed)
        sendLetter('p');
}

void ZDanteDeviceProxy::ZupdateVersionInfo(const juce::String& modelName, const juce::String& softwareVersion,
                                           const juce::String& firmwareVersion, std::uint32_t capabilityMask)
{
    if (danteIdentity == nullptr)
        return;
    auto& id = *danteIdentity;
    bool changed =
        danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteModelName, &ZDanteDeviceID::ZsetDanteModelName, modelName);
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteSoftwareVersion,
                                     &ZDanteDeviceID::ZsetDanteSoftwareVersion, softwareVersion)
        || changed;
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteFirmwareVersion,
                                     &ZDanteDeviceID::ZsetDanteFirmwareVersion, firmwareVersion)
        || changed;
    changed = danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteCapabilityMask,
                                     &ZDanteDeviceID::ZsetDanteCapabilityMask, capabilityMask)
        || changed;
    if (changed)
        sendLetter('t');
}

void ZDanteDeviceProxy::ZupdateSamplingRate(juce::int64 rate, const std::vector<juce::int64>& rates)
{
    if (danteIdentity == nullptr)
        return;
    const bool changed = danteIdentity->ZgetDanteSamplingRate() != rate;
    danteIdentity->ZsetDanteSamplingRate(rate);
    danteIdentity->ZsetDanteAvailableSamplingRates(danteProxyArrayOf(rates));
    if (changed)
        sendLetter('t');
}

void ZDanteDeviceProxy::ZupdateEncoding(juce::int64 encoding, const std::vector<juce::int64>& encodings)
{
    if (danteIdentity == nullptr)
        return;
    const bool changed = danteIdentity->ZgetDanteEncoding() != encoding;
    danteIdentity->ZsetDanteEncoding(encoding);
    danteIdentity->ZsetDanteAvailableEncodings(danteProxyArrayOf(encodings));
    if (changed)
        sendLetter('t');
}

void ZDanteDeviceProxy::ZupdateClockingInfo(std::int32_t newClockState, bool preferredLeader, std::int32_t firstValue,
                                            std::int32_t secondValue, std::int16_t thirdValue)
{
    bool changed = false;
    {
        const ZScopedLock sl(fieldLock);
        // The first report names the state even when it is the initial one.
        if (clockState != newClockState || clockStateName.isEmpty())
        {
            changed = true;
            clockState = newClockState;
            clockStateName = ZgetClockStateName(newClockState);
        }
        if (clockFirstValue != firstValue || clockSecondValue != secondValue || clockThirdValue != thirdValue)
        {
            clockFirstValue = firstValue;
            clockSecondValue = secondValue;
            clockThirdValue = thirdValue;
            changed = true;
        }
    }
    if (danteIdentity != nullptr && danteIdentity->ZgetDanteClockPreferredMaster() != preferredLeader)
    {
        danteIdentity->ZsetDanteClockPreferredMaster(preferredLeader);
        changed = true;
    }
    if (changed)
        sendLetter('M');
}

void ZDanteDeviceProxy::ZupdateProperties(juce::int64 first, juce::int64 second, juce::int64 third)
{
    bool changed = false;
    {
        const ZScopedLock sl(fieldLock);
        const std::array<juce::int64, 3> values { first, second, third };
        changed = values != routingValues;
        routingValues = values;
    }
    if (changed)
        sendLetter('L');
}

void ZDanteDeviceProxy::ZupdateIOCount(int receiveCount, int transmitCount)
{
    if (danteIdentity == nullptr)
        return;
    auto& id = *danteIdentity;
    bool changed =
        danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteNumIn, &ZDanteDeviceID::ZsetDanteNumIn, receiveCount);
    changed =
        danteProxySetIfChanged(id, &ZDanteDeviceID::ZgetDanteNumOut, &ZDanteDeviceID::ZsetDanteNumOut, transmitCount)
        || changed;
    if (changed)
        sendLetter('u');
}

//==============================================================================
bool ZDanteDeviceProxy::isExistingInterface(const char* handler, int interfaceNumber) const
{
    const int count = danteIdentity != nullptr ? danteIdentity->ZgetDanteNumInterface() : 0;
    if (interfaceNumber >= 0 && interfaceNumber < numInterfaces && interfaceNumber < count)
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZDanteDeviceProxy->") + handler + ": trying to set non-exists interface number : "
                        + juce::String(interfaceNumber) + ". Aborted!");
    return false;
}

void ZDanteDeviceProxy::ZdeviceInterfaceUpdateHandler(int interfaceCount, int interfaceNumber, const std::uint8_t* mac,
                                                      std::uint32_t address)
{
    if (interfaceCount > numInterfaces)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: max interface too large : "
                            + juce::String(interfaceCount));
        interfaceCount = numInterfaces;
    }
    interfaceCount = std::max(0, interfaceCount);
    if (danteIdentity == nullptr)
        return;

    bool changed = false;
    if (danteIdentity->ZgetDanteNumInterface() != interfaceCount)
    {
        danteIdentity->ZsetDanteNumInterface(interfaceCount);
        changed = true;
    }
    if (interfaceNumber < 0 || interfaceNumber >= numInterfaces)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: trying to set interface number : "
                            + juce::String(interfaceNumber) + ". Aborted!");
        return;
    }
    if (mac != nullptr)
    {
        const auto* current = danteIdentity->ZgetDanteDeviceMac(interfaceNumber);
        if (current == nullptr || std::memcmp(current, mac, 6) != 0)
        {
            danteIdentity->ZsetDanteDeviceMac(interfaceNumber, mac);
            changed = true;
        }
    }
    changed = danteProxyStoreAddress(*danteIdentity, interfaceNumber, address, &ZDanteDeviceID::ZgetDanteDeviceIP,
                                     &ZDanteDeviceID::ZsetDanteDeviceIP)
        || changed;
    if (changed)
    {
        sendLetter('r');
        sendLetter('t');
    }
}

void ZDanteDeviceProxy::ZdeviceInterfaceOnlineStatusUpdateHandler(int interfaceNumber, bool linkUp, std::uint32_t speed)
{
    if (! isExistingInterface("ZdeviceInterfaceOnlineStatusUpdateHandler", interfaceNumber))
        return;
    const int count = std::min(numInterfaces, danteIdentity->ZgetDanteNumInterface());
    bool changed = false, anyLinkUp = false;
    {
        const ZScopedLock sl(fieldLock);
        auto& entry = live[(std::size_t) interfaceNumber];
        changed = entry.linkUp != linkUp || entry.speed != speed;
        entry.linkUp = linkUp;
        entry.speed = speed;
        for (int i = 0; i < count; ++i)
            anyLinkUp = anyLinkUp || live[(std::size_t) i].linkUp;
    }
    if (changed)
        sendLetter('s');
    ZsetOnlineFlag(anyLinkUp);
    ZsetState(anyLinkUp ? stateReady : stateUnknown);
}

void ZDanteDeviceProxy::ZdeviceInterfaceDetailUpdate(int interfaceNumber, std::uint32_t mask, std::uint32_t gateway,
                                                     std::uint32_t dnsServer, bool dhcp)
{
    if (! isExistingInterface("ZdeviceInterfaceDetailUpdate", interfaceNumber))
        return;
    auto& id = *danteIdentity;
    bool changed = danteProxyStoreAddress(id, interfaceNumber, mask, &ZDanteDeviceID::ZgetDanteDeviceSubnetMask,
                                          &ZDanteDeviceID::ZsetDanteDeviceSubnetMask);
    changed = danteProxyStoreAddress(id, interfaceNumber, gateway, &ZDanteDeviceID::ZgetDanteDeviceGateway,
                                     &ZDanteDeviceID::ZsetDanteDeviceGateway)
        || changed;
    changed = danteProxyStoreAddress(id, interfaceNumber, dnsServer, &ZDanteDeviceID::ZgetDanteDeviceDNS,
                                     &ZDanteDeviceID::ZsetDanteDeviceDNS)
        || changed;
    if (id.ZgetDanteDeviceDHCP(interfaceNumber) != dhcp)
    {
        id.ZsetDanteDeviceDHCP(interfaceNumber, dhcp);
        changed = true;
    }
    if (changed)
        sendLetter('t');
}

void ZDanteDeviceProxy::ZdeviceClockingStateUpdate(int port, std::int32_t state)
{
    if (! isExistingInterface("ZdeviceClockingStateUpdate", port))
        return;
    bool changed = false;
    {
        const ZScopedLock sl(fieldLock);
        auto& entry = live[(std::size_t) port];
        if (entry.portState != state || entry.portStateName.isEmpty())
        {
            changed = true;
            entry.portState = state;
            entry.portStateName = ZgetPortStateName(state);
        }
    }
    if (changed)
        sendLetter('M');
}

void ZDanteDeviceProxy::ZdeviceIfstatUpdate(int interfaceNumber, std::int32_t txErrors, std::int32_t txUtilisation,
                                            std::int32_t rxErrors, std::int32_t rxUtilisation, std::uint16_t flags)
{
    if (! isExistingInterface("ZdeviceIfstatUpdate", interfaceNumber))
        return;
    bool changed = false;
    {
        const ZScopedLock sl(fieldLock);
        auto& entry = live[(std::size_t) interfaceNumber];
        changed = entry.txErrors != txErrors || entry.txUtilisation != txUtilisation || entry.rxErrors != rxErrors
            || entry.rxUtilisation != rxUtilisation || entry.flags != flags;
        entry.txErrors = txErrors;
        entry.txUtilisation = txUtilisation;
        entry.rxErrors = rxErrors;
        entry.rxUtilisation = rxUtilisation;
        entry.flags = flags;
    }
    if (changed)
        ZsendActionCode(actionInterfaceStatistics, interfaceNumber);
}

//==============================================================================
bool ZDanteDeviceProxy::isValidUpdateChannel(const char* handler, int channel) const
{
    if (channel >= 0 && channel < numChannels)
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZDanteDeviceProxy->") + handler + ": Invalid Out Channel " + juce::String(channel));
    return false;
}

template <typename Value>
void ZDanteDeviceProxy::applyReported(int channel, Value& stored, const Value& reported, std::uint16_t mark,
                                      int changedCode, int confirmedCode, Codes& codes)
{
    auto& marks = pending[(std::size_t) channel];
    if (! (stored == reported))
    {
        // The device answered something else than a pending change asked for: the change is still
        // pending, the new value shows what the device has now.
        stored = reported;
        codes.push_back(changedCode);
    }
    else if (mark != 0 && (marks & mark) != 0)
    {
        marks = (std::uint16_t)(marks & ~mark);
        codes.push_back(confirmedCode);
    }
}

void ZDanteDeviceProxy::ZdeviceDanteTransmitChannelNameChanged(int channel, const juce::String& name,
                                                               const juce::String& label)
{
    if (! isValidUpdateChannel("ZdeviceDanteTransmitChannelNameChanged", channel))
        return;
    Codes codes;
    {
        const ZScopedLock sl(fieldLock);
        auto& entry = transmit[(std::size_t) channel];
        applyReported(channel, entry.name, name, pendingTransmitName, actionTransmitNameChanged,
                      actionTransmitNameConfirmed, codes);
        applyReported(channel, entry.label, label, pendingTransmitLabel, actionTransmitLabelChanged,
                      actionTransmitLabelConfirmed, codes);
    }
    sendCodes(codes, channel);
}

void ZDanteDeviceProxy::ZdeviceDanteTransmitChannelInfoChanged(int channel, std::int32_t samplingRate, bool enabled,
                                                               bool muted)
{
    if (! isValidUpdateChannel("ZdeviceDanteTransmitChannelInfoChanged", channel))
        return;
    Codes codes;
    {
        const ZScopedLock sl(fieldLock);
        auto& entry = transmit[(std::size_t) channel];
        applyReported(channel, entry.samplingRate, samplingRate, 0, actionTransmitRateChanged, 0, codes);
        applyReported(channel, entry.enabled, enabled, pendingTransmitEnable, actionTransmitEnableChanged,
                      actionTransmitEnableConfirmed, codes);
        applyReported(channel, entry.muted, muted, pendingTransmitMute, actionTransmitMuteChanged,
                      actionTransmitMuteConfirmed, codes);
    }
    sendCodes(codes, channel);
}

void ZDanteDeviceProxy::ZdeviceDanteReceiveChannelNameChanged(int channel, const juce::String& name)
{
    if (! isValidUpdateChannel("ZdeviceDanteReceiveChannelNameChanged", channel))
        return;
    Codes codes;
    {
        const ZScopedLock sl(fieldLock);
        applyReported(channel, receive[(std::size_t) channel].name, name, pendingReceiveName, actionReceiveNameChanged,
                      actionReceiveNameConfirmed, codes);
    }
    sendCodes(codes, channel);
}

void ZDanteDeviceProxy::ZdeviceDanteReceiveChannelConnectionChanged(int channel, const juce::String& subscription)
{
    if (! isValidUpdateChannel("ZdeviceDanteReceiveChannelConnectionChanged", channel))
        return;
    Codes codes;
    {
        const ZScopedLock sl(fieldLock);
        applyReported(channel, receive[(std::size_t) channel].subscription, subscription, pendingReceiveSubscription,
                      actionReceiveSubscriptionChanged, actionReceiveSubscriptionConfirmed, codes);
    }
    sendCodes(codes, channel);
}

void ZDanteDeviceProxy::ZdeviceDanteReceiveChannelInfoChanged(int channel, std::int32_t samplingRate, bool muted)
{
    if (! isValidUpdateChannel("ZdeviceDanteReceiveChannelInfoChanged", channel))
        return;
    Codes codes;
    {
        const ZScopedLock sl(fieldLock);
        auto& entry = receive[(std::size_t) channel];
        applyReported(channel, entry.samplingRate, samplingRate, 0, actionReceiveRateChanged, 0, codes);
        applyReported(channel, entry.muted, muted, pendingReceiveMute, actionReceiveMuteChanged,
                      actionReceiveMuteConfirmed, codes);
    }
    sendCodes(codes, channel);
}

//==============================================================================
ZDanteBase* ZDanteDeviceProxy::engineFor(const char* command)
{
    auto* engine = ZDanteBase::ZgetInstanceIfExists();
    if (engine == nullptr)
        ZwriteLogString(ZLOG_ERROR, juce::String("ZDanteDeviceProxy->") + command + ": Dante is not set up.");
    return engine;
}

std::optional<juce::String> ZDanteDeviceProxy::commandDeviceName(const char* command) const
{
    if (danteIdentity == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteDeviceProxy->") + command + ": Error getting Dante Device name.");
        return std::nullopt;
    }
    return danteIdentity->ZgetDeviceName();
}

bool ZDanteDeviceProxy::isValidCommandChannel(const char* command, int channel) const
{
    if (channel >= 0 && channel < numChannels)
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZDanteDeviceProxy->") + command + ": Invalid Channel Number " + juce::String(channel)
                        + ". Aborted!");
    return false;
}

template <typename Store>
bool ZDanteDeviceProxy::storePending(int channel, std::uint16_t mark, Store&& store)
{
    const ZScopedLock sl(fieldLock);
    if (! store())
        return false;
    pending[(std::size_t) channel] = (std::uint16_t)(pending[(std::size_t) channel] | mark);
    return true;
}

namespace
{
/** Stores value into field when it differs; true when it stored. */
template <typename Field, typename Value>
bool danteProxyStoreChanged(Field& field, const Value& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

template <typename Ask>
void ZDanteDeviceProxy::askEngine(const char* command, Ask&& ask) const
{
    const auto deviceName = commandDeviceName(command);
    if (! deviceName)
        return;
    if (auto* engine = engineFor(command))
        ask(*engine, *deviceName);
}

// The value and its pending mark are stored before the engine is asked, so that a report racing
// the engine's answer already compares against the new value, and a view shows the change as
// pending at once. An unchanged value asks nothing.
template <typename Store, typename Ask>
void ZDanteDeviceProxy::configureChannel(const char* command, int channel, std::uint16_t mark, Store&& store, Ask&& ask)
{
    const auto deviceName = commandDeviceName(command);
    if (! deviceName || ! isValidCommandChannel(command, channel) || ! storePending(channel, mark, store))
        return;
    if (auto* engine = engineFor(command))
        ask(*engine, *deviceName);
}

void ZDanteDeviceProxy::ZconfigSetDeviceName(const juce::String& newName)
{
    constexpr const char* command = "ZconfigSetDeviceName";
    const auto deviceName = commandDeviceName(command);
    if (! deviceName)
        return;
    auto* engine = engineFor(command);
    if (engine == nullptr || newName == *deviceName)
        return;
    // The proxy takes the new name before the device does: the device, browsed again under it,
    // then finds this proxy and stays the same device for the program.
    auto* manager = ZDanteDeviceProxyManager::ZgetInstance();
    const bool asked = manager != nullptr
        && manager->ZrenameDanteDevice(
            this, newName, [&](const juce::String& oldName) { return engine->ZconfigSetDeviceName(oldName, newName); });
    if (! asked)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteDeviceProxy->") + command + ": Cannot rename " + deviceName->quoted()
                            + " to " + newName.quoted() + ": the name is empty, or another Dante device has it.");
}

void ZDanteDeviceProxy::ZconfigSetDeviceTransmitChannelEnable(int channel, bool enabled)
{
    configureChannel(
        "ZconfigSetDeviceTransmitChannelEnable", channel, pendingTransmitEnable,
        [&] { return danteProxyStoreChanged(transmit[(std::size_t) channel].enabled, enabled); },
        [&](ZDanteBase& engine, const juce::String& name)
        { engine.ZconfigSetDeviceTransmitChannelEnable(name, channel, enabled); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceTransmitChannelMute(int channel, bool muted)
{
    configureChannel(
        "ZconfigSetDeviceTransmitChannelMute", channel, pendingTransmitMute,
        [&] { return danteProxyStoreChanged(transmit[(std::size_t) channel].muted, muted); },
        [&](ZDanteBase& engine, const juce::String& name)
        { engine.ZconfigSetDeviceTransmitChannelMute(name, channel, muted); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceReceiveChannelMute(int channel, bool muted)
{
    configureChannel(
        "ZconfigSetDeviceReceiveChannelMute", channel, pendingReceiveMute,
        [&] { return danteProxyStoreChanged(receive[(std::size_t) channel].muted, muted); },
        [&](ZDanteBase& engine, const juce::String& name)
        { engine.ZconfigSetDeviceReceiveChannelMute(name, channel, muted); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label)
{
    juce::String oldLabel;
    configureChannel(
        "ZconfigSetDeviceTransmitChannelLabel", channel, pendingTransmitLabel,
        [&]
        {
            auto& current = transmit[(std::size_t) channel].label;
            oldLabel = current;
            return danteProxyStoreChanged(current, label);
        },
        [&](ZDanteBase& engine, const juce::String& name)
        { engine.ZconfigSetDeviceTransmitChannelLabel(name, channel, label, oldLabel); });
}

void ZDanteDeviceProxy::ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& channelName)
{
    configureChannel(
        "ZconfigSetDeviceReceiveChannelName", channel, pendingReceiveName,
        [&] { return danteProxyStoreChanged(receive[(std::size_t) channel].name, channelName); },
        [&](ZDanteBase& engine, const juce::String& name)
        { engine.ZconfigSetDeviceReceiveChannelName(name, channel, channelName); });
}

void ZDanteDeviceProxy::ZconfigClearDeviceReceiveChannel(int channel)
{
    configureChannel(
        "ZconfigClearDeviceReceiveChannel", channel, pendingReceiveSubscription,
        [&] { return danteProxyStoreChanged(receive[(std::size_t) channel].subscription, juce::String()); },
        [&](ZDanteBase& engine, const juce::String& name) { engine.ZconfigClearDeviceReceiveChannel(name, channel); });
}

void ZDanteDeviceProxy::ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitChannelName,
                                                           const juce::String& transmitDeviceName)
{
    const auto subscription = transmitChannelName + "@" + transmitDeviceName;
    configureChannel(
        "ZconfigConnectDeviceReceiveChannel", channel, pendingReceiveSubscription,
        [&] { return danteProxyStoreChanged(receive[(std::size_t) channel].subscription, subscription); },
        [&](ZDanteBase& engine, const juce::String& name)
        { engine.ZconfigConnectDeviceReceiveChannel(name, channel, transmitChannelName, transmitDeviceName); });
}

void ZDanteDeviceProxy::ZconfigDeviceUnicastPerformance(std::uint32_t latencyMicroseconds,
                                                        std::uint16_t framesPerPacket)
{
    askEngine("ZconfigDeviceUnicastPerformance",
              [&](ZDanteBase& engine, const juce::String& name)
              { engine.ZconfigDeviceUnicastPerformance(name, latencyMicroseconds, framesPerPacket); });
}

void ZDanteDeviceProxy::ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask,
                                                     std::uint32_t dnsServer, std::uint32_t gateway)
{
    askEngine("ZconfigDeviceInterfaceStatic",
              [&](ZDanteBase& engine, const juce::String& name)
              { engine.ZconfigDeviceInterfaceStatic(name, interfaceNumber, address, mask, dnsServer, gateway); });
}

void ZDanteDeviceProxy::ZconfigDeviceInterfaceDynamic(int interfaceNumber)
{
    askEngine("ZconfigDeviceInterfaceDynamic",
              [&](ZDanteBase& engine, const juce::String& name)
              { engine.ZconfigDeviceInterfaceDynamic(name, interfaceNumber); });
}

void ZDanteDeviceProxy::ZconfigDeviceEncodingFormat(juce::int64 encoding)
{
    askEngine("ZconfigDeviceEncodingFormat",
              [&](ZDanteBase& engine, const juce::String& name) { engine.ZconfigEncodingFormat(name, encoding); });
}

void ZDanteDeviceProxy::ZconfigDeviceSamplingRate(juce::int64 rate)
{
    askEngine("ZconfigDeviceSamplingRate",
              [&](ZDanteBase& engine, const juce::String& name) { engine.ZconfigSamplingRate(name, rate); });
}

void ZDanteDeviceProxy::ZconfigDeviceClockingSlaveOnly(bool on)
{
    askEngine("ZconfigDeviceClockingSlaveOnly",
              [&](ZDanteBase& engine, const juce::String& name) { engine.ZconfigClockingSlaveOnly(name, on ? 1 : 0); });
}

void ZDanteDeviceProxy::ZconfigDeviceClockingPerferredMaster(bool on)
{
    askEngine("ZconfigDeviceClockingPerferredMaster",
              [&](ZDanteBase& engine, const juce::String& name)
              { engine.ZconfigClockingPerferredMaster(name, on ? 1 : 0); });
}

void ZDanteDeviceProxy::ZsendDeviceIfstatClearError()
{
    askEngine("ZsendDeviceIfstatClearError",
              [](ZDanteBase& engine, const juce::String& name) { engine.ZsendDeviceIfstatClearError(name); });
}

void ZDanteDeviceProxy::ZsendDeviceIfstatQuery()
{
    askEngine("ZsendDeviceIfstatQuery",
              [](ZDanteBase& engine, const juce::String& name) { engine.ZsendDeviceIfstatQuery(name); });
}

void ZDanteDeviceProxy::ZsendDeviceIdentify()
{
    askEngine("ZsendDeviceIdentify",
              [](ZDanteBase& engine, const juce::String& name) { engine.ZsendDeviceIdentify(name); });
}

void ZDanteDeviceProxy::ZsendDeviceSoftReset()
{
    askEngine("ZsendDeviceSoftReset",
              [](ZDanteBase& engine, const juce::String& name) { engine.ZsendDeviceSoftReset(name); });
}

void ZDanteDeviceProxy::ZcleanupAndDisconnectDevice()
{
    askEngine("ZcleanupAndDisconnectDevice",
              [](ZDanteBase& engine, const juce::String& name) { engine.ZremoveDanteDevice(name); });
}

//==============================================================================
bool ZDanteDeviceProxy::isChannelInRange(const char* getter, const char* kind, int channel, int count) const
{
    if (channel >= 0 && channel < std::min(count, (int) numChannels))
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZDanteDeviceProxy->") + getter + ": Invalid " + kind + " Channel Number "
                        + juce::String(channel));
    return false;
}

bool ZDanteDeviceProxy::isInterfaceInRange(const char* getter, int interfaceNumber)
{
    if (interfaceNumber >= 0 && interfaceNumber < numInterfaces)
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    juce::String("ZDanteDeviceProxy->") + getter + ": Invalid interface Number "
                        + juce::String(interfaceNumber));
    return false;
}

int ZDanteDeviceProxy::ZgetDanteReceiveChannelCount() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteNumIn() : 0;
}

int ZDanteDeviceProxy::ZgetDanteTransmitChannelCount() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteNumOut() : 0;
}

int ZDanteDeviceProxy::ZgetDanteInterfaceCount() const
{
    return danteIdentity != nullptr ? danteIdentity->ZgetDanteNumInterface() : 0;
}

// A receive or transmit getter: the range check, then the field read under the lock.
#define ZDANTE_PROXY_CHANNEL_GETTER(type, getter, kind, count, array, field, fallback) \
    type ZDanteDeviceProxy::getter(int channel) const                                  \
    {                                                                                  \
        if (! isChannelInRange(#getter, kind, channel, count()))                       \
            return fallback;                                                           \
        const ZScopedLock sl(fieldLock);                                               \
        return array[(std::size_t) channel].field;                                     \
    }

ZDANTE_PROXY_CHANNEL_GETTER(juce::String, ZgetDanteReceiveConnectionName, "Input", ZgetDanteReceiveChannelCount,
                            receive, subscription, {})
ZDANTE_PROXY_CHANNEL_GETTER(bool, ZgetDanteReceiveChannelMuteState, "Input", ZgetDanteReceiveChannelCount, receive,
                            muted, true)
ZDANTE_PROXY_CHANNEL_GETTER(std::int32_t, ZgetDanteReceiveChannelSamplingRate, "Input", ZgetDanteReceiveChannelCount,
                            receive, samplingRate, 0)
ZDANTE_PROXY_CHANNEL_GETTER(juce::String, ZgetDanteReceiveChannelName, "Input", ZgetDanteReceiveChannelCount, receive,
                            name, {})
ZDANTE_PROXY_CHANNEL_GETTER(bool, ZgetDanteTransmitChannelEnableState, "Output", ZgetDanteTransmitChannelCount,
                            transmit, enabled, false)
ZDANTE_PROXY_CHANNEL_GETTER(bool, ZgetDanteTransmitChannelMuteState, "Output", ZgetDanteTransmitChannelCount, transmit,
                            muted, true)
ZDANTE_PROXY_CHANNEL_GETTER(std::int32_t, ZgetDanteTransmitChannelSamplingRate, "Output", ZgetDanteTransmitChannelCount,
                            transmit, samplingRate, 0)
ZDANTE_PROXY_CHANNEL_GETTER(juce::String, ZgetDanteTransmitChannelLabel, "Output", ZgetDanteTransmitChannelCount,
                            transmit, label, {})
ZDANTE_PROXY_CHANNEL_GETTER(juce::String, ZgetDanteTransmitChannelName, "Output", ZgetDanteTransmitChannelCount,
                            transmit, name, {})

#undef ZDANTE_PROXY_CHANNEL_GETTER

// An interface getter of the identity's addressing.
#define ZDANTE_PROXY_IDENTITY_GETTER(type, getter, identityGetter, fallback)            \
    type ZDanteDeviceProxy::getter(int interfaceNumber) const                           \
    {                                                                                   \
        if (! isInterfaceInRange(#getter, interfaceNumber) || danteIdentity == nullptr) \
            return fallback;                                                            \
        return danteIdentity->identityGetter(interfaceNumber);                          \
    }

ZDANTE_PROXY_IDENTITY_GETTER(const std::uint8_t*, ZgetDanteDeviceMac, ZgetDanteDeviceMac, nullptr)
ZDANTE_PROXY_IDENTITY_GETTER(bool, ZgetDanteDeviceDHCP, ZgetDanteDeviceDHCP, false)
ZDANTE_PROXY_IDENTITY_GETTER(const std::uint8_t*, ZgetDanteDeviceDNS, ZgetDanteDeviceDNS, nullptr)
ZDANTE_PROXY_IDENTITY_GETTER(const std::uint8_t*, ZgetDanteDeviceGateway, ZgetDanteDeviceGateway, nullptr)
ZDANTE_PROXY_IDENTITY_GETTER(const std::uint8_t*, ZgetDanteDeviceSubnetMask, ZgetDanteDeviceSubnetMask, nullptr)
ZDANTE_PROXY_IDENTITY_GETTER(const std::uint8_t*, ZgetDanteDeviceIp, ZgetDanteDeviceIP, nullptr)

#undef ZDANTE_PROXY_IDENTITY_GETTER

// An interface getter of the live data.
#define ZDANTE_PROXY_LIVE_GETTER(type, getter, field, fallback) \
    type ZDanteDeviceProxy::getter(int interfaceNumber) const   \
    {                                                           \
        if (! isInterfaceInRange(#getter, interfaceNumber))     \
            return fallback;                                    \
        const ZScopedLock sl(fieldLock);                        \
        return live[(std::size_t) interfaceNumber].field;       \
    }

ZDANTE_PROXY_LIVE_GETTER(std::uint32_t, ZgetDanteInterfaceSpeed, speed, 0)
ZDANTE_PROXY_LIVE_GETTER(bool, ZgetDanteInterfaceOnline, linkUp, false)
ZDANTE_PROXY_LIVE_GETTER(std::uint16_t, ZgetDanteIfstatFlags, flags, 0)
ZDANTE_PROXY_LIVE_GETTER(std::int32_t, ZgetDanteIfstatRxErrorCount, rxErrors, 0)
ZDANTE_PROXY_LIVE_GETTER(std::int32_t, ZgetDanteIfstatTxErrorCount, txErrors, 0)
ZDANTE_PROXY_LIVE_GETTER(std::int32_t, ZgetDanteIfstatRxUtilitization, rxUtilisation, 0)
ZDANTE_PROXY_LIVE_GETTER(std::int32_t, ZgetDanteIfstatTxUtilitization, txUtilisation, 0)
ZDANTE_PROXY_LIVE_GETTER(juce::String, ZgetDanteDeviceClockStateName, portStateName, {})
ZDANTE_PROXY_LIVE_GETTER(std::int32_t, ZgetDanteDeviceClockState, portState, 0)

#undef ZDANTE_PROXY_LIVE_GETTER

std::int32_t ZDanteDeviceProxy::ZgetDanteClockState() const
{
    const ZScopedLock sl(fieldLock);
    return clockState;
}

juce::String ZDanteDeviceProxy::ZgetDanteClockStateName() const
{
    const ZScopedLock sl(fieldLock);
    return clockStateName;
}

std::int32_t ZDanteDeviceProxy::ZgetDanteClockValue1() const
{
    const ZScopedLock sl(fieldLock);
    return clockFirstValue;
}

std::int32_t ZDanteDeviceProxy::ZgetDanteClockValue2() const
{
    const ZScopedLock sl(fieldLock);
    return clockSecondValue;
}

std::int16_t ZDanteDeviceProxy::ZgetDanteClockValue3() const
{
    const ZScopedLock sl(fieldLock);
    return clockThirdValue;
}

bool ZDanteDeviceProxy::ZgetDanteClockPreferredMaster() const
{
    return danteIdentity != nullptr && danteIdentity->ZgetDanteClockPreferredMaster();
}

juce::int64 ZDanteDeviceProxy::ZgetDantePerformanceValue(int index) const
{
    if (index < 0 || index >= (int) routingValues.size())
        return 0;
    const ZScopedLock sl(fieldLock);
    return routingValues[(std::size_t) index];
}

std::uint16_t ZDanteDeviceProxy::ZgetPendingMarks(int channel) const
{
    if (channel < 0 || channel >= numChannels)
        return 0;
    const ZScopedLock sl(fieldLock);
    return pending[(std::size_t) channel];
}

template <typename Channel, typename Value>
juce::Array<Value> ZDanteDeviceProxy::channelColumn(const std::array<Channel, numChannels>& channels,
                                                    Value Channel::*field) const
{
    juce::Array<Value> column;
    column.ensureStorageAllocated(numChannels);
    const ZScopedLock sl(fieldLock);
    for (const auto& channel : channels)
        column.add(channel.*field);
    return column;
}

juce::StringArray ZDanteDeviceProxy::ZgetDanteTransmitChannelNames() const
{
    return channelColumn(transmit, &TransmitChannel::name);
}

juce::StringArray ZDanteDeviceProxy::ZgetDanteTransmitChannelLabels() const
{
    return channelColumn(transmit, &TransmitChannel::label);
}

juce::StringArray ZDanteDeviceProxy::ZgetDanteReceiveChannelNames() const
{
    return channelColumn(receive, &ReceiveChannel::name);
}

juce::StringArray ZDanteDeviceProxy::ZgetDanteReceiveConnectionNames() const
{
    return channelColumn(receive, &ReceiveChannel::subscription);
}

juce::Array<std::uint8_t> ZDanteDeviceProxy::ZgetDanteTransmitChannelMuteStates() const
{
    juce::Array<std::uint8_t> states;
    for (const bool muted : channelColumn(transmit, &TransmitChannel::muted))
        states.add(muted ? 1 : 0);
    return states;
}

juce::String ZDanteDeviceProxy::ZgetClockStateName(int code)
{
    return ZDanteBase::ZgetClockStateName(code);
}

juce::String ZDanteDeviceProxy::ZgetPortStateName(int code)
{
    return ZDanteBase::ZgetPortStateName(code);
}
