#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZDeviceValueSource.h"

#include <gtest/gtest.h>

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
    }
    EXPECT_EQ(manager->ZgetNumProxies(), 5);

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
