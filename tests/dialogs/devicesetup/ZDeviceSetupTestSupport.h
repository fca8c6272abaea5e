#pragma once

#include "ZTestSupport.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/devicesetup/ZDeviceSetupGeneralScreen.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDeviceNetworkTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/** What the device setup page tests share: the simulated device network inside the test
    command's namespace (a Tolven DSP device, a Quarvine DSP device and a serial bridge, found by
    the real services and managers and turned into physical devices), the scripted answers to the
    pages' boxes, prompts and choosers, and short page timers. The pages themselves are shown in a
    desktop window through tests/gui/ZWindowTestSupport.h. Message thread. */
namespace ZDeviceSetupTest
{
/** The log poll of the General page at a short interval for its lifetime. */
struct ScopedLogPoll
{
    explicit ScopedLogPoll(int milliseconds) { ZDeviceSetupGeneralScreen::ZsetLogPollInterval(milliseconds); }
    ~ScopedLogPoll() { ZDeviceSetupGeneralScreen::ZsetLogPollInterval(0); }
};

/** The simulated devices as physical devices.

    tolvenModelAttributes: the Tolven model's definition flags as XML attributes
    ("SET_PASS=\"TRUE\" REMOTE_RST=\"TRUE\""); empty leaves the model without a definition of its
    own, so it has none of them. prepare: simulator commands for the Tolven device (JSON) that
    hold before it is found: its identity, its files. */
class DeviceNetwork
{
public:
    explicit DeviceNetwork(const juce::String& tolvenModelAttributes = {},
                           const std::vector<std::string>& tolvenPreparation = {})
    {
        if (tolvenModelAttributes.isNotEmpty())
            net.catalogue.replaceNamedDefinition("ZT-4",
                                                 ZDefinitionTest::read<ZTolvenDeviceDefinition>(
                                                     "<DEFINITION ID=\"701960\" " + tolvenModelAttributes + "/>"));
        for (const auto& command : tolvenPreparation)
            prepared = net.tolvenSim.command(command) && prepared;
        prepared = net.tolvenSim.sync() && prepared;
    }

    /** Starts the services and the network, has every device announce itself and waits until
        the three are physical devices and the Tolven device's data has been read. */
    bool start()
    {
        if (! prepared || ! net.simulatorsReady() || ! net.startServices())
            return false;
        ZstartDeviceNetwork(net.services());
        net.heartbeats();
        net.bridgeReply();
        auto* manager = ZPhysicalDeviceManager::ZgetInstance();
        return ZpumpMessagesUntil(
            [&]
            {
                auto* proxy =
                    tolven() != nullptr ? dynamic_cast<ZQuarvineDeviceProxy*>(tolven()->ZgetProxy()) : nullptr;
                return manager->ZgetPhysicalDevice(net.quarvineId()) != nullptr && proxy != nullptr
                    && proxy->ZisOnline() && proxy->ZgetDeviceDataReadAt() > 0;
            },
            30000);
    }

    ZPhysicalDevice* tolven() const
    {
        return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(net.tolvenId());
    }
    ZPhysicalDevice* quarvine() const
    {
        return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(net.quarvineId());
    }

    /** A simulator command for the Tolven device, handled before this returns. */
    bool tolvenSet(const std::string& json) { return net.tolvenSim.command(json) && net.tolvenSim.sync(); }

    /** The segments of every control request of the word the Tolven device received, in order. */
    std::vector<std::string> tolvenRequests(const std::string& word)
    {
        std::vector<std::string> found;
        for (const auto& line : net.tolvenSim.linesStartingWith("SEGMENTS 0 ctrl " + word + " "))
            found.push_back(ZTolvenServiceTest::segmentsText(ZTolvenServiceTest::jsonAfterWords(line, 4)));
        return found;
    }

    /** How many control requests of the word the Tolven device received with the path. */
    int tolvenRequestCount(const std::string& word, const std::string& path)
    {
        int count = 0;
        for (const auto& segments : tolvenRequests(word))
            count += segments.find(path) != std::string::npos ? 1 : 0;
        return count;
    }

    /** Waits until the Tolven device has received count requests of the word with the path. */
    bool waitForTolvenRequests(const std::string& word, const std::string& path, int count = 1, int timeoutMs = 10000)
    {
        return ZpumpMessagesUntil([&] { return tolvenRequestCount(word, path) >= count; }, timeoutMs);
    }

    /** The device falls off line as its silence would make it. */
    static bool takeOffLine(ZPhysicalDevice& device)
    {
        auto* proxy = device.ZgetProxy();
        for (int tick = 0; tick < 100 && proxy != nullptr && proxy->ZisOnline(); ++tick)
            ZdeliverNetworkTicks(*proxy, 1);
        // The device hears of it through a message, which a loaded machine may deliver late.
        const bool offLine = ZpumpMessagesUntil([&device] { return ! device.ZisOnline(); }, 2000);
        ZpumpMessages(20);
        return offLine;
    }

    ZDeviceNetworkFixture net;
    ZScriptedAlerts alerts;

private:
    bool prepared = true;
};

/** The texts of the boxes shown so far (prompts too), in order. */
inline std::vector<std::string> shownTexts(const ZScriptedAlerts& alerts)
{
    std::vector<std::string> texts;
    for (const auto& shown : alerts.shown)
        texts.push_back(shown.text.toStdString());
    return texts;
}
} // namespace ZDeviceSetupTest
