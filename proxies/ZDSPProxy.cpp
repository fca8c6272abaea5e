#include "proxies/ZDSPProxy.h"

#include "app/ZLog.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZRemoteCommands.h"

#include <algorithm>
#include <cmath>

namespace
{
/** How long a waiting write sleeps between looks at the abort flag: a proxy being removed never
    waits a whole network delay for its write. */
constexpr int abortPollMs = 20;

bool isWriting(ZDSPProxy::WriteState state)
{
    return state == ZDSPProxy::WriteState::writePending || state == ZDSPProxy::WriteState::writeSending;
}
} // namespace

ZDSPProxy::ZDSPProxy()
{
    currentValue = juce::var();
}

ZDSPProxy::~ZDSPProxy()
{
    // A command still running on a processor thread must not find the proxy gone.
    ZabortAndWaitForCommands();
    notifier.cancelPendingUpdate();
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
        // The user's value is on its way to the device; the device's older one must not undo it.
        if (! isWriting(writeState))
            currentValue = value;
        valueReceived = true;
        online = true;
    }
    sendChangeMessage();
}

void ZDSPProxy::ZdeviceRemoved()
{
    online = false;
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
    lastWrite = { value, force, originator, networkDelay.load(), true };
    valueToSend = value;
    hasValueToSend = true;
    if (isWriting(writeState))
        return true; // the running write sends it when its current send is over

    writeState = WriteState::writePending;
    if (! ZprocessRemoteCommand(kProxyCommandQueued, ZRemoteCommand::writeParameterValue))
    {
        writeState = WriteState::idle;
        hasValueToSend = false;
        ZwriteLog(ZLOG_ERROR, "ZDSPProxy->ZupdateNetwork: Cannot get processor.");
        return false;
    }
    return true;
}

bool ZDSPProxy::ZsetLocalValue(const juce::var& value)
{
    bool announce = false;
    {
        const ZScopedLock scope(lock);
        if (value.equalsWithSameType(currentValue) || isWriting(writeState))
            return true;

        currentValue = value;
        if (writeState == WriteState::idle)
        {
            writeState = WriteState::localAnnouncing;
            announce = true;
        }
    }
    if (announce)
        notifier.triggerAsyncUpdate();
    return true;
}

void ZDSPProxy::ZtriggerValueUpdate()
{
    notifier.triggerAsyncUpdate();
}

void ZDSPProxy::Notifier::handleAsyncUpdate()
{
    // Delivered here, on the message thread, before the local announcement counts as done: values
    // stored meanwhile are read by the listeners from the current value.
    proxy.sendSynchronousChangeMessage();
    const ZScopedLock scope(proxy.lock);
    if (proxy.writeState == WriteState::localAnnouncing)
        proxy.writeState = WriteState::idle;
}

ZDSPProxy::PendingWrite ZDSPProxy::ZgetPendingWrite() const
{
    const ZScopedLock scope(lock);
    return lastWrite;
}

ZDSPProxy::WriteState ZDSPProxy::ZgetWriteState() const
{
    const ZScopedLock scope(lock);
    return writeState;
}

bool ZDSPProxy::ZisWriteActive() const
{
    const ZScopedLock scope(lock);
    return isWriting(writeState);
}

void ZDSPProxy::ZsubscribeValueUpdates() noexcept
{
    if (++subscribers == 1)
        zsubscriptionChanged();
}

void ZDSPProxy::ZunsubscribeValueUpdates() noexcept
{
    // An unsubscribe without its subscribe must not cancel another holder's.
    int held = subscribers.load();
    while (held > 0 && ! subscribers.compare_exchange_weak(held, held - 1))
    {
    }
    if (held == 1)
        zsubscriptionChanged();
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
    if (command == ZRemoteCommand::writeParameterValue)
        return performWrite();

    if (command != ZRemoteCommand::readParameterValue)
        return ZBaseProxy::ZperformRemoteCommand(command, arguments);

    ++readRequests;
    const bool read = zreadValueFromDevice();
    if (read)
        exchangeSucceeded();
    return read;
}

bool ZDSPProxy::performWrite()
{
    bool sent = false;
    for (;;)
    {
        // Read each round: a control may change its delay between two sends.
        if (! waitNetworkDelay(networkDelay.load()))
        {
            const ZScopedLock scope(lock);
            writeState = WriteState::idle;
            hasValueToSend = false;
            return false;
        }

        juce::var value;
        {
            const ZScopedLock scope(lock);
            value = valueToSend;
            hasValueToSend = false;
            writeState = WriteState::writeSending;
        }

        sent = zsendValueToDevice(value);
        if (sent)
            exchangeSucceeded();

        const ZScopedLock scope(lock);
        if (! hasValueToSend || ZisAborting())
        {
            hasValueToSend = false;
            writeState = WriteState::idle;
            return sent;
        }
        writeState = WriteState::writePending;
    }
}

bool ZDSPProxy::waitNetworkDelay(int milliseconds)
{
    if (milliseconds <= 0)
        return ! ZisAborting();

    // The monotonic millisecond counter; juce::Thread::sleep may wake early, the loop does not.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (;;)
    {
        if (ZisAborting())
            return false;
        const double left = (double) milliseconds - (juce::Time::getMillisecondCounterHiRes() - start);
        if (left <= 0.0)
            return true;
        juce::Thread::sleep(std::max(1, std::min(abortPollMs, (int) std::ceil(left))));
    }
}

void ZDSPProxy::exchangeSucceeded()
{
    if (ZisOnlineByExchange())
        ZsetOnline(true);
}

void ZDSPProxy::ZobtainDSPWriteCommandString(const juce::var&, juce::String& text) const
{
    text.clear();
}

void ZDSPProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    text.clear();
}

bool ZDSPProxy::zexchangeNotAvailable(const char* className, const char* what)
{
    ZwriteLogString(ZLOG_ERROR,
                    juce::String(className)
                        + "->ZperformRemoteCommand: No device exchange for this "
                          "parameter family yet, value not "
                        + what);
    return false;
}
