#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDSPProxyTestSupport.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZDeviceProxyManager.h"
#include "schematic/ZDeviceValueSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/** A fresh manager for one test, gone again at its end. */
struct FreshManager
{
    FreshManager()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
    ~FreshManager()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
};

std::unique_ptr<ZDSPZanvorParameterID> zanvorIdentity(juce::uint8 parameter)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetModuleName(juce::String("TSTBLK_0"));
    identity->ZsetModuleID(12);
    identity->ZsetChannelID(1);
    identity->ZsetParamID(parameter);
    identity->ZupdateParamKey();
    return identity;
}

/** An identity of a family no proxy serves. */
struct ForeignIdentity : ZDSPParameterID
{
    bool ZisValidValue(const juce::var&) const override { return true; }
};
} // namespace

TEST(ZDSPProxyManagerTest, makesOneProxyOfTheIdentitysClassPerDeviceAndKey)
{
    FreshManager fresh;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);

    ZDSPZanvorParameterID zanvor;
    ZDSP3rdPartyParameterID thirdParty;
    ZDSPGenericParameterID generic;
    ZDSPKelbrandorParameterID kelbrandor;
    ZDSPKelbrandorLocalParameterID local;
    local.ZsetFromResourceName("/zdsp/level");
    local.alias = "Hall level";

    const struct
    {
        ZDSPParameterID* identity;
        int definitionId;
    } cases[] = {
        { &zanvor, 310001 }, { &thirdParty, 310002 }, { &generic, 310003 }, { &kelbrandor, 310004 }, { &local, 310005 }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        EXPECT_EQ(manager->ZfindDSPProxy(5, c.identity), nullptr);
        auto* proxy = manager->ZgetDSPProxyObject(5, c.identity);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->ZgetDefinitionID(), c.definitionId);
        EXPECT_NE(proxy->ZgetParameterID(), c.identity); // its own copy
        EXPECT_EQ(proxy->ZgetParameterID()->ZgetParamKey(), c.identity->ZgetParamKey());
        EXPECT_EQ(proxy->ZgetDeviceID64(), 5);
        EXPECT_EQ(manager->ZgetDSPProxyObject(5, c.identity), proxy);
        EXPECT_EQ(manager->ZfindDSPProxy(5, c.identity), proxy);
        EXPECT_EQ(manager->ZfindDSPProxy(6, c.identity), nullptr);
        EXPECT_TRUE(manager->ZisParameterSubscribed(5, c.identity));
        EXPECT_FALSE(manager->ZisParameterSubscribed(6, c.identity));
    }
    EXPECT_EQ(manager->ZgetNumProxies(), 5);

    // The local parameter is found by its alias too, by the text itself.
    auto* localProxy = manager->ZfindDSPProxy(5, &local);
    EXPECT_EQ(manager->ZfindDSPProxyByAlias(5, "Hall level"), localProxy);
    EXPECT_EQ(manager->ZfindDSPProxyByAlias(5, "hall level"), nullptr);
    EXPECT_EQ(manager->ZfindDSPProxyByAlias(6, "Hall level"), nullptr);
    EXPECT_TRUE(localProxy->ZisOnline());
    bool has = false;
    manager->ZhasDSPParameters(5, has);
    EXPECT_TRUE(has);
    manager->ZhasDSPParameters(6, has);
    EXPECT_FALSE(has);

    ZLogCapture log;
    ForeignIdentity foreign;
    EXPECT_EQ(manager->ZgetDSPProxyObject(5, &foreign), nullptr);
    EXPECT_EQ(manager->ZgetDSPProxyObject(5, nullptr), nullptr);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type" });
    EXPECT_EQ(manager->ZgetNumProxies(), 5);
}

TEST(ZDSPProxyManagerTest, aFirstWriteOfZeroFalseOrEmptyTextIsTakenByAProxyThatHoldsNothing)
{
    FreshManager fresh;
    const juce::var values[] { 0, false, juce::String(), 0.0 };
    int device = 300;
    for (const auto& value : values)
    {
        SCOPED_TRACE(value.toString());
        auto identity = zanvorIdentity(1);
        auto* proxy = ZDSPProxyManager::ZgetInstance()->ZgetDSPProxyObject(++device, identity.get());
        ASSERT_NE(proxy, nullptr);
        EXPECT_TRUE(proxy->ZupdateNetwork(value, false, nullptr));
        EXPECT_TRUE(proxy->ZgetPendingWrite().present);
        EXPECT_FALSE(proxy->ZupdateNetwork(value, false, nullptr));
    }
}

TEST(ZDSPProxyManagerTest, aProxyKeepsItsValueAndItsWriteUnderItsLockAndCountsItsUsers)
{
    FreshManager fresh;
    auto identity = zanvorIdentity(1);
    auto* proxy = ZDSPProxyManager::ZgetInstance()->ZgetDSPProxyObject(77, identity.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->ZisUsable());

    proxy->ZsetNetworkDelay(99);
    EXPECT_EQ(proxy->ZgetNetworkDelay(), -1);
    proxy->ZsetNetworkDelay(2000);
    EXPECT_TRUE(proxy->ZupdateNetwork(12, false, nullptr));
    EXPECT_FALSE(proxy->ZupdateNetwork(12, false, nullptr)); // the same value again
    EXPECT_TRUE(proxy->ZupdateNetwork(12, true, nullptr)); // unless forced
    const auto write = proxy->ZgetPendingWrite();
    EXPECT_TRUE(write.present);
    EXPECT_TRUE(write.force);
    EXPECT_EQ(write.networkDelay, 2000);
    EXPECT_TRUE(proxy->ZgetCurrentValue().equalsWithSameType(12));

    proxy->ZsetValueFromDevice(40);
    EXPECT_TRUE(proxy->ZisUsable());

    proxy->ZincrementPendingCount();
    proxy->ZincrementPendingCount();
    proxy->ZdecrementPendingCount();
    EXPECT_EQ(proxy->ZgetUseCount(), 1);
    proxy->ZdecrementPendingCount();
    proxy->ZdecrementPendingCount(); // one release too many stays at 0
    EXPECT_EQ(proxy->ZgetUseCount(), 0);
    EXPECT_TRUE(ZDSPProxyManager::ZisCleanupFlagRaised());
}

TEST(ZDSPProxyManagerTest, startedItIsTheBlocksDeviceValueLookUpAndNeverMakesAProxyThere)
{
    FreshManager fresh;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    manager->ZstartProxyManager();
    ASSERT_EQ(ZDeviceValueSource::Zget(), manager);

    auto gain = zanvorIdentity(1);
    auto* proxy = manager->ZgetDSPProxyObject(77, gain.get());
    juce::var value;
    EXPECT_FALSE(manager->ZgetDeviceValue(77, *gain, value)); // no value heard yet
    proxy->ZsetValueFromDevice(-30);
    ASSERT_TRUE(manager->ZgetDeviceValue(77, *gain, value));
    EXPECT_TRUE(value.equalsWithSameType(-30));

    auto other = zanvorIdentity(4);
    EXPECT_FALSE(manager->ZgetDeviceValue(77, *other, value));
    EXPECT_EQ(manager->ZgetNumProxies(), 1);

    ZDSPProxyManager::ZshutdownInstance();
    EXPECT_EQ(ZDeviceValueSource::Zget(), nullptr);
    EXPECT_EQ(ZDSPProxyManager::ZgetInstance(), nullptr);
}

namespace
{
constexpr int deviceBlockId = 9300001;

/** One block definition, known by id, and the test block class under it. */
class DeviceBlockFixture : public ZForwardingDefinitionAccess
{
public:
    DeviceBlockFixture()
        : blockClass(ZObjectFactory::Zget(), "TestDeviceReadBlock", { deviceBlockId },
                     [](const ZFactoryArgument&) -> ZFactoryObject*
                     { return new ZSchematicTest::TestCompilableBlock(); }),
          definition(ZSchematicTest::makeModuleDefinition(R"(<DEFINITION ID="9300001" NAME="TSTDEV_0">
              <DSP_PARAMETER ID="1" NAME="Gain" VT="0" D_MIN="-100" D_MAX="10" DEFAULT="1" MODTYPE="0" DUPLICATE_POLICY="MODULE"/>
            </DEFINITION>)"))
    {
        ZinstallAccess(this);
    }
    ~DeviceBlockFixture() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == deviceBlockId ? definition.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

private:
    ZObjectFactory::ZScopedTestClass blockClass;
    std::unique_ptr<ZDSPModuleDefinition> definition;
};
} // namespace

TEST(ZDSPProxyManagerTest, aBlockReadsItsDeviceValueThroughTheStartedManager)
{
    FreshManager fresh;
    DeviceBlockFixture fixture;
    auto block = ZModelTest::make<ZSchematicTest::TestCompilableBlock>(deviceBlockId);
    ASSERT_NE(block, nullptr);
    block->ZsetCompID(12);
    block->ZsetDSPType(1);

    // The identity under which the block asks for its module-level gain.
    ZDSPZanvorParameterID gain;
    gain.ZsetDeviceID(77);
    gain.ZsetModuleID(12);
    gain.ZsetChannelID(0xFF);
    gain.ZsetParamID(1);
    gain.ZsetDSPType(1);
    gain.ZsetProcessorKind(block->ZgetParamProcessorKind(0));
    gain.ZupdateParamKey();

    auto* manager = ZDSPProxyManager::ZgetInstance();
    manager->ZgetDSPProxyObject(77, &gain)->ZsetValueFromDevice(-42);

    const auto gainAddress = ZSchematicTest::address(0, 0xFF, 0, 1);
    juce::var value;
    block->ZreadCurrentValuesFromDevice(77);
    ASSERT_TRUE(block->ZgetCurrentValue(gainAddress, value));
    EXPECT_TRUE(value.equalsWithSameType(1)); // not started: the default

    manager->ZstartProxyManager();
    block->ZreadCurrentValuesFromDevice(77);
    ASSERT_TRUE(block->ZgetCurrentValue(gainAddress, value));
    EXPECT_TRUE(value.equalsWithSameType(-42));
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
}

//==============================================================================
namespace
{
/** Stands where no proxy is: a slot must overwrite it. */
struct NoProxyTestMarker final : ZUseCountedProxy
{
    void ZincrementPendingCount() noexcept override {}
    void ZdecrementPendingCount() noexcept override {}
};

std::unique_ptr<ZDSPGenericParameterID> driverIdentity(const char* key, juce::int64 device = 0)
{
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    identity->ZaddTextValue(key);
    identity->ZsetKeyStringValue(0, key);
    if (device != 0)
        identity->ZsetDeviceID((juce::uint32) device);
    identity->ZupdateParamKey();
    return identity;
}
} // namespace

TEST(ZDSPProxyManagerTest, driverValuesRegisterTheirParameterAndAnswerStateRequests)
{
    FreshManager fresh;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    auto volume = driverIdentity("volume", 0x0a4d0002);
    const auto device = volume->ZgetDeviceID();

    // Without the create flag an unknown parameter is not entered.
    NoProxyTestMarker marker;
    ZUseCountedProxy* proxy = &marker;
    manager->ZLuaDeviceDriverDataUpdated(volume.get(), juce::var("3"), false, proxy);
    EXPECT_EQ(proxy, nullptr);
    EXPECT_FALSE(manager->ZisParameterSubscribed(device, volume.get()));

    // A registration without a value: subscribed, and its state is the empty text.
    manager->ZLuaDeviceDriverDataUpdated(volume.get(), juce::var(), true, proxy);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(manager->ZisParameterSubscribed(device, volume.get()));
    auto* made = manager->ZfindDSPProxy(device, volume.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ZgetDefinitionID(), 310003);
    EXPECT_EQ(static_cast<ZUseCountedProxy*>(made), proxy);
    juce::var state("unchanged");
    manager->ZLuaDeviceDriverDataGetState(volume.get(), state);
    EXPECT_TRUE(state.equalsWithSameType(juce::String()));

    // A value: stored, and the same proxy comes back.
    ZUseCountedProxy* again = nullptr;
    manager->ZLuaDeviceDriverDataUpdated(volume.get(), juce::var("-6"), false, again);
    EXPECT_EQ(again, proxy);
    manager->ZLuaDeviceDriverDataGetState(volume.get(), state);
    EXPECT_TRUE(state.equalsWithSameType(juce::var("-6")));
    EXPECT_TRUE(made->ZisOnline());

    // Another device's parameter of the same key is another parameter.
    auto elsewhere = driverIdentity("volume", 0x0a4d0003);
    manager->ZLuaDeviceDriverDataGetState(elsewhere.get(), state);
    EXPECT_TRUE(state.equalsWithSameType(juce::String()));

    // A null identity: each slot's line; the value and the proxy as the slots say.
    ZLogCapture log;
    state = "kept";
    manager->ZLuaDeviceDriverDataGetState(nullptr, state);
    EXPECT_TRUE(state.equalsWithSameType(juce::var("kept")));
    manager->ZLuaDeviceDriverDataUpdated(nullptr, juce::var(1), true, again);
    EXPECT_EQ(again, nullptr);
    manager->ZLuaDeviceDriverLogUpdated("driver log");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDSPProxyManager->ZLuaDeviceDriverDataGetState: Generic Parameter Parameter ID not valid",
                  "ZDSPProxyManager->ZLuaDeviceDriverDataUpdated: Generic Parameter Parameter ID not valid" }));
    EXPECT_EQ(manager->ZgetNumProxies(), 1);
}

TEST(ZDSPProxyManagerTest, theDriverManagerReachesTheManagerFromItsCreationToItsDestruction)
{
    FreshManager fresh;
    auto* drivers = ZLuaDeviceDriverManager::ZgetInstance();
    auto gain = driverIdentity("gain");
    ZUseCountedProxy* proxy = nullptr;
    drivers->ZLuaDeviceDriverDataUpdated(gain.get(), juce::var(2), true, proxy);
    EXPECT_EQ(proxy, nullptr); // no manager yet

    auto* manager = ZDSPProxyManager::ZgetInstance();
    drivers->ZLuaDeviceDriverDataUpdated(gain.get(), juce::var(2), true, proxy);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy, static_cast<ZUseCountedProxy*>(manager->ZfindDSPProxy(gain->ZgetDeviceID(), gain.get())));

    ZDSPProxyManager::ZshutdownInstance();
    proxy = nullptr;
    drivers->ZLuaDeviceDriverDataUpdated(gain.get(), juce::var(2), true, proxy);
    EXPECT_EQ(proxy, nullptr);
}

//==============================================================================
TEST(ZDSPProxyManagerTest, theCleanUpDeletesAProxyOnlyWhenTwoTicksFoundItUnused)
{
    const ZScopedHandTicksOnly handTicks;
    FreshManager fresh;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    manager->ZsetFamilyManagerLookup([](const ZDSPProxy&) { return nullptr; });
    auto released = zanvorIdentity(1), retaken = zanvorIdentity(2), writing = zanvorIdentity(3),
         held = zanvorIdentity(4);
    for (auto* identity : { released.get(), retaken.get(), writing.get(), held.get() })
        manager->ZgetDSPProxyObject(9, identity)->ZincrementPendingCount();
    manager->ZfindDSPProxy(9, held.get())->ZincrementPendingCount();

    auto* writer = manager->ZfindDSPProxy(9, writing.get());
    writer->ZsetNetworkDelay(2000); // a write that stays pending through both ticks
    manager->ZfindDSPProxy(9, released.get())->ZdecrementPendingCount();
    manager->ZfindDSPProxy(9, retaken.get())->ZdecrementPendingCount();
    manager->ZfindDSPProxy(9, held.get())->ZdecrementPendingCount();
    writer->ZdecrementPendingCount();
    ASSERT_TRUE(writer->ZupdateNetwork(5));
    EXPECT_TRUE(ZDSPProxyManager::ZisCleanupFlagRaised());

    ZdeliverNetworkTicks(*manager);
    EXPECT_FALSE(ZDSPProxyManager::ZisCleanupFlagRaised());
    EXPECT_EQ(manager->ZgetNumProxies(), 4); // the first pass only marks

    // Taken again between the two ticks, with or without counting a use yet.
    EXPECT_NE(manager->ZgetDSPProxyObject(9, retaken.get()), nullptr);

    ZdeliverNetworkTicks(*manager);
    EXPECT_EQ(manager->ZfindDSPProxy(9, released.get()), nullptr);
    EXPECT_FALSE(manager->ZisParameterSubscribed(9, released.get()));
    EXPECT_NE(manager->ZfindDSPProxy(9, retaken.get()), nullptr);
    EXPECT_NE(manager->ZfindDSPProxy(9, writing.get()), nullptr);
    EXPECT_NE(manager->ZfindDSPProxy(9, held.get()), nullptr);
    EXPECT_EQ(manager->ZgetNumProxies(), 3);

    // Left alone, the retaken one goes too; the held one and the write stay.
    ZdeliverNetworkTicks(*manager, 2);
    EXPECT_EQ(manager->ZfindDSPProxy(9, retaken.get()), nullptr);
    EXPECT_NE(manager->ZfindDSPProxy(9, held.get()), nullptr);
    EXPECT_NE(manager->ZfindDSPProxy(9, writing.get()), nullptr);
    EXPECT_TRUE(writer->ZisWriteActive());
    ZDSPProxyManager::ZshutdownInstance(); // does not wait out the write's delay
}

TEST(ZDSPProxyManagerTest, aDeviceWithoutProxiesLeftHasNoParameters)
{
    const ZScopedHandTicksOnly handTicks;
    FreshManager fresh;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    auto gain = zanvorIdentity(1);
    auto* proxy = manager->ZgetDSPProxyObject(12, gain.get());
    proxy->ZincrementPendingCount();
    proxy->ZdecrementPendingCount();
    ZdeliverNetworkTicks(*manager, 2);
    bool has = true;
    manager->ZhasDSPParameters(12, has);
    EXPECT_FALSE(has);
    EXPECT_EQ(manager->ZgetNumProxies(), 0);
}

//==============================================================================
TEST(ZDSPProxyManagerTest, thePeriodicReadIntervalComesFromTheSettingAndReadsOnlyReadableProxies)
{
    const ZScopedHandTicksOnly handTicks;
    FreshManager fresh;
    auto& settings = ZSystemSettings::Zget();
    const int previous = settings.ZgetDSP3rdPartyPeriodicRead();
    auto* manager = ZDSPProxyManager::ZgetInstance();

    const struct
    {
        int seconds, interval;
    } cases[] = { { 0, 5000 }, { -3, 5000 }, { 7, 7000 }, { 1, 1000 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        settings.ZsetDSP3rdPartyPeriodicRead(c.seconds);
        manager->ZstartProxyManager();
        EXPECT_EQ(manager->ZgetPeriodicReadInterval(), c.interval);
        EXPECT_FALSE(manager->ZisPeriodicReadOn());
        manager->ZstopProxyManager();
        EXPECT_FALSE(manager->ZisStarted());
        manager->ZsetPeriodicRead(true);
        EXPECT_EQ(manager->ZgetPeriodicReadInterval(), c.interval);
    }

    settings.ZsetDSP3rdPartyPeriodicRead(7);
    std::int64_t clock = 1000;
    manager->ZsetClock([&] { return clock; });
    manager->ZsetFamilyManagerLookup([](const ZDSPProxy&) { return nullptr; });
    auto readable = driverIdentity("level");
    bool changed = false;
    readable->ZsetReadMsgID(5, changed);
    auto unreadable = driverIdentity("mute");
    auto* read = manager->ZgetDSPProxyObject(0, readable.get());
    auto* notRead = manager->ZgetDSPProxyObject(0, unreadable.get());
    read->ZincrementPendingCount();
    notRead->ZincrementPendingCount();
    manager->ZsetPeriodicRead(true);

    const auto readsAt = [&](std::int64_t time)
    {
        clock = time;
        ZdeliverNetworkTicks(*manager);
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return read->ZgetRunningCommandCount() == 0; }));
        return read->ZgetReadRequestCount();
    };
    // Each interval from the switch on reads the proxy once, at its own place within the interval.
    std::vector<std::int64_t> readTimes;
    std::int64_t time = 1000;
    // A place late in the interval puts the third read past 1000 + 3 * 7000 by up to one step.
    for (; time < 1000 + 3 * 7000 + 100 && readTimes.size() < 3; time += 100)
        if (readsAt(time) > (int) readTimes.size())
            readTimes.push_back(time);
    ASSERT_EQ(readTimes.size(), 3u);
    // A place just short of the interval's end is seen by the tick at its end.
    EXPECT_LE(readTimes[0] - 1000, 7000);
    for (size_t i = 1; i < readTimes.size(); ++i)
    {
        EXPECT_GE(readTimes[i] - readTimes[i - 1], 7000);
        EXPECT_LT(readTimes[i] - readTimes[i - 1], 7100);
    }
    manager->ZsetPeriodicRead(false);
    EXPECT_EQ(readsAt(time + 30000), 3);
    EXPECT_EQ(notRead->ZgetReadRequestCount(), 0);
    settings.ZsetDSP3rdPartyPeriodicRead(previous);
}

//==============================================================================
namespace
{
/** A family manager the test fills with device proxies. */
class ZTestFamilyManager final : public ZDeviceProxyManager
{
public:
    ZTestFamilyManager() : ZDeviceProxyManager("ZTestFamilyManager") {}
    ~ZTestFamilyManager() override { zremoveAllProxies(); }

    ZDeviceProxy* addDevice(juce::int64 id)
    {
        auto* identity = new ZQuarvineDeviceID();
        identity->ZsetDeviceID64(id);
        return zaddProxy(id, std::make_unique<ZDeviceProxy>(identity));
    }
    using ZDeviceProxyManager::zremoveProxy;
};
} // namespace

TEST(ZDSPProxyManagerTest, onLineFlagsFollowTheDeviceProxyAndADeviceRemovalReachesEveryProxyOfIt)
{
    const ZScopedHandTicksOnly handTicks;
    FreshManager fresh;
    ZTestFamilyManager family;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    manager->ZsetFamilyManagerLookup(
        [&](const ZDSPProxy& proxy) -> ZDeviceProxyManager*
        { return dynamic_cast<const ZDSPZanvorProxy*>(&proxy) != nullptr ? &family : nullptr; });

    auto gain = zanvorIdentity(1), mute = zanvorIdentity(2);
    auto driver = driverIdentity("level");
    auto* gainProxy = manager->ZgetDSPProxyObject(21, gain.get());
    auto* muteProxy = manager->ZgetDSPProxyObject(21, mute.get());
    auto* otherDevice = manager->ZgetDSPProxyObject(22, gain.get());
    auto* generic = manager->ZgetDSPProxyObject(21, driver.get());
    for (auto* proxy : { gainProxy, muteProxy, otherDevice, generic })
        proxy->ZincrementPendingCount();

    const auto flags = [&]
    {
        ZdeliverNetworkTicks(*manager);
        std::string text;
        for (auto* proxy : { gainProxy, muteProxy, otherDevice, generic })
            text += proxy->ZisOnline() ? '1' : '0';
        return text;
    };
    EXPECT_EQ(flags(), "0000"); // no device proxy yet

    auto* device = family.addDevice(21);
    ASSERT_NE(device, nullptr);
    device->ZsetOnlineFlag(true);
    EXPECT_EQ(flags(), "1100");
    generic->ZsetValueFromDevice(4); // the generic one follows its own exchanges
    EXPECT_EQ(flags(), "1101");
    device->ZsetOnlineFlag(false);
    EXPECT_EQ(flags(), "0001");
    device->ZsetOnlineFlag(true);
    EXPECT_EQ(flags(), "1101");

    // Removal: the hook reaches every proxy of the device, and no tick touches the gone proxy.
    ZTestChangeCounter removed;
    gainProxy->addChangeListener(&removed);
    ASSERT_TRUE(family.zremoveProxy(21));
    EXPECT_FALSE(gainProxy->ZisOnline());
    EXPECT_FALSE(muteProxy->ZisOnline());
    EXPECT_FALSE(generic->ZisOnline());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return removed.calls > 0; }));
    EXPECT_EQ(flags(), "0000");
    gainProxy->removeChangeListener(&removed);
}
