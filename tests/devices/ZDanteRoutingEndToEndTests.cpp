#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteProgramTestSupport.h"
#include "dante/ZDanteRoutingNetworkFixture.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/** Records the device manager's announcements by device name, and on which thread they came. */
struct ZTestRoutingDeviceListener : ZPhysicalDeviceListener
{
    void ZphysicalDeviceUpdated(ZPhysicalDevice* device) override { record("updated", device); }
    void ZphysicalDeviceRemoved(ZPhysicalDevice* device) override { record("removed", device); }
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override { record("added", device); }
    void record(const char* what, ZPhysicalDevice* device)
    {
        calls.add(juce::String(what) + " " + device->ZgetDeviceName());
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    juce::StringArray calls;
    bool onMessageThread = true;
};

/** The program's Dante side on the simulated routing network. */
class ZDanteRoutingEndToEndTest : public ::testing::Test
{
protected:
    static ZDanteSimulatedNetwork network()
    {
        ZDanteSimulatedNetwork routing;
        const std::string text(danteRoutingNetwork);
        EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "routing", routing));
        return routing;
    }

    ZDantePhysicalDevice* danteDevice(const juce::String& name) { return program.danteDevice(name); }
    ZDanteConnectionDetailDevice* show(ZPhysicalDevice& physical) { return program.show(physical); }

    /** Every link of the view as "transmitter:output>receiver:input". */
    juce::StringArray links() const
    {
        juce::StringArray found;
        const auto shown = container->ZgetChildrenOfType<ZDanteConnectionDetailDevice>();
        const auto nameOf = [&](juce::uint16 id)
        {
            for (auto* device : shown)
                if (device->ZgetCompID() == id)
                    return device->ZgetMappedPhysicalDevice()->ZgetDanteDeviceName();
            return juce::String("?");
        };
        for (auto* device : shown)
            for (int output = 0; output < device->ZgetNumOutputPoints(); ++output)
                for (auto* link : device->ZgetOutputPoint(output)->ZgetOutputLinks())
                    found.add(nameOf(device->ZgetCompID()) + ":" + juce::String(output) + ">"
                              + nameOf(link->ZgetDestinationID()) + ":" + juce::String(link->ZgetDestinationIndex()));
        return found;
    }

    juce::String simulatedSubscription(const juce::String& device, int channel) const
    {
        const auto simulated = simulation.layer->ZgetDevice(device);
        return channel < (int) simulated.receive.size() ? simulated.receive[(std::size_t) channel].subscription
                                                        : juce::String();
    }

    ZTestRoutingDeviceListener listener;
    ZTestDanteProgram program { network(), &listener };
    ZTestDanteSimulation& simulation = program.simulation;
    ZPhysicalDeviceManager* devices = program.devices;
    std::unique_ptr<ZDanteConnectionDetailContainer>& container = program.container;
};
} // namespace

TEST_F(ZDanteRoutingEndToEndTest, simulatedDevicesBecomeDanteDevicesAndAMakersDeviceTakesTheOneItCarries)
{
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() == 6; }, 20000))
        << listener.calls.joinIntoString(",");
    for (const char* name : { "Amp-A", "Box-B", "Desk-C" })
    {
        const int updated = listener.calls.indexOf("updated " + juce::String(name));
        EXPECT_GE(updated, 0) << name;
        EXPECT_EQ(listener.calls.indexOf("added " + juce::String(name)), updated + 1) << name;
        EXPECT_NE(danteDevice(name), nullptr) << name;
    }
    EXPECT_TRUE(listener.onMessageThread);

    // A Tolven device that reports Box-B's MAC for its Dante interface.
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetDeviceID64(40);
    identity->ZsetDeviceName("Rack-T");
    const std::uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, 0x0B };
    identity->ZsetDanteMac(1, mac);
    auto* box = danteDevice("Box-B");
    auto* boxProxy = box->ZgetProxy();
    listener.calls.clear();
    ZTestProxyManagerAccess::add(*ZTolvenDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZTolvenDSPDeviceProxy>(identity));
    ZpumpMessagesUntil([&] { return listener.calls.size() >= 4; });
    EXPECT_EQ(listener.calls.joinIntoString(", "), "updated Rack-T, added Rack-T, removed Box-B, added Rack-T");
    auto* rack = devices->ZgetPhysicalDevice(40);
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->ZgetDanteProxy(), boxProxy);
    EXPECT_EQ(rack->ZgetDanteReceiveChannelCount(), 4);
    EXPECT_EQ(devices->ZfindPhysicalDeviceByDanteMac("00-1D-C1-00-00-0B"), rack);

    // The Tolven device goes; Box-B stays on the network and is a device of its own again.
    listener.calls.clear();
    ZTestProxyManagerAccess::removeAll(*ZTolvenDeviceProxyManager::ZgetInstance());
    EXPECT_EQ(listener.calls.joinIntoString(", "), "removed Rack-T, updated Box-B, added Box-B");
    auto* again = devices->ZfindPhysicalDeviceByDanteMac("00-1D-C1-00-00-0B");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->ZisDanteOnlyDevice());
    EXPECT_EQ(again->ZgetProxy(), boxProxy);
}

TEST_F(ZDanteRoutingEndToEndTest, routingFromThePhysicalDeviceReachesTheDeviceAndTheConnectionView)
{
    auto* amp = danteDevice("Amp-A");
    auto* box = danteDevice("Box-B");
    ASSERT_TRUE(amp != nullptr && box != nullptr);
    show(*amp);
    show(*box);
    ASSERT_TRUE(links().isEmpty());

    struct Step
    {
        const char* what;
        std::function<void()> route;
        juce::String simulated;
        juce::StringArray links;
    };
    const Step steps[] = {
        { "device first",
          [&] { box->ZconfigConnectDeviceReceiveChannel(3, "Amp-A", "Out 1"); },
          "Out 1@Amp-A",
          { "Amp-A:0>Box-B:3" } },
        { "cleared", [&] { box->ZconfigClearDeviceReceiveChannel(3); }, "", {} },
        { "channel first",
          [&] { box->ZconnectDanteReceiveChannel(3, "Out 1", "Amp-A"); },
          "Out 1@Amp-A",
          { "Amp-A:0>Box-B:3" } },
        { "cleared again", [&] { box->ZclearDanteReceiveChannel(3); }, "", {} },
        { "by the label",
          [&] { box->ZconfigConnectDeviceReceiveChannel(3, "Amp-A", "Main"); },
          "Main@Amp-A",
          { "Amp-A:0>Box-B:3" } },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.route();
        EXPECT_TRUE(ZpumpMessagesUntil(
            [&] { return simulatedSubscription("Box-B", 3) == step.simulated && links() == step.links; }, 20000))
            << simulatedSubscription("Box-B", 3) << " / " << links().joinIntoString(",");
        EXPECT_EQ(box->ZgetDanteReceiveConnectionName(3), step.simulated);
    }
}

TEST_F(ZDanteRoutingEndToEndTest, aDeviceRenamedThroughItsPhysicalDeviceStaysTheSameDeviceUnderItsNewName)
{
    constexpr juce::int64 ampId = 0x1DC100000A;
    auto* amp = danteDevice("Amp-A");
    ASSERT_TRUE(amp != nullptr && danteDevice("Box-B") != nullptr && danteDevice("Desk-C") != nullptr);
    auto* dante = ZDanteDeviceProxyManager::ZgetInstance();
    auto* proxy = dante->ZgetDanteDeviceProxy(ampId);
    ASSERT_NE(proxy, nullptr);
    ASSERT_EQ(devices->ZgetPhysicalDevice(ampId), amp);

    {
        // The name of another device is refused before anything is sent.
        ZLogCapture log;
        amp->ZconfigSetDeviceName("Box-B");
        const auto lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "ZDanteDeviceProxy->ZconfigSetDeviceName: Cannot rename \"Amp-A\" to \"Box-B\": the name "
                            "is empty, or another Dante device has it."),
                  lines.end());
        EXPECT_EQ(simulation.layer->ZgetDevice("Amp-A").name, "Amp-A");
        EXPECT_EQ(dante->zfindDeviceProxyByName(juce::String("Amp-A")), proxy);
    }

    amp->ZconfigSetDeviceName("Amp-Z");

    // The engine finds the device again under its new name and reports it from the start.
    const auto reported = [&]
    {
        const auto record = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Amp-Z");
        return record != nullptr && record->ZisOnline() && record->ZgetDeviceID() == ampId
            && record->ZgetTransmitChannelName(0) == "Out 1";
    };
    ASSERT_TRUE(ZpumpMessagesUntil(reported, 20000));
    const auto settled = [&]
    {
        return dante->ZgetDanteDeviceProxy(ampId) == proxy && proxy->ZisOnline() && amp->ZisOnline()
            && amp->ZgetDanteDeviceName() == "Amp-Z";
    };
    EXPECT_TRUE(ZpumpMessagesUntil(settled, 5000));

    EXPECT_EQ(dante->ZgetNumOwnedProxies(), 3);
    EXPECT_EQ(dante->ZgetDanteDeviceProxy(ampId), proxy);
    EXPECT_EQ(proxy->ZgetDeviceID64(), ampId);
    EXPECT_EQ(proxy->ZgetDeviceName(), "Amp-Z");
    EXPECT_TRUE(proxy->ZisOnline());
    EXPECT_EQ(dante->zfindDeviceProxyByName(juce::String("Amp-Z")), proxy);
    EXPECT_EQ(dante->zfindDeviceProxyByName(juce::String("Amp-A")), nullptr);
    EXPECT_EQ(devices->ZgetPhysicalDevice(ampId), amp);
    EXPECT_TRUE(amp->ZisOnline());
    EXPECT_EQ(amp->ZgetDanteTransmitChannelName(0), "Out 1");
    int danteOnly = 0;
    devices->ZforEachPhysicalDevice([&](ZPhysicalDevice& device) { danteOnly += device.ZisDanteOnlyDevice() ? 1 : 0; });
    EXPECT_EQ(danteOnly, 3);
}

TEST_F(ZDanteRoutingEndToEndTest, aSpareUnitUnderTheNameOfOneThatWentIsADeviceOfItsOwn)
{
    constexpr juce::int64 ampId = 0x1DC100000A, spareId = 0x1DC100000D;
    auto* amp = danteDevice("Amp-A");
    ASSERT_TRUE(amp != nullptr && danteDevice("Box-B") != nullptr && danteDevice("Desk-C") != nullptr);
    auto* dante = ZDanteDeviceProxyManager::ZgetInstance();
    auto* old = dante->ZgetDanteDeviceProxy(ampId);
    ASSERT_NE(old, nullptr);

    auto description = simulation.layer->ZgetDevice("Amp-A");
    simulation.layer->ZremoveDevice("Amp-A");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! old->ZisOnline() && ! amp->ZisOnline(); }, 20000));
    description.interfaces[0].entry.mac[5] = 0x0D;
    simulation.layer->ZputDevice(description);

    ZDanteDeviceProxy* spare = nullptr;
    const auto spareReported = [&]
    {
        spare = dante->ZgetDanteDeviceProxy(spareId);
        return spare != nullptr && spare != old && spare->ZisOnline()
            && spare->ZgetDanteTransmitChannelName(0) == "Out 1" && devices->ZgetPhysicalDevice(spareId) != nullptr;
    };
    EXPECT_TRUE(ZpumpMessagesUntil(spareReported, 20000));
    ASSERT_NE(spare, nullptr);

    EXPECT_EQ(dante->ZgetNumOwnedProxies(), 4);
    EXPECT_NE(spare, old);
    EXPECT_EQ(spare->ZgetDeviceID64(), spareId);
    EXPECT_EQ(spare->ZgetDeviceName(), "Amp-A");
    EXPECT_TRUE(spare->ZisOnline());
    EXPECT_EQ(dante->zfindDeviceProxyByName(juce::String("Amp-A")), spare);
    EXPECT_EQ(dante->ZgetDanteDeviceProxy(ampId), old);
    EXPECT_EQ(old->ZgetDeviceID64(), ampId);
    EXPECT_FALSE(old->ZisOnline());
    EXPECT_EQ(devices->ZgetPhysicalDevice(ampId), amp);
    EXPECT_FALSE(amp->ZisOnline());
    ASSERT_NE(devices->ZgetPhysicalDevice(spareId), nullptr);
    EXPECT_NE(devices->ZgetPhysicalDevice(spareId), amp);
    EXPECT_TRUE(devices->ZgetPhysicalDevice(spareId)->ZisOnline());

    // The unit that went can be forgotten; the spare stays.
    EXPECT_TRUE(dante->ZremoveOfflineProxy(ampId));
    EXPECT_EQ(dante->ZgetDanteDeviceProxy(ampId), nullptr);
    EXPECT_EQ(dante->ZgetDanteDeviceProxy(spareId), spare);
    EXPECT_EQ(dante->ZgetNumOwnedProxies(), 3);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return devices->ZgetPhysicalDevice(ampId) == nullptr; }, 5000));
    EXPECT_NE(devices->ZgetPhysicalDevice(spareId), nullptr);
}
