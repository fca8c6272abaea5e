#include "app/ZConsoleTestSupport.h"

#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZSystemSettings.h"
#include "app/ZUpdateServerSetting.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "dante/layer/ZDanteLayer.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTimerManager.h"
#include "net/ZVersionChecker.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyProcessorPool.h"
#include "services/Z3rdPartyService.h"
#include "services/ZGenericDSPService.h"
#include "services/ZIP232Service.h"
#include "services/ZKelbrandorService.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenService.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
void allowEveryNetworkObjectBack()
{
    for (auto allow :
         { &ZQuarvineService::ZallowRestart, &ZTolvenService::ZallowRestart, &ZIP232Service::ZallowRestart,
           &Z3rdPartyService::ZallowRestart, &ZGenericDSPService::ZallowRestart, &ZKelbrandorService::ZallowRestart,
           &ZIP232DeviceProxyManager::ZallowRestart, &ZDanteDeviceProxyManager::ZallowRestart,
           &ZQuarvineDeviceProxyManager::ZallowRestart, &ZTolvenDeviceProxyManager::ZallowRestart,
           &ZKelbrandorDeviceProxyManager::ZallowRestart, &ZProxyProcessorPool::ZallowRestart,
           &ZDSPProxyManager::ZallowRestart, &ZNetworkTimerManager::ZallowRestart,
           &ZNetworkThreadCleanupManager::ZallowRestart, &ZVersionChecker::ZallowRestart })
        allow();
}
} // namespace

void ZprepareConsoleSettings(bool displayStartup)
{
    auto& settings = ZSystemSettings::Zget();
    settings.ZinitApplication(ZSystemSettings::defaultApplicationName, ZSystemSettings::defaultProductTitle);
    settings.ZsetDisplayStartup(displayStartup);
    ZsetUpdateServerSetting("https://127.0.0.1:9");
    ASSERT_TRUE(settings.ZsaveSettingsFile());
}

void ZresetConsoleStartState()
{
    ZSystemSettings::Zget().ZinitDefaults();
    ZSystemSettings::Zget().ZgetSettingsFile().deleteFile();
    ZDanteLayer::ZinstallLayer(nullptr);
    ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
}

bool ZhasStartupLabel(const Console& console)
{
    for (auto* child : console.getChildren())
        if (child->getName() == "Startup")
            return true;
    return false;
}

std::unique_ptr<ConsoleWindow> ZstartedConsoleWindow(const juce::String& updateServer)
{
    ZprepareConsoleSettings();
    if (updateServer.isNotEmpty())
    {
        ZsetUpdateServerSetting(updateServer);
        EXPECT_TRUE(ZSystemSettings::Zget().ZsaveSettingsFile());
    }
    auto window = std::make_unique<ConsoleWindow>();
    auto* console = window->ZgetConsole();
    auto building = [console] { return ZhasStartupLabel(*console) || console->ZisStarting(); };
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! building(); }, 60000));
    return window;
}

ZScopedConsoleNetwork::ZScopedConsoleNetwork()
{
    allowEveryNetworkObjectBack();
    const auto ports = ZTolvenServiceTest::threeFreeUDPPorts();
    quarvinePorts = ZTolvenServiceTest::threeFreeUDPPorts();
    tolvenPort = ports[0];
    ZTolvenService::ZgetInstance()->ZsetUDPPort(tolvenPort);
    ZQuarvineService::ZgetInstance()->ZsetPorts(quarvinePorts, ZQuarvineService::defaultTCPPort);
    // The discoveries go to a port nobody listens on.
    ZIP232Service::ZgetInstance()->ZsetPorts(ports[1], ports[2]);
    ZKelbrandorService::ZgetInstance()->ZsetAdvertisementPort(0);
}

ZScopedConsoleNetwork::~ZScopedConsoleNetwork()
{
    // A console that ran off line leaves the services with the ports above: they go, and the next
    // test's services start from the defaults.
    ZdeleteDeviceServices();
    allowEveryNetworkObjectBack();
}

void ZScopedConsoleNetwork::ZsetQuarvineTCPPort(int port)
{
    ZQuarvineService::ZgetInstance()->ZsetPorts(quarvinePorts, port);
}

void ZConsoleWindowTest::SetUp()
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    ZSystemSettings::Zget().ZinitDefaults();
    ZSystemSettings::Zget().ZgetSettingsFile().deleteFile();
}
