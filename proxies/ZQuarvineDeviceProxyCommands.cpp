#include "app/ZLog.h"
#include "app/ZTimeUtilities.h"
#include "dspdata/ZZanvorNetworkConfig.h"
#include "net/ZNetworkTiming.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommandReply.h"
#include "proxies/ZRemoteCommands.h"
#include "services/ZQuarvineService.h"

#include <juce_events/juce_events.h>

namespace
{
/** How often a wait looks at the proxy's abort flag. */
constexpr int commandAbortPollMs = 10;

std::uint32_t quarvineAddressNumber(const std::array<std::uint8_t, 4>& bytes) noexcept
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
        | std::uint32_t(bytes[3]);
}

std::array<std::uint8_t, 4> quarvineAddressBytes(std::uint32_t number) noexcept
{
    return { std::uint8_t(number >> 24), std::uint8_t(number >> 16), std::uint8_t(number >> 8), std::uint8_t(number) };
}

ZQuarvineNetworkGroup quarvineGroupOf(const ZZanvorNetworkConfig::Address& ip,
                                      const ZZanvorNetworkConfig::Address& mask,
                                      const ZZanvorNetworkConfig::Address& gateway, std::uint8_t dhcp)
{
    ZQuarvineNetworkGroup group;
    group.ip = quarvineAddressNumber(ip);
    group.subnet = quarvineAddressNumber(mask);
    group.gateway = quarvineAddressNumber(gateway);
    group.dhcp = dhcp != 0;
    return group;
}

juce::String quarvineArgumentText(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() ? arguments[index].toString() : juce::String();
}

bool quarvineArgumentFlag(const juce::Array<juce::var>& arguments, int index)
{
    return index < arguments.size() && (bool) arguments[index];
}
} // namespace

//==============================================================================
ZQuarvineFamilyDeviceID* ZQuarvineDeviceProxy::zgetWritableFamilyIdentity() const
{
    return const_cast<ZQuarvineFamilyDeviceID*>(zgetFamilyIdentity());
}

ZQuarvineDeviceID* ZQuarvineDeviceProxy::zgetQuarvineIdentity() const
{
    return dynamic_cast<ZQuarvineDeviceID*>(ZgetDeviceIdentity());
}

void ZQuarvineDeviceProxy::zlogCommandFailure(const juce::String& text) const
{
    const auto* identity = ZgetDeviceIdentity();
    ZwriteLogString(ZLOG_ERROR,
                    juce::String(zgetCommandLogName()) + "->ZperformRemoteCommand: " + text + ", device "
                        + (identity != nullptr ? identity->ZgetMacText() : juce::String("-")));
}

bool ZQuarvineDeviceProxy::zwaitUnlessAborting(int milliseconds) const
{
    const auto end = ZmonotonicMilliseconds() + juce::jmax(0, milliseconds);
    for (;;)
    {
        if (ZisAborting())
            return false;
        const auto left = end - ZmonotonicMilliseconds();
        if (left <= 0)
            return true;
        juce::Thread::sleep((int) juce::jmin<std::int64_t>(left, commandAbortPollMs));
    }
}

juce::String ZQuarvineDeviceProxy::ZgetDeviceClockText() const
{
    const ZScopedLock sl(modelLock);
    return deviceClockText;
}

void ZQuarvineDeviceProxy::zstoreDeviceClock(const juce::String& clockText)
{
    {
        const ZScopedLock sl(modelLock);
        deviceClockText = clockText;
    }
    if (auto* tolven = dynamic_cast<ZTolvenDeviceID*>(ZgetDeviceIdentity()))
        tolven->ZsetClockText(clockText);
    ZupdateStatusWord2();
}

//==============================================================================
bool ZQuarvineDeviceProxy::ZsetOnlineFlag(bool isOnline)
{
    if (! ZDeviceProxy::ZsetOnlineFlag(isOnline))
        return false;
    // A device that upgraded its firmware restarts; back on line, it runs the new firmware.
    if (isOnline)
        firmwareUpdate = false;
    // A device that comes (back) on line may hold other data than when it was last seen.
    if (isOnline && ZhasDeviceService())
        ZprocessRemoteCommand(kProxyCommandQueued, ZRemoteCommand::rereadDeviceData);
    return true;
}

bool ZQuarvineDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    namespace C = ZRemoteCommand;
    switch (command)
    {
        case C::remoteReset:
            if (zsendRemoteReset())
                return true;
            zlogCommandFailure("Error sending the remote reset");
            return false;

        case C::renameDevice:
        {
            const auto name = quarvineArgumentText(arguments, 0);
            if (! zsendDeviceName(name))
            {
                zlogCommandFailure("Error renaming the device");
                return false;
            }
            if (auto* identity = ZgetDeviceIdentity())
                identity->ZsetDeviceName(name);
            ZsendActionCode(actionStatusChanged);
            return true;
        }

        case C::setDeviceFlash:
            if (zsendFlash(quarvineArgumentFlag(arguments, 0)))
                return true;
            zlogCommandFailure("Error setting the front panel flash");
            return false;

        case C::setDeviceMute:
            if (zsendMute(quarvineArgumentFlag(arguments, 0)))
                return true;
            zlogCommandFailure("Error setting the mute");
            return false;

        case C::setDevicePassword:
        {
            const auto password = quarvineArgumentText(arguments, 0);
            if (! zsendDevicePassword(password))
            {
                zlogCommandFailure("Error setting the device password");
                return false;
            }
            if (auto* identity = zgetWritableFamilyIdentity())
                identity->ZsetDevicePassword(password);
            ZsendActionCode(actionStatusChanged);
            return true;
        }

        case C::setNetworkConfig:
        {
            const auto* config =
                arguments.isEmpty() ? nullptr : dynamic_cast<const ZZanvorNetworkConfig*>(arguments[0].getObject());
            if (config == nullptr)
            {
                zlogCommandFailure("No network configuration given");
                return false;
            }
            if (zsendNetworkConfig(*config))
                return true;
            zlogCommandFailure("Error sending the network configuration");
            return false;
        }

        case C::rereadDeviceData:
            return zperformOnlineRead();

        case C::tcpTest:
            return performTest(false);
        case C::udpTest:
            return performTest(true);

        case C::startNetworkTest:
            startUDPStatistic(quarvineArgumentText(arguments, 0));
            return true;
        case C::stopNetworkTest:
            stopUDPStatistic();
            return true;

        case C::clearAllUserData:
            if (zsendClearUserData())
                return true;
            zlogCommandFailure("Error clearing the user data");
            return false;

        case C::syncRealTimeClock:
            if (zsendClock(ZformatClockText(juce::Time::getCurrentTime())))
                return true;
            zlogCommandFailure("Error setting the device clock");
            return false;

        case C::setDNSAddress:
        {
            const auto address =
                quarvineAddressBytes((std::uint32_t)(juce::int64)(arguments.isEmpty() ? juce::var(0) : arguments[0]));
            // An asker that sends something after the name server hears when it is done.
            const auto reply =
                arguments.size() > 1 ? ZRemoteCommandReply::ZfromArgument(arguments[1]) : ZRemoteCommandReply::Ptr();
            ZRemoteCommandResult result;
            result.succeeded = zsendDNSAddress(address);
            if (! result.succeeded)
                zlogCommandFailure("Error setting the DNS address");
            else
            {
                if (auto* identity = zgetWritableFamilyIdentity())
                    identity->ZsetDNSAddress(address.data());
                ZsendActionCode(actionStatusChanged);
            }
            if (reply != nullptr)
                reply->ZpostResult(result);
            return result.succeeded;
        }

        case C::setTimeSettings:
        {
            const bool ntp = quarvineArgumentFlag(arguments, 0);
            const auto timeZone = quarvineArgumentText(arguments, 1);
            if (! zsendTimeSettings(ntp, timeZone))
            {
                zlogCommandFailure("Error setting NTP and the time zone");
                return false;
            }
            if (auto* identity = zgetWritableFamilyIdentity())
            {
                const ZScopedLock sl(identity->ZgetLock());
                identity->ZsetNTP(ntp);
                identity->ZsetTimeZone(timeZone);
            }
            ZsendActionCode(actionStatusChanged);
            return true;
        }

        case C::firmwareUpgrade:
            return zupgradeFirmware(arguments);
        case C::firmwareUpgradeOverUSB:
            return zrunUSBTransfer(quarvineArgumentText(arguments, 1));

        default:
            return ZDeviceProxy::ZperformRemoteCommand(command, arguments);
    }
}

//==============================================================================
bool ZQuarvineDeviceProxy::zperformOnlineRead()
{
    const int attempts = ZgetOnlineReadMode() == 0 ? 3 : 1;
    const int pause = ZgetNetworkTiming().onlineReadRetryMs;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0 && ! zwaitUnlessAborting(pause))
            return false;
        if (ZisAborting())
            return false;
        if (zreadDeviceData())
        {
            deviceDataReadAt = ZmonotonicMilliseconds();
            ZupdateStatusWord2();
            ZsendActionCode(actionStatusChanged);
            return true;
        }
    }
    zlogCommandFailure("Error reading the device data");
    return false;
}

bool ZQuarvineDeviceProxy::performTest(bool udp)
{
    auto& state = udp ? udpTestState : tcpTestState;
    state = testRunning;
    bool passed = false;
    if (! udp)
        passed = zsendTCPTest();
    else
    {
        const int answersBefore = udpAnswers.load();
        if (zsendUDPTest({}))
        {
            const auto end = ZmonotonicMilliseconds() + ZgetNetworkTiming().deviceTestReplyLimitMs;
            while (! (passed = udpAnswers.load() > answersBefore) && ZmonotonicMilliseconds() < end && ! ZisAborting())
                juce::Thread::sleep(2);
        }
    }
    state = passed ? testPassed : testFailed;
    ZsendActionCode(actionProgressChanged, state.load());
    if (! passed)
        zlogCommandFailure(udp ? "UDP test failed" : "TCP test failed");
    return passed;
}

//==============================================================================
void ZQuarvineDeviceProxy::startUDPStatistic(const juce::String& interfaceAddress)
{
    {
        const ZScopedLock sl(statisticLock);
        statisticInterface = interfaceAddress;
        waitingTests.clear();
    }
    ZresetUDPStatistics();
    ZsetUDPTestState(testRunning);
    statisticRunning = true;
    ZrunUDPStatisticStep();
}

void ZQuarvineDeviceProxy::stopUDPStatistic()
{
    statisticRunning = false;
    {
        const ZScopedLock sl(statisticLock);
        waitingTests.clear();
    }
    ZsetUDPTestState(testReady);
    ZsendActionCode(actionProgressChanged, testReady);
}

void ZQuarvineDeviceProxy::ZrunUDPStatisticStep()
{
    if (! statisticRunning.load())
        return;
    juce::String interfaceAddress;
    {
        const ZScopedLock sl(statisticLock);
        const auto oldest = ZmonotonicMilliseconds() - ZgetNetworkTiming().deviceTestReplyLimitMs;
        while (! waitingTests.empty() && waitingTests.front() <= oldest)
        {
            waitingTests.pop_front();
            ++udpFailed;
        }
        interfaceAddress = statisticInterface;
    }

    // The send time is noted first: an answer may come back before the send returns.
    {
        const ZScopedLock sl(statisticLock);
        waitingTests.push_back(ZmonotonicMilliseconds());
    }
    ++udpSent;
    if (! zsendUDPTest(interfaceAddress))
    {
        const ZScopedLock sl(statisticLock);
        if (! waitingTests.empty())
            waitingTests.pop_back();
        ++udpFailed;
    }
    ZsendActionCode(actionProgressChanged, udpSent.load());
}

void ZQuarvineDeviceProxy::ZcountUDPTestAnswer()
{
    // The answer is counted last, so that whoever sees the count also sees its round trip.
    std::int64_t sentAt = -1;
    if (statisticRunning.load())
    {
        const ZScopedLock sl(statisticLock);
        if (! waitingTests.empty())
        {
            sentAt = waitingTests.front();
            waitingTests.pop_front();
        }
    }
    if (sentAt >= 0)
        ZcountResponseTime((int) juce::jmax<std::int64_t>(0, ZmonotonicMilliseconds() - sentAt));
    ++udpAnswers;
}

void ZQuarvineDeviceProxy::ZnetworkTimerCallback()
{
    ZDeviceProxy::ZnetworkTimerCallback();
    ZrunUDPStatisticStep();
}

//==============================================================================
// The Quarvine device's exchanges.
bool ZQuarvineDeviceProxy::zsendRemoteReset()
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendRemoteResetRequest(zgetQuarvineIdentity(), false);
}

bool ZQuarvineDeviceProxy::zsendDeviceName(const juce::String& name)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendDeviceNameChangeRequest(zgetQuarvineIdentity(), name);
}

bool ZQuarvineDeviceProxy::zsendFlash(bool on)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendDeviceFlashAction(zgetQuarvineIdentity(), on);
}

bool ZQuarvineDeviceProxy::zsendMute(bool on)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendDeviceMuteAction(zgetQuarvineIdentity(), on);
}

bool ZQuarvineDeviceProxy::zsendDevicePassword(const juce::String& password)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendDevicePasswordChangeRequest(zgetQuarvineIdentity(), password);
}

bool ZQuarvineDeviceProxy::zsendNetworkConfig(const ZZanvorNetworkConfig& config)
{
    auto* service = ZgetQuarvineService();
    if (service == nullptr)
        return false;
    // The device's own interface takes the record's current values, the Dante interfaces its new
    // ones; the name server goes in a request of its own.
    const auto network =
        quarvineGroupOf(config.currentIPAddress, config.currentSubnetMask, config.currentGateway, config.currentDHCP);
    const auto dante1 =
        quarvineGroupOf(config.newIPAddress[0], config.newSubnetMask[0], config.newGateway[0], config.newDHCP[0]);
    const auto dante2 =
        quarvineGroupOf(config.newIPAddress[1], config.newSubnetMask[1], config.newGateway[1], config.newDHCP[1]);
    auto* identity = zgetQuarvineIdentity();
    return service->ZsendDeviceEthernetSetupRequest(identity, network, dante1, dante2)
        && service->ZloadDNSIPToDevice(identity, quarvineAddressNumber(config.dnsAddress));
}

bool ZQuarvineDeviceProxy::zsendClearUserData()
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendDeviceClearUserDataRequest(zgetQuarvineIdentity());
}

bool ZQuarvineDeviceProxy::zsendClock(const juce::String& clockText)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZloadRTClockToDevice(zgetQuarvineIdentity(), clockText);
}

bool ZQuarvineDeviceProxy::zsendDNSAddress(const std::array<std::uint8_t, 4>& address)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZloadDNSIPToDevice(zgetQuarvineIdentity(), quarvineAddressNumber(address));
}

bool ZQuarvineDeviceProxy::zsendTimeSettings(bool ntp, const juce::String& timeZone)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZloadTimeZoneToDevice(zgetQuarvineIdentity(), timeZone, ntp);
}

bool ZQuarvineDeviceProxy::zsendTCPTest()
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZsendDeviceCPU0036Request(zgetQuarvineIdentity());
}

bool ZQuarvineDeviceProxy::zsendUDPTest(const juce::String& interfaceAddress)
{
    auto* service = ZgetQuarvineService();
    if (service == nullptr)
        return false;
    auto* identity = zgetQuarvineIdentity();
    return interfaceAddress.isEmpty() ? service->ZperformUdpTest(identity)
                                      : service->ZperformUdpTest(identity, interfaceAddress);
}

bool ZQuarvineDeviceProxy::zreadClock(juce::String& clockText)
{
    auto* service = ZgetQuarvineService();
    return service != nullptr && service->ZreadDeviceRTClock(zgetQuarvineIdentity(), clockText);
}

bool ZQuarvineDeviceProxy::zreadDeviceData()
{
    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    if (service == nullptr || identity == nullptr)
        return false;

    std::uint32_t dns = 0;
    bool ntp = false;
    juce::String timeZone;
    std::array<juce::String, 6> texts;
    if (! service->ZreadDeviceParvelInfo(identity, dns, ntp, timeZone, texts))
        return false;
    {
        const auto dnsBytes = quarvineAddressBytes(dns);
        const ZScopedLock sl(identity->ZgetLock());
        identity->ZsetDNSAddress(dnsBytes.data());
        identity->ZsetNTP(ntp);
        identity->ZsetTimeZone(timeZone);
    }

    // A device without a clock answers without one: the rest of the read stands.
    juce::String clock;
    if (zreadClock(clock))
        zstoreDeviceClock(clock);
    return true;
}

//==============================================================================
bool ZQuarvineDSPDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command == ZRemoteCommand::loadDesign || command == ZRemoteCommand::loadDesignWithData)
        return loadDesign(arguments, command == ZRemoteCommand::loadDesignWithData);
    if (command == ZRemoteCommand::recheckDSP)
    {
        if (recheckDesign())
        {
            ZsendActionCode(actionStatusChanged);
            return true;
        }
        zlogCommandFailure("Error reading the design information");
        return false;
    }
    if (command == ZRemoteCommand::recallPreset)
    {
        const int preset = arguments.isEmpty() ? 0 : (int) arguments[0];
        auto* service = ZgetQuarvineService();
        if (service == nullptr || ! service->ZsendDevicePresetRecallRequest(zgetQuarvineIdentity(), preset))
        {
            zlogCommandFailure("Error recalling preset " + juce::String(preset));
            return false;
        }
        if (auto* identity = ZgetDeviceIdentity())
            identity->ZsetActivePreset(preset);
        ZsendActionCode(actionStatusChanged);
        return true;
    }
    return ZQuarvineDeviceProxy::ZperformRemoteCommand(command, arguments);
}

bool ZQuarvineDSPDeviceProxy::zreadDeviceData()
{
    return ZQuarvineDeviceProxy::zreadDeviceData() && recheckDesign();
}

bool ZQuarvineDSPDeviceProxy::recheckDesign()
{
    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    if (service == nullptr || identity == nullptr)
        return false;

    std::uint32_t netlistSize = 0, schematicSize = 0;
    juce::String netlistName, schematicName;
    if (! service->ZsendNetlistInfoRequest(identity, netlistSize, netlistName)
        || ! service->ZsendSchematicInfoRequest(identity, schematicSize, schematicName))
        return false;

    constexpr int presets = 70;
    std::array<std::uint8_t, presets> states {};
    std::array<juce::String, presets> names, hashes;
    if (! service->ZsendPresetInfoRequest(identity, states, names, hashes))
        return false;

    // What the device reports of its design names it: the same names, sizes and preset hashes
    // mean the design read last is still the device's.
    juce::String key;
    key << juce::String(netlistSize) << "/" << netlistName << "/" << juce::String(schematicSize) << "/"
        << schematicName;
    for (int n = 0; n < presets; ++n)
        if (states[(size_t) n] != 0xFF)
            key << "/" << juce::String(n) << ":" << hashes[(size_t) n];
    if (! readDesign(key, netlistSize, schematicSize, states))
        return false;

    // One set under the identity's lock, so a page never shows the netlist of one read beside the
    // presets of another.
    const ZScopedLock sl(identity->ZgetLock());
    identity->ZsetNetlistHash(netlistName);
    identity->ZsetNetlistSize((int) juce::jmin<std::uint32_t>(netlistSize, (std::uint32_t) INT_MAX));
    identity->ZsetSchematicHash(schematicName);
    identity->ZsetSchematicSize((int) juce::jmin<std::uint32_t>(schematicSize, (std::uint32_t) INT_MAX));
    for (int n = 0; n < presets; ++n)
    {
        // State 0xFF marks a slot without preset.
        const bool present = states[(size_t) n] != 0xFF;
        identity->ZsetPresetName(n, present ? names[(size_t) n] : juce::String());
        identity->ZsetNumberedText(n, present ? hashes[(size_t) n] : juce::String());
    }
    return true;
}

ZQuarvineDSPDeviceProxy::ReadDesign ZQuarvineDSPDeviceProxy::ZgetReadDesign() const
{
    const ZScopedLock sl(readLock);
    return readDesignParts;
}

bool ZQuarvineDSPDeviceProxy::readDesign(const juce::String& key, std::uint32_t netlistSize,
                                         std::uint32_t schematicSize, const std::array<std::uint8_t, 70>& presetStates)
{
    {
        const ZScopedLock sl(readLock);
        if (schematicSize > 0 && key == readDesignKey && ZgetSchematicBufferSize() > 0)
            return true;
    }
    if (schematicSize == 0)
    {
        ZsetSchematicBuffer(nullptr, 0);
        const ZScopedLock sl(readLock);
        readDesignParts = {};
        readDesignKey = {};
        return true;
    }
    // Sizes come from the device: checked before anything is allocated for them.
    if ((juce::int64) schematicSize > ZgetNetworkTiming().maxFrameBytes)
    {
        zlogCommandFailure("Schematic size " + juce::String((juce::int64) schematicSize) + " refused");
        return false;
    }

    auto* service = ZgetQuarvineService();
    auto* identity = zgetQuarvineIdentity();
    juce::MemoryBlock schematic((size_t) schematicSize);
    if (! service->ZreadSchematicFromDevice(identity, static_cast<std::uint8_t*>(schematic.getData()), schematicSize))
        return false;

    // The preset values are only positions in the netlist's parameter entries: without a netlist
    // of the family's size they cannot be read, and the schematic stands alone.
    ReadDesign parts;
    constexpr auto& family = ZDSPNetlistFamilies::quarvine;
    const auto deviceId = (juce::uint64) identity->ZgetDeviceID64();
    if (netlistSize >= family.regionSize && netlistSize <= family.ZgetImageSize(1) && deviceId != 0)
    {
        juce::MemoryBlock netlistBytes((size_t) netlistSize);
        if (! service->ZreadNetlistFromDevice(identity, static_cast<std::uint8_t*>(netlistBytes.getData()),
                                              netlistSize))
            return false;
        ZDSPQuarvineNetlist::Ptr netlist(new ZDSPQuarvineNetlist());
        netlist->ZinitializeNetlistHeader(deviceId, 1);
        ZDSPQuarvinePreset::Ptr presets(new ZDSPQuarvinePreset());
        presets->ZinitializePresets(deviceId);
        if (netlist->ZloadFromMemoryBuffer(netlistBytes.getData(), netlistBytes.getSize()))
        {
            for (int n = 0; n < (int) presetStates.size(); ++n)
            {
                if (presetStates[(size_t) n] == 0xFF)
                    continue;
                juce::uint32 size = 0;
                auto* slot = presets->ZgetEntirePresetBuffer(n, size);
                if (slot == nullptr || ! service->ZreadPresetFromDevice(identity, n, slot, size))
                    return false;
            }
            parts = { netlist, presets };
        }
    }
    else if (netlistSize > 0)
    {
        zlogCommandFailure("Netlist size " + juce::String((juce::int64) netlistSize)
                           + " refused; the presets are not read");
    }

    ZsetSchematicBuffer(schematic.getData(), schematic.getSize());
    const ZScopedLock sl(readLock);
    readDesignParts = parts;
    readDesignKey = key;
    return true;
}
