#include "proxies/ZDeviceProxy.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "physical/ZTolvenDeviceID.h"

ZDeviceProxy::ZDeviceProxy(ZDeviceID* identityToHold) : identity(identityToHold) {}

ZDeviceProxy::~ZDeviceProxy()
{
    // Owners leave the tick and wait before deleting; this only catches one that did not.
    tick.Zunregister();
    ZabortAndWaitForCommands();
}

const std::uint8_t* ZDeviceProxy::ZgetMacAddress() const
{
    return identity != nullptr ? identity->ZgetMacAddress() : nullptr;
}

const std::uint8_t* ZDeviceProxy::ZgetIPAddress() const
{
    return identity != nullptr ? identity->ZgetIPAddress() : nullptr;
}

bool ZDeviceProxy::ZgetDHCP() const
{
    return identity != nullptr && identity->ZgetDHCP();
}

int ZDeviceProxy::ZgetProxyType() const
{
    return proxyType.load();
}

juce::String ZDeviceProxy::ZgetDeviceImageName() const
{
    return {};
}

const std::uint8_t* ZDeviceProxy::ZgetSubnetMask() const
{
    return identity != nullptr ? identity->ZgetSubnetMask() : nullptr;
}

const std::uint8_t* ZDeviceProxy::ZgetGateway() const
{
    return identity != nullptr ? identity->ZgetGateway() : nullptr;
}

juce::String ZDeviceProxy::ZgetModelName() const
{
    return identity != nullptr ? identity->ZgetModelName() : juce::String();
}

void ZDeviceProxy::ZsetDeviceID(juce::int64 newId)
{
    if (identity == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDeviceProxy::ZsetDeviceID: No identity record to take device ID " + juce::String(newId));
        return;
    }
    const auto oldId = identity->ZgetDeviceID64();
    identity->ZsetDeviceID64(newId);
    ZwriteLogString(ZLOG_INFO,
                    "ZDeviceProxy::ZsetDeviceID: Device ID changed from " + juce::String(oldId) + " to "
                        + juce::String(newId));
}

void ZDeviceProxy::ZsetDeviceOnlineStatus(bool isOnline)
{
    const auto name = ZgetDeviceName();
    const auto macText = identity != nullptr ? identity->ZgetMacText() : juce::String();
    const auto ipText = identity != nullptr ? identity->ZgetIPText() : juce::String();
    ZwriteLogString(ZLOG_INFO,
                    "ZDeviceProxy::ZsetDeviceOnlineStatus: Device " + name.quoted() + " ("
                        + juce::String(ZgetDeviceID64()) + ") is " + (isOnline ? "ONLINE" : "OFFLINE"));
    ZtraceDeviceStatus(isOnline ? ZDEVICE_ONLINE : ZDEVICE_OFFLINE, name, macText, ipText);
    ZsetOnlineFlag(isOnline);
}

void ZDeviceProxy::ZrefreshOnline()
{
    onlineCountdown = ZgetOnlineCountdownBase() + juce::jmax(0, ZSystemSettings::Zget().ZgetOfflineTolerance());
    if (! online.load())
        ZsetDeviceOnlineStatus(true);
}

void ZDeviceProxy::ZnetworkTimerCallback()
{
    int left = onlineCountdown.load();
    while (left > 0 && ! onlineCountdown.compare_exchange_weak(left, left - 1))
    {
    }
    // Only the tick that took the last step sets the device off line.
    if (left == 1 && online.load())
        ZsetDeviceOnlineStatus(false);
}

void ZDeviceProxy::ZleaveNetworkTick()
{
    tick.Zunregister();
}

bool ZDeviceProxy::ZgetTolvenDeviceSettings(ZTolvenAmplifierSettings& settings) const
{
    const auto* tolven = dynamic_cast<const ZTolvenDeviceID*>(identity.get());
    if (tolven == nullptr)
        return false;
    settings = tolven->ZgetAmplifierSettings();
    return true;
}

bool ZDeviceProxy::ZgetTolvenDeviceSettings(
    juce::String& microphoneName, juce::String& channelName1, juce::String& channelName2, juce::String& channelName3,
    juce::String& channelName4, int& microphonePortState, int& speakerDetection1, int& speakerDetection2,
    int& speakerDetection3, int& speakerDetection4, int& speakerSetting1, int& speakerSetting2, int& speakerSetting3,
    int& speakerSetting4, int& channelTest1, int& channelTest2, int& channelTest3, int& channelTest4, int& testTone,
    int& testVolume, int& detectionRunning, int& inputPower, bool& standby, int& impedance1, int& impedance2,
    int& impedance3, int& impedance4, bool& masterMute, bool& channelMute1, bool& channelMute2, bool& channelMute3,
    bool& channelMute4) const
{
    ZTolvenAmplifierSettings values;
    if (! ZgetTolvenDeviceSettings(values))
        return false;

    juce::String* names[] = { &channelName1, &channelName2, &channelName3, &channelName4 };
    int* detections[] = { &speakerDetection1, &speakerDetection2, &speakerDetection3, &speakerDetection4 };
    int* speakerSettings[] = { &speakerSetting1, &speakerSetting2, &speakerSetting3, &speakerSetting4 };
    int* tests[] = { &channelTest1, &channelTest2, &channelTest3, &channelTest4 };
    int* impedances[] = { &impedance1, &impedance2, &impedance3, &impedance4 };
    bool* mutes[] = { &channelMute1, &channelMute2, &channelMute3, &channelMute4 };

    microphoneName = values.microphoneName;
    microphonePortState = values.microphonePortState;
    for (int i = 0; i < ZTolvenAmplifierSettings::numChannels; ++i)
    {
        *names[i] = values.channelNames[i];
        *detections[i] = values.speakerDetection[i];
        *speakerSettings[i] = values.speakerSetting[i];
        *tests[i] = values.channelTest[i];
        *impedances[i] = values.impedance[i];
        *mutes[i] = values.channelMute[i];
    }
    testTone = values.testTone;
    testVolume = values.testVolume;
    detectionRunning = values.detectionRunning ? 1 : 0;
    inputPower = values.inputPower;
    standby = values.standby;
    masterMute = values.masterMute;
    return true;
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
    {
        // The message goes out in one step with the flip: two threads flipping the flag post
        // their states in the order the flag took them, so the last one posted is the flag's.
        const juce::ScopedLock sl(onlineLock);
        if (online.exchange(isOnline) == isOnline)
            return false;
        ZsendActionCode(ZgetOnlineActionCode(), isOnline ? 1 : 0);
    }
    // Follows the flag as it is now, not as this call set it: a flip from another thread in
    // between must not leave an on-line proxy off the tick (or the other way round).
    for (bool registered = ! isOnline;;)
    {
        const bool wanted = online.load();
        if (wanted == registered)
            break;
        if (wanted)
            tick.Zregister();
        else
            tick.Zunregister();
        registered = wanted;
    }
    return true;
}

void ZDeviceProxy::zsendOnlineState(int code)
{
    const juce::ScopedLock sl(onlineLock);
    ZsendActionCode(code, online.load() ? 1 : 0);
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
