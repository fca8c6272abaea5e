#include "controlblocks/ZCTLNetworkComponent.h"

#include "app/ZLog.h"
#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLRunStep.h"
#include "controlblocks/ZCTLRunTime.h"

using namespace ZCTLRunTime;

ZCTLNetworkComponent::ZCTLNetworkComponent(const char* name) : className(name), received(name) {}

ZCTLNetworkComponent::~ZCTLNetworkComponent() = default;

int ZCTLNetworkComponent::ZgetNumQueued() const
{
    const ZScopedLock lock(receiveLock);
    return (int) received.Zsize();
}

juce::MemoryBlock ZCTLNetworkComponent::ZgetLastReceived() const
{
    const ZScopedLock lock(receiveLock);
    return lastReceived;
}

juce::MemoryBlock ZCTLNetworkComponent::ZgetLastSent() const
{
    const ZScopedLock lock(receiveLock);
    return lastSent;
}

void ZCTLNetworkComponent::zqueueReceived(const void* data, int length)
{
    if (data == nullptr || length <= 0)
        return;
    {
        const ZScopedLock lock(receiveLock);
        received.Zpush(juce::MemoryBlock(data, (size_t) length));
    }
    znotifyControlModuleListeners();
}

bool ZCTLNetworkComponent::zhasQueued() const
{
    const ZScopedLock lock(receiveLock);
    return ! received.ZisEmpty();
}

void ZCTLNetworkComponent::zhandOnReceived(const ZCTLRunStep& step, int output, const juce::String& path)
{
    juce::MemoryBlock message;
    bool taken = false, moreWaiting = false;
    {
        const ZScopedLock lock(receiveLock);
        taken = received.Zpop(message);
        if (taken)
            ZCTLByteString::Zassign(lastReceived, message);
        moreWaiting = ! received.ZisEmpty();
    }
    if (taken)
        ZCTLByteString::Zwrite(step, output, message, path);
    if (moreWaiting)
        znotifyControlModuleListeners();
}

bool ZCTLNetworkComponent::ztakeInput(const ZCTLRunStep& step, int input, const juce::String& path,
                                      juce::MemoryBlock& bytes)
{
    if (! step.ZisInputChanged(input))
        return false;
    // An input value that holds no byte block is taken as the empty byte string.
    bytes.reset();
    step.ZreadBytes(input, bytes);
    {
        const ZScopedLock lock(receiveLock);
        ZCTLByteString::Zassign(lastSent, bytes);
    }
    step.Zreport(path, ZCTLByteString::Ztext(bytes));
    return true;
}

void ZCTLNetworkComponent::zclearTraffic()
{
    const ZScopedLock lock(receiveLock);
    received.Zclear();
    lastReceived.reset();
    lastSent.reset();
}

void ZCTLNetworkComponent::ZendThread(juce::Thread& thread)
{
    thread.signalThreadShouldExit();
    thread.notify();
    thread.waitForThreadToExit(threadStopLimitMs);
}

void ZCTLNetworkComponent::zlogError(const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, text);
}

juce::String ZCTLNetworkComponent::zreadText(juce::uint8 parameter) const
{
    return ZgetStartingValue(*this, parameter, blockChannel).toString();
}

int ZCTLNetworkComponent::zreadInteger(juce::uint8 parameter, int defaultValue) const
{
    const auto value = ZgetStartingValue(*this, parameter, blockChannel);
    return value.isVoid() ? defaultValue : (int) ZtoInteger(value);
}

int ZCTLNetworkComponent::zreadPort(juce::uint8 parameter, int defaultValue) const
{
    const int port = zreadInteger(parameter, defaultValue);
    if (port >= 0 && port <= 65535)
        return port;
    zlogError(juce::String(className) + "::ZinitializeProcessControl: Port out of range : " + juce::String(port)
              + ", taken as 0");
    return 0;
}
