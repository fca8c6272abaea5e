#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../model/ZTestDSPDevice.h"
#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "panels/ZControlBaseComponent.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZProxyProcessorPool.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZModulePreset.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace ZModelTest;
using ZPanelTest::TestControl;
using ZPanelTest::testControlId;

namespace
{
/** The test control class and a fresh DSP proxy manager for each test. */
class ControlParameterTest : public ::testing::Test
{
protected:
    ControlParameterTest()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    ~ControlParameterTest() override
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    /** A control made by the factory; under the parent, when one is given, as the panels make them. */
    std::unique_ptr<TestControl> control(ZBaseObject* parent = nullptr) const
    {
        return make<TestControl>(testControlId, parent);
    }

    static std::unique_ptr<ZDSPZanvorParameterID> zanvor(int parameter, juce::int64 device = 0, juce::uint16 permId = 0,
                                                         int dspType = 0)
    {
        auto identity = std::make_unique<ZDSPZanvorParameterID>();
        identity->ZsetModuleName(juce::String("GAIN___0"));
        identity->ZsetModuleID(3);
        identity->ZsetParamID((juce::uint8) parameter);
        identity->ZsetChannelID(255);
        identity->ZsetAuxID(255);
        identity->ZsetDeviceID(device);
        identity->ZsetDevicePermID(permId);
        if (dspType != 0)
            identity->ZsetDSPType(dspType);
        identity->ZupdateParamKey();
        return identity;
    }

    static std::unique_ptr<ZDSPGenericParameterID> generic(juce::uint32 protocol, int keyValue = 1,
                                                           juce::uint16 permId = 0)
    {
        auto identity = std::make_unique<ZDSPGenericParameterID>();
        bool changed = false;
        identity->ZsetProtocol(protocol, changed);
        identity->ZaddKeyInt32Value(keyValue);
        identity->ZsetDevicePermID(permId);
        identity->ZsetIPAddress("10.77.0.2");
        identity->ZupdateParamKey();
        return identity;
    }

    static std::unique_ptr<ZDSPKelbrandorParameterID> kelbrandor(const char* attributes)
    {
        auto identity = std::make_unique<ZDSPKelbrandorParameterID>();
        const auto element = parse(std::string("<KELBRANDOR_CONTROL ") + attributes + "/>");
        EXPECT_NE(element, nullptr);
        if (element != nullptr)
        {
            EXPECT_TRUE(identity->ZloadXML(*element));
        }
        return identity;
    }

    /** A control of one kind 1 parameter per number, on the device. */
    std::unique_ptr<TestControl> zanvorControl(std::initializer_list<int> numbers, juce::int64 device = 0) const
    {
        auto made = control();
        for (const int number : numbers)
            made->ZaddDSPParameter(*zanvor(number, device));
        return made;
    }

    ZPanelTest::ScopedTestControlClass controlClass;
};

/** A view that counts what it is told. */
struct CountingControlView : ZControlComponentListener
{
    void ZcontrolConnectionChanged(ZControlBaseComponent&, bool) override { ++connections; }
    void ZcontrolValueChanged(ZControlBaseComponent&) override { ++values; }
    int connections = 0;
    int values = 0;
};

/** A project device with the options of a Tolven DSP device and the answers of TestDeviceFace. */
struct OptionDevice : TestBlock, TestDeviceFace, ZProjectOptionDeviceInterface
{
    std::array<bool, 2> options {};

    bool ZhasProjectOption(int option) const override { return options[(size_t) option]; }
    void ZsetProjectOption(int option, bool flag) override { options[(size_t) option] = flag; }
    bool ZallowsProjectOption(int) const override { return true; }
    bool ZisJustCreated() const override { return false; }
    void ZunlinkControlDevice(ZBaseObject*) override {}
};

bool hasLine(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
} // namespace

//==============================================================================
TEST_F(ControlParameterTest, aControlWithoutParametersTakesItsKindFromTheFirstIdentity)
{
    const struct
    {
        const char* what;
        std::function<std::unique_ptr<ZDSPParameterID>()> identity;
        int kind;
        int count;
    } cases[] = {
        { "Zanvor", [] { return zanvor(0); }, ZControlBaseComponent::zanvorKind, 1 },
        { "Kelbrandor", [] { return kelbrandor("MN=\"AW\" MID=\"4\" MOD=\"Gain1\" CTL_NAME=\"gain\""); },
          ZControlBaseComponent::kelbrandorKind, 1 },
        { "generic protocol", [] { return generic(2000001); }, ZControlBaseComponent::genericKind, 1 },
        { "last protocol id", [] { return generic(3999999); }, ZControlBaseComponent::genericKind, 1 },
        { "Lua driver", [] { return generic(4000000); }, ZControlBaseComponent::luaDriverKind, 1 },
        { "last driver id", [] { return generic(5999999); }, ZControlBaseComponent::luaDriverKind, 1 },
        { "3rd-party", [] { return std::make_unique<ZDSP3rdPartyParameterID>(); }, ZControlBaseComponent::zanvorKind,
          0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = control();
        const auto identity = c.identity();
        ZLogCapture log;
        EXPECT_EQ(made->ZupdateDSPParameterCache(juce::Array<ZDSPParameterID*> { identity.get() }), c.count == 1);
        EXPECT_EQ(made->ZgetKind(), c.kind);
        ASSERT_EQ(made->ZgetParameterCount(), c.count);
        if (c.count == 0)
        {
            EXPECT_TRUE(hasLine(log, "ZControlBaseComponent::ZupdateDSPParameterCache: Parameter ID not found"));
            continue;
        }
        EXPECT_NE(made->ZgetParameter(0), identity.get());
        EXPECT_TRUE(made->ZgetParameter(0)->ZisEqual(*identity));
        EXPECT_TRUE(made->ZhasAddress(made->ZgetParameter(0)->ZgetAddress()));
    }
}

TEST_F(ControlParameterTest, mergingAddsOnlyTheIdentitiesTheControlLacksAndRefusesOtherFamilies)
{
    auto made = zanvorControl({ 0 });
    auto other = zanvorControl({ 0, 1, 2 });
    const auto foreign = generic(2000001);

    ZLogCapture log;
    EXPECT_TRUE(made->ZupdateDSPParameterCache(*other));
    EXPECT_EQ(made->ZgetParameterCount(), 3);
    EXPECT_EQ(made->ZgetAddressCount(), 3);
    EXPECT_FALSE(made->ZupdateDSPParameterCache(*other));
    EXPECT_FALSE(made->ZupdateDSPParameterCache(juce::Array<ZDSPParameterID*> { foreign.get(), nullptr }));
    EXPECT_EQ(made->ZgetParameterCount(), 3);
    EXPECT_TRUE(hasLine(log,
                        "ZControlBaseComponent::ZupdateDSPParameterCache: Parameter ID of another kind ignored, "
                        "control kind 1"));

    // Generic and Lua-driver parameters are one family; a 3rd-party control takes nothing.
    auto lua = control();
    lua->ZcreateLuaDriverParameter();
    EXPECT_TRUE(lua->ZupdateDSPParameterCache(juce::Array<ZDSPParameterID*> { foreign.get() }));
    EXPECT_EQ(lua->ZgetKind(), ZControlBaseComponent::luaDriverKind);
    EXPECT_EQ(lua->ZgetParameterCount(), 2);

    auto thirdParty = control();
    thirdParty->ZcreateThirdPartyParameter();
    EXPECT_FALSE(thirdParty->ZupdateDSPParameterCache(*other));
    EXPECT_EQ(thirdParty->ZgetParameterCount(), 1);
}

TEST_F(ControlParameterTest, createdParametersReplaceWhatTheControlHadAndBecomeItsCache)
{
    const struct
    {
        const char* what;
        void (ZControlBaseComponent::*create)();
        int kind;
    } cases[] = {
        { "3rd-party", &ZControlBaseComponent::ZcreateThirdPartyParameter, ZControlBaseComponent::thirdPartyKind },
        { "generic", &ZControlBaseComponent::ZcreateGenericParameter, ZControlBaseComponent::genericKind },
        { "Lua driver", &ZControlBaseComponent::ZbindLuaDriverControl, ZControlBaseComponent::luaDriverKind },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = zanvorControl({ 0, 1 }, 40);
        made->ZsetMinimum(-20);
        made->ZsetMaximum(30);
        ASSERT_EQ(made->ZgetProxyCount(), 0);
        made->zremapAllDSPProxy();
        ASSERT_EQ(made->ZgetProxyCount(), 2);
        auto* oldProxy = made->ZgetProxy(0);

        (made.get()->*c.create)();
        EXPECT_EQ(made->ZgetKind(), c.kind);
        ASSERT_EQ(made->ZgetParameterCount(), 1);
        EXPECT_EQ(made->ZgetAddressCount(), 1);
        EXPECT_EQ(oldProxy->ZgetUseCount(), 0);
        // The cache is the new identity: the parameter's limits are its device range.
        EXPECT_EQ(made->ZgetMinimum(), made->ZisLuaDriver() ? -20 : 0);
        EXPECT_EQ(made->ZgetMaximum(), made->ZisLuaDriver() ? 30 : 1);

        if (c.kind == ZControlBaseComponent::luaDriverKind)
        {
            auto* identity = dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(0));
            ASSERT_NE(identity, nullptr);
            juce::String text;
            ASSERT_TRUE(identity->ZgetKeyStringValue(0, text));
            EXPECT_EQ(text, "Default");
        }
    }
}

TEST_F(ControlParameterTest, rangesPassBetweenControlAndDeviceParameterOnlyWhereTheyFit)
{
    // The Lua driver's parameter follows the control: each bound only where it does not cross
    // the other.
    const struct
    {
        int controlMin, controlMax;
        int dspMin, dspMax;
        bool modified;
    } syncs[] = {
        { -20, 30, -20, 30, true },
        { 0, 1, 0, 1, false },
        { 5, -3, 0, 1, false }, // a maximum below the minimum and a minimum above the maximum
        { -10, -5, -10, 1, true }, // the maximum crosses the parameter's minimum, the minimum fits
    };
    for (const auto& s : syncs)
    {
        SCOPED_TRACE(juce::String(s.controlMin) + ".." + juce::String(s.controlMax));
        auto made = control();
        made->ZcreateLuaDriverParameter(); // the control's range is unset: the parameter keeps 0..1
        auto* identity = dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(0));
        ASSERT_NE(identity, nullptr);
        made->ZsetMinimum(s.controlMin);
        made->ZsetMaximum(s.controlMax);
        made->ZsetModifiedFlag(false);
        made->ZsyncGenericParameterRange();
        EXPECT_EQ(identity->ZgetDSPMin(), s.dspMin);
        EXPECT_EQ(identity->ZgetDSPMax(), s.dspMax);
        EXPECT_EQ(made->ZisModified(), s.modified);
    }

    // Generic and 3rd-party controls take the parameter's range where theirs is unset.
    for (const bool thirdParty : { false, true })
    {
        SCOPED_TRACE(thirdParty ? "3rd-party" : "generic");
        auto made = control();
        bool changed = false;
        if (thirdParty)
        {
            made->ZcreateThirdPartyParameter();
            auto* identity = dynamic_cast<ZDSP3rdPartyParameterID*>(made->ZgetParameter(0));
            identity->ZsetDSPMax(50, changed);
            identity->ZsetDSPMin(-50, changed);
        }
        else
        {
            made->ZcreateGenericParameter();
            auto* identity = dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(0));
            identity->ZsetDSPMax(50, changed);
            identity->ZsetDSPMin(-50, changed);
        }
        made->ZsetMinimum(-7);
        made->ZsetModifiedFlag(false);
        // The adoption of the other kind changes nothing.
        thirdParty ? made->ZadoptGenericRange() : made->ZadoptThirdPartyRange();
        EXPECT_FALSE(made->ZisModified());
        thirdParty ? made->ZadoptThirdPartyRange() : made->ZadoptGenericRange();
        EXPECT_EQ(made->ZgetControlMaximum(), 50);
        EXPECT_EQ(made->ZgetControlMinimum(), -7);
        EXPECT_EQ(made->ZgetControlStep(), 1);
        EXPECT_TRUE(made->ZisModified());
        made->ZsetModifiedFlag(false);
        thirdParty ? made->ZadoptThirdPartyRange() : made->ZadoptGenericRange();
        EXPECT_FALSE(made->ZisModified());
    }
}

TEST_F(ControlParameterTest, driverProtocolKeyAndDeviceListsAreCollectedByKind)
{
    auto protocolControl = control();
    protocolControl->ZcreateGenericParameter();
    bool changed = false;
    dynamic_cast<ZDSPGenericParameterID*>(protocolControl->ZgetParameter(0))->ZsetProtocol(2000007, changed);
    auto driverControl = control();
    driverControl->ZcreateGenericParameter();
    driverControl->ZsetModifiedFlag(false);
    driverControl->ZsetGenericDriverID(4500001);
    EXPECT_EQ(driverControl->ZgetKind(), ZControlBaseComponent::luaDriverKind);
    EXPECT_TRUE(driverControl->ZisModified());

    juce::Array<int> drivers { 4500001 }, protocols;
    for (auto* made : { protocolControl.get(), driverControl.get(), protocolControl.get() })
    {
        made->ZcollectLuaDriverIDs(drivers);
        made->ZcollectGenericProtocolIDs(protocols);
    }
    EXPECT_EQ(drivers, juce::Array<int>({ 4500001 }));
    EXPECT_EQ(protocols, juce::Array<int>({ 2000007 }));

    // A Zanvor control has no generic parameter to take a driver.
    auto zanvorOne = zanvorControl({ 0 });
    zanvorOne->ZsetGenericDriverID(4500001);
    EXPECT_EQ(zanvorOne->ZgetKind(), ZControlBaseComponent::zanvorKind);

    // Keys of the Zanvor parameters; DSP types 1 and 2 move to the device given.
    auto made = control();
    made->ZaddDSPParameter(*zanvor(0, 10, 1, 0));
    made->ZaddDSPParameter(*zanvor(1, 10, 1, 1));
    made->ZaddDSPParameter(*zanvor(2, 10, 1, 2));
    made->ZsetZanvorDeviceOfType12(9, 0x99);
    std::vector<std::pair<int, juce::int64>> devices;
    std::set<juce::int64> keys;
    made->ZcollectParameterKeys(keys);
    for (int index = 0; index < made->ZgetParameterCount(); ++index)
    {
        auto* identity = made->ZgetParameter(index);
        devices.emplace_back(identity->ZgetDevicePermID(), identity->ZgetDeviceID());
        EXPECT_EQ(keys.count(identity->ZgetParamKey()), 1u);
        EXPECT_EQ(identity->ZgetParamKey(), zanvor(index, identity->ZgetDeviceID(), 0, index)->ZgetParamKey());
    }
    EXPECT_EQ(devices, (std::vector<std::pair<int, juce::int64>> { { 1, 10 }, { 9, 0x99 }, { 9, 0x99 } }));
    EXPECT_EQ(keys.size(), 3u);
}

//==============================================================================
namespace
{
/** A project of four devices: A (DSP type 0), B with the schedule option (DSP type 1), C with the
    controller option (DSP type 2), and a non-DSP device D with control-driver attributes. */
struct RemapSite
{
    RemapSite()
    {
        ZensureTestClasses();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        for (int index = 0; index < 4; ++index)
        {
            auto* device = addDevice<OptionDevice>(*project);
            device->mappedId = 0x1000 + index;
            device->dsp = index < 3;
            device->dspType = index;
            devices.add(device);
        }
        devices[1]->options[ZProjectOptionDeviceInterface::scheduleOption] = true;
        devices[2]->options[ZProjectOptionDeviceInterface::controllerOption] = true;
        driverAttributes.ZaddInt32Value(42);
        devices[3]->driverAttributes = &driverAttributes;
        project->ZbuildDeviceTables(tables);
    }

    juce::uint16 id(int index) const { return devices[index]->ZgetCompID(); }

    std::unique_ptr<ZProjectContainer> project;
    juce::Array<OptionDevice*> devices;
    ZAttributeValueList driverAttributes;
    ZDeviceTables tables;
};
} // namespace

TEST_F(ControlParameterTest, remappingFollowsTheDeviceMapAndTheDesignatedDevices)
{
    RemapSite site;
    auto made = control();
    const juce::uint16 unknown = 0x7FF0;
    const struct
    {
        const char* what;
        juce::uint16 permId;
        juce::int64 device;
    } cases[] = {
        { "a device of the map", site.id(0), 0x1000 }, { "the schedule device", 0xFFFF, 0x1001 },
        { "the controller device", 0xFFFE, 0x1002 },   { "no device: left as it was", 0, 0x55 },
        { "a device not mapped", unknown, 0 },
    };
    for (int index = 0; index < (int) std::size(cases); ++index)
        made->ZaddDSPParameter(*zanvor(index, 0x55, cases[index].permId));

    made->zremapAllDSPProxy();
    ZLogCapture log;
    made->ZremapControlParameters(site.project.get(), site.tables);
    for (int index = 0; index < (int) std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].what);
        auto* identity = made->ZgetParameter(index);
        EXPECT_EQ(identity->ZgetDeviceID(), cases[index].device);
        EXPECT_EQ(identity->ZgetDevicePermID(), cases[index].permId);
        // On line the control follows the proxies of the devices as mapped now.
        ASSERT_LT(index, made->ZgetProxyCount());
        EXPECT_EQ(made->ZgetProxy(index)->ZgetDeviceID64(), cases[index].device);
        EXPECT_EQ(made->ZgetProxy(index)->ZgetParameterID()->ZgetParamKey(), identity->ZgetParamKey());
    }

    // Without designated devices the designated ids find nothing.
    site.devices[1]->options = {};
    site.devices[2]->options = {};
    made->ZremapControlParameters(site.project.get(), site.tables);
    EXPECT_EQ(made->ZgetParameter(1)->ZgetDeviceID(), 0);
    EXPECT_EQ(made->ZgetParameter(2)->ZgetDeviceID(), 0);
}

TEST_F(ControlParameterTest, genericParametersKeepTheirAddressAndTakeTheDriverAttributesOfTheirDevice)
{
    RemapSite site;
    auto made = control();
    made->ZcreateGenericParameter();
    auto* identity = dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(0));
    ASSERT_NE(identity, nullptr);
    identity->ZsetIPAddress("10.77.0.2");
    identity->ZsetDevicePermID(site.id(3));
    made->ZremapControlParameters(site.project.get(), site.tables);
    EXPECT_EQ(identity->ZgetDeviceAttributes().ZgetCount(), 1);
    EXPECT_EQ(identity->ZgetDeviceID(), 0x0F000000LL << 32 | 0x1003);

    // A device that is not mapped keeps the saved address: 0 would be written as 0.0.0.0.
    identity->ZsetIPAddress("10.77.0.2");
    identity->ZsetDevicePermID(0x7FF0);
    ZLogCapture log;
    made->ZremapControlParameters(site.project.get(), site.tables);
    EXPECT_EQ(identity->ZgetIPAddress(), "10.77.0.2");
    EXPECT_TRUE(hasLine(log,
                        "ZControlBaseComponent::ZremapControlParameters: Device 32752 is not mapped, keeping "
                        "the address 10.77.0.2"));
}

TEST_F(ControlParameterTest, aControlForAllDevicesIsExpandedAgainOverTheDSPDevicesInComponentOrder)
{
    RemapSite site;
    auto made = control();
    const auto element = parse("<COMPONENT TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"7 8\" ALL_DSP_TYPE=\"0 0\">"
                               "<DSP_CONTROL MN=\"CPU____0\" MID=\"3\" MT=\"0\" C=\"255\" A=\"255\" P=\"1\"/>"
                               "<GENERIC_CONTROL IP=\"10.77.0.2\" PROTOCOL=\"2000001\"/></COMPONENT>");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(made->ZloadXML(*element));
    ASSERT_EQ(made->ZgetParameterCount(), 3);

    made->ZremapControlParameters(site.project.get(), site.tables);
    EXPECT_EQ(made->ZgetAllDeviceIDs(), juce::Array<juce::int64>({ 0x1000, 0x1001, 0x1002 }));
    EXPECT_EQ(made->ZgetAllDSPTypes(), juce::Array<int>({ 0, 1, 2 }));
    ASSERT_EQ(made->ZgetParameterCount(), 4);
    const char* const names[] { "CPU____0", "TOLCPU_0", "TOLCPU_0" };
    for (int index = 0; index < 3; ++index)
    {
        auto* identity = dynamic_cast<ZDSPZanvorParameterID*>(made->ZgetParameter(index));
        ASSERT_NE(identity, nullptr);
        EXPECT_EQ(identity->ZgetDeviceID(), 0x1000 + index);
        EXPECT_EQ(identity->ZgetDSPType(), index);
        EXPECT_EQ(identity->ZgetModuleName(), names[index]);
        EXPECT_EQ(identity->ZgetParamID(), 1);
    }
    // The parameter of another family stays with the expanded ones.
    EXPECT_NE(dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(3)), nullptr);
    EXPECT_EQ(made->ZgetAddressCount(), 2);
    EXPECT_EQ(made->ZgetProxyCount(), 4);
}

//==============================================================================
TEST_F(ControlParameterTest, subscriptionsAreCountedSoOneControlLeavingKeepsAnothersUpdates)
{
    auto first = zanvorControl({ 0, 1 }, 60);
    auto second = zanvorControl({ 0 }, 60);
    first->zremapAllDSPProxy();
    second->zremapAllDSPProxy();
    auto* shared = first->ZgetProxy(0);
    auto* own = first->ZgetProxy(1);
    ASSERT_EQ(second->ZgetProxy(0), shared);

    first->ZsetSubscribed(true);
    first->ZsetSubscribed(true);
    second->ZsetSubscribed(true);
    EXPECT_EQ(shared->ZgetSubscriberCount(), 2);
    EXPECT_EQ(own->ZgetSubscriberCount(), 1);

    // One control stops: the other still shows live values.
    first->ZsetSubscribed(false);
    first->ZsetSubscribed(false);
    EXPECT_TRUE(shared->ZisSubscribed());
    EXPECT_FALSE(own->ZisSubscribed());

    // Proxies taken while subscribed follow the state; those left give their subscription back.
    first->ZsetSubscribed(true);
    ASSERT_TRUE(first->zremapAllDSPProxyToNewDevice(61, nullptr));
    EXPECT_EQ(shared->ZgetSubscriberCount(), 1);
    EXPECT_EQ(own->ZgetSubscriberCount(), 0);
    EXPECT_TRUE(first->ZgetProxy(0)->ZisSubscribed());
    auto* moved = first->ZgetProxy(0);
    first.reset();
    EXPECT_FALSE(moved->ZisSubscribed());

    // Only the maker's own proxies are subscribed.
    auto generic = control();
    generic->ZcreateGenericParameter();
    generic->zremapAllDSPProxy();
    ASSERT_EQ(generic->ZgetProxyCount(), 1);
    generic->ZsetSubscribed(true);
    EXPECT_FALSE(generic->ZgetProxy(0)->ZisSubscribed());
}

TEST_F(ControlParameterTest, aReadGoesToTheFirstProxyOnlyWhenTheParameterCanBeRead)
{
    const struct
    {
        const char* what;
        std::function<std::unique_ptr<TestControl>()> make;
        bool online;
        bool reads;
    } cases[] = {
        { "Zanvor, proxy off line",
          [this] {
              return zanvorControl({ 0, 1 }, 70);
          },
          false, false },
        { "Zanvor, proxy on line",
          [this] {
              return zanvorControl({ 0, 1 }, 70);
          },
          true, true },
        { "3rd-party without read",
          [this]
          {
              auto made = control();
              made->ZcreateThirdPartyParameter();
              return made;
          },
          true, false },
        { "3rd-party with read",
          [this]
          {
              auto made = control();
              made->ZcreateThirdPartyParameter();
              bool changed = false;
              dynamic_cast<ZDSP3rdPartyParameterID*>(made->ZgetParameter(0))->ZsetReadEnable(true, changed);
              return made;
          },
          false, true },
        { "generic without read message",
          [this]
          {
              auto made = control();
              made->ZcreateGenericParameter();
              return made;
          },
          true, false },
        { "generic with read message",
          [this]
          {
              auto made = control();
              made->ZcreateGenericParameter();
              bool changed = false;
              dynamic_cast<ZDSPGenericParameterID*>(made->ZgetParameter(0))->ZsetReadMsgID(5, changed);
              return made;
          },
          false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = c.make();
        made->zremapAllDSPProxy();
        ASSERT_GE(made->ZgetProxyCount(), 1);
        auto* proxy = made->ZgetProxy(0);
        const int before = proxy->ZgetReadRequestCount();
        proxy->ZsetOnline(c.online);
        made->ZreadValueFromNetwork();
        if (c.reads)
        {
            EXPECT_TRUE(ZpumpMessagesUntil([&] { return proxy->ZgetReadRequestCount() == before + 1; }));
        }
        while (proxy->ZgetRunningCommandCount() != 0)
            std::this_thread::yield();
        EXPECT_EQ(proxy->ZgetReadRequestCount(), before + (c.reads ? 1 : 0));
        if (made->ZgetProxyCount() > 1)
        {
            EXPECT_EQ(made->ZgetProxy(1)->ZgetReadRequestCount(), 0);
        }
        made.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    // No processor to be had: the read is refused with its line.
    auto made = zanvorControl({ 0 }, 71);
    made->zremapAllDSPProxy();
    made->ZgetProxy(0)->ZsetOnline(true);
    ZProxyProcessorPool::ZdeleteInstance();
    ZLogCapture log;
    EXPECT_FALSE(made->ZgetProxy(0)->ZreadProxyDSPValueFromNetwork());
    made->ZreadValueFromNetwork();
    ZProxyProcessorPool::ZallowRestart();
    EXPECT_TRUE(hasLine(log, "ZDSPProxy->ZreadProxyDSPValueFromNetwork: Cannot get processor."));
    EXPECT_EQ(made->ZgetProxy(0)->ZgetReadRequestCount(), 0);
}

TEST_F(ControlParameterTest, aValueFromAProxyReachesEachControlsViewsExactlyOnce)
{
    auto sender = zanvorControl({ 0 }, 80);
    auto follower = zanvorControl({ 0 }, 80);
    sender->zremapAllDSPProxy();
    follower->zremapAllDSPProxy();
    auto* proxy = sender->ZgetProxy(0);
    ASSERT_EQ(follower->ZgetProxy(0), proxy);
    CountingControlView senderView, followerView;
    sender->ZaddControlListener(&senderView);
    follower->ZaddControlListener(&followerView);

    const auto settle = [] { ZpumpMessagesUntil([] { return false; }, 100); };
    std::thread device([proxy] { proxy->ZsetValueFromDevice(17); });
    device.join();
    settle();
    EXPECT_EQ(senderView.values, 1);
    EXPECT_EQ(followerView.values, 1);
    EXPECT_EQ(sender->ZgetCurrentValue(), juce::var(17));

    // The device repeats itself: nothing new to show.
    proxy->ZsetValueFromDevice(17);
    settle();
    EXPECT_EQ(senderView.values, 1);
    EXPECT_EQ(followerView.values, 1);

    // A control's own value comes back from the device: only the other control shows it anew.
    ASSERT_TRUE(sender->ZupdateNetworkDSPValue(23));
    EXPECT_EQ(proxy->ZgetPendingWrite().originator, &sender->ZasChangeListener());
    proxy->ZsetValueFromDevice(23);
    settle();
    EXPECT_EQ(senderView.values, 1);
    EXPECT_EQ(followerView.values, 2);
    EXPECT_EQ(follower->ZgetCurrentValue(), juce::var(23));
    sender->ZremoveControlListener(&senderView);
    follower->ZremoveControlListener(&followerView);
}

//==============================================================================
namespace
{
constexpr int controlTestQuarvine1600 = 700000;
constexpr int controlTestAudioOutput = 4;
constexpr int polarity = 3;

/** A project with a Quarvine DSP device "Hall" of the seed model and its default schematic:
    controls name its audio output's Polarity parameter, as the device's definitions call it. */
class ControlInProjectTest : public ControlParameterTest
{
protected:
    ControlInProjectTest()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto device = make<ZQuarvineDSPDevice>(controlTestQuarvine1600, project.get());
        if (device == nullptr)
            return;
        device->ZsetName("Hall");
        EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
        EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
        hall = project->ZadoptChild(std::move(device));

        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(hall->ZgetChildAt(0)))
            for (auto* candidate : schematic->ZgetChildrenOfType<ZDSPIOModuleComponent>())
                if (candidate->ZgetDefinitionID() == controlTestAudioOutput)
                    module = candidate;
        if (module == nullptr)
            return;
        for (const auto address : module->ZgetCurrentValues()->ZgetAddresses())
            if ((address & 0xFF) == polarity)
            {
                polarityAddress = address;
                break;
            }
    }

    ~ControlInProjectTest() override
    {
        project.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** The DSP_CONTROL element of the Polarity parameter at a channel and aux. */
    std::string polarityElement(int channel, int aux) const
    {
        return "<DSP_CONTROL MN=\"" + module->ZgetDefinitionName().toStdString() + "\" MID=\""
            + std::to_string(module->ZgetCompID()) + "\" DEVICE_PERM_ID=\"" + std::to_string(hall->ZgetCompID())
            + "\" MT=\"" + std::to_string((polarityAddress >> 24) & 0xFF) + "\" C=\"" + std::to_string(channel)
            + "\" A=\"" + std::to_string(aux) + "\" P=\"" + std::to_string(polarity) + "\"/>";
    }

    /** A control read from the element, under the parent; null (with a failed expectation) when
        the read fails. */
    std::unique_ptr<TestControl> loadedControl(const std::string& xml, ZBaseObject* parent = nullptr) const
    {
        auto made = control(parent);
        const auto element = parse(xml);
        if (element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << "not read: " << xml;
            return nullptr;
        }
        return made;
    }

    /** The control placed in the project, which owns it. */
    TestControl* placed(std::unique_ptr<TestControl> made)
    {
        return made != nullptr ? project->ZadoptChild(std::move(made)) : nullptr;
    }
    TestControl* placed(const std::string& xml) { return placed(loadedControl(xml, project.get())); }

    std::unique_ptr<ZProjectContainer> project;
    ZQuarvineDSPDevice* hall = nullptr;
    ZDSPIOModuleComponent* module = nullptr;
    juce::int32 polarityAddress = -1;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ControlInProjectTest, labelsNameTheParameterWithItsBandChannelOrInputAndOutput)
{
    ASSERT_NE(module, nullptr);
    ASSERT_NE(polarityAddress, -1);
    ASSERT_EQ(project->ZgetModuleParameterName(hall->ZgetCompID(), module->ZgetCompID(), polarity), "Polarity");

    const struct
    {
        const char* attributes;
        int channel, aux;
        const char* label;
    } cases[] = {
        { "", 255, 255, "Polarity" },
        { " PER_FREQUENCY=\"TRUE\"", 255, 2, "Polarity Band 3" },
        { " PER_OUTPUT=\"TRUE\"", 255, 2, "Polarity Band 3" },
        { " PER_FREQUENCY=\"TRUE\"", 255, 255, "Polarity" },
        { "", 255, 2, "Polarity" },
        { " USE_AUX=\"TRUE\"", 1, 3, "Polarity In 2 Out 4" },
        { " USE_AUX=\"TRUE\"", 0, 255, "Polarity Ch 1" },
        { "", 0, 3, "Polarity Ch 1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.attributes) + " C " + juce::String(c.channel) + " A " + juce::String(c.aux));
        auto* made =
            placed("<COMPONENT" + std::string(c.attributes) + ">" + polarityElement(c.channel, c.aux) + "</COMPONENT>");
        ASSERT_NE(made, nullptr);
        made->ZupdateLabelFromParameter();
        EXPECT_EQ(made->ZgetLabel(), c.label);
    }

    // Outside a project, or with two parameters, there is nothing to name.
    auto outside = loadedControl("<COMPONENT>" + polarityElement(0, 0) + "</COMPONENT>");
    ASSERT_NE(outside, nullptr);
    outside->ZupdateLabelFromParameter();
    EXPECT_EQ(outside->ZgetLabel(), "");
    auto* two = placed("<COMPONENT>" + polarityElement(0, 0) + polarityElement(1, 0) + "</COMPONENT>");
    ASSERT_NE(two, nullptr);
    two->ZupdateLabelFromParameter();
    EXPECT_EQ(two->ZgetLabel(), "");
}

TEST_F(ControlInProjectTest, aLabelOfTheControlsOwnStaysAndAParameterLabelIsRebuiltOnRebind)
{
    ASSERT_NE(module, nullptr);
    auto* made = placed("<COMPONENT>" + polarityElement(0, 255) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    made->ZrebindToModule(module);
    EXPECT_EQ(made->ZgetLabel(), "Polarity Ch 1");

    // The parameter moves: the label follows on the next rebind and on line.
    made->ZsetDSPParameterChannelID(4);
    made->ZrebindToModule(module);
    EXPECT_EQ(made->ZgetLabel(), "Polarity Ch 5");
    made->ZsetDSPParameterChannelID(5);
    made->ZgoOnline();
    EXPECT_EQ(made->ZgetLabel(), "Polarity Ch 6");

    made->zsetOwnLabel("Stage left");
    made->ZrebindToModule(module);
    EXPECT_EQ(made->ZgetLabel(), "Stage left");
    made->zsetOwnLabel({});
    made->ZgoOnlineToDevice(5, nullptr);
    EXPECT_EQ(made->ZgetLabel(), "Polarity Ch 6");
}

TEST_F(ControlInProjectTest, descriptionsNameDeviceModuleChannelAndParameterByKind)
{
    ASSERT_NE(module, nullptr);
    const auto hallId = std::to_string(hall->ZgetCompID());

    auto* zanvorOne = placed("<COMPONENT>" + polarityElement(0, 255) + "</COMPONENT>");
    ASSERT_NE(zanvorOne, nullptr);
    EXPECT_EQ(zanvorOne->ZgetParameterDescription(), "Hall\nAudio Out\nCh: 1 Aux: 256 - Polarity");

    auto kelbrandorOne = control(project.get());
    const auto kelbrandorIdentity =
        kelbrandor(("MN=\"AW\" MID=\"" + std::to_string(module->ZgetCompID()) + "\" DEVICE_PERM_ID=\"" + hallId
                    + "\" MOD=\"Gain1\" CTL_NAME=\"gain\"")
                       .c_str());
    kelbrandorOne->ZupdateDSPParameterCache(juce::Array<ZDSPParameterID*> { kelbrandorIdentity.get() });
    EXPECT_EQ(placed(std::move(kelbrandorOne))->ZgetParameterDescription(), "Hall\nAudio Out - gain");

    auto thirdParty = control();
    thirdParty->ZcreateThirdPartyParameter();
    thirdParty->ZgetParameter(0)->ZsetDescName("Projector power");
    EXPECT_EQ(thirdParty->ZgetParameterDescription(), "Projector power");

    auto* genericOne = placed("<COMPONENT GENERIC=\"TRUE\"><GENERIC_CONTROL IP=\"10.77.0.2\" DEVICE_PERM_ID=\"" + hallId
                              + "\" DESC_NAME=\"Lift\"/></COMPONENT>");
    ASSERT_NE(genericOne, nullptr);
    EXPECT_EQ(genericOne->ZgetParameterDescription(), "Hall\nLift");
    genericOne->ZsetDevicePermID(0);
    EXPECT_EQ(genericOne->ZgetParameterDescription(), "Unknown\nLift");

    // Nothing to name: no parameter, no project, a 3rd-party parameter without a description.
    EXPECT_EQ(placed(control(project.get()))->ZgetParameterDescription(), "Unknown");
    auto outside = loadedControl("<COMPONENT>" + polarityElement(0, 255) + "</COMPONENT>");
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->ZgetParameterDescription(), "Unknown");
    thirdParty->ZgetParameter(0)->ZsetDescName({});
    EXPECT_EQ(thirdParty->ZgetParameterDescription(), "Unknown");
}

TEST_F(ControlInProjectTest, theModulesThirdPartyEntryOfTheParameterIsFoundNamedAndRemoved)
{
    ASSERT_NE(module, nullptr);
    ASSERT_NE(polarityAddress, -1);
    const int channel = (polarityAddress >> 16) & 0xFF;
    const int aux = (polarityAddress >> 8) & 0xFF;
    auto* made = placed("<COMPONENT>" + polarityElement(channel, aux) + "</COMPONENT>");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->ZgetParameter(0)->ZgetAddress(), polarityAddress);

    const auto* definition = dynamic_cast<const ZDSPParameterDefinition*>(made->ZgetDefinitionCache());
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(made->ZgetThirdPartyType(), (int) definition->ZgetThirdPartyType());

    // On line the control is bound to no module: nothing is found.
    juce::String name = "untouched";
    EXPECT_FALSE(made->ZisParameterInModuleSet());
    EXPECT_FALSE(made->ZgetBoundDSPParameterText(name));
    EXPECT_EQ(name, "");

    made->ZrebindToModule(module);
    EXPECT_FALSE(made->ZisParameterInModuleSet());
    ASSERT_TRUE(module->ZrequestAdd3rdPartyConfig(polarityAddress, "Hall polarity"));
    EXPECT_TRUE(made->ZisParameterInModuleSet());
    EXPECT_TRUE(made->ZgetBoundDSPParameterText(name));
    EXPECT_EQ(name, "Hall polarity");
    EXPECT_TRUE(made->ZgetThirdPartyControlName(name));
    EXPECT_TRUE(made->ZgetBoundThirdPartyName(name));
    EXPECT_EQ(name, "Hall polarity");

    // On line again, the removal still reaches the module the control follows off line.
    made->ZgoOnline();
    EXPECT_FALSE(made->ZisParameterInModuleSet());
    EXPECT_TRUE(made->ZremoveBoundThirdPartyEntry());
    EXPECT_EQ(hall->ZgetThirdPartyConfigCount(), 0);
    made->ZrebindToModule(module);
    EXPECT_FALSE(made->ZisParameterInModuleSet());
    EXPECT_FALSE(made->ZnotifyParameterChanged());

    // Another kind, or two parameters, have no entry of their own.
    auto* generic = placed("<COMPONENT GENERIC=\"TRUE\"><GENERIC_CONTROL IP=\"10.77.0.2\"/></COMPONENT>");
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->ZgetThirdPartyType(), 0);
    EXPECT_FALSE(generic->ZnotifyParameterChanged());
    auto* two = placed("<COMPONENT>" + polarityElement(channel, aux) + polarityElement(channel, 255) + "</COMPONENT>");
    ASSERT_NE(two, nullptr);
    two->ZrebindToModule(module);
    ASSERT_TRUE(module->ZrequestAdd3rdPartyConfig(polarityAddress, "Hall polarity"));
    EXPECT_FALSE(two->ZisParameterInModuleSet());
    EXPECT_FALSE(two->ZremoveThirdPartyControlEntry());
    EXPECT_EQ(hall->ZgetThirdPartyConfigCount(), 1);
}
