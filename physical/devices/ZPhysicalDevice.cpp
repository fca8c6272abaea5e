#include "physical/devices/ZPhysicalDevice.h"

#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "definitions/ZManufacturerDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDanteDeviceStatusListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"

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
        danteProxy->removeChangeListener(this);
        danteProxy->removeActionListener(this);
    }

    // A listener unmaps itself here, which takes it out of the lists being walked: walk a copy.
    const auto listeners = statusListeners;
    for (int i = listeners.size(); --i >= 0;)
        if (statusListeners.contains(listeners.getUnchecked(i)))
            listeners.getUnchecked(i)->ZdeviceDestroyed(this);

    statusListeners.clear();
    danteListeners1.clear();
    danteListeners2.clear();
}

void ZPhysicalDevice::moveListening(ZDeviceProxy*& held, ZDeviceProxy* replacement)
{
    if (held != nullptr)
    {
        held->removeChangeListener(this);
        held->removeActionListener(this);
    }
    held = replacement;
    if (held != nullptr)
    {
        held->addChangeListener(this);
        held->addActionListener(this);
    }
}

void ZPhysicalDevice::ZreplaceProxy(ZDeviceProxy* newProxy)
{
    ZASSERT_MESSAGE_THREAD();
    if (newProxy == proxy)
        return;
    moveListening(proxy, newProxy);
    if (proxy != nullptr)
        cachedOnline = proxy->ZisOnline();
}

void ZPhysicalDevice::ZsetDanteProxy(ZDeviceProxy* newDanteProxy)
{
    if (newDanteProxy == danteProxy)
        return;
    moveListening(danteProxy, newDanteProxy);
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
        handleFamilyAction(code[0], number);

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
        const bool online = proxy->ZisOnline();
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
bool ZPhysicalDevice::zisValidInterface(const char* operation, int interfaceNumber)
{
    if (interfaceNumber == 0 || interfaceNumber == 1)
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String("ZPhysicalDevice->") + operation + ": Invalid interface Number "
                                    + juce::String(interfaceNumber));
    return false;
}

int ZPhysicalDevice::ZgetDanteDeviceClockState(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceClockState", interfaceNumber);
    return 0;
}

juce::String ZPhysicalDevice::ZgetDanteDeviceClockStateName(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceClockStateName", interfaceNumber);
    return {};
}

bool ZPhysicalDevice::ZgetDanteInterfaceOnline(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteInterfaceOnline", interfaceNumber);
    return false;
}

const std::uint8_t* ZPhysicalDevice::ZgetDanteDeviceIp(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceIp", interfaceNumber);
    return nullptr;
}

const std::uint8_t* ZPhysicalDevice::ZgetDanteDeviceSubnetMask(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceSubnetMask", interfaceNumber);
    return nullptr;
}

const std::uint8_t* ZPhysicalDevice::ZgetDanteDeviceGateway(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceGateway", interfaceNumber);
    return nullptr;
}

const std::uint8_t* ZPhysicalDevice::ZgetDanteDeviceDNS(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceDNS", interfaceNumber);
    return nullptr;
}

bool ZPhysicalDevice::ZgetDanteDeviceDHCP(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceDHCP", interfaceNumber);
    return false;
}

const std::uint8_t* ZPhysicalDevice::ZgetDanteDeviceMac(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteDeviceMac", interfaceNumber);
    return nullptr;
}

juce::int64 ZPhysicalDevice::ZgetDanteInterfaceSpeed(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteInterfaceSpeed", interfaceNumber);
    return 0;
}

int ZPhysicalDevice::ZgetDanteIfstatTxUtilitization(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteIfstatTxUtilitization", interfaceNumber);
    return 0;
}

int ZPhysicalDevice::ZgetDanteIfstatRxUtilitization(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteIfstatRxUtilitization", interfaceNumber);
    return 0;
}

int ZPhysicalDevice::ZgetDanteIfstatTxErrorCount(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteIfstatTxErrorCount", interfaceNumber);
    return 0;
}

int ZPhysicalDevice::ZgetDanteIfstatRxErrorCount(int interfaceNumber) const
{
    zisValidInterface("ZgetDanteIfstatRxErrorCount", interfaceNumber);
    return 0;
}
