#pragma once

#include "ZPanelDesignTestSupport.h"
#include "ZTestSupport.h"
#include "controlblocks/ZControlBlockTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxyManager.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZPanelDesignTest
{
using namespace ZDialogTest;

inline constexpr const char* designPath = "/root/data/ZTouchConfig.xml";

inline std::string hexOf(const juce::MemoryBlock& bytes)
{
    return juce::String::toHexString(bytes.getData(), (int) bytes.getSize(), 0).toStdString();
}

/** A started Tolven service, the simulator with two DSP devices, their proxies in a fresh
    manager (without design files until a test says so), the definition libraries and a scratch
    application folder. */
struct NetworkConfigFixture : public ::testing::Test
{
    NetworkConfigFixture()
    {
        if (! ready())
            return;
        for (int i = 0; i < 2; ++i)
        {
            auto identity = sim.identityFor(i);
            identity->ZsetDeviceName(i == 0 ? "Stage DSP" : "Hall DSP");
            auto* proxy = static_cast<ZTolvenDSPDeviceProxy*>(ZTestProxyManagerAccess::add(
                *manager.manager, std::make_unique<ZTolvenDSPDeviceProxy>(identity.get())));
            proxy->ZsetTolvenService(&service.service);
            proxies.push_back(proxy);
        }
    }

    bool ready() const { return started && sim.ZisReady(); }

    /** The device holds the compile's design file (and its proxy says so). */
    void holdDesigns(int device, const std::vector<Design>& designs, int delayMs = 0)
    {
        juce::String failure;
        const auto bytes = ZPanelDesignTest::compileDesignFile(designs, failure);
        ASSERT_GT(bytes.getSize(), 0u) << failure;
        ASSERT_TRUE(sim.command(R"({"cmd": "set", "device": )" + std::to_string(device) + R"(, "delay_ms": )"
                                + std::to_string(delayMs) + R"(, "files": {")" + designPath + R"(": ")" + hexOf(bytes)
                                + R"("}})"));
        ASSERT_TRUE(sim.sync());
        proxies[(size_t) device]->ZsetPanelDesign(true);
    }

    /** Refreshes and waits (message loop running) until every row is read or the polls ran out. */
    template <typename Screen>
    void refreshAndWait(Screen& screen)
    {
        screen.ZrequestPanelConfigFiles();
        ZpumpMessagesUntil([&] { return ! screen.isTimerRunning(); }, 30000);
    }

    juce::File config() const { return ZPanelDesignFile::ZgetPanelConfigFile(); }

    ZControlBlockTest::BlockFixture blocks;
    ZScriptedAlerts alerts;
    SettingsInTempFolder saved;
    ZTolvenServiceTest::ServiceFixture service { ZNetworkTest::ZshortTiming() };
    bool started = service.start();
    ZTolvenServiceTest::TolvenSim sim { service.port, 2 };
    ZFreshProxyManager<ZTolvenDeviceProxyManager> manager;
    std::vector<ZTolvenDSPDeviceProxy*> proxies;
};

#define NETWORK_CONFIG_READY() ASSERT_TRUE(ready()) << sim.ZgetStartOutput()
} // namespace ZPanelDesignTest
