#include "proxies/ZDeviceProxy.h"

#include "app/ZLog.h"

ZDeviceProxy::ZDeviceProxy(ZDeviceID* identityToHold) : identity(identityToHold) {}

ZDeviceProxy::~ZDeviceProxy()
{
    ZabortAndWaitForCommands();
}

juce::int64 ZDeviceProxy::ZgetDeviceID64() const
{
    return identity != nullptr ? identity->ZgetDeviceID64() : 0;
}

juce::String ZDeviceProxy::ZgetDeviceName() const
{
    return identity != nullptr ? identity->ZgetDeviceName() : juce::String();
}

bool ZDeviceProxy::ZsetOnlineFlag(bool isOnline)
{
    if (online.exchange(isOnline) == isOnline)
        return false;
    ZsendActionCode(actionOnlineChanged, isOnline ? 1 : 0);
    return true;
}

bool ZDeviceProxy::ZsetState(std::uint8_t newState)
{
    if (state.exchange(newState) == newState)
        return false;
    ZsendActionCode(actionStateChanged, newState);
    return true;
}

int ZDeviceProxy::ZgetPointCount(int, int) const
{
    return 0;
}

juce::juce_wchar ZDeviceProxy::ZgetActionLetter(int code) noexcept
{
    if (code < 0 || code > 41)
        return 0;
    return (juce::juce_wchar) (code < 26 ? 'a' + code : 'A' + (code - 26));
}

juce::String ZDeviceProxy::ZgetActionText(int code, int number)
{
    const auto letter = ZgetActionLetter(code);
    if (letter == 0)
        return {};
    return juce::String::charToString(letter) + "@" + juce::String(number);
}

void ZDeviceProxy::ZsendActionCode(int code, int number)
{
    const auto text = ZgetActionText(code, number);
    if (text.isEmpty())
    {
        ZwriteLogString(ZLOG_ERROR, "ZDeviceProxy::ZsendActionCode: Invalid action code " + juce::String(code));
        return;
    }
    sendActionMessage(text);
}
