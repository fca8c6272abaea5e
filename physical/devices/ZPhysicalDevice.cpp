#include "physical/devices/ZPhysicalDevice.h"

#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "dante/ZDanteDeviceProxy.h"
#include "definitions/ZManufacturerDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDanteDeviceStatusListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDesignBuffer.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <limits>

namespace
{
template <typename Listener>
bool addOnce(juce::Array<Listener*>& list, Listener* listener)
{
    if (listener == nullptr || list.contains(listener))
        return false;
    list.add(listener);
    return true;
}
} // namespace

ZPhysicalDevice::ZPhysicalDevice(ZDeviceProxy* proxyToUse) : proxy(proxyToUse)
{
    if (proxy != nullptr)
    {
        proxy->addChangeListener(this);
        proxy->addActionListener(this);
        cachedOnline = proxy->ZisOnline();
    }
    rememberDanteName();
}

ZPhysicalDevice::~ZPhysicalDevice()
{
    if (proxy != nullptr)
    {
        proxy->removeChangeListener(this);
        proxy->removeActionListener(this);
    }
    if (danteProxy != nullptr)
    {
        danteProxy->removeChangeListener(&danteListener);
        danteProxy->removeActionListener(&danteListener);
    }
    // Only a setup page showing this device asks for the Dante statistics; once the device is gone
    // the page can no longer find it to stop them, and the proxy outlives the device. A device
    // known only through Dante has the Dante proxy as its own.
    if (auto* source = dynamic_cast<ZDanteDeviceProxy*>(danteProxy != nullptr ? danteProxy : proxy))
        source->ZsetStatisticsPolling(false);

    // A listener unmaps itself here, which takes it out of the lists being walked: walk a copy.
    const auto listeners = statusListeners;
    for (int i = listeners.size(); --i >= 0;)
        if (statusListeners.contains(listeners.getUnchecked(i)))
            listeners.getUnchecked(i)->ZdeviceDestroyed(this);

    statusListeners.clear();
    danteListeners1.clear();
    danteListeners2.clear();
}

template <typename Listener>
void ZPhysicalDevice::moveListening(Listener& listener, ZDeviceProxy*& held, ZDeviceProxy* replacement)
{
    if (held != nullptr)
    {
        held->removeChangeListener(&listener);
        held->removeActionListener(&listener);
    }
    held = replacement;
    if (held != nullptr)
    {
        held->addChangeListener(&listener);
        held->addActionListener(&listener);
    }
}

void ZPhysicalDevice::ZreplaceProxy(ZDeviceProxy* newProxy)
{
    ZASSERT_MESSAGE_THREAD();
    if (newProxy == proxy)
        return;
    moveListening(*this, proxy, newProxy);
    if (proxy != nullptr)
        cachedOnline = proxy->ZisOnline();
    rememberDanteName();
}

void ZPhysicalDevice::ZsetDanteProxy(ZDeviceProxy* newDanteProxy)
{
    if (newDanteProxy == danteProxy)
        return;
    moveListening(danteListener, danteProxy, newDanteProxy);
    rememberDanteName();
    notifyStatusListeners([this](ZPhysicalDeviceStatusListener& listener) { listener.ZdeviceStatusNotice4(this); });
}

//==============================================================================
juce::int64 ZPhysicalDevice::ZgetDeviceID64() const
{
    return proxy != nullptr ? proxy->ZgetDeviceID64() : 0;
}

juce::String ZPhysicalDevice::ZgetDeviceName() const
{
    return proxy != nullptr ? proxy->ZgetDeviceName() : juce::String();
}

juce::String ZPhysicalDevice::ZgetModelName() const
{
    if (proxy == nullptr || proxy->ZgetDeviceIdentity() == nullptr)
        return {};
    return proxy->ZgetDeviceIdentity()->ZgetModelName();
}

juce::String ZPhysicalDevice::ZgetDeviceImageName() const
{
    return ZDEFAULT_DEVICE_IMAGE;
}

juce::String ZPhysicalDevice::ZgetManufacturerName() const
{
    return "Unknown";
}

int ZPhysicalDevice::ZgetNetworkViewGUIObjectID() const
{
    return proxy != nullptr ? proxy->ZgetProxyType() : ZDeviceProxy::defaultProxyType;
}

juce::String ZPhysicalDevice::ZgetSerialNumber() const
{
    const auto* identity =
        proxy != nullptr ? dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
    return identity != nullptr ? identity->ZgetSerialNumber() : juce::String();
}

juce::String ZPhysicalDevice::ZgetFirmwareVersion() const
{
    const auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? identity->ZgetVersion() : juce::String();
}

const std::uint8_t* ZPhysicalDevice::ZgetProxySubnetMask() const
{
    return proxy != nullptr ? proxy->ZgetSubnetMask() : nullptr;
}

const std::uint8_t* ZPhysicalDevice::ZgetProxyGateway() const
{
    return proxy != nullptr ? proxy->ZgetGateway() : nullptr;
}

int ZPhysicalDevice::ZgetCardSlotData(int slot, int index) const
{
    const auto* quarvineProxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    const auto* definition = quarvineProxy != nullptr ? quarvineProxy->ZgetQuarvineDefinition() : nullptr;
    if (definition == nullptr || index < 0 || index > 1)
        return 0;

    // The three module slots a Quarvine model describes: system, hardware and CPU modules.
    switch (slot)
    {
        case 2:
            return index == 0 ? definition->ZgetSystemModuleID() : definition->ZgetMaxSystemChannels();
        case 4:
            return index == 0 ? definition->ZgetHardwareModuleID() : definition->ZgetMaxHardwareChannels();
        case 5:
            return index == 0 ? definition->ZgetCPUModuleID() : definition->ZgetMaxCPUChannels();
        default:
            return 0;
    }
}

bool ZPhysicalDevice::ZisDanteDeclared() const
{
    const auto* quarvineProxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    if (quarvineProxy == nullptr || quarvineProxy->ZgetDeviceDefinition() == nullptr)
        return false;

    const auto* identity = quarvineProxy->ZgetDeviceIdentity();
    if (const auto* tolven = dynamic_cast<const ZTolvenDeviceID*>(identity))
        return quarvineProxy->ZhasCapability(ZQuarvineDeviceProxy::capabilityDante) && tolven->ZgetDanteCardID() != 0;
    return identity != nullptr && identity->ZisQuarvineFamilyID()
        && quarvineProxy->ZhasCapability(ZQuarvineDeviceProxy::capabilityDante);
}

bool ZPhysicalDevice::ZisOnline() const
{
    return proxy != nullptr ? proxy->ZisOnline() : cachedOnline;
}

void ZPhysicalDevice::ZsetUploadState()
{
    if (proxy == nullptr)
        return;
    state = uploadRequestedState;
    proxy->ZsetState(uploadRequestedState);
}

//==============================================================================
void ZPhysicalDevice::ZaddStatusListener(ZPhysicalDeviceStatusListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    addOnce(statusListeners, listener);
}

void ZPhysicalDevice::ZremoveStatusListener(ZPhysicalDeviceStatusListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    statusListeners.removeAllInstancesOf(listener);
}

void ZPhysicalDevice::ZaddDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    addOnce(danteListeners1, listener);
}

void ZPhysicalDevice::ZregisterDanteListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    addOnce(danteListeners2, listener);
}

void ZPhysicalDevice::ZremoveDanteStatusListener(ZPhysicalDanteDeviceStatusListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    danteListeners1.removeAllInstancesOf(listener);
    danteListeners2.removeAllInstancesOf(listener);
}

juce::Array<ZPhysicalDanteDeviceStatusListener*> ZPhysicalDevice::ZgetDanteListeners(int list) const
{
    return list == 1 ? danteListeners1 : danteListeners2;
}

void ZPhysicalDevice::notifyStatusListeners(const std::function<void(ZPhysicalDeviceStatusListener&)>& call)
{
    const auto listeners = statusListeners;
    for (auto* listener : listeners)
        if (statusListeners.contains(listener))
            call(*listener);
}

//==============================================================================
void ZPhysicalDevice::notifyStatusListenersLastFirst(const std::function<void(ZPhysicalDeviceStatusListener&)>& call)
{
    const auto listeners = statusListeners;
    for (int i = listeners.size(); --i >= 0;)
        if (statusListeners.contains(listeners.getUnchecked(i)))
            call(*listeners.getUnchecked(i));
}

//==============================================================================
void ZPhysicalDevice::changeListenerCallback(juce::ChangeBroadcaster*)
{
    sendChangeMessage();
}

void ZPhysicalDevice::actionListenerCallback(const juce::String& message)
{
    // Coded messages carry "@" and a number; only the letter before it names the message.
    const auto code = message.upToFirstOccurrenceOf("@", false, false);
    const int number = message.fromFirstOccurrenceOf("@", false, false).getIntValue();
    if (code.length() == 1)
    {
        handleFamilyAction(code[0], number);
        // A device known only through Dante has the Dante proxy as its own proxy.
        if (ZisDanteOnlyDevice() && dynamic_cast<ZDanteDeviceProxy*>(proxy) != nullptr)
            handleDanteAction(code[0], number);
    }

    // Pages that only repaint listen to the device as a change broadcaster, whatever the message.
    sendChangeMessage();
}

void ZPhysicalDevice::handleFamilyAction(juce::juce_wchar letter, int number)
{
    using P = ZDeviceProxy;
    using Q = ZQuarvineDeviceProxy;
    const auto is = [letter](int code) { return letter == P::ZgetActionLetter(code); };

    // A family may announce its on-line changes under its own letter (a Dante-only device's proxy).
    if (proxy != nullptr && is(proxy->ZgetOnlineActionCode()))
    {
        // The state the message was sent with, not the proxy's now: a device that went off line
        // and answered again before this message came is still reported off line, then on line.
        const bool online = number != 0;
        // Some families send "c" twice for one change: tell the listeners once.
        if (online == cachedOnline)
            return;
        cachedOnline = online;
        notifyStatusListeners([this, online](ZPhysicalDeviceStatusListener& listener)
                              { listener.ZdeviceOnlineStatusChanged(this, online); });
    }
    else if (is(P::actionStateChanged))
    {
        notifyStatusListeners([this, number](ZPhysicalDeviceStatusListener& listener)
                              { listener.ZdeviceLinkStateChanged(this, number); });
    }
    else if (is(P::actionStatusChanged))
    {
        notifyStatusListeners([this](ZPhysicalDeviceStatusListener& listener) { listener.ZdeviceStatusChanged(this); });
    }
    else if (is(Q::actionUploadProgress))
    {
        notifyStatusListeners([this](ZPhysicalDeviceStatusListener& listener)
                              { listener.ZdeviceExtendedStatusChanged(this); });
    }
    else if (is(P::actionProgressChanged))
    {
        notifyStatusListeners([this](ZPhysicalDeviceStatusListener& listener) { listener.ZdeviceStatusNotice7(this); });
    }
    else if (zreportsTransfers()
             && (is(Q::actionTransferChanged) || is(Q::actionTransferFinished) || is(Q::actionTransferFailed)))
    {
        const bool finished = is(Q::actionTransferFinished);
        const bool failed = is(Q::actionTransferFailed);
        notifyStatusListenersLastFirst([this, finished, failed](ZPhysicalDeviceStatusListener& listener)
                                       { listener.ZtransferStatusChanged(this, finished, failed); });
    }
}

bool ZPhysicalDevice::zqueueDesignLoad(ZDeviceProxy* familyProxy, bool loadFlag, std::initializer_list<juce::var> arguments)
{
    if (familyProxy == nullptr)
        return false;
    const int command = loadFlag ? ZRemoteCommand::loadDesignWithData : ZRemoteCommand::loadDesign;
    return familyProxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command, arguments);
}

//==============================================================================
void ZPhysicalDevice::DantePartListener::actionListenerCallback(const juce::String& message)
{
    const auto code = message.upToFirstOccurrenceOf("@", false, false);
    if (code.length() == 1)
        device.handleDanteAction(code[0], message.fromFirstOccurrenceOf("@", false, false).getIntValue());
    device.sendChangeMessage();
}

void ZPhysicalDevice::rememberDanteName()
{
    // Also called while the device is being made, before a Dante-only device answers as one: a
    // family proxy that is a Dante proxy is the device's Dante part.
    auto* source = ZgetDanteDeviceProxy();
    if (source == nullptr)
        source = dynamic_cast<ZDanteDeviceProxy*>(proxy);
    lastDanteName = source != nullptr ? source->ZgetDeviceName() : juce::String();
}

void ZPhysicalDevice::notifyDanteListeners(const std::function<void(ZPhysicalDanteDeviceStatusListener&)>& call)
{
    // A listener in both lists hears each message once; one that leaves while another is told
    // (or unmaps a project device) is skipped.
    auto listeners = danteListeners1;
    for (auto* listener : danteListeners2)
        listeners.addIfNotAlreadyThere(listener);
    for (auto* listener : listeners)
        if (danteListeners1.contains(listener) || danteListeners2.contains(listener))
            call(*listener);
}

void ZPhysicalDevice::handleDanteAction(juce::juce_wchar letter, int number)
{
    using D = ZDanteDeviceProxy;
    using L = ZPhysicalDanteDeviceStatusListener;
    const auto is = [letter](int code) { return letter == ZDeviceProxy::ZgetActionLetter(code); };
    const auto channelSlot = [this, number](void (L::*slot)(ZPhysicalDevice*, bool, int), bool confirmed)
    { notifyDanteListeners([&](L& listener) { (listener.*slot)(this, confirmed, number); }); };
    const auto rateSlot = [this, number](void (L::*slot)(ZPhysicalDevice*, int))
    { notifyDanteListeners([&](L& listener) { (listener.*slot)(this, number); }); };

    // Device-wide data comes as plain letters: name "d", maker "p", interface "r", link "s",
    // details "t", clocking "M", routing values "L"; "u" the channel counts.
    if (letter == 'd')
    {
        const auto previous = lastDanteName;
        rememberDanteName();
        const auto current = lastDanteName;
        notifyDanteListeners([&](L& listener) { listener.ZdanteNameChanged(this, current, previous, 0); });
    }
    else if (is(D::actionDanteOnlineChanged))
    {
        notifyDanteListeners([&](L& listener) { listener.ZdanteOnlineStatusChanged(this, number != 0); });
    }
    else if (letter == 'p' || letter == 'r' || letter == 's' || letter == 't' || letter == 'M' || letter == 'L'
             || is(D::actionInterfaceStatistics))
    {
        notifyDanteListeners([this](L& listener) { listener.ZdanteDetailChanged(this); });
    }
    else if (letter == 'u')
    {
        const int receiveCount = ZgetDanteReceiveChannelCount();
        const int transmitCount = ZgetDanteTransmitChannelCount();
        notifyDanteListeners([&](L& listener)
                             { listener.ZdanteChannelCountChanged(this, receiveCount, transmitCount); });
    }
    else if (is(D::actionTransmitNameChanged) || is(D::actionTransmitNameConfirmed))
        channelSlot(&L::ZdanteTransmitNameChanged, is(D::actionTransmitNameConfirmed));
    else if (is(D::actionTransmitLabelChanged) || is(D::actionTransmitLabelConfirmed))
        channelSlot(&L::ZdanteTransmitLabelChanged, is(D::actionTransmitLabelConfirmed));
    else if (is(D::actionTransmitEnableChanged) || is(D::actionTransmitEnableConfirmed))
        channelSlot(&L::ZdanteTransmitEnableChanged, is(D::actionTransmitEnableConfirmed));
    else if (is(D::actionTransmitMuteChanged) || is(D::actionTransmitMuteConfirmed))
        channelSlot(&L::ZdanteTransmitMuteChanged, is(D::actionTransmitMuteConfirmed));
    else if (is(D::actionTransmitRateChanged))
        rateSlot(&L::ZdanteTransmitRateChanged);
    else if (is(D::actionReceiveNameChanged) || is(D::actionReceiveNameConfirmed))
        channelSlot(&L::ZdanteReceiveNameChanged, is(D::actionReceiveNameConfirmed));
    else if (is(D::actionReceiveMuteChanged) || is(D::actionReceiveMuteConfirmed))
        channelSlot(&L::ZdanteReceiveMuteChanged, is(D::actionReceiveMuteConfirmed));
    else if (is(D::actionReceiveSubscriptionChanged) || is(D::actionReceiveSubscriptionConfirmed))
        channelSlot(&L::ZdanteReceiveSubscriptionChanged, is(D::actionReceiveSubscriptionConfirmed));
    else if (is(D::actionReceiveRateChanged))
        rateSlot(&L::ZdanteReceiveRateChanged);
}

//==============================================================================
bool ZPhysicalDevice::zisValidInterface(const char* operation, int interfaceNumber)
{
    if (interfaceNumber == 0 || interfaceNumber == 1)
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String("ZPhysicalDevice->") + operation + ": Invalid interface Number "
                                    + juce::String(interfaceNumber));
    return false;
}

ZDanteDeviceProxy* ZPhysicalDevice::ZgetDanteDeviceProxy() const
{
    if (auto* part = dynamic_cast<ZDanteDeviceProxy*>(danteProxy))
        return part;
    return ZisDanteOnlyDevice() ? dynamic_cast<ZDanteDeviceProxy*>(proxy) : nullptr;
}

template <typename Value, typename Read>
Value ZPhysicalDevice::fromDante(Value neutral, Read&& read) const
{
    const auto* source = ZgetDanteDeviceProxy();
    return source != nullptr ? static_cast<Value>(read(*source)) : neutral;
}

template <typename Command>
void ZPhysicalDevice::toDante(Command&& command) const
{
    if (auto* source = ZgetDanteDeviceProxy())
        command(*source);
}

namespace
{
/** The identity value of a Dante proxy, or the neutral answer when the proxy has no record. */
template <typename Value>
Value danteIdentityValue(const ZDanteDeviceProxy& source, Value (ZDanteDeviceID::*getter)() const, Value neutral)
{
    const auto* identity = source.ZgetDanteIdentity();
    return identity != nullptr ? (identity->*getter)() : neutral;
}

int danteChannelSlotsOf(int count)
{
    return juce::jlimit(0, ZPhysicalDevice::danteChannelSlots, count);
}
} // namespace

// An identity value of the Dante proxy.
#define ZPHYSICAL_DANTE_IDENTITY_GETTER(type, getter, neutral)                                                  \
    type ZPhysicalDevice::getter() const                                                                        \
    {                                                                                                           \
        return fromDante<type>(neutral,                                                                         \
                               [](const ZDanteDeviceProxy& source)                                              \
                               { return danteIdentityValue<type>(source, &ZDanteDeviceID::getter, neutral); }); \
    }

ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::String, ZgetDanteVendorName, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::String, ZgetDanteProductType, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::String, ZgetDanteProductVersion, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::String, ZgetDanteModelName, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::String, ZgetDanteSoftwareVersion, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::String, ZgetDanteFirmwareVersion, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::int64, ZgetDanteSamplingRate, 0)
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::Array<juce::int64>, ZgetDanteAvailableSamplingRates, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::int64, ZgetDanteEncoding, 0)
ZPHYSICAL_DANTE_IDENTITY_GETTER(juce::Array<juce::int64>, ZgetDanteAvailableEncodings, {})
ZPHYSICAL_DANTE_IDENTITY_GETTER(std::uint32_t, ZgetDanteCapabilityMask, 0)

#undef ZPHYSICAL_DANTE_IDENTITY_GETTER

// A device-wide value of the Dante proxy.
#define ZPHYSICAL_DANTE_GETTER(type, getter, neutral, read)                                    \
    type ZPhysicalDevice::getter() const                                                       \
    {                                                                                          \
        return fromDante<type>(neutral, [](const ZDanteDeviceProxy& source) { return read; }); \
    }

ZPHYSICAL_DANTE_GETTER(juce::String, ZgetDanteDeviceName, {}, source.ZgetDeviceName())
ZPHYSICAL_DANTE_GETTER(juce::int64, ZgetDantePerformanceValue1, 0, source.ZgetDantePerformanceValue(0))
ZPHYSICAL_DANTE_GETTER(juce::int64, ZgetDantePerformanceValue2, 0, source.ZgetDantePerformanceValue(1))
ZPHYSICAL_DANTE_GETTER(juce::int64, ZgetDantePerformanceValue3, 0, source.ZgetDantePerformanceValue(2))
ZPHYSICAL_DANTE_GETTER(int, ZgetDanteClockStateCode, noClockState, source.ZgetDanteClockState())
ZPHYSICAL_DANTE_GETTER(juce::String, ZgetDanteClockStateText, {}, source.ZgetDanteClockStateName())
ZPHYSICAL_DANTE_GETTER(bool, ZgetDanteClockPreferredMaster, false, source.ZgetDanteClockPreferredMaster())
ZPHYSICAL_DANTE_GETTER(std::uint32_t, ZgetDanteClockValue1, 0, source.ZgetDanteClockValue1())
ZPHYSICAL_DANTE_GETTER(std::uint32_t, ZgetDanteClockValue2, 0, source.ZgetDanteClockValue2())
ZPHYSICAL_DANTE_GETTER(std::uint16_t, ZgetDanteClockValue3, 0, source.ZgetDanteClockValue3())
ZPHYSICAL_DANTE_GETTER(int, ZgetDanteInterfaceCount, 0, source.ZgetDanteInterfaceCount())
ZPHYSICAL_DANTE_GETTER(int, ZgetDanteReceiveChannelCount, 0, danteChannelSlotsOf(source.ZgetDanteReceiveChannelCount()))
ZPHYSICAL_DANTE_GETTER(int, ZgetDanteTransmitChannelCount, 0,
                       danteChannelSlotsOf(source.ZgetDanteTransmitChannelCount()))
ZPHYSICAL_DANTE_GETTER(juce::StringArray, ZgetDanteTransmitChannelNames, {}, source.ZgetDanteTransmitChannelNames())
ZPHYSICAL_DANTE_GETTER(juce::StringArray, ZgetDanteTransmitChannelLabels, {}, source.ZgetDanteTransmitChannelLabels())
ZPHYSICAL_DANTE_GETTER(juce::StringArray, ZgetDanteReceiveChannelNames, {}, source.ZgetDanteReceiveChannelNames())
ZPHYSICAL_DANTE_GETTER(juce::StringArray, ZgetDanteReceiveConnectionNames, {}, source.ZgetDanteReceiveConnectionNames())
ZPHYSICAL_DANTE_GETTER(juce::Array<std::uint8_t>, ZgetDanteTransmitChannelStates, {},
                       source.ZgetDanteTransmitChannelMuteStates())

#undef ZPHYSICAL_DANTE_GETTER

// A value of one interface: the interface number is checked (and a wrong one logged) first.
#define ZPHYSICAL_DANTE_INTERFACE_GETTER(type, getter, neutral, sourceGetter)     \
    type ZPhysicalDevice::getter(int interfaceNumber) const                       \
    {                                                                             \
        if (! zisValidInterface(#getter, interfaceNumber))                        \
            return neutral;                                                       \
        return fromDante<type>(neutral,                                           \
                               [interfaceNumber](const ZDanteDeviceProxy& source) \
                               { return source.sourceGetter(interfaceNumber); }); \
    }

ZPHYSICAL_DANTE_INTERFACE_GETTER(int, ZgetDanteDeviceClockState, 0, ZgetDanteDeviceClockState)
ZPHYSICAL_DANTE_INTERFACE_GETTER(juce::String, ZgetDanteDeviceClockStateName, {}, ZgetDanteDeviceClockStateName)
ZPHYSICAL_DANTE_INTERFACE_GETTER(bool, ZgetDanteInterfaceOnline, false, ZgetDanteInterfaceOnline)
ZPHYSICAL_DANTE_INTERFACE_GETTER(const std::uint8_t*, ZgetDanteDeviceIp, nullptr, ZgetDanteDeviceIp)
ZPHYSICAL_DANTE_INTERFACE_GETTER(const std::uint8_t*, ZgetDanteDeviceSubnetMask, nullptr, ZgetDanteDeviceSubnetMask)
ZPHYSICAL_DANTE_INTERFACE_GETTER(const std::uint8_t*, ZgetDanteDeviceGateway, nullptr, ZgetDanteDeviceGateway)
ZPHYSICAL_DANTE_INTERFACE_GETTER(const std::uint8_t*, ZgetDanteDeviceDNS, nullptr, ZgetDanteDeviceDNS)
ZPHYSICAL_DANTE_INTERFACE_GETTER(bool, ZgetDanteDeviceDHCP, false, ZgetDanteDeviceDHCP)
ZPHYSICAL_DANTE_INTERFACE_GETTER(const std::uint8_t*, ZgetDanteDeviceMac, nullptr, ZgetDanteDeviceMac)
ZPHYSICAL_DANTE_INTERFACE_GETTER(juce::int64, ZgetDanteInterfaceSpeed, 0, ZgetDanteInterfaceSpeed)
ZPHYSICAL_DANTE_INTERFACE_GETTER(int, ZgetDanteIfstatTxUtilitization, 0, ZgetDanteIfstatTxUtilitization)
ZPHYSICAL_DANTE_INTERFACE_GETTER(int, ZgetDanteIfstatRxUtilitization, 0, ZgetDanteIfstatRxUtilitization)
ZPHYSICAL_DANTE_INTERFACE_GETTER(int, ZgetDanteIfstatTxErrorCount, 0, ZgetDanteIfstatTxErrorCount)
ZPHYSICAL_DANTE_INTERFACE_GETTER(int, ZgetDanteIfstatRxErrorCount, 0, ZgetDanteIfstatRxErrorCount)

#undef ZPHYSICAL_DANTE_INTERFACE_GETTER

// A value of one channel; the proxy checks the channel against its counts.
#define ZPHYSICAL_DANTE_CHANNEL_GETTER(type, getter, neutral, sourceGetter)                                          \
    type ZPhysicalDevice::getter(int channel) const                                                                  \
    {                                                                                                                \
        return fromDante<type>(neutral,                                                                              \
                               [channel](const ZDanteDeviceProxy& source) { return source.sourceGetter(channel); }); \
    }

ZPHYSICAL_DANTE_CHANNEL_GETTER(juce::String, ZgetDanteTransmitChannelName, {}, ZgetDanteTransmitChannelName)
ZPHYSICAL_DANTE_CHANNEL_GETTER(juce::String, ZgetDanteTransmitChannelLabel, {}, ZgetDanteTransmitChannelLabel)
ZPHYSICAL_DANTE_CHANNEL_GETTER(bool, ZgetDanteTransmitChannelMuteState, true, ZgetDanteTransmitChannelMuteState)
ZPHYSICAL_DANTE_CHANNEL_GETTER(bool, ZgetDanteTransmitChannelEnable, false, ZgetDanteTransmitChannelEnableState)
ZPHYSICAL_DANTE_CHANNEL_GETTER(juce::int64, ZgetDanteTransmitChannelSamplingRate, 0,
                               ZgetDanteTransmitChannelSamplingRate)
ZPHYSICAL_DANTE_CHANNEL_GETTER(juce::String, ZgetDanteReceiveChannelName, {}, ZgetDanteReceiveChannelName)
ZPHYSICAL_DANTE_CHANNEL_GETTER(juce::String, ZgetDanteReceiveConnectionName, {}, ZgetDanteReceiveConnectionName)
ZPHYSICAL_DANTE_CHANNEL_GETTER(bool, ZgetDanteReceiveChannelMuteState, true, ZgetDanteReceiveChannelMuteState)
ZPHYSICAL_DANTE_CHANNEL_GETTER(juce::int64, ZgetDanteReceiveChannelSamplingRate, 0, ZgetDanteReceiveChannelSamplingRate)

#undef ZPHYSICAL_DANTE_CHANNEL_GETTER

//==============================================================================
void ZPhysicalDevice::ZconfigSetDeviceName(const juce::String& name)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigSetDeviceName(name); });
}

void ZPhysicalDevice::ZconfigSetDeviceTransmitChannelMute(int channel, bool mute)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigSetDeviceTransmitChannelMute(channel, mute); });
}

void ZPhysicalDevice::ZconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigSetDeviceTransmitChannelLabel(channel, label); });
}

void ZPhysicalDevice::ZconfigSetDeviceReceiveChannelName(int channel, const juce::String& name)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigSetDeviceReceiveChannelName(channel, name); });
}

void ZPhysicalDevice::ZconfigConnectDeviceReceiveChannel(int channel, const juce::String& transmitDeviceName,
                                                         const juce::String& transmitChannelLabel)
{
    // Both sides pass texts only, so a swap would compile: the proxy takes the channel first.
    toDante([&](ZDanteDeviceProxy& source)
            { source.ZconfigConnectDeviceReceiveChannel(channel, transmitChannelLabel, transmitDeviceName); });
}

void ZPhysicalDevice::ZconfigClearDeviceReceiveChannel(int channel)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigClearDeviceReceiveChannel(channel); });
}

void ZPhysicalDevice::ZconfigDeviceUnicastPerformance(juce::int64 latencyMicroseconds, juce::int64 framesPerPacket)
{
    if (latencyMicroseconds < 0 || latencyMicroseconds > (juce::int64) std::numeric_limits<std::uint32_t>::max()
        || framesPerPacket < 0 || framesPerPacket > (juce::int64) std::numeric_limits<std::uint16_t>::max())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZPhysicalDevice->ZconfigDeviceUnicastPerformance: Invalid latency "
                            + juce::String(latencyMicroseconds) + " or frames per packet "
                            + juce::String(framesPerPacket));
        return;
    }
    toDante(
        [&](ZDanteDeviceProxy& source) {
            source.ZconfigDeviceUnicastPerformance((std::uint32_t) latencyMicroseconds,
                                                   (std::uint16_t) framesPerPacket);
        });
}

void ZPhysicalDevice::ZconfigDeviceInterfaceStatic(int interfaceNumber, std::uint32_t address, std::uint32_t mask,
                                                   std::uint32_t dns, std::uint32_t gateway)
{
    if (zisValidInterface("ZconfigDeviceInterfaceStatic", interfaceNumber))
        toDante([&](ZDanteDeviceProxy& source)
                { source.ZconfigDeviceInterfaceStatic(interfaceNumber, address, mask, dns, gateway); });
}

void ZPhysicalDevice::ZconfigDeviceInterfaceDynamic(int interfaceNumber)
{
    if (zisValidInterface("ZconfigDeviceInterfaceDynamic", interfaceNumber))
        toDante([&](ZDanteDeviceProxy& source) { source.ZconfigDeviceInterfaceDynamic(interfaceNumber); });
}

void ZPhysicalDevice::ZconfigDeviceEncodingFormat(juce::int64 encoding)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigDeviceEncodingFormat(encoding); });
}

void ZPhysicalDevice::ZconfigDeviceSamplingRate(juce::int64 rate)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigDeviceSamplingRate(rate); });
}

void ZPhysicalDevice::ZconfigDeviceClockingPerferredMaster(bool preferred)
{
    toDante([&](ZDanteDeviceProxy& source) { source.ZconfigDeviceClockingPerferredMaster(preferred); });
}

void ZPhysicalDevice::ZsendDeviceIfstatClearError()
{
    toDante([](ZDanteDeviceProxy& source) { source.ZsendDeviceIfstatClearError(); });
}

void ZPhysicalDevice::ZsendDeviceIdentify()
{
    toDante([](ZDanteDeviceProxy& source) { source.ZsendDeviceIdentify(); });
}

void ZPhysicalDevice::ZsendDeviceSoftReset()
{
    toDante([](ZDanteDeviceProxy& source) { source.ZsendDeviceSoftReset(); });
}

void ZPhysicalDevice::ZsetDanteProxyFlag(std::uint8_t value)
{
    toDante([value](ZDanteDeviceProxy& source) { source.ZsetDanteProxyFlag(value); });
}

void ZPhysicalDevice::ZsetDanteIfstatPolling(bool poll)
{
    toDante([poll](ZDanteDeviceProxy& source) { source.ZsetStatisticsPolling(poll); });
}

void ZPhysicalDevice::ZcleanupAndDisconnectDevice()
{
    if (auto* source = ZgetDanteDeviceProxy())
        source->ZcleanupAndDisconnectDevice();
    else
        ZwriteLog(ZLOG_ERROR, "ZDanteDeviceProxy->ZcleanupAndDisconnectDevice: Error getting Dante Device name.");
}

void ZPhysicalDevice::zapplyReadPresets(ZSchematicContainer& schematic, ZDSPTolvenPreset& presets)
{
    for (int n = 0; n < ZCompilableComponent::numPresets; ++n)
    {
        if (! presets.ZhasPreset(n))
            continue;
        juce::uint32 position = 0;
        ZDSPZanvorParameterID identity;
        identity.ZsetDSPType(1); // card-based: the values are named by their paths
        int value = 0;
        for (;;)
        {
            const auto before = position;
            if (! presets.ZobtainParamIDAndDateFromBuffer(n, position, identity, value) || position <= before)
                break;
            schematic.ZsetModulePresetValue(n, identity.ZgetModuleID(), identity.ZgetModuleType(),
                                            identity.ZgetChannelID(), identity.ZgetAuxID(), identity.ZgetParamID(),
                                            juce::var(value));
        }
    }
}

void ZPhysicalDevice::zapplyReadPresets(ZSchematicContainer& schematic, ZDSPQuarvineNetlist& netlist,
                                        const ZDSPQuarvinePreset& presets)
{
    std::vector<int> held;
    for (int n = 0; n < juce::jmin(ZCompilableComponent::numPresets, (int) ZDSPQuarvinePreset::initializedSlotCount);
         ++n)
        if (presets.ZhasPreset(n))
            held.push_back(n);
    if (held.empty())
        return;

    // Each entry is decoded once for every preset that holds a value for it; an entry that names
    // no parameter ends nothing (a preset keeps a position for a disabled value too).
    for (int entry = 0; entry < ZDSPQuarvineNetlist::maxParameters; ++entry)
    {
        ZDSPZanvorParameterID identity;
        if (! netlist.ZobtainParamIDFromIndex(entry, identity))
            continue;
        for (const int n : held)
        {
            int value = 0;
            if (presets.ZgetPresetDataValue(n, entry, value))
                schematic.ZsetModulePresetValue(n, identity.ZgetModuleID(), identity.ZgetModuleType(),
                                                identity.ZgetChannelID(), identity.ZgetAuxID(), identity.ZgetParamID(),
                                                juce::var(value));
        }
    }
}

bool ZPhysicalDevice::zexportDesign(const ZDesignBuffer* design, const juce::File& file, const char* operation,
                                    const std::function<void(ZSchematicContainer&)>& applyPresets) const
{
    ZASSERT_MESSAGE_THREAD();
    const auto prefix = juce::String("ZPhysicalDevice->") + operation + ": ";
    const auto bytes = design != nullptr ? design->ZgetSchematicBuffer() : juce::MemoryBlock();
    if (bytes.isEmpty())
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "No schematic read from the device");
        return false;
    }

    // A container of its own: the project's devices are not touched by an export.
    auto schematic = ZBaseObject::ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId, nullptr);
    if (schematic == nullptr || ! schematic->ZloadContainerXMLFromDataBuffer(bytes.getData(), bytes.getSize()))
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "The schematic read from the device cannot be loaded");
        return false;
    }
    if (applyPresets != nullptr)
        applyPresets(*schematic);
    schematic->ZregenerateCurrentValueLists(juce::uint64(ZgetDeviceID64()));
    if (! schematic->ZsaveSchematicXML(file, true))
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "Cannot write " + file.getFullPathName());
        return false;
    }
    return true;
}

//==============================================================================
bool ZPhysicalDevice::ZreconnectWanDevice(juce::String& errorText)
{
    errorText = ZgetMessageText(unsupportedOperationMessage);
    return false;
}

bool ZPhysicalDevice::ZupgradeFirmware(int, int, const juce::File&, juce::String& errorText)
{
    errorText = ZgetMessageText(unsupportedOperationMessage);
    return false;
}

bool ZPhysicalDevice::ZrecoverFirmware(int, const juce::File&, juce::String& errorText)
{
    errorText = ZgetMessageText(unsupportedOperationMessage);
    return false;
}

bool ZPhysicalDevice::ZupgradeFirmwareOverUSB(int, const juce::String&, const juce::File&, juce::String& errorText)
{
    errorText = ZgetMessageText(unsupportedOperationMessage);
    return false;
}
