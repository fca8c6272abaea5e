#include "ZTestSupport.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace
{
/** Records the action messages a proxy sends, and whether each arrived on the message thread. */
struct ActionRecorder : juce::ActionListener
{
    explicit ActionRecorder(ZDeviceProxy& proxyToWatch) : proxy(proxyToWatch) { proxy.addActionListener(this); }
    ~ActionRecorder() override { proxy.removeActionListener(this); }

    void actionListenerCallback(const juce::String& message) override
    {
        messages.add(message);
        allOnMessageThread = allOnMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    /** Lets the posted messages arrive; a short settle after the expected count catches extras. */
    juce::StringArray receive(int expected)
    {
        ZpumpMessagesUntil([&] { return messages.size() >= expected; }, 3000);
        ZpumpMessages(50);
        return messages;
    }

    ZDeviceProxy& proxy;
    juce::StringArray messages;
    bool allOnMessageThread = true;
};

/** Puts the OFFLINE_TORANCE setting at a value for its lifetime. */
struct ScopedOfflineTolerance
{
    explicit ScopedOfflineTolerance(int ticks) : previous(ZSystemSettings::Zget().ZgetOfflineTolerance())
    {
        ZSystemSettings::Zget().ZsetOfflineTolerance(ticks);
    }
    ~ScopedOfflineTolerance() { ZSystemSettings::Zget().ZsetOfflineTolerance(previous); }
    int previous;
};

/** The device monitor written to a temporary file for its lifetime. */
struct ScopedDeviceMonitor
{
    ScopedDeviceMonitor() { ZstartHeartbeatMonitor(file); }
    ~ScopedDeviceMonitor() { ZstopHeartbeatMonitor(); }

    int count(const juce::String& text) const
    {
        int found = 0;
        for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString()))
            found += line.contains(text) ? 1 : 0;
        return found;
    }

    ZTempFolder folder;
    juce::File file = folder.ZgetChildFile("monitor.log");
};

ZTolvenDeviceID::Ptr makeTolvenIdentity()
{
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    identity->ZsetDeviceID64(0x1A2B3C4D5E);
    identity->ZsetDeviceName("Amp 7");
    const std::uint8_t mac[] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    const std::uint8_t ip[] = { 10, 77, 0, 2 };
    identity->ZsetMacAddress(mac);
    identity->ZsetIPAddress(ip);
    return identity;
}

template <typename Class>
std::function<bool(const ZBaseObject*)> isExactly()
{
    return [](const ZBaseObject* made) { return made != nullptr && typeid(*made) == typeid(Class); };
}
} // namespace

TEST(ZDeviceProxyTest, actionCodesMapToTheirLettersAndOthersAreRefused)
{
    const struct
    {
        int code;
        const char* message; // null: refused
    } cases[] = { { 0, "a@5" }, { 25, "z@5" }, { 26, "A@5" }, { 41, "P@5" }, { 42, nullptr }, { -1, nullptr } };

    ZDeviceProxy proxy(nullptr);
    ActionRecorder recorder(proxy);
    ZLogCapture log;
    juce::StringArray expected;
    for (const auto& c : cases)
    {
        proxy.ZsendActionCode(c.code, 5);
        if (c.message != nullptr)
            expected.add(c.message);
    }

    EXPECT_EQ(recorder.receive(expected.size()).joinIntoString(","), expected.joinIntoString(","));
    EXPECT_TRUE(recorder.allOnMessageThread);
    const auto lines = log.lines();
    EXPECT_EQ(lines,
              (std::vector<std::string> { "ZDeviceProxy::ZsendActionCode: Invalid action code 42",
                                          "ZDeviceProxy::ZsendActionCode: Invalid action code -1" }));
}

TEST(ZDeviceProxyTest, theStateByteIsAnnouncedOncePerChange)
{
    ZDeviceProxy proxy(nullptr);
    ActionRecorder recorder(proxy);
    const std::uint8_t writes[] = { ZDeviceProxy::stateUploadRequested, ZDeviceProxy::stateUploadRequested,
                                    ZDeviceProxy::stateReady, ZDeviceProxy::stateReady, ZDeviceProxy::stateTCPError };
    for (auto value : writes)
        proxy.ZsetState(value);

    EXPECT_EQ(recorder.receive(3).joinIntoString(","), "b@3,b@1,b@2");
    EXPECT_TRUE(recorder.allOnMessageThread);
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateTCPError);
}

TEST(ZDeviceProxyTest, aDeviceGoesOfflineWhenItsCountdownRunsOutAndARefreshKeepsItOnline)
{
    const ZScopedHandTicksOnly handTicks;
    const ScopedOfflineTolerance tolerance(3);
    const ScopedDeviceMonitor monitor;
    auto identity = makeTolvenIdentity();

    const struct
    {
        std::function<ZDeviceProxy*(ZDeviceID*)> make;
        int base;
        const char* onlineMessages; // a Tolven proxy tells each change twice
    } families[] = {
        { [](ZDeviceID* id) -> ZDeviceProxy* { return new ZTolvenDSPDeviceProxy(id); }, 2, "c@1,c@1,c@0,c@0" },
        { [](ZDeviceID* id) -> ZDeviceProxy* { return new ZIP232DeviceProxy(id); }, 11, "c@1,c@0" },
    };

    for (const auto& family : families)
    {
        SCOPED_TRACE(family.base);
        std::unique_ptr<ZDeviceProxy> proxy(family.make(identity.get()));
        ActionRecorder recorder(*proxy);
        const int ticksToOffline = family.base + 3;

        proxy->ZrefreshOnline();
        EXPECT_TRUE(proxy->ZisOnline());
        ZdeliverNetworkTicks(*proxy, ticksToOffline - 1);
        EXPECT_TRUE(proxy->ZisOnline());
        proxy->ZrefreshOnline(); // a heartbeat just in time
        ZdeliverNetworkTicks(*proxy, ticksToOffline - 1);
        EXPECT_TRUE(proxy->ZisOnline());
        ZdeliverNetworkTicks(*proxy, 1);
        EXPECT_FALSE(proxy->ZisOnline());
        ZdeliverNetworkTicks(*proxy, 5); // nothing more once off line

        const auto expected = juce::StringArray::fromTokens(family.onlineMessages, ",", "");
        EXPECT_EQ(recorder.receive(expected.size()).joinIntoString(","), family.onlineMessages);
        proxy->ZleaveNetworkTick();
    }

    EXPECT_EQ(monitor.count(" ONLINE  Amp 7 - 00-1A-2B-3C-4D-5E 10.77.0.2"), 2);
    EXPECT_EQ(monitor.count(" OFFLINE Amp 7 - 00-1A-2B-3C-4D-5E 10.77.0.2"), 2);
}

TEST(ZDeviceProxyTest, theIdentityIsReadThroughTheProxyAndItsIdChangeIsLogged)
{
    auto identity = makeTolvenIdentity();
    ZTolvenDSPDeviceProxy proxy(identity.get());
    EXPECT_EQ(proxy.ZgetMacAddress(), identity->ZgetMacAddress());
    EXPECT_EQ(proxy.ZgetIPAddress()[3], 2);
    EXPECT_EQ(proxy.ZgetProxyType(), ZDeviceProxy::defaultProxyType);
    EXPECT_EQ(proxy.ZgetUploadProgress(), identity.get());

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_INFO);
    proxy.ZsetDeviceID(77);
    EXPECT_EQ(identity->ZgetDeviceID64(), 77);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZDeviceProxy::ZsetDeviceID: Device ID changed from 112394521950 to 77" }));

    const ZDeviceProxy bare(nullptr);
    EXPECT_EQ(bare.ZgetMacAddress(), nullptr);
    EXPECT_EQ(bare.ZgetSubnetMask(), nullptr);
    EXPECT_EQ(bare.ZgetUploadProgress(), nullptr);
    EXPECT_EQ(bare.ZgetDeviceName(), "");
}

TEST(ZDeviceProxyTest, tolvenSettingsComeInTheirOrderAndOtherIdentitiesLeaveTheOutputsAlone)
{
    ZTolvenAmplifierSettings settings;
    settings.microphoneName = "Mic";
    int next = 1;
    for (int i = 0; i < ZTolvenAmplifierSettings::numChannels; ++i)
        settings.channelNames[i] = "Ch" + juce::String(i + 1);
    settings.microphonePortState = next++;
    for (auto* row : { settings.speakerDetection, settings.speakerSetting, settings.channelTest })
        for (int i = 0; i < ZTolvenAmplifierSettings::numChannels; ++i)
            row[i] = next++;
    settings.testTone = next++;
    settings.testVolume = next++;
    settings.detectionRunning = true;
    settings.inputPower = next++;
    settings.standby = true;
    for (int i = 0; i < ZTolvenAmplifierSettings::numChannels; ++i)
        settings.impedance[i] = next++;
    settings.masterMute = false;
    const bool mutes[] = { true, false, true, true };
    for (int i = 0; i < ZTolvenAmplifierSettings::numChannels; ++i)
        settings.channelMute[i] = mutes[i];

    auto tolven = makeTolvenIdentity();
    tolven->ZsetAmplifierSettings(settings);
    ZDeviceID::Ptr quarvine(new ZQuarvineDeviceID());

    for (auto* identity : { static_cast<ZDeviceID*>(tolven.get()), quarvine.get() })
    {
        const bool isTolven = identity == tolven.get();
        SCOPED_TRACE(isTolven);
        const ZDeviceProxy proxy(identity);
        juce::String texts[5] = { "x", "x", "x", "x", "x" };
        int ints[21];
        std::fill(std::begin(ints), std::end(ints), -9);
        bool flags[6] = { false, true, false, false, false, false };
        EXPECT_EQ(proxy.ZgetTolvenDeviceSettings(texts[0], texts[1], texts[2], texts[3], texts[4], ints[0], ints[1],
                                                 ints[2], ints[3], ints[4], ints[5], ints[6], ints[7], ints[8], ints[9],
                                                 ints[10], ints[11], ints[12], ints[13], ints[14], ints[15], ints[16],
                                                 flags[0], ints[17], ints[18], ints[19], ints[20], flags[1], flags[2],
                                                 flags[3], flags[4], flags[5]),
                  isTolven);

        if (! isTolven)
        {
            EXPECT_EQ(texts[0], "x");
            EXPECT_EQ(ints[0], -9);
            EXPECT_TRUE(flags[1]);
            continue;
        }
        EXPECT_EQ(juce::StringArray(texts, 5), juce::StringArray({ "Mic", "Ch1", "Ch2", "Ch3", "Ch4" }));
        // Port state, detection, setting and test rows, tone, volume (1 .. 15), the detection flag
        // as a number, the input power (16), then the impedances after the standby flag (17 .. 20).
        const std::vector<int> expectedInts {
            1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 16, 17, 18, 19, 20
        };
        EXPECT_EQ(std::vector<int>(std::begin(ints), std::end(ints)), expectedInts);
        EXPECT_TRUE(flags[0]); // standby
        EXPECT_FALSE(flags[1]); // master mute
        EXPECT_EQ((std::vector<bool> { flags[2], flags[3], flags[4], flags[5] }),
                  (std::vector<bool> { true, false, true, true }));
    }
}

TEST(ZDeviceProxyTest, everyDeviceProxyIdMakesItsClassHoldingTheIdentityItIsGiven)
{
    const struct
    {
        int id;
        std::function<bool(const ZBaseObject*)> isItsClass;
    } cases[] = {
        { 300000, isExactly<ZDeviceProxy>() },
        { 300001, isExactly<ZQuarvineDeviceProxy>() },
        { 300002, isExactly<ZQuarvineDSPDeviceProxy>() },
        { 300003, isExactly<ZQuarvineMiniDeviceProxy>() },
        { 300004, isExactly<ZQuarvineTouchDeviceProxy>() },
        { 300005, isExactly<ZQuarvinePCDeviceProxy>() },
        { 300007, isExactly<ZTolvenDSPDeviceProxy>() },
        { 300008, isExactly<ZQuarvineSMDeviceProxy>() },
        { 300009, isExactly<ZTolvenControlDeviceProxy>() },
        { 300010, isExactly<ZIP232DeviceProxy>() },
        { 300011, isExactly<ZZtouchDeviceProxy>() },
        { 300012, isExactly<ZZwallDeviceProxy>() },
        { 300013, isExactly<ZTolvenZWPIODeviceProxy>() },
        { 300014, isExactly<ZTolvenWanDeviceProxy>() },
        { 300015, isExactly<ZZWPMertoDeviceProxy>() },
        { 300016, isExactly<ZKelbrandorDSPDeviceProxy>() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        ZDeviceID::Ptr identity(new ZIP232DeviceID());
        std::unique_ptr<ZBaseObject> made(
            ZObjectFactory::Zget().ZcreateObject(c.id, nullptr, ZFactoryArgument(identity.get())));
        ASSERT_TRUE(c.isItsClass(made.get()));
        auto* proxy = dynamic_cast<ZDeviceProxy*>(made.get());
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->ZgetDeviceIdentity(), identity.get()); // the record itself, not a copy
        EXPECT_EQ(identity->getReferenceCount(), 2);
        made.reset();
        EXPECT_EQ(identity->getReferenceCount(), 1);
    }
}
