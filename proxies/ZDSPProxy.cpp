#include "proxies/ZDSPProxy.h"

#include "app/ZLog.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZRemoteCommands.h"

ZDSPProxy::ZDSPProxy()
{
    currentValue = juce::var();
}

ZDSPProxy::~ZDSPProxy()
{
    // A command still running on a processor thread must not find the proxy gone.
    ZabortAndWaitForCommands();
}

void ZDSPProxy::ZsetParameterID(std::unique_ptr<ZDSPParameterID> newIdentity, juce::int64 newDeviceId)
{
    identity = std::move(newIdentity);
    deviceId = newDeviceId;
}

juce::var ZDSPProxy::ZgetCurrentValue() const
{
    const ZScopedLock scope(lock);
    return currentValue;
}

void ZDSPProxy::ZsetOnline(bool isOnline)
{
    if (online.exchange(isOnline) != isOnline)
        sendChangeMessage();
}

void ZDSPProxy::ZsetValueFromDevice(const juce::var& value)
{
    {
        const ZScopedLock scope(lock);
        currentValue = value;
        valueReceived = true;
        online = true;
    }
    sendChangeMessage();
}

void ZDSPProxy::ZincrementPendingCount() noexcept
{
    ++useCount;
}

void ZDSPProxy::ZdecrementPendingCount() noexcept
{
    if (--useCount <= 0)
    {
        useCount = 0;
        ZDSPProxyManager::ZraiseCleanupFlag();
    }
}

void ZDSPProxy::ZsetNetworkDelay(int milliseconds) noexcept
{
    networkDelay =
        (milliseconds >= minimumNetworkDelay && milliseconds <= maximumNetworkDelay) ? milliseconds : noNetworkDelay;
}

bool ZDSPProxy::ZupdateNetwork(const juce::var& value, bool force, juce::ChangeListener* originator)
{
    const ZScopedLock scope(lock);
    // juce::var counts an empty value equal to 0, "" and false: a first write of 0 to a proxy
    // that has heard nothing yet would be dropped.
    if (! force && value.equalsWithSameType(currentValue))
        return false;

    currentValue = value;
    pendingWrite = { value, force, originator, networkDelay.load(), true };
    return true;
}

ZDSPProxy::PendingWrite ZDSPProxy::ZgetPendingWrite() const
{
    const ZScopedLock scope(lock);
    return pendingWrite;
}

void ZDSPProxy::ZsubscribeValueUpdates() noexcept
{
    ++subscribers;
}

void ZDSPProxy::ZunsubscribeValueUpdates() noexcept
{
    // An unsubscribe without its subscribe must not cancel another holder's.
    int held = subscribers.load();
    while (held > 0 && ! subscribers.compare_exchange_weak(held, held - 1))
    {
    }
}

bool ZDSPProxy::ZreadProxyDSPValueFromNetwork()
{
    if (! ZprocessRemoteCommand(kProxyCommandQueued, ZRemoteCommand::readParameterValue))
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxy->ZreadProxyDSPValueFromNetwork: Cannot get processor.");
        return false;
    }
    return true;
}

bool ZDSPProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command != ZRemoteCommand::readParameterValue)
        return ZBaseProxy::ZperformRemoteCommand(command, arguments);

    ++readRequests;
    return true;
}
